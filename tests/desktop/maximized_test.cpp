// The window as the game opens it: built at its restored placement, then maximized, on screens of
// the sizes the scaling tests lay the window out for. Each screen is a run of its own (Qt's
// offscreen platform reads its screen from a file when the application starts).
#include <QLabel>
#include <QScreen>

#include <cmath>
#include <string>

#include "shell/controls/board_widget.h"
#include "shell/window/places.h"
#include "support/caption_fonts.h"
#include "support/window_fixture.h"

namespace tessaloop {
namespace {

struct ScreenCase {
    int width, height;
    double scale, tolerance;  // the height-limited ones lose the menu bar's height
};
const ScreenCase kScreens[] = {
    {641, 480, 1, 0.005},     {962, 700, 1.5, 0.005}, {878, 900, 1.37, 0.005},
    {1282, 1024, 2, 0.005},   {1923, 1440, 3, 0.005}, {1920, 1080, 2.53, 0.03},
    {3840, 2160, 5.12, 0.03},
};

class MaximizedWindow : public testing_support::WindowTest {
  protected:
    void SetUp() override {
        const QSize screenSize = QGuiApplication::primaryScreen()->geometry().size();
        for (const ScreenCase& c : kScreens)
            if (QSize(c.width, c.height) == screenSize) screen = &c;
        ASSERT_NE(screen, nullptr)
            << "no case for a screen of " << screenSize.width() << " x " << screenSize.height();
        // As main() does it.
        window = std::make_unique<shell::MainWindow>(random);
        window->showMaximized();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        waitForStartUp();
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        ASSERT_TRUE(QTest::qWaitFor([&] { return window->frameGeometry() == available; }, 2000))
            << window->frameGeometry().width() << " x " << window->frameGeometry().height();
    }
    const ScreenCase* screen = nullptr;
};

TEST_F(MaximizedWindow, FillsTheScreenAndLaysEveryControlOutAtOneScale) {
    EXPECT_TRUE(window->isMaximized());
    const QSize client = window->clientArea()->size();
    EXPECT_EQ(client.width(), screen->width);
    const double scale = window->currentLayout().scale;
    EXPECT_NEAR(scale, screen->scale, screen->tolerance);
    // The design's 641 x 417 pixels, scaled, centred in the client area on a whole pixel.
    const double left = std::floor((client.width() - 641 * scale) / 2),
                 top = std::floor((client.height() - 417 * scale) / 2);
    EXPECT_GE(left, -1);
    EXPECT_GE(top, -1);
    for (const shell::ControlPlace& p : shell::kControlPlaces) {
        SCOPED_TRACE(p.name);
        const QWidget* w = find<QWidget>(std::string(p.name).c_str());
        ASSERT_NE(w, nullptr);
        if (!w->isVisible()) continue;  // Pattern Play's buttons
        const QRect g = w->geometry();
        EXPECT_NEAR(g.left(), left + p.left * scale / 15, 1);
        EXPECT_NEAR(g.top(), top + p.top * scale / 15, 1);
        if (p.width > 0) {
            EXPECT_NEAR(g.width(), p.width * scale / 15, 1);
        }
        EXPECT_NEAR(g.height(), p.height * scale / 15, 1);
        EXPECT_TRUE(QRect(QPoint(), client).contains(g));
    }
    shell::BoardWidget* board = window->boardWidget();
    for (RowCol rc : {RowCol{0, 0}, RowCol{9, 9}}) {
        const QRectF cell(board->cellRect(rc).translated(board->pos()));
        EXPECT_NEAR(cell.left(), left + (1200 + 480 * rc.col) * scale / 15, 1.5);
        EXPECT_NEAR(cell.top(), top + (720 + 480 * rc.row) * scale / 15, 1.5);
        EXPECT_NEAR(cell.width(), 495 * scale / 15, 2);
    }
    expectHeadersEndBeforeWords();
    // The board shows the cells' colours where they lie.
    const QImage img = board->grab().toImage();
    for (RowCol rc : {RowCol{0, 0}, RowCol{4, 4}, RowCol{9, 9}})
        EXPECT_EQ(img.pixel(board->cellRect(rc).center()) & 0xffffff, s().board.at(rc));
}

TEST_F(MaximizedWindow, RestoredItReturnsToItsPlacement) {
    window->showNormal();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->isMaximized(); }, 2000));
    // At (59, 118) where the window fits there; on a screen too small for that, as the
    // 641 x 480 one is, moved up and left only as far as it must be to lie wholly on it.
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    const bool placementFits = screen->width >= 641 + 59;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return placementFits ? window->pos() == QPoint(59, 118)
                                 : window->frameGeometry().bottomRight() == available.bottomRight();
        },
        2000))
        << window->x() << ", " << window->y();
    // 6690 x 4140 twips, never smaller than what holds every control.
    EXPECT_GE(window->clientArea()->width(), 641);
    EXPECT_GE(window->clientArea()->height(), 417);
    EXPECT_NEAR(window->currentLayout().scale, 1, 0.005);
    expectHeadersEndBeforeWords();
}

TEST_F(MaximizedWindow, CaptionsThatFitKeepTheWindowsFontTheOthersShareOneNarrowedFont) {
    testing_support::expectCaptionFonts(*window);
}

}  // namespace
}  // namespace tessaloop
