// Draws for the benchmarks' shuffles: each one makes exactly the moves a benchmark chooses, so
// every run times the same work.
#pragma once

#include <cstdint>
#include <vector>

#include "game/platform.h"
#include "moves/shuffle.h"
#include "support/scripted_random.h"

namespace tessaloop::bench {

using testing_support::ScriptedRandom;

// The toolkit side of a headless game: the pump returns at once and no box is ever shown.
class NullPlatform : public Platform {
  public:
    bool pumpEvents() override { return true; }
    void showMessage(std::string_view, std::string_view) override { ++messages; }
    void endProgram() override {}
    int messages = 0;
};

// A fixed, well-mixed list of shuffle moves (indexes 1 to 5), the same on every run.
inline std::vector<int> mixedMoves(int count, std::uint32_t seed = 12345) {
    std::vector<int> moves;
    std::uint32_t x = seed;
    for (int i = 0; i < count; ++i) {
        x = x * 1664525u + 1013904223u;
        moves.push_back(static_cast<int>((x >> 16) % 5u) + 1);
    }
    return moves;
}

// A shuffle that leaves the board one left click of `last` away from the level's own colours:
// on rings that each show one colour the whole-board move (index 5) changes nothing, so only the
// final move shows.
inline std::vector<int> oneMoveFromSolved(int last) {
    std::vector<int> moves(39, 5);
    moves.push_back(last);
    return moves;
}

}  // namespace tessaloop::bench
