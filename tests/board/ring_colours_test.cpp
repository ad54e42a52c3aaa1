// Painting rings, the record kept in the check marks, and Reset repainting from it.
#include <gtest/gtest.h>

#include "board/ring_colours.h"
#include "moves/moves.h"

namespace tessaloop {
namespace {

class RingColours : public testing::Test {
  protected:
    // Counting the marks of the whole ring, not just reading the expected one, exposes a mark left
    // over from an earlier colour.
    int checkedCount(int ring) const {
        int n = 0;
        for (int i = 0; i < kColourItems; ++i)
            n += menu.isChecked(ring, colourItemAt(i));
        return n;
    }
    int allCheckedCount() const {
        int n = 0;
        for (bool b : menu.allChecked)
            n += b;
        return n;
    }
    void expectRing(int ring, ColourItem item) const {
        for (int i = 0; i < ringSize(ring); ++i)
            EXPECT_EQ(board.at(BoardCell{ring, i}), colourOf(item))
                << "ring " << ring << " index " << i;
    }

    // GoogleTest builds a new fixture object for each test, so every test starts with a board and
    // menu as they are at creation.
    Board board;
    ColourMenu menu;
};

TEST_F(RingColours, SetPaintsOneRingChecksItsColourAndWritesTheLabel) {
    setRing(board, menu, 3, ColourItem::Yellow);
    expectRing(3, ColourItem::Yellow);
    // The rings on both sides must stay white, which catches painting that spills over a ring's
    // edge.
    expectRing(2, ColourItem::White);
    expectRing(4, ColourItem::White);
    EXPECT_EQ(checkedCount(3), 1);
    EXPECT_TRUE(menu.isChecked(3, ColourItem::Yellow));
    EXPECT_EQ(checkedCount(2), 0);
    // Rings count from 1 but labels from 0, so ring 3 writes labels[2], and labels[1] belongs to
    // the untouched ring 2.
    EXPECT_EQ(menu.labels[2].caption, "Yellow");
    EXPECT_EQ(menu.labels[2].fore, 0xFFFF00u);
    EXPECT_EQ(menu.labels[1].caption, "");
}

TEST_F(RingColours, RepaintingARingMovesItsCheckMark) {
    setRing(board, menu, 1, ColourItem::Red);
    setRing(board, menu, 1, ColourItem::Cyan);
    EXPECT_EQ(checkedCount(1), 1);
    EXPECT_TRUE(menu.isChecked(1, ColourItem::Cyan));
    EXPECT_EQ(menu.homeColour(1), ColourItem::Cyan);
}

TEST_F(RingColours, PaintingRingFiveLeavesTheScratchHoldersAlone) {
    // Five different values, none of them a palette colour, so that overwriting or exchanging any
    // holder shows in the comparison.
    board.holders = {rgb(1, 2, 3), rgb(4, 5, 6), rgb(7, 8, 9), rgb(10, 11, 12), rgb(13, 14, 15)};
    const auto before = board.holders;
    setRing(board, menu, 5, ColourItem::Magenta);
    EXPECT_EQ(board.holders, before);
    expectRing(5, ColourItem::Magenta);
}

TEST_F(RingColours, ARingItemUnchecksEveryAllRingsItemEvenWhenAllRingsEndAlike) {
    // Painting each ring green again leaves the board looking just as the all-rings item made it.
    // The item still loses its mark, so the marks follow the item last clicked and cannot be
    // worked out from the colours.
    allRingsClick(board, menu, ColourItem::Green);
    EXPECT_EQ(allCheckedCount(), 1);
    for (int ring = 1; ring <= kRings; ++ring)
        ringItemClick(board, menu, ring, ColourItem::Green);
    EXPECT_EQ(allCheckedCount(), 0);
    for (int ring = 1; ring <= kRings; ++ring)
        expectRing(ring, ColourItem::Green);
}

TEST_F(RingColours, AnAllRingsItemChecksItselfAloneAndItsColourInEveryRing) {
    allRingsClick(board, menu, ColourItem::Red);
    // The second click must take back the marks of the first: Red may stay checked neither among
    // the all-rings items nor in any ring.
    allRingsClick(board, menu, ColourItem::Gray);
    EXPECT_EQ(allCheckedCount(), 1);
    EXPECT_TRUE(menu.allChecked[static_cast<std::size_t>(ColourItem::Gray)]);
    for (int ring = 1; ring <= kRings; ++ring) {
        EXPECT_EQ(checkedCount(ring), 1);
        EXPECT_TRUE(menu.isChecked(ring, ColourItem::Gray));
        expectRing(ring, ColourItem::Gray);
        EXPECT_EQ(menu.labels[static_cast<std::size_t>(ring - 1)].caption, "Gray");
    }
}

TEST_F(RingColours, ClearAllRingsTouchesNothingElse) {
    allRingsClick(board, menu, ColourItem::Blue);
    const auto cells = board.cells;
    // The marks of the single rings have to survive, because they hold the home colours that Reset
    // repaints from.
    const auto rings = menu.ringChecked;
    clearAllRings(menu);
    EXPECT_EQ(allCheckedCount(), 0);
    EXPECT_EQ(board.cells, cells);
    EXPECT_EQ(menu.ringChecked, rings);
}

TEST_F(RingColours, ResetGivesEveryCellItsOwnRingsHomeColourAfterAnyMoves) {
    // Each ring gets a different colour, so a cell repainted with another ring's colour cannot
    // pass unnoticed.
    const ColourItem homes[kRings] = {ColourItem::Red, ColourItem::Blue, ColourItem::Green,
                                      ColourItem::Yellow, ColourItem::Magenta};
    for (int ring = 1; ring <= kRings; ++ring)
        setRing(board, menu, ring, homes[ring - 1]);
    // The argument cycles through 1 to 5. The 37 turns make seven full rounds and then 1 and 2
    // once more, so the sequence does not stop at the end of a round.
    for (int i = 0; i < 37; ++i)
        applyMove(board, leftClickMove(i % 5 + 1));
    repaintFromRecord(board, menu);
    for (int ring = 1; ring <= kRings; ++ring)
        expectRing(ring, homes[ring - 1]);
}

TEST_F(RingColours, ResetOnAHomeBoardChangesNothingAndLeavesUnpaintedRingsAlone) {
    setRing(board, menu, 2, ColourItem::Cyan);
    // The cell is written directly, without setRing, so the menu records nothing for ring 4. A
    // repaint that took a missing home colour for white would wipe out this red cell.
    board.at(BoardCell{4, 3}) = colourOf(ColourItem::Red);  // ring 4 has no home colour yet
    const auto cells = board.cells;
    const auto labels = menu.labels;
    repaintFromRecord(board, menu);
    EXPECT_EQ(board.cells, cells);
    EXPECT_EQ(menu.labels[1].caption, labels[1].caption);
    EXPECT_EQ(menu.labels[3].caption, "");
}

}  // namespace
}  // namespace tessaloop
