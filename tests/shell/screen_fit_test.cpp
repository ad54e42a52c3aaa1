// Where the window lies on its screen, with no window made: its restored placement, fitted on
// screens as desktops give them, and fitted again when its placement has come in.
#include <gtest/gtest.h>

#include <vector>

#include "shell/window/screen_fit.h"

namespace tessaloop {
namespace {

TEST(RestoredPlacement, IsAtItsPlaceNeverSmallerThanWhatHoldsEveryControl) {
    // 6690 x 4140 twips at (885, 1770): 446 x 276 pixels, less than the design's 641 x 417 and
    // the menu bar above it.
    EXPECT_EQ(shell::restoredPlacement(21), QRect(59, 118, 641, 438));
    EXPECT_EQ(shell::restoredPlacement(0), QRect(59, 118, 641, 417));
}

// A window on a screen, as a desktop gives it: the window's geometry without its frame, the
// screen's available area (less its panels), the frame the window manager draws, the window's
// minimum size.
struct ScreenCase {
    const char* name;
    QRect window;
    QRect available;
    QMargins frame;
    QSize minimum;
    QRect fitted;
};
const QRect kRestored(59, 118, 641, 438);
const QSize kMinimum(160, 125);
// A screen a row.
// clang-format off
const ScreenCase kScreens[] = {
    {"1280 x 1024, unframed: it fits as it is",
     kRestored, {0, 0, 1280, 1024}, {}, kMinimum, kRestored},
    {"1280 x 1024 with a panel and a frame: it fits as it is",
     kRestored, {0, 32, 1280, 992}, {4, 28, 4, 4}, kMinimum, kRestored},
    {"640 x 480, unframed: moved up and left, narrowed to the screen",
     kRestored, {0, 0, 640, 480}, {}, kMinimum, {0, 42, 640, 438}},
    {"640 x 480 with a panel and a frame: the frame fills the available area",
     kRestored, {0, 32, 640, 448}, {4, 28, 4, 4}, kMinimum, {4, 60, 632, 416}},
    {"1920 x 1080 at scale 2 (960 x 540): moved up only",
     kRestored, {0, 0, 960, 540}, {}, kMinimum, {59, 102, 641, 438}},
    {"a second screen to the right: moved onto it",
     kRestored, {1280, 0, 1920, 1080}, {}, kMinimum, {1280, 118, 641, 438}},
    {"a screen left of the first: it fits as it is",
     {-1000, 118, 641, 438}, {-1920, 0, 1920, 1080}, {}, kMinimum, {-1000, 118, 641, 438}},
    {"off the screen's top-left: moved down and right",
     {-50, -40, 641, 438}, {0, 0, 1280, 1024}, {2, 20, 2, 2}, kMinimum, {2, 20, 641, 438}},
    {"smaller than the minimum: minimum size, top-left on the area",
     kRestored, {0, 0, 320, 240}, {}, {400, 300}, {0, 0, 400, 300}},
};
// clang-format on

TEST(FitInside, MovesAndShrinksTheWindowOnlyAsFarAsItMust) {
    for (const ScreenCase& c : kScreens) {
        SCOPED_TRACE(c.name);
        const QRect r = shell::fitInside(c.window, c.available, c.frame, c.minimum);
        EXPECT_EQ(r, c.fitted);
        if (c.minimum.width() <= c.available.width() - c.frame.left() - c.frame.right() &&
            c.minimum.height() <= c.available.height() - c.frame.top() - c.frame.bottom()) {
            EXPECT_TRUE(c.available.contains(r.marginsAdded(c.frame))) << "frame and all";
        }
        EXPECT_EQ(shell::fitInside(r, c.available, c.frame, c.minimum), r) << "already fitted";
    }
}

// What happens to a window, and whether the fit is made when its placement has settled.
enum class Step { Shown, Maximized, FullScreen, Minimized, Restored, Settled };
struct RefitCase {
    const char* name;
    std::vector<Step> steps;
    bool waits;  // after the steps, whether a move or resize waits for the placement to settle
    int fits;    // how many times the window was fitted as its placement settled
};
const RefitCase kRefits[] = {
    {"never shown", {}, false, 0},
    {"shown restored, before its placement comes", {Step::Shown}, true, 0},
    {"shown restored, placed", {Step::Shown, Step::Settled}, false, 1},
    {"placed once: no more fits", {Step::Shown, Step::Settled, Step::Settled}, false, 1},
    {"shown maximized", {Step::Maximized, Step::Shown, Step::Settled}, false, 0},
    {"maximized before its placement came",
     {Step::Shown, Step::Maximized, Step::Settled},
     false,
     0},
    {"back from maximized", {Step::Shown, Step::Settled, Step::Maximized, Step::Restored}, true, 1},
    {"back from maximized, placed",
     {Step::Shown, Step::Settled, Step::Maximized, Step::Restored, Step::Settled},
     false,
     2},
    {"back from full screen, placed",
     {Step::Shown, Step::Settled, Step::FullScreen, Step::Restored, Step::Settled},
     false,
     2},
    {"minimized from maximized", {Step::Maximized, Step::Minimized}, false, 0},
    {"back from minimized",
     {Step::Shown, Step::Settled, Step::Minimized, Step::Restored},
     false,
     1},
    {"shown maximized, then back, placed",
     {Step::Maximized, Step::Shown, Step::Restored, Step::Settled},
     false,
     1},
    {"minimized while the placement came", {Step::Shown, Step::Minimized, Step::Settled}, false, 0},
};

TEST(ScreenRefit, FitsTheRestoredWindowOnceItsPlacementHasComeIn) {
    for (const RefitCase& c : kRefits) {
        SCOPED_TRACE(c.name);
        shell::ScreenRefit refit;
        Qt::WindowStates state = Qt::WindowNoState;
        int fits = 0;
        auto become = [&](Qt::WindowStates now) {
            refit.stateChanged(state, now);
            state = now;
        };
        for (Step step : c.steps) {
            switch (step) {
                case Step::Shown:
                    if (shell::ScreenRefit::isRestored(state)) refit.expectPlacement();
                    break;
                case Step::Maximized:
                    become(Qt::WindowMaximized);
                    break;
                case Step::FullScreen:
                    become(Qt::WindowFullScreen);
                    break;
                case Step::Minimized:
                    become(state | Qt::WindowMinimized);
                    break;
                case Step::Restored:
                    become(Qt::WindowNoState);
                    break;
                case Step::Settled:
                    // The window only waits, and so only settles, while a fit is due.
                    if (refit.waitOnConfigure() && refit.settled(state)) ++fits;
                    break;
            }
        }
        EXPECT_EQ(refit.waitOnConfigure(), c.waits);
        EXPECT_EQ(fits, c.fits);
    }
}

}  // namespace
}  // namespace tessaloop
