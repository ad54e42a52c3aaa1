// The moves: fixed permutations of cell colours, each a short list of loops turned one step.
#pragma once

#include <array>
#include <cstdint>

#include "board/board.h"
#include "moves/loops.h"

namespace tessaloop {

enum class Turn : std::uint8_t { Clockwise, Anticlockwise };

constexpr Turn reversed(Turn t) {
    return t == Turn::Clockwise ? Turn::Anticlockwise : Turn::Clockwise;
}

// One loop turned one step, with the scratch holder (0 for Ring5(4) .. 4 for Ring5(8)) that keeps
// the colour overwritten first.
struct LoopTurn {
    const Loop* loop;
    Turn turn;
    std::uint8_t holder;
};

struct Move {
    std::array<LoopTurn, kRings> turns{};
    std::uint8_t count = 0;
};

constexpr int kMoveButtons = 6;  // cmdMix(0) .. cmdMix(5)

// Turns one loop by one step. Clockwise, position p takes the colour of position p - 1; every
// colour comes from the board as it stood before the turn.
inline void turnLoop(Board& board, const Loop& loop, Turn turn, int holder) {
    auto& cells = board.cells;
    Colour& saved = board.holders[static_cast<std::size_t>(holder)];
    const auto* pos = loop.cells.data();
    const int last = loop.size - 1;
    if (turn == Turn::Clockwise) {
        saved = cells[pos[last]];
        for (int p = last; p > 0; --p)
            cells[pos[p]] = cells[pos[p - 1]];
        cells[pos[0]] = saved;
    } else {
        saved = cells[pos[0]];
        for (int p = 0; p < last; ++p)
            cells[pos[p]] = cells[pos[p + 1]];
        cells[pos[last]] = saved;
    }
}

inline void applyMove(Board& board, const Move& move) {
    for (int i = 0; i < move.count; ++i) {
        const LoopTurn& t = move.turns[static_cast<std::size_t>(i)];
        turnLoop(board, *t.loop, t.turn, t.holder);
    }
}

// The move of a cmdMix button's Click, and of a right press on it (its exact inverse). The index
// must be 0 to 5.
const Move& leftClickMove(int index);
const Move& rightButtonMove(int index);

// The two pattern moves: all four quadrants' left-click moves (lower left, lower right, upper left,
// upper right), and the left-click whole-board move.
void fourQuadrantsMove(Board& board);
void wholeGridMove(Board& board);

}  // namespace tessaloop
