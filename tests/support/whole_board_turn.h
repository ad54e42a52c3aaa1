// What the whole-board move does to a board, ring by ring, for the tests of the move itself and
// of the Entire Puzzle buttons in the game.
#pragma once

#include <string>

#include "board/board.h"

namespace tessaloop::testing_support {

// The cells where `after` is not `before` with every ring turned one step, the odd rings
// anticlockwise and the even rings clockwise, as "Ring<k>(<i>)" each; empty where it is.
inline std::string wholeBoardTurnMismatches(const Board& before, const Board& after) {
    std::string out;
    for (int k = 1; k <= kRings; ++k) {
        const int n = ringSize(k);
        for (int i = 0; i < n; ++i) {
            const int from = k % 2 == 1 ? (i + 1) % n : (i + n - 1) % n;
            if (after.at(BoardCell{k, i}) != before.at(BoardCell{k, from}))
                out += " Ring" + std::to_string(k) + "(" + std::to_string(i) + ")";
        }
    }
    return out;
}

}  // namespace tessaloop::testing_support
