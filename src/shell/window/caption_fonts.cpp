// Fits the captions' and labels' fonts to the rooms the layout gives them.
#include "shell/window/caption_fonts.h"

#include <QApplication>
#include <QFontDatabase>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <algorithm>
#include <cmath>

namespace tessaloop::shell {

// Only installed families count: fontconfig would answer any name with its default font. Each
// name is looked up by itself (a family has styles only when it is installed), never by listing
// every installed family.
QString labelFamily() {
    static const QString family = [] {
        for (const char* name : {"Liberation Sans", "Arimo", "Arial", "Nimbus Sans"})
            if (!QFontDatabase::styles(name).isEmpty()) return QString(name);
        return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    }();
    return family;
}

QFont labelFont(int pixels) {
    QFont font(labelFamily());
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixels);
    return font;
}

std::vector<QFont> fittingFonts(const QFont& base, const std::vector<QString>& captions,
                                const std::vector<int>& rooms) {
    auto width = [](const QFontMetrics& m, const QString& caption) {
        return m.size(Qt::TextShowMnemonic, caption).width();
    };
    std::vector<QFont> fonts(captions.size(), base);
    std::vector<std::size_t> over;
    double needed = 1;
    const QFontMetrics metrics(base);
    for (std::size_t i = 0; i < captions.size(); ++i) {
        const int w = width(metrics, captions[i]);
        if (w <= rooms[i] || rooms[i] <= 0) continue;
        over.push_back(i);
        needed = std::min(needed, double(rooms[i]) / w);
    }
    if (over.empty()) return fonts;

    constexpr int kNarrowest = 70;  // narrower than this reads worse than a smaller font
    QFont narrow = base;
    // Hinting rounds every glyph's advance, so the proportion alone falls a little short; each
    // font tried is loaded afresh, so the first try errs on the narrow side.
    narrow.setStretch(std::max(kNarrowest, int(100 * needed) - 5));
    auto fits = [&](const QFont& f) {
        const QFontMetrics m(f);
        return std::all_of(over.begin(), over.end(),
                           [&](std::size_t i) { return width(m, captions[i]) <= rooms[i]; });
    };
    // Never below two pixels: smaller, a font draws nothing, and its engine may fail to load.
    constexpr int kSmallestPixels = 2;
    for (int step = 0; step < 40 && !fits(narrow); ++step) {
        if (narrow.stretch() > kNarrowest)
            narrow.setStretch(std::max(kNarrowest, narrow.stretch() - 2));
        else if (narrow.pointSizeF() > 0 && QFontInfo(narrow).pixelSize() * 0.95 >= kSmallestPixels)
            narrow.setPointSizeF(narrow.pointSizeF() * 0.95);
        else if (narrow.pixelSize() > kSmallestPixels)
            narrow.setPixelSize(narrow.pixelSize() - 1);
        else
            break;
    }
    for (std::size_t i : over)
        fonts[i] = narrow;
    return fonts;
}

void fitFonts(const std::vector<PlacedControl>& placed, const Layout& layout) {
    // The buttons keep the desktop's font, grown or shrunk with the rest of the layout; those
    // that share a font are fitted together.
    std::vector<QFont> bases;
    std::vector<std::vector<const PlacedControl*>> groups;
    // A font wider than the one the places were made for would run a ring header into its colour
    // word: where one would, all five are narrowed alike, just enough.
    std::vector<const PlacedControl*> headers;
    std::vector<QString> headerTexts;
    std::vector<int> headerRooms;
    for (const PlacedControl& p : placed) {
        if (p.place.fontPoints > 0) {
            p.widget->setFont(labelFont(layout.fontPixels(p.place.fontPoints)));
            if (p.roomRight > 0) {
                headers.push_back(&p);
                headerTexts.push_back(static_cast<QLabel*>(p.widget)->text());
                headerRooms.push_back(layout.x(p.roomRight) - layout.x(p.place.left));
            }
            continue;
        }
        QFont font = QApplication::font(p.widget);
        if (font.pointSizeF() > 0)
            font.setPointSizeF(font.pointSizeF() * layout.scale);
        else
            font.setPixelSize(std::max(1, int(std::lround(font.pixelSize() * layout.scale))));
        auto group = std::find(bases.begin(), bases.end(), font);
        if (group == bases.end()) {
            bases.push_back(font);
            groups.emplace_back();
            group = bases.end() - 1;
        }
        groups[std::size_t(group - bases.begin())].push_back(&p);
    }
    if (!headers.empty()) {
        // The five headers are one column: one font for all, the one the longest needs, and each
        // ends a space's width before its colour word.
        const QFont base = headers.front()->widget->font();
        const int gap = QFontMetrics(base).horizontalAdvance(QLatin1Char(' '));
        for (int& room : headerRooms)
            room -= gap;
        const std::vector<QFont> fonts = fittingFonts(base, headerTexts, headerRooms);
        const auto narrowed =
            std::find_if(fonts.begin(), fonts.end(), [&](const QFont& f) { return f != base; });
        const QFont one = narrowed == fonts.end() ? base : *narrowed;
        for (const PlacedControl* h : headers)
            h->widget->setFont(one);
    }
    for (std::size_t g = 0; g < groups.size(); ++g) {
        std::vector<QString> captions;
        std::vector<int> rooms;
        for (const PlacedControl* p : groups[g]) {
            auto* b = static_cast<QPushButton*>(p->widget);
            QStyleOptionButton option;
            option.initFrom(b);
            option.rect = QRect(QPoint(0, 0), layout.rect(p->place).size());
            // Clear of the frame by a margin that grows with the layout.
            const int inset = std::max(2, int(std::lround(2 * layout.scale)));
            rooms.push_back(
                b->style()->subElementRect(QStyle::SE_PushButtonContents, &option, b).width() -
                2 * inset);
            captions.push_back(b->text());
        }
        const std::vector<QFont> fonts = fittingFonts(bases[g], captions, rooms);
        for (std::size_t i = 0; i < fonts.size(); ++i)
            groups[g][i]->widget->setFont(fonts[i]);
    }
}

}  // namespace tessaloop::shell
