// The goal poll while the player clicks faster than it ticks: it keeps ticking between the clicks,
// and the goal the last click restores is noticed at the next tick. Counted in clicks, not in
// milliseconds: a loaded machine delays both timers alike.
#include <QElapsedTimer>

#include <vector>

#include "game/control_states.h"
#include "window_fixture.h"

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

}  // namespace
}  // namespace tessaloop
