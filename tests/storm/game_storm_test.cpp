// Random event storms through the game headless: every invariant after every event, a reached
// corner of every kind, replays that repeat a run, and a planted fault that shrinks.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <sstream>

#include "storm/game_storm.h"
#include "support/scripted_platform.h"

namespace tessaloop::storm {
namespace {

using testing_support::ControlMode;

std::string summary(std::uint64_t seed, const Stats& st, double seconds) {
    std::ostringstream out;
    out << "storm seed " << seed << ": " << st.topLevel << " top-level events, " << st.events
        << " in all (" << st.inPumps << " in shuffle pumps, " << st.inBoxes << " with a box open, "
        << st.beforeStartUp << " before start-up) in " << seconds << " s; " << st.games
        << " programs, " << st.shuffles << " shuffles (" << st.nestedShuffles << " nested, "
        << st.patternAfterShuffle << " ending in Pattern Play), " << st.endsInPump
        << " ends in a pump and " << st.endsInBox << " with a box open, " << st.takenBack
        << " boards taken back to their paint, " << st.levelsAdvanced
        << " levels advanced (highest " << st.highestLevel << "), " << st.congratulations
        << " congratulations";
    out << "; " << st.keys << " events from the keyboard";
    return out.str();
}

// Reports a failing run: its seed, what failed, and the shortest list of events found that fails
// the same way.
void report(std::uint64_t seed, const Outcome& out) {
    const std::vector<Node> shrunk = shrinkStorm(out);
    const Outcome again = replayStorm(shrunk);
    ADD_FAILURE() << "storm seed " << seed << " (replay: TESSALOOP_STORM_SEED=" << seed
                  << ") failed at top-level event " << out.failedAt + 1 << ":\n  " << out.failure
                  << "\nThese " << eventCount(shrunk) << " events, from a fresh start, fail too:\n"
                  << listing(shrunk) << "  -> " << again.failure;
}

// The corners of the game a storm must have reached to have proved much.
std::string unreached(const Stats& st) {
    std::string out;
    auto need = [&](bool reached, const char* what) {
        if (!reached) out += std::string(what) + "; ";
    };
    need(st.inPumps > st.topLevel / 10, "events in shuffle pumps");
    need(st.inBoxes > 0, "events with a box open");
    need(st.keys > st.topLevel / 20, "events from the keyboard");
    need(st.beforeStartUp > 0, "events before start-up");
    need(st.games > 10, "programs ended and started again");
    need(st.nestedShuffles > 0, "a shuffle in a shuffle");
    need(st.patternAfterShuffle > 0, "Pattern Play entered during a shuffle");
    need(st.endsInPump > 0, "the end in a shuffle's pump");
    need(st.endsInBox > 0, "the end with a box open");
    need(st.takenBack > 0, "every move taken back");
    need(st.highestLevel == kLevels && st.congratulations > 0, "the win at level 8");
    return out;
}

Stats& operator+=(Stats& a, const Stats& b) {
    a.events += b.events, a.keys += b.keys, a.topLevel += b.topLevel, a.inPumps += b.inPumps;
    a.inBoxes += b.inBoxes, a.games += b.games, a.shuffles += b.shuffles;
    a.nestedShuffles += b.nestedShuffles, a.endsInPump += b.endsInPump;
    a.endsInBox += b.endsInBox, a.beforeStartUp += b.beforeStartUp;
    a.levelsAdvanced += b.levelsAdvanced, a.congratulations += b.congratulations;
    a.highestLevel = std::max(a.highestLevel, b.highestLevel);
    a.patternAfterShuffle += b.patternAfterShuffle, a.takenBack += b.takenBack;
    return a;
}

TEST(GameStorm, ThousandsOfRandomEventsKeepEveryInvariant) {
    const std::uint64_t seed = stormSeed();
    const int length = stormLength("TESSALOOP_STORM_EVENTS", 100000);
    // A storm that has not reached every corner goes on, with the next seed, a few times at most.
    Stats total;
    for (std::uint64_t round = 0; round < 4 && (round == 0 || !unreached(total).empty()); ++round) {
        std::printf("replay with TESSALOOP_STORM_SEED=%llu\n",
                    static_cast<unsigned long long>(seed + round));
        const auto start = std::chrono::steady_clock::now();
        const Outcome out = runStorm(seed + round, length);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf("%s\n", summary(seed + round, out.stats, seconds).c_str());
        testing::Test::RecordProperty("seed", std::to_string(seed + round));
        if (!out.failure.empty()) return report(seed + round, out);
        total += out.stats;
    }
    EXPECT_EQ(unreached(total), "") << "seed " << seed;
}

TEST(GameStorm, ARecordedRunReplaysToTheSameRun) {
    const std::uint64_t seed = stormSeed() + 1;
    const Outcome first = runStorm(seed, 1500);
    ASSERT_EQ(first.failure, "") << "seed " << seed;
    const Outcome again = replayStorm(first.script);
    EXPECT_EQ(again.failure, "");
    EXPECT_EQ(again.trace, first.trace) << "seed " << seed;
    EXPECT_TRUE(again.stats == first.stats) << "seed " << seed;
    EXPECT_GT(first.stats.events, first.stats.topLevel);
}

TEST(GameStorm, TwoSeedsMakeTwoRuns) {
    const std::uint64_t seed = stormSeed();
    EXPECT_NE(runStorm(seed, 300).trace, runStorm(seed + 7, 300).trace) << "seed " << seed;
}

// Pattern Play entered during a shuffle is legal; calling it a fault shows what a failing storm
// reports: its seed, the invariant, and a reproduction of an event or two.
TEST(GameStorm, AFailureShrinksToAShortReproduction) {
    const PlantedCheck planted = [](const WindowState& s) -> std::string {
        return s.patternChecked && s.cmdMix[0].enabled ? "planted: move buttons in Pattern Play"
                                                       : "";
    };
    const std::uint64_t seed = 20240601;
    const Outcome out = runStorm(seed, 6000, planted);
    ASSERT_EQ(invariantOf(out.failure), "planted") << out.failure;

    const std::vector<Node> shrunk = shrinkStorm(out, planted);
    const Outcome again = replayStorm(shrunk, planted);
    EXPECT_EQ(invariantOf(again.failure), "planted");
    EXPECT_LE(eventCount(shrunk), 3) << listing(shrunk);
    const std::string text = listing(shrunk);
    EXPECT_NE(text.find("cmdShuffle Click"), std::string::npos) << text;
    EXPECT_NE(text.find("at pump"), std::string::npos) << text;
    EXPECT_NE(text.find("Pattern Click"), std::string::npos) << text;
}

// Found by the storm: the controls are live before Timer1's first tick, so a Regular Game and a
// whole Shuffle can both come before it; the shuffle starts Timer2, and the tick, which sets up
// level 1 waiting for Shuffle, left Timer2 on. Timer2's next tick then found level 1's fresh board
// solved and set up level 2 without a shuffle.
TEST(GameStormFound, TheStartUpTickLeavesNoGoalPollRunning) {
    testing_support::ScriptedPlatform platform;
    Game game(platform, platform);
    game.load();
    game.activate();
    game.regularGameClick();
    platform.scriptShuffle(testing_support::shuffleOf({}));
    game.cmdShuffleClick();
    ASSERT_TRUE(game.state().timerEnabled(2));
    game.timerTick(1);
    EXPECT_EQ(testing_support::mismatches(game.state(), ControlMode::Waiting), "");
    game.timerTick(2);
    EXPECT_TRUE(game.state().levelFlag(1)) << "level 2 came without a shuffle";

    // The same, as the storm lists it.
    const std::vector<Node> events = {{{Kind::RegularGame}, 0, {}, {}},
                                      {{Kind::Shuffle}, 0, {}, {}},
                                      {{Kind::Tick, 1}, 0, {}, {}}};
    EXPECT_EQ(replayStorm(events).failure, "") << listing(events);
}

}  // namespace
}  // namespace tessaloop::storm
