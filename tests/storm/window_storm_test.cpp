// The random event storm through the real window, offscreen, from kept seeds and a fresh one:
// every invariant holds after every event, and the storm reaches shuffle pumps, open boxes, nested
// shuffles, waited ticks, fingers and the pen.
#include <gtest/gtest.h>
#include <QtGlobal>

#include <chrono>
#include <cstdio>

#include "storm/storm.h"
#include "storm/window_storm.h"
#include "support/pointer_input.h"
#include "support/window_fixture.h"

namespace tessaloop::storm {
namespace {

// A message handler is a plain function and cannot carry data with it, so the handler it passes
// messages on to is kept here.
QtMessageHandler previousHandler = nullptr;

// Hundreds of windows come and go; the offscreen platform would say the same thing of each.
void quietOffscreenNotes(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    // Drops messages with this text and hands others to the handler that was installed before, so
    // real warnings still appear.
    if (text.contains("does not support propagateSizeHints")) return;
    previousHandler(type, context, text);
}

// Storms whose seeds were chosen once and are kept here, so every run plays them, and one fresh
// seed a run (0 below), printed so that a failure can be replayed with TESSALOOP_STORM_SEED.
constexpr std::uint64_t kFreshSeed = 0;
class WindowStormSeed : public testing::TestWithParam<std::uint64_t> {};
INSTANTIATE_TEST_SUITE_P(Seeds, WindowStormSeed,
                         testing::Values(std::uint64_t{20261221}, std::uint64_t{481516234},
                                         std::uint64_t{777000111333}, kFreshSeed),
                         [](const auto& info) {
                             // Test names may hold only letters and digits and must differ, so the
                             // seed is written out, as in Seed481516234, and the changing one gets
                             // a fixed name.
                             return info.param == kFreshSeed ? std::string("Fresh")
                                                             : "Seed" + std::to_string(info.param);
                         });

// The seed fixes every choice the storm makes; the real timers tick where the clock puts them, so
// a replay from the seed runs close to the failing one, if not always exactly.
TEST_P(WindowStormSeed, RandomEventsThroughTheRealWindowKeepEveryInvariant) {
    previousHandler = qInstallMessageHandler(quietOffscreenNotes);
    const std::uint64_t seed = GetParam() == kFreshSeed ? stormSeed() : GetParam();
    const int length = stormLength("TESSALOOP_WINDOW_STORM_EVENTS", 2000);
    std::printf("replay with TESSALOOP_STORM_SEED=%llu\n", static_cast<unsigned long long>(seed));
    // Out before the first event: a storm that aborts can still be replayed.
    std::fflush(stdout);
    testing::Test::RecordProperty("seed", std::to_string(seed));
    testing_support::ModalWatchdog watchdog;
    testing_support::PenAsMouse penAsMouse;
    const auto start = std::chrono::steady_clock::now();
    const WindowOutcome storm = runWindowStorm(seed, length);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const WindowStats& st = storm.stats;
    std::printf(
        "window storm seed %llu: %d top-level events, %d in all (%d in shuffle pumps, %d with a "
        "box open, %d before start-up) in %.2f s; %d programs, %d shuffles (%d nested), %d ticks "
        "(%d waited for), %d ends in a pump and %d with a box open, %d clicks that raise "
        "nothing, highest level %d, %d congratulations\n",
        static_cast<unsigned long long>(seed), st.topLevel, st.events, st.inPumps, st.inBoxes,
        st.beforeStartUp, seconds, st.programs, st.shuffles, st.nestedShuffles, st.ticks,
        st.waitedTicks, st.endsInPump, st.endsInBox, st.deadClicks, st.highestLevel,
        st.congratulations);
    std::printf("of them %d by a finger and %d by the pen\n", st.byFinger, st.byPen);
    ASSERT_EQ(storm.failure, "") << "window storm seed " << seed
                                 << " (replay: TESSALOOP_STORM_SEED=" << seed
                                 << "); its last events, the failing one last:\n"
                                 << storm.recentEvents;
    EXPECT_GT(st.inPumps, 0);
    EXPECT_GT(st.inBoxes, 0);
    EXPECT_GT(st.programs, 1);
    EXPECT_GT(st.nestedShuffles, 0);
    EXPECT_GT(st.waitedTicks, 0);
    EXPECT_GT(st.byFinger, 0);
    EXPECT_GT(st.byPen, 0);
    qInstallMessageHandler(previousHandler);
}

}  // namespace
}  // namespace tessaloop::storm
