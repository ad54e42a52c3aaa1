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

constexpr std::array<CellId, kCells> identityCells() {
    std::array<CellId, kCells> cells{};
    for (std::size_t i = 0; i < cells.size(); ++i)
        cells[i] = static_cast<CellId>(i);
    return cells;
}

struct Move {
    std::array<LoopTurn, kRings> turns{};
    std::uint8_t count = 0;
    // The turns folded into one permutation (the move tables fold every move they build): cell i
    // takes the colour of cell from[i], and turn t's holder keeps the colour of cell
    // holderFrom[t]. A move that changes every cell is made as one gather through it.
    std::array<CellId, kCells> from = identityCells();
    std::array<CellId, kRings> holderFrom{};
    bool movesEveryCell = false;
    // The button moves that change every cell carry that gather written out with its sources as
    // constants (see moves.cpp); a move folded anywhere else gathers through `from`.
    void (*gatherAll)(Board&) = nullptr;
};

constexpr int kMoveButtons = 6;  // cmdMix(0) .. cmdMix(5)

// Turns one loop by one step and returns the colour overwritten first. Clockwise, position p takes
// the colour of position p - 1; every colour comes from the cells as they stood before the turn.
// Any cell array will do: folding a move turns an array of cell ids.
template <typename T, std::size_t N>
constexpr T turnLoopIn(std::array<T, N>& cells, const Loop& loop, Turn turn) {
    const auto* pos = loop.cells.data();
    const int last = loop.size - 1;
    if (turn == Turn::Clockwise) {
        const T saved = cells[pos[last]];
        for (int p = last; p > 0; --p)
            cells[pos[p]] = cells[pos[p - 1]];
        cells[pos[0]] = saved;
        return saved;
    }
    const T saved = cells[pos[0]];
    for (int p = 0; p < last; ++p)
        cells[pos[p]] = cells[pos[p + 1]];
    cells[pos[last]] = saved;
    return saved;
}

inline void turnLoop(Board& board, const Loop& loop, Turn turn, int holder) {
    board.holders[static_cast<std::size_t>(holder)] = turnLoopIn(board.cells, loop, turn);
}

// Fills in the permutation of a move from its turns, applied in their order to the cell ids.
constexpr Move folded(Move move) {
    move.from = identityCells();
    for (std::size_t t = 0; t < move.count; ++t)
        move.holderFrom[t] = turnLoopIn(move.from, *move.turns[t].loop, move.turns[t].turn);
    move.movesEveryCell = true;
    for (std::size_t i = 0; i < move.from.size(); ++i)
        move.movesEveryCell = move.movesEveryCell && move.from[i] != i;
    return move;
}

// Turned in place, a loop's copies are scalar loads and stores into the array they read, and the
// whole-board move took over twice as long as a plain copy of the board through an index table;
// gathered into a fresh array, the copies vectorise and every colour is read before any is
// written. A quadrant move changes a quarter of the cells, and turning its two loops stays
// cheaper than gathering all hundred.
inline void applyMove(Board& board, const Move& move) {
    if (move.gatherAll) {
        move.gatherAll(board);
        return;
    }
    if (!move.movesEveryCell) {
        for (std::size_t t = 0; t < move.count; ++t)
            turnLoop(board, *move.turns[t].loop, move.turns[t].turn, move.turns[t].holder);
        return;
    }
    std::array<Colour, kCells> next;
    for (std::size_t i = 0; i < kCells; ++i)
        next[i] = board.cells[move.from[i]];
    for (std::size_t t = 0; t < move.count; ++t)
        board.holders[move.turns[t].holder] = board.cells[move.holderFrom[t]];
    board.cells = next;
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
