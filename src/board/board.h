// The board value: 100 cell colours, the five hidden scratch holders and the cell style, and where
// every cell lies (ring and index, row and column, place in twips).
#pragma once

#include <array>
#include <cstdint>

#include "board/colour.h"

namespace tessaloop {

constexpr int kRings = 5;
constexpr int kSide = 10;
constexpr int kCells = kSide * kSide;
constexpr int kHolders = 5;  // Ring5(4) .. Ring5(8)

// Cells are identified by row * 10 + column.
using CellId = std::uint8_t;

struct RowCol {
    int row;
    int col;
    friend constexpr bool operator==(RowCol, RowCol) = default;
};

// A cell named by its ring (1 outermost .. 5 centre) and its index along the ring, clockwise from
// the ring's top-left cell.
struct BoardCell {
    int ring;
    int index;
    friend constexpr bool operator==(BoardCell, BoardCell) = default;
};

constexpr int ringSize(int ring) {
    return 4 * (11 - 2 * ring);
}  // 36, 28, 20, 12, 4

constexpr CellId cellId(RowCol rc) {
    return static_cast<CellId>(rc.row * kSide + rc.col);
}
constexpr RowCol rowColOf(CellId id) {
    return {id / kSide, id % kSide};
}

// Where index i of ring k lies: the ring's square starts at (a, a) and has m steps to a side.
constexpr RowCol rowColOf(BoardCell cell) {
    const int a = cell.ring - 1;
    const int m = 11 - 2 * cell.ring;
    const int i = cell.index;
    if (i <= m) return {a, a + i};
    if (i <= 2 * m) return {a + (i - m), a + m};
    if (i <= 3 * m) return {a + m, a + m - (i - 2 * m)};
    return {a + m - (i - 3 * m), a};
}

constexpr CellId cellId(BoardCell cell) {
    return cellId(rowColOf(cell));
}

// The ring and index of every cell, indexed by CellId.
constexpr std::array<BoardCell, kCells> makeRingMap() {
    std::array<BoardCell, kCells> map{};
    for (int k = 1; k <= kRings; ++k)
        for (int i = 0; i < ringSize(k); ++i)
            map[cellId(BoardCell{k, i})] = {k, i};
    return map;
}
constexpr std::array<BoardCell, kCells> kRingMap = makeRingMap();

constexpr BoardCell boardCellOf(RowCol rc) {
    return kRingMap[cellId(rc)];
}

enum class CellStyle : std::uint8_t { Square, RoundedSquare };

// Places in twips of the window's client area.
struct TwipRect {
    int left;
    int top;
    int width;
    int height;
};

constexpr int kBoardLeft = 1200;
constexpr int kBoardTop = 720;
constexpr int kCellPitch = 480;
constexpr int kCellSize = 495;
constexpr int kBoardSize = kCellPitch * (kSide - 1) + kCellSize;  // 4815, the backing square

constexpr TwipRect cellPlace(RowCol rc) {
    return {kBoardLeft + kCellPitch * rc.col, kBoardTop + kCellPitch * rc.row, kCellSize,
            kCellSize};
}
constexpr TwipRect kBackingSquare = {kBoardLeft, kBoardTop, kBoardSize, kBoardSize};

struct TwipLine {
    int x1, y1, x2, y2;
};

// The twelve bold quadrant outlines Line1(0) .. Line1(11), each half a side or half an arm of the
// cross through the board's middle.
constexpr std::array<TwipLine, 12> kQuadrantLines = {{
    {1200, 3120, 3600, 3120},
    {6000, 5520, 3600, 5520},
    {6000, 720, 3600, 720},
    {3600, 720, 3600, 3120},
    {1200, 720, 1200, 3120},
    {3600, 720, 1200, 720},
    {3600, 3120, 3600, 5520},
    {3600, 3120, 6000, 3120},
    {1200, 3120, 1200, 5520},
    {6000, 720, 6000, 3120},
    {6000, 3120, 6000, 5520},
    {3600, 5520, 1200, 5520},
}};
constexpr int kQuadrantLineWidthPx = 3;

struct Board {
    std::array<Colour, kCells> cells;
    // Only the moves read and write these, and nothing shown depends on them: kept because a move
    // is defined as copies through them, and the tests hold every move to that definition.
    std::array<Colour, kHolders> holders;
    CellStyle style = CellStyle::RoundedSquare;

    // At creation every cell and holder is white.
    Board() {
        cells.fill(paletteColour(15));
        holders.fill(paletteColour(15));
    }

    Colour& at(RowCol rc) { return cells[cellId(rc)]; }
    Colour at(RowCol rc) const { return cells[cellId(rc)]; }
    Colour& at(BoardCell c) { return cells[cellId(c)]; }
    Colour at(BoardCell c) const { return cells[cellId(c)]; }
};

}  // namespace tessaloop
