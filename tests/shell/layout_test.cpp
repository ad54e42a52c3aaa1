// Where the controls lie and where the window lies, with no window made: the controls' places in
// the design, the layout's mapping of them to pixels, and the window fitted on screens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/board.h"
#include "shell/window/layout.h"
#include "shell/window/places.h"
#include "shell/window/screen_fit.h"

namespace tessaloop {
namespace {

using shell::ControlPlace;
using shell::kControlPlaces;

bool overlap(const ControlPlace& a, const ControlPlace& b) {
    return a.left < b.right() && b.left < a.right() && a.top < b.bottom() && b.top < a.bottom();
}

TEST(Places, EveryControlLiesInsideTheDesign) {
    for (const ControlPlace& p : kControlPlaces) {
        SCOPED_TRACE(p.name);
        EXPECT_GE(p.left, 0);
        EXPECT_GE(p.top, 0);
        EXPECT_LE(p.right(), shell::kDesignWidthTwips);
        EXPECT_LE(p.bottom(), shell::kDesignHeightTwips);
    }
    EXPECT_EQ(shell::designSize(), QSize(641, 417));
}

TEST(Places, NoTwoControlsOverlapButShuffleAndWholeGridWhichNeverShowTogether) {
    for (std::size_t i = 0; i < kControlPlaces.size(); ++i)
        for (std::size_t j = i + 1; j < kControlPlaces.size(); ++j) {
            const ControlPlace& a = kControlPlaces[i];
            const ControlPlace& b = kControlPlaces[j];
            if (a.width == 0 || b.width == 0) continue;  // sized to their texts: see below
            const bool shared =
                std::string(a.name) == "cmdShuffle" && std::string(b.name) == "Command2";
            EXPECT_EQ(overlap(a, b), shared) << a.name << " and " << b.name;
            if (shared) {
                EXPECT_EQ(a.left, b.left);
                EXPECT_EQ(a.top, b.top);
            }
        }
}

TEST(Places, TheBoardLiesClearOfEveryControl) {
    const ControlPlace board{"Board",
                             kBackingSquare.left,
                             kBackingSquare.top,
                             kBackingSquare.width,
                             kBackingSquare.height,
                             0};
    for (const ControlPlace& p : kControlPlaces) {
        // A label sized to its text starts right of the board.
        EXPECT_TRUE(p.width > 0 ? !overlap(p, board) : p.left >= board.right()) << p.name;
    }
}

TEST(Places, EachRingHeaderStandsOnItsWordsLineBeforeIt) {
    for (int k = 1; k <= kRings; ++k) {
        SCOPED_TRACE(k);
        const std::string ring = "lblRing" + std::to_string(k);
        const ControlPlace& header = shell::placeOf(ring + "Header");
        const ControlPlace& word = shell::placeOf(ring);
        EXPECT_EQ(header.top, word.top);
        EXPECT_LT(header.left, word.left);
        EXPECT_EQ(header.fontPoints, word.fontPoints);
        // Below Label1 and above the next header.
        EXPECT_GE(header.top, shell::placeOf("Label1").bottom() - 15);
        if (k < kRings) {
            EXPECT_LE(header.bottom(),
                      shell::placeOf("lblRing" + std::to_string(k + 1) + "Header").top);
        }
    }
}

struct ClientCase {
    const char* name;
    QSize client;
    double scale;
    QPoint origin;
};
const ClientCase kClients[] = {
    {"the design size", {641, 417}, 1, {0, 0}},
    {"twice the design size", {1282, 834}, 2, {0, 0}},
    {"twice as tall, wider still: centred across", {1382, 834}, 2, {50, 0}},
    {"twice as wide, taller still: centred down", {1282, 934}, 2, {0, 50}},
    {"half the design size", {320, 208}, 208.0 / 417, {0, 0}},
};

TEST(Layout, FillsTheClientAreaAtOneScaleCentredInTheSpareRoom) {
    for (const ClientCase& c : kClients) {
        SCOPED_TRACE(c.name);
        const shell::Layout l = shell::Layout::fitting(c.client);
        EXPECT_NEAR(l.scale, c.scale, 1e-9);
        EXPECT_EQ(l.origin, c.origin);
        // The design's far corner lands on the client area's edge, or within a pixel of it.
        const QRect design = l.rect(0, 0, shell::kDesignWidthTwips, shell::kDesignHeightTwips);
        EXPECT_TRUE(QRect(QPoint(), c.client).adjusted(0, 0, 1, 1).contains(design));
        EXPECT_TRUE(std::abs(design.right() + 1 - (c.client.width() - c.origin.x())) <= 1 ||
                    std::abs(design.bottom() + 1 - (c.client.height() - c.origin.y())) <= 1);
    }
}

TEST(Layout, RectanglesThatTouchInTwipsTouchInPixelsAtAnyScale) {
    for (double scale : {0.5, 1.0, 1.37, 2.53, 5.12}) {
        SCOPED_TRACE(scale);
        const shell::Layout l{scale, QPoint(7, 3)};
        // Neighbouring cells of the board: each starts on the pixel after the last one's pitch.
        for (int col = 0; col + 1 < kSide; ++col) {
            const QRect a = l.rect(kBoardLeft + kCellPitch * col, kBoardTop, kCellPitch, 300);
            const QRect b = l.rect(kBoardLeft + kCellPitch * (col + 1), kBoardTop, kCellPitch, 300);
            EXPECT_EQ(a.right() + 1, b.left()) << col;
        }
    }
}

TEST(Layout, LabelFontsTakeTwentyTwipsToThePoint) {
    EXPECT_EQ(shell::Layout{}.fontPixels(12), 16);
    EXPECT_EQ(shell::Layout{}.fontPixels(9.75), 13);
    EXPECT_EQ((shell::Layout{2.0, {}}.fontPixels(12)), 32);
    EXPECT_EQ((shell::Layout{0.01, {}}.fontPixels(12)), 1) << "never below a pixel";
}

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
