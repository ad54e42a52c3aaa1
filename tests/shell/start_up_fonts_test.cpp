// Each font the game shows at start-up is matched by fontconfig once, and no font it does not
// show is matched at all: fontconfig's own report of its matches (FC_DEBUG=1, set by the test's
// run), read from this process's output while the window opens maximized, as main() opens it,
// until level 1 is shown.
#include <gtest/gtest.h>
#include <QFontInfo>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryFile>
#include <QTest>

#include <unistd.h>
#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <tuple>

#include "moves/shuffle.h"
#include "shell/window/main_window.h"

namespace tessaloop {
namespace {

// What fontconfig writes to standard output while `run` runs.
QByteArray standardOutputOf(const std::function<void()>& run) {
    QTemporaryFile file;
    if (!file.open()) return "(no temporary file)";
    std::fflush(stdout);
    const int saved = dup(STDOUT_FILENO);
    dup2(file.handle(), STDOUT_FILENO);
    run();
    std::fflush(stdout);
    dup2(saved, STDOUT_FILENO);
    close(saved);
    file.seek(0);
    return file.readAll();
}

TEST(StartUp, MatchesEachFontItShowsOnceAndNoOther) {
    ASSERT_EQ(qgetenv("FC_DEBUG"), "1") << "run with fontconfig's matches reported";
    ClockRandom random;
    std::unique_ptr<shell::MainWindow> made;
    // The fonts shown as they look (family, pixels, stretch), and as the toolkit may key them
    // apart besides: a size given in points and one given in pixels that come to the same
    // pixels may be two fonts to it.
    std::set<std::tuple<QString, int, int>> drawn;
    std::set<std::tuple<QString, int, int, bool>> shown;
    const QByteArray report = standardOutputOf([&] {
        made = std::make_unique<shell::MainWindow>(random);
        shell::MainWindow& window = *made;
        window.showMaximized();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        ASSERT_TRUE(QTest::qWaitFor([&] { return window.game().state().levelFlag(1); }, 5000));
        // Level 1's texts painted: its message and colour words too.
        QTest::qWait(0);
        QApplication::processEvents();
        auto add = [&](const QFont& font) {
            const QFontInfo info(font);
            const int stretch = font.stretch() == QFont::AnyStretch ? 100 : font.stretch();
            drawn.emplace(info.family(), info.pixelSize(), stretch);
            shown.emplace(info.family(), info.pixelSize(), stretch, font.pointSizeF() > 0);
        };
        add(window.menuBar()->font());
        for (const QPushButton* b : window.findChildren<QPushButton*>())
            if (b->isVisible() && !b->text().isEmpty()) add(b->font());
        for (const QLabel* l : window.findChildren<QLabel*>())
            if (l->isVisible() && !l->text().isEmpty()) add(l->font());
    });
    const qsizetype matches = report.count("Best score");
    std::string fonts;
    for (const auto& [family, pixels, stretch] : drawn)
        fonts += family.toStdString() + " " + std::to_string(pixels) + " px, stretch " +
                 std::to_string(stretch) + "; ";
        // Qt 6.4 asks fontconfig for a match as it loads each font; Qt 6.8 loads them from what its
        // font database listed, with no match at all (seen on 6.8.2 with fontconfig 2.15), which is
        // as cheap as it gets: only the upper bound below holds there.
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    EXPECT_GE(matches, static_cast<qsizetype>(drawn.size())) << "fonts shown: " << fonts;
#endif
    EXPECT_LE(matches, static_cast<qsizetype>(shown.size())) << "fonts shown: " << fonts;
}

}  // namespace
}  // namespace tessaloop
