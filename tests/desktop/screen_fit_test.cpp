// The window on small and scaled screens (one screen a run, from the offscreen platform's
// configuration): restored or maximized it lies wholly inside the screen's available area, frame
// and all, and where that area is smaller than the design size its layout shrinks to fit.
#include <QScreen>
#include <QWindow>

#include "shell/controls/board_widget.h"
#include "support/caption_fonts.h"
#include "support/window_fixture.h"

namespace tessaloop {
namespace {

using testing_support::ScriptedRandom;

class ScreenFit : public testing::Test {
  protected:
    void SetUp() override {
        window = std::make_unique<shell::MainWindow>(random);
        smaller = qEnvironmentVariableIntValue("SCREEN_FIT_SMALLER") == 1;
    }

    // Waits, with a bound, until the window shows and holds still in the wanted state.
    void settle(bool maximized) {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return window->isMaximized() == maximized && window->windowHandle(); }, 5000));
        QRect last;
        int still = 0;
        // Still for five polls in a row, or as still as it gets within the bound.
        (void)QTest::qWaitFor(
            [&] {
                still = window->frameGeometry() == last ? still + 1 : 0;
                last = window->frameGeometry();
                return still >= 5;
            },
            2000);
    }

    void expectOnScreen() {
        // At factor 3 the offscreen platform rounds its one-device-pixel frame up to a logical
        // pixel on each side, even maximized: a bare QMainWindow gets the same.
        const int slack = qEnvironmentVariableIntValue("QT_SCALE_FACTOR") > 2 ? 1 : 0;
        const QRect area =
            window->screen()->availableGeometry().adjusted(-slack, -slack, slack, slack);
        const QRect frame = window->frameGeometry();
        EXPECT_TRUE(area.contains(frame))
            << "frame " << frame.x() << "," << frame.y() << " " << frame.width() << " x "
            << frame.height() << " on " << area.width() << " x " << area.height();
        const QRect client = window->clientArea()->rect();
        for (QWidget* w : window->clientArea()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (w->isVisible()) {
                EXPECT_TRUE(client.contains(w->geometry())) << w->objectName().toStdString();
            }

        const double scale = window->currentLayout().scale;
        const QSize d = shell::designSize();
        if (smaller) {
            EXPECT_LT(scale, 1.0) << "the layout shrinks where the screen is small";
        } else {
            EXPECT_GE(scale, 1.0);
        }
        // As large as fits: it fills the client area's width or its height.
        EXPECT_TRUE(std::abs(d.width() * scale - client.width()) <= 1 ||
                    std::abs(d.height() * scale - client.height()) <= 1)
            << "scale " << scale << " in " << client.width() << " x " << client.height();
    }

    ScriptedRandom random;
    std::unique_ptr<shell::MainWindow> window;
    bool smaller = false;
};

TEST_F(ScreenFit, TheRestoredWindowLiesOnTheScreen) {
    window->show();
    settle(false);
    expectOnScreen();
}

TEST_F(ScreenFit, TheMaximizedWindowLiesOnTheScreen) {
    window->showMaximized();
    settle(true);
    expectOnScreen();
}

TEST_F(ScreenFit, BackFromMaximizedTheWindowLiesOnTheScreen) {
    window->showMaximized();
    settle(true);
    window->showNormal();
    settle(false);
    expectOnScreen();
}

TEST_F(ScreenFit, TheBoardAndTheLowerButtonsShowWhole) {
    window->show();
    settle(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->game().state().levelFlag(1); }, 5000));
    const QRect area = window->screen()->availableGeometry();
    for (const char* name : {"Board", "cmdMix(0)", "cmdMix(1)", "cmdMix(2)", "cmdExit"}) {
        auto* w = window->findChild<QWidget*>(name);
        ASSERT_NE(w, nullptr) << name;
        const QRect global(w->mapToGlobal(QPoint(0, 0)), w->size());
        EXPECT_TRUE(area.contains(global)) << name;
    }
}

TEST_F(ScreenFit, CaptionsThatFitKeepTheWindowsFontTheOthersShareOneNarrowedFont) {
    window->show();
    settle(false);
    testing_support::expectCaptionFonts(*window);
    window->showMaximized();
    settle(true);
    testing_support::expectCaptionFonts(*window);
}

}  // namespace
}  // namespace tessaloop
