// The fonts the window's buttons draw their captions in: the window's own font, grown or shrunk
// with the layout, wherever a caption fits its button in it; one narrowed font for all the rest.
#pragma once

#include <gtest/gtest.h>
#include <QApplication>
#include <QFontMetrics>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "shell/window/main_window.h"

namespace tessaloop::testing_support {

inline std::string describe(const QFont& f) {
    std::ostringstream o;
    o << f.family().toStdString() << " " << f.pointSizeF() << " pt / " << f.pixelSize()
      << " px, stretch " << f.stretch() << ", weight " << f.weight();
    return o.str();
}

// Checks every button of the window, shown or hidden, at the window's present size. A caption
// fits when its text in the window's own font leaves a margin on either side within the style's
// room for contents (4 pixels, times the layout's scale where that is above 1); it does not fit
// when its text is wider than that room. Between the two the window may choose either.
inline void expectCaptionFonts(const shell::MainWindow& window) {
    const double scale = window.currentLayout().scale;
    std::vector<QFont> narrowed;
    const QList<QPushButton*> buttons = window.clientArea()->findChildren<QPushButton*>();
    ASSERT_FALSE(buttons.isEmpty());
    for (QPushButton* b : buttons) {
        const std::string name = b->objectName().toStdString();
        SCOPED_TRACE(name + " \"" + b->text().toStdString() + "\"");
        QFont own = QApplication::font(b);  // the desktop's font for a button
        if (own.pointSizeF() > 0)
            own.setPointSizeF(own.pointSizeF() * scale);
        else
            own.setPixelSize(std::max(1, int(std::lround(own.pixelSize() * scale))));
        const QFont drawn = b->font();

        QStyleOptionButton option;
        option.initFrom(b);
        option.rect = b->rect();
        const int room =
            b->style()->subElementRect(QStyle::SE_PushButtonContents, &option, b).width();
        const int margin = int(std::ceil(4 * std::max(1.0, scale)));
        const int wide = QFontMetrics(own).size(Qt::TextShowMnemonic, b->text()).width();

        const bool unnarrowed = drawn == own;
        if (wide + 2 * margin <= room) {
            EXPECT_TRUE(unnarrowed)
                << "it fits (" << wide << " of " << room << " px) yet is drawn in "
                << describe(drawn) << ", not the window's own " << describe(own);
        } else if (wide > room) {
            EXPECT_FALSE(unnarrowed) << "it does not fit (" << wide << " of " << room
                                     << " px), yet is drawn in the window's own font";
        }
        if (unnarrowed) continue;
        narrowed.push_back(drawn);
        const int now = QFontMetrics(drawn).size(Qt::TextShowMnemonic, b->text()).width();
        EXPECT_LT(now, wide) << "drawn in " << describe(drawn) << ", no narrower than "
                             << describe(own);
    }
    for (const QFont& f : narrowed)
        EXPECT_EQ(f, narrowed.front())
            << "two narrowed fonts: " << describe(f) << " and " << describe(narrowed.front());
}

}  // namespace tessaloop::testing_support
