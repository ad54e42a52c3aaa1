// Floods of input: the goal poll while the player clicks faster than it ticks keeps ticking between
// the clicks, and the goal the last click restores is noticed at the next tick (counted in clicks,
// not in milliseconds: a loaded machine delays both timers alike); ten thousand touch points all
// over the window leave the game's state whole and its memory where it was.
#include <malloc.h>
#include <QElapsedTimer>
#include <QMenuBar>
#include <QStyleHints>

#include <array>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <vector>

#include "shell/controls/board_widget.h"
#include "shell/controls/move_button.h"
#include "support/control_states.h"
#include "support/pointer_input.h"
#include "support/window_fixture.h"

namespace tessaloop {
namespace {

using testing_support::ControlMode;
using testing_support::mismatches;
using testing_support::WindowTest;

TEST_F(WindowTest, TheGoalPollKeepsTicking) {
    waitForStartUp();
    // Level 1's rings are one colour each, so the whole-board moves change nothing, and the
    // shuffle leaves "Upper  Left" two left clicks away from the goal.
    std::vector<int> moves(38, 5);
    moves.push_back(3);
    moves.push_back(3);
    shuffleWith(moves);
    ASSERT_EQ(mismatches(s(), ControlMode::InPlay), "");
    ASSERT_TRUE(s().timerEnabled(2));

    QElapsedTimer clock;
    clock.start();
    struct Tick {
        qint64 at;
        int clicks;  // made before this tick
        bool advanced;
    };
    std::vector<Tick> ticks;
    auto* timer2 = window->findChild<QTimer*>("Timer2");
    ASSERT_NE(timer2, nullptr);
    // A click every 10 ms for a second: left, right, left, right, ... and two right presses at
    // the end, so that the board is one or three clicks away until the last click restores it.
    QPushButton* b = moveButton(3);
    constexpr int kClicks = 100;
    int clicks = 0;
    // After the window's own handler: what the tick found.
    QObject::connect(timer2, &QTimer::timeout, window.get(), [&] {
        ticks.push_back({clock.elapsed(), clicks, s().levelFlag(2)});
    });

    qint64 firstClick = -1, lastClick = -1;
    QTimer clicker;
    clicker.setInterval(10);
    clicker.setTimerType(Qt::PreciseTimer);
    QObject::connect(&clicker, &QTimer::timeout, [&] {
        if (clicks == 0) firstClick = clock.elapsed();
        const bool left = clicks < kClicks - 2 && clicks % 2 == 0;
        if (left) {
            QTest::mouseClick(b, Qt::LeftButton);
        } else {
            QTest::mousePress(b, Qt::RightButton);
            QTest::mouseRelease(b, Qt::RightButton);
        }
        if (++clicks == kClicks) {
            lastClick = clock.elapsed();
            clicker.stop();
        }
    });
    clicker.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return clicks == kClicks && s().levelFlag(2); }, 10000))
        << clicks << " clicks";

    std::vector<int> during;  // the clicks made before each tick while the clicks lasted
    int afterLast = 0;
    for (const Tick& t : ticks) {
        if (t.clicks > 0 && t.clicks < kClicks) {
            during.push_back(t.clicks);
            EXPECT_FALSE(t.advanced) << "the goal held before the last click, at " << t.at;
        }
        if (t.clicks == kClicks) ++afterLast;
    }
    // The clicks lasted about a second, five to a tick: about twenty ticks came between them,
    // none more than twenty clicks after the one before (a timer that falls behind fires once).
    EXPECT_GE(lastClick - firstClick, 900);
    ASSERT_FALSE(during.empty());
    EXPECT_LE(during.front(), 20);
    for (std::size_t i = 1; i < during.size(); ++i)
        EXPECT_LE(during[i] - during[i - 1], 20) << "tick " << i;
    EXPECT_GE(during.back(), kClicks - 20);
    // The first tick after the last click found the goal and stopped the poll.
    EXPECT_EQ(afterLast, 1);
    ASSERT_FALSE(ticks.empty());
    EXPECT_TRUE(ticks.back().advanced);
    EXPECT_EQ(ticks.back().clicks, kClicks);
    EXPECT_EQ(mismatches(s(), ControlMode::Waiting), "");
}

// The bytes the program holds from the allocator; AddressSanitizer keeps freed memory aside for a
// while, so there it tells nothing (and LeakSanitizer watches for leaks instead).
std::optional<std::size_t> heapInUse() {
#if defined(__SANITIZE_ADDRESS__)
    return std::nullopt;
#else
    return mallinfo2().uordblks;
#endif
}

std::map<Colour, int> colourCounts(const Board& b) {
    std::map<Colour, int> counts;
    for (Colour c : b.cells)
        ++counts[c];
    return counts;
}

TEST_F(WindowTest, TenThousandTouchPointsKeepTheGameWhole) {
    waitForStartUp();
    ASSERT_NO_FATAL_FAILURE(shuffleIntoPlay());
    const auto counts = colourCounts(s().board);
    // Short holds, so that fingers resting between checks make right moves as well as taps.
    auto shortHolds = std::make_unique<testing_support::HoldInterval>(5);

    // Everywhere in the client area but Exit, which would end the program: the buttons, the
    // board, the labels, the space between them. The menus open message boxes; they are left out.
    const QRect area(window->clientArea()->mapTo(window.get(), QPoint(0, 0)),
                     window->clientArea()->size());
    const QRect exitButton(button("cmdExit")->mapTo(window.get(), QPoint(0, 0)),
                           button("cmdExit")->size());
    std::mt19937 rng(20261221);
    auto somewhere = [&] {
        for (;;) {
            const QPoint p(area.left() + int(rng() % unsigned(area.width())),
                           area.top() + int(rng() % unsigned(area.height())));
            if (!exitButton.contains(p)) return p;
        }
    };
    constexpr int kFingers = 3;
    std::array<std::optional<QPoint>, kFingers> down{};
    auto send = [&](int id, QEventPoint::State state, QPoint at) {
        testing_support::fingerAt(window.get(), at, state, id);
    };
    auto checkWhole = [&](int points) {
        EXPECT_EQ(mismatches(s(), ControlMode::InPlay), "") << "after " << points << " points";
        EXPECT_EQ(colourCounts(s().board), counts) << "after " << points << " points";
        EXPECT_EQ(window->boardWidget()->shownBoard().cells, s().board.cells) << points;
    };

    constexpr int kPoints = 10000, kWarmUp = 2000;
    std::optional<std::size_t> heapAfterWarmUp;
    const Board start = s().board;
    for (int n = 1; n <= kPoints; ++n) {
        const int id = int(rng() % kFingers);
        auto& finger = down[static_cast<std::size_t>(id)];
        if (!finger) {
            finger = somewhere();
            send(id, QEventPoint::State::Pressed, *finger);
        } else if (rng() % 10 < 7) {
            // A slide: mostly a little way, now and then across the window.
            const QPoint step(int(rng() % 21) - 10, int(rng() % 21) - 10);
            finger = rng() % 10 == 0 ? somewhere() : *finger + step;
            send(id, QEventPoint::State::Updated, *finger);
        } else {
            send(id, QEventPoint::State::Released, *finger);
            finger.reset();
        }
        if (n % 500 == 0) {
            QTest::qWait(10);  // the repaints, and the holds of the fingers that rest
            checkWhole(n);
            if (HasFailure()) break;
        }
        if (n == kWarmUp) heapAfterWarmUp = heapInUse();
    }
    for (int id = 0; id < kFingers; ++id)
        if (const auto& finger = down[static_cast<std::size_t>(id)])
            send(id, QEventPoint::State::Released, *finger);
    QApplication::processEvents();
    shortHolds.reset();
    checkWhole(kPoints);
    EXPECT_NE(s().board.cells, start.cells) << "ten thousand touch points made no move";
    for (int i = 0; i < kMoveButtons; ++i) {
        EXPECT_FALSE(moveButton(i)->isDown()) << i << ": pressed with no finger on it";
        EXPECT_FALSE(static_cast<shell::MoveButton*>(moveButton(i))->held()) << i;
    }
    if (const auto heapAtEnd = heapInUse(); heapAtEnd && heapAfterWarmUp) {
        const long grown = long(*heapAtEnd) - long(*heapAfterWarmUp);
        std::printf("heap after %d touch points: %+ld bytes since the first %d\n", kPoints, grown,
                    kWarmUp);
        // A leak of even a hundred bytes a point would be 800 KB by now.
        EXPECT_LT(grown, 256 * 1024);
    }
}

}  // namespace
}  // namespace tessaloop
