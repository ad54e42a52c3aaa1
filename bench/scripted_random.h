// Draws for the benchmarks' shuffles: each one makes exactly the moves a benchmark chooses, so
// every run times the same work.
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "game/platform.h"
#include "moves/shuffle.h"

namespace tessaloop::bench {

class ScriptedRandom : public RandomSource {
  public:
    void reseed() override {}
    float draw() override {
        if (draws_.empty()) return 0.0f;
        const float r = draws_.front();
        draws_.pop_front();
        return r;
    }
    // The draws of one shuffle that makes exactly these left-click moves (indexes 1 to 5); the
    // draws sit in the middle of their bins so no rounding can move them.
    void scriptShuffle(const std::vector<int>& moves) {
        draws_.push_back(static_cast<float>((double(moves.size()) - 40 + 0.5) / 60.0));
        for (int index : moves)
            draws_.push_back(static_cast<float>((index - 1 + 0.5) / 5.0));
    }
    bool exhausted() const { return draws_.empty(); }

  private:
    std::deque<float> draws_;
};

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
