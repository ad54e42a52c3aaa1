// Shuffle's draws: move count and index from a draw, and the clock-seeded generator.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>
#include <vector>

#include "moves/shuffle.h"

namespace tessaloop {
namespace {

const float kLargestBelowOne = std::nextafter(1.0f, 0.0f);

TEST(ShuffleDraws, MoveCountRunsFrom40To99) {
    EXPECT_EQ(shuffleMoveCount(0.0f), 40);
    EXPECT_EQ(shuffleMoveCount(0.5f), 70);
    EXPECT_EQ(shuffleMoveCount(kLargestBelowOne), 99);
    std::set<int> counts;
    for (int i = 0; i < 60; ++i)
        counts.insert(shuffleMoveCount(static_cast<float>((i + 0.5) / 60.0)));
    EXPECT_EQ(counts.size(), 60u);
    EXPECT_EQ(*counts.begin(), 40);
    EXPECT_EQ(*counts.rbegin(), 99);
}

TEST(ShuffleDraws, MoveIndexRunsFrom1To5AndNeverDrawsZero) {
    EXPECT_EQ(shuffleMoveIndex(0.0f), 1);
    EXPECT_EQ(shuffleMoveIndex(0.2f), 2);
    EXPECT_EQ(shuffleMoveIndex(0.79f), 4);
    EXPECT_EQ(shuffleMoveIndex(kLargestBelowOne), 5);
}

TEST(ClockRandom, DrawsLieInTheUnitIntervalAndCoverTheFiveIndexes) {
    ClockRandom random([] { return 3600.25; });
    std::vector<int> hits(6);
    for (int i = 0; i < 5000; ++i) {
        random.reseed();
        const float r = random.draw();
        ASSERT_GE(r, 0.0f);
        ASSERT_LT(r, 1.0f);
        ++hits[static_cast<std::size_t>(shuffleMoveIndex(r))];
    }
    EXPECT_EQ(hits[0], 0);
    for (int i = 1; i <= 5; ++i)
        EXPECT_GT(hits[static_cast<std::size_t>(i)], 800) << i;
}

TEST(ClockRandom, AnEqualClockReadingDoesNotRepeatTheEarlierDraws) {
    ClockRandom random([] { return 45000.5; });  // a clock that does not move
    random.reseed();
    const std::vector<float> first = {random.draw(), random.draw(), random.draw()};
    random.reseed();
    const std::vector<float> second = {random.draw(), random.draw(), random.draw()};
    EXPECT_NE(first, second);
}

// The start of a shuffle as the game draws it: the move count, then the first ten move indexes,
// the generator reseeded before every draw.
std::vector<int> shuffleFrom(RandomSource& random) {
    random.reseed();
    std::vector<int> moves = {shuffleMoveCount(random.draw())};
    for (int i = 0; i < 10; ++i) {
        random.reseed();
        moves.push_back(shuffleMoveIndex(random.draw()));
    }
    return moves;
}

// Every run of the game must play its own shuffles: the clock reading is what tells two runs
// apart, so two readings, however close, must lead to different draws from a fresh generator.
TEST(ClockRandom, TwoClockReadingsGiveTwoShuffles) {
    const std::pair<double, double> readings[] = {
        {45000.25, 45000.75},        // half a second apart
        {45000.0, 45001.0},          // a second apart
        {3600.000001, 3600.000002},  // a microsecond apart
        {0.5, 86399.5},              // either end of the day
    };
    for (const auto& [a, b] : readings) {
        ClockRandom first([a] { return a; }), second([b] { return b; });
        EXPECT_NE(shuffleFrom(first), shuffleFrom(second))
            << "clock readings " << a << " and " << b;
    }
}

// The generator the game plays with reads the system clock: two of them made at different moments
// draw differently.
TEST(ClockRandom, TheSystemClockSeedsTwoGeneratorsApart) {
    ClockRandom first;
    const std::vector<int> a = shuffleFrom(first);
    // The clock counts microseconds; wait, with a bound, until it has moved on.
    const double start = secondsSinceMidnight();
    for (int i = 0; i < 10000000 && secondsSinceMidnight() == start; ++i) {
    }
    ASSERT_NE(secondsSinceMidnight(), start);
    ClockRandom second;
    EXPECT_NE(shuffleFrom(second), a);
}

TEST(ClockRandom, SecondsSinceMidnightLieInOneDay) {
    const double s = secondsSinceMidnight();
    EXPECT_GE(s, 0.0);
    EXPECT_LT(s, 86401.0);
}

}  // namespace
}  // namespace tessaloop
