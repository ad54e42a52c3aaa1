// The loops that moves turn: the five rings and the outer and inner loop of each quadrant, each
// listed clockwise as seen on screen from its top-left cell.
#pragma once

#include <array>
#include <cstdint>

#include "board/board.h"

namespace tessaloop {

// Works out, in constant expressions, which cells each square loop of the board passes through,
// and keeps the results in three tables. squareLoop walks a border and stores its cell ids in
// turning order, while the ring and quadrant helpers only supply a corner and a side length. The
// accessors return references into the tables, so a move can keep a plain pointer to a loop for as
// long as the program runs.
struct Loop {
    std::array<CellId, 36> cells{};  // positions 0 .. size - 1
    std::uint8_t size = 0;
};

// The values 0 to 3 index kOuterLoops and kInnerLoops, so both tables must list the quadrants in
// this order.
enum class Quadrant : std::uint8_t { UpperLeft, UpperRight, LowerLeft, LowerRight };

// The border of the side x side square whose top-left cell is (top, left), clockwise from there.
constexpr Loop squareLoop(int top, int left, int side) {
    Loop loop;
    int n = 0;
    auto add = [&](int r, int c) {
        loop.cells[static_cast<std::size_t>(n++)] = cellId(RowCol{r, c});
    };
    // Each side stops before its far corner and leaves it to the next side, so no cell is listed
    // twice: side 5 gives 4 * 4 = 16 cells.
    const int last = side - 1;
    for (int c = 0; c < last; ++c)
        add(top, left + c);
    for (int r = 0; r < last; ++r)
        add(top + r, left + last);
    for (int c = last; c > 0; --c)
        add(top + last, left + c);
    for (int r = last; r > 0; --r)
        add(top + r, left);
    loop.size = static_cast<std::uint8_t>(n);
    return loop;
}

// Ring 1 starts at (0, 0) with side 10, whose 36 cells fill the array; ring 5 starts at (4, 4)
// with side 2 and 4 cells.
constexpr Loop ringLoop(int ring) {
    return squareLoop(ring - 1, ring - 1, 12 - 2 * ring);
}

constexpr RowCol quadrantOrigin(Quadrant q) {
    switch (q) {
        case Quadrant::UpperLeft:
            return {0, 0};
        case Quadrant::UpperRight:
            return {0, 5};
        case Quadrant::LowerLeft:
            return {5, 0};
        case Quadrant::LowerRight:
            return {5, 5};
    }
    return {0, 0};
}

constexpr Loop outerLoop(Quadrant q) {
    const RowCol o = quadrantOrigin(q);
    return squareLoop(o.row, o.col, 5);
}
constexpr Loop innerLoop(Quadrant q) {
    const RowCol o = quadrantOrigin(q);
    return squareLoop(o.row + 1, o.col + 1, 3);
}
constexpr RowCol quadrantCentre(Quadrant q) {
    const RowCol o = quadrantOrigin(q);
    return {o.row + 2, o.col + 2};
}

constexpr std::array<Loop, kRings> kRingLoops = {ringLoop(1), ringLoop(2), ringLoop(3), ringLoop(4),
                                                 ringLoop(5)};
constexpr std::array<Loop, 4> kOuterLoops = {
    outerLoop(Quadrant::UpperLeft), outerLoop(Quadrant::UpperRight), outerLoop(Quadrant::LowerLeft),
    outerLoop(Quadrant::LowerRight)};
constexpr std::array<Loop, 4> kInnerLoops = {
    innerLoop(Quadrant::UpperLeft), innerLoop(Quadrant::UpperRight), innerLoop(Quadrant::LowerLeft),
    innerLoop(Quadrant::LowerRight)};

// Takes ring 1 to 5, unchecked.
constexpr const Loop& ringLoopOf(int ring) {
    return kRingLoops[static_cast<std::size_t>(ring - 1)];
}
constexpr const Loop& outerLoopOf(Quadrant q) {
    return kOuterLoops[static_cast<std::size_t>(q)];
}
constexpr const Loop& innerLoopOf(Quadrant q) {
    return kInnerLoops[static_cast<std::size_t>(q)];
}

}  // namespace tessaloop
