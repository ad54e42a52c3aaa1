// The move tables of the six move buttons, built from the loop tables.
#include "moves/moves.h"

#include <utility>

namespace tessaloop {
namespace {

constexpr Move wholeBoard(Turn ring1) {
    Move m;
    Turn t = ring1;
    for (int ring = 1; ring <= kRings; ++ring) {
        m.turns[m.count++] = {&ringLoopOf(ring), t, static_cast<std::uint8_t>(ring - 1)};
        t = reversed(t);  // neighbouring rings turn in opposite directions
    }
    return m;
}

constexpr Move quadrant(Quadrant q, Turn outer) {
    Move m;
    m.turns[m.count++] = {&outerLoopOf(q), outer, 0};
    m.turns[m.count++] = {&innerLoopOf(q), reversed(outer), 1};
    return m;
}

constexpr Move inverse(Move m) {
    for (auto& t : m.turns)
        t.turn = reversed(t.turn);
    return m;
}

// The whole-board move gathered with every source cell a constant: each colour is one load and one
// store at fixed offsets, where a gather through the table loads the index as well.
template <const Move& M, std::size_t... I>
void gatherFixed(Board& board, std::index_sequence<I...>) {
    const std::array<Colour, kCells> next = {board.cells[M.from[I]]...};
    for (std::size_t t = 0; t < M.count; ++t)
        board.holders[M.turns[t].holder] = board.cells[M.holderFrom[t]];
    board.cells = next;
}

template <const Move& M>
void gatherFixed(Board& board) {
    gatherFixed<M>(board, std::make_index_sequence<kCells>());
}

constexpr Move withGather(Move m, void (*gather)(Board&)) {
    m.gatherAll = gather;
    return m;
}

constexpr Move kWholeLeft = folded(wholeBoard(Turn::Anticlockwise));
constexpr Move kWholeRight = folded(inverse(kWholeLeft));

// Diagonally opposite quadrants turn alike: on a left click the outer loops of the upper left and
// lower right quadrants turn clockwise, the other two anticlockwise.
constexpr std::array<Move, kMoveButtons> kLeftClick = {
    withGather(kWholeLeft, &gatherFixed<kWholeLeft>),             // 0 "Entire  Puzzle", below
    folded(quadrant(Quadrant::LowerLeft, Turn::Anticlockwise)),   // 1 "Lower  Left"
    folded(quadrant(Quadrant::LowerRight, Turn::Clockwise)),      // 2 "Lower  Right"
    folded(quadrant(Quadrant::UpperLeft, Turn::Clockwise)),       // 3 "Upper  Left"
    folded(quadrant(Quadrant::UpperRight, Turn::Anticlockwise)),  // 4 "Upper  Right"
    withGather(kWholeLeft, &gatherFixed<kWholeLeft>),             // 5 "Entire  Puzzle", above
};

constexpr std::array<Move, kMoveButtons> kRightButton = {
    withGather(kWholeRight, &gatherFixed<kWholeRight>),
    folded(inverse(kLeftClick[1])),
    folded(inverse(kLeftClick[2])),
    folded(inverse(kLeftClick[3])),
    folded(inverse(kLeftClick[4])),
    withGather(kWholeRight, &gatherFixed<kWholeRight>),
};

}  // namespace

const Move& leftClickMove(int index) {
    return kLeftClick.at(static_cast<std::size_t>(index));
}
const Move& rightButtonMove(int index) {
    return kRightButton.at(static_cast<std::size_t>(index));
}

void fourQuadrantsMove(Board& board) {
    for (int index = 1; index <= 4; ++index)
        applyMove(board, kLeftClick[static_cast<std::size_t>(index)]);
}

void wholeGridMove(Board& board) {
    applyMove(board, kLeftClick[0]);
}

}  // namespace tessaloop
