// A generator whose draws a test or a benchmark chooses, and the draws that make one shuffle's
// moves: for the game's own tests, the window's, and the benchmarks, which all script shuffles.
#pragma once

#include <deque>
#include <vector>

#include "moves/shuffle.h"

namespace tessaloop::testing_support {

// The draws of one shuffle that makes exactly these left-click moves (indexes 1 to 5): its count,
// then a draw a move. Each sits in the middle of its bin, so no rounding can move it.
inline std::vector<float> shuffleDraws(const std::vector<int>& moves) {
    std::vector<float> draws{static_cast<float>((double(moves.size()) - 40 + 0.5) / 60.0)};
    for (int index : moves)
        draws.push_back(static_cast<float>((index - 1 + 0.5) / 5.0));
    return draws;
}

class ScriptedRandom : public RandomSource {
  public:
    void reseed() override { ++reseeds; }
    // The next draw, 0 once the script has run out.
    float draw() override {
        if (draws.empty()) return 0.0f;
        const float r = draws.front();
        draws.pop_front();
        return r;
    }
    // Queues the draws of one shuffle that makes exactly these moves.
    void scriptShuffle(const std::vector<int>& moves) {
        for (float r : shuffleDraws(moves))
            draws.push_back(r);
    }
    bool exhausted() const { return draws.empty(); }

    std::deque<float> draws;
    int reseeds = 0;
};

}  // namespace tessaloop::testing_support
