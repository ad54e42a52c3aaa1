// The moves: loop tables, the six buttons in both directions, and the two pattern moves.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <string>

#include "board/ring_colours.h"
#include "moves/moves.h"
#include "support/whole_board_turn.h"

namespace tessaloop {
namespace {

// A board whose every cell shows its own colour, so a board tells where each colour came from.
Board distinctBoard() {
    Board b;
    // Cell id n gets colour n + 1, so colours start at 1 and no two cells match. The holders keep
    // whatever Board gives them, and tests that look at holders fill them first.
    for (int id = 0; id < kCells; ++id)
        b.cells[static_cast<std::size_t>(id)] = static_cast<Colour>(id + 1);
    return b;
}
// Inverts the numbering of distinctBoard: colour 1 came from cell 0, colour 35 from cell 34. It
// holds only for boards that began as a distinctBoard, since any other colour would give a
// meaningless cell id.
RowCol origin(Colour c) {
    return rowColOf(static_cast<CellId>(c - 1));
}

// Counts the cells only. The holders are left out, so a colour that survives only in a holder
// shows up as a lost one.
std::map<Colour, int> colourCounts(const Board& b) {
    std::map<Colour, int> counts;
    for (Colour c : b.cells)
        ++counts[c];
    return counts;
}

// Every ring in one colour, as setRing paints it.
Board ringsBoard(const std::array<ColourItem, kRings>& colours) {
    Board b;
    ColourMenu menu;
    // Rings are numbered from 1, outermost first, while the array starts at 0, so ring k takes
    // colours[k - 1].
    for (int k = 1; k <= kRings; ++k)
        setRing(b, menu, k, colours[static_cast<std::size_t>(k - 1)]);
    return b;
}

// Compares position by position, adding each comparison as 0 or 1. Two boards with the same
// colours in other places still differ here, and the holders do not count.
int differingCells(const Board& a, const Board& b) {
    int n = 0;
    for (int i = 0; i < kCells; ++i)
        n += a.cells[static_cast<std::size_t>(i)] != b.cells[static_cast<std::size_t>(i)];
    return n;
}

// The ring number must be a single digit at position 4. The index is what lies between the
// brackets: "Ring3(17)" has 9 characters, so 9 - 7 = 2 of them are read from position 6, giving
// 17, while "Ring1(0)" has 8 and gives the one digit 0.
BoardCell parseRingCell(const std::string& s) {  // "Ring3(17)"
    return {std::stoi(s.substr(4, 1)), std::stoi(s.substr(6, s.size() - 7))};
}

// --- Loop tables --------------------------------------------------------------------------------

// Positions 0 to 15 of each quadrant's outer loop, upper left, upper right, lower left, lower
// right.
constexpr const char* kOuterLoopTable[16] = {
    "Ring1(0)  Ring1(5)  Ring1(31) Ring5(2)",  "Ring1(1)  Ring1(6)  Ring2(24) Ring4(5)",
    "Ring1(2)  Ring1(7)  Ring3(17) Ring3(8)",  "Ring1(3)  Ring1(8)  Ring4(10) Ring2(11)",
    "Ring1(4)  Ring1(9)  Ring5(3)  Ring1(14)", "Ring2(3)  Ring1(10) Ring4(8)  Ring1(15)",
    "Ring3(2)  Ring1(11) Ring3(13) Ring1(16)", "Ring4(1)  Ring1(12) Ring2(18) Ring1(17)",
    "Ring5(0)  Ring1(13) Ring1(23) Ring1(18)", "Ring4(11) Ring2(10) Ring1(24) Ring1(19)",
    "Ring3(18) Ring3(7)  Ring1(25) Ring1(20)", "Ring2(25) Ring4(4)  Ring1(26) Ring1(21)",
    "Ring1(32) Ring5(1)  Ring1(27) Ring1(22)", "Ring1(33) Ring4(2)  Ring1(28) Ring2(17)",
    "Ring1(34) Ring3(3)  Ring1(29) Ring3(12)", "Ring1(35) Ring2(4)  Ring1(30) Ring4(7)",
};
// Same layout as the outer table: one row for each position, one column for each quadrant. With 16
// outer cells, 8 inner cells and the centre, a quadrant's 25 cells are all accounted for.
constexpr const char* kInnerLoopTable[8] = {
    "Ring2(0)  Ring2(5)  Ring2(23) Ring4(6)",  "Ring2(1)  Ring2(6)  Ring3(16) Ring3(9)",
    "Ring2(2)  Ring2(7)  Ring4(9)  Ring2(12)", "Ring3(1)  Ring2(8)  Ring3(14) Ring2(13)",
    "Ring4(0)  Ring2(9)  Ring2(19) Ring2(14)", "Ring3(19) Ring3(6)  Ring2(20) Ring2(15)",
    "Ring2(26) Ring4(3)  Ring2(21) Ring2(16)", "Ring2(27) Ring3(4)  Ring2(22) Ring3(11)",
};
// The order must match the columns of both loop tables, because expectLoopTable pairs the nth name
// in a row with the nth quadrant here.
constexpr Quadrant kTableColumns[4] = {Quadrant::UpperLeft, Quadrant::UpperRight,
                                       Quadrant::LowerLeft, Quadrant::LowerRight};

// Walks a table row by row and asks loopOf for the loop of each column's quadrant, so one routine
// serves outer and inner loops alike. The stream extraction skips the padding between names, so
// column widths are free to vary.
void expectLoopTable(const char* const* table, int rows, const Loop& (*loopOf)(Quadrant)) {
    for (int p = 0; p < rows; ++p) {
        std::istringstream in(table[p]);
        for (Quadrant q : kTableColumns) {
            std::string name;
            in >> name;
            const Loop& loop = loopOf(q);
            // The size is settled before any position is read. A mismatch is fatal and leaves the
            // helper at once, so a wrong length does not bring a run of misleading cell failures.
            ASSERT_EQ(loop.size, rows);
            EXPECT_EQ(loop.cells[static_cast<std::size_t>(p)], cellId(parseRingCell(name)))
                << "position " << p << " of quadrant " << static_cast<int>(q) << ", expected "
                << name;
        }
    }
}

TEST(LoopTables, QuadrantOuterLoopsMatchTheTable) {
    expectLoopTable(kOuterLoopTable, 16, outerLoopOf);
}
TEST(LoopTables, QuadrantInnerLoopsMatchTheTable) {
    expectLoopTable(kInnerLoopTable, 8, innerLoopOf);
}

TEST(LoopTables, RingLoopsFollowTheRingIndices) {
    for (int k = 1; k <= kRings; ++k) {
        // Position i of a ring's loop must be index i of that ring, which only makes sense once
        // the two lengths agree, hence the fatal check first.
        ASSERT_EQ(ringLoopOf(k).size, ringSize(k));
        for (int i = 0; i < ringSize(k); ++i)
            EXPECT_EQ(ringLoopOf(k).cells[static_cast<std::size_t>(i)], cellId(BoardCell{k, i}));
    }
}

// The centres are the corners of ring 3, whose 20 indices run clockwise from its upper left corner
// with 5 to a side. That is why lower right is 10 and lower left is 15, not the other way round.
TEST(LoopTables, QuadrantCentres) {
    EXPECT_EQ(boardCellOf(quadrantCentre(Quadrant::UpperLeft)), (BoardCell{3, 0}));
    EXPECT_EQ(boardCellOf(quadrantCentre(Quadrant::UpperRight)), (BoardCell{3, 5}));
    EXPECT_EQ(boardCellOf(quadrantCentre(Quadrant::LowerLeft)), (BoardCell{3, 15}));
    EXPECT_EQ(boardCellOf(quadrantCentre(Quadrant::LowerRight)), (BoardCell{3, 10}));
}

// --- The six buttons ----------------------------------------------------------------------------

class EveryButton : public testing::TestWithParam<int> {};
// Range leaves out its end, so the parameter runs from 0 to kMoveButtons - 1, which is the index
// leftClickMove and rightButtonMove take.
INSTANTIATE_TEST_SUITE_P(Moves, EveryButton, testing::Range(0, kMoveButtons));

TEST_P(EveryButton, ARightPressUndoesALeftClickAndTheOtherWayRound) {
    const Board start = distinctBoard();
    Board b = start;
    applyMove(b, leftClickMove(GetParam()));
    // Without the inequality checks, a pair of moves that both did nothing would pass as each
    // other's inverse.
    EXPECT_NE(b.cells, start.cells);
    applyMove(b, rightButtonMove(GetParam()));
    EXPECT_EQ(b.cells, start.cells);
    applyMove(b, rightButtonMove(GetParam()));
    EXPECT_NE(b.cells, start.cells);
    applyMove(b, leftClickMove(GetParam()));
    EXPECT_EQ(b.cells, start.cells);
}

// However a move is made, it leaves the board, its hidden holders included, as its loops turned
// one step at a time, in their order, would.
TEST_P(EveryButton, MakesTheBoardAndHoldersItsLoopTurnsMakeOneByOne) {
    for (const Move* move : {&leftClickMove(GetParam()), &rightButtonMove(GetParam())}) {
        Board made = distinctBoard();
        // Each holder starts with a value of its own, above the cell colours 1 to 100, so a holder
        // that is mixed up with another or left unwritten shows in the comparison. The copy for
        // the second board is taken after this, so both begin equal.
        for (std::size_t h = 0; h < made.holders.size(); ++h)
            made.holders[h] = static_cast<Colour>(1000 + h);
        Board turned = made;
        for (std::size_t t = 0; t < move->count; ++t)
            turnLoop(turned, *move->turns[t].loop, move->turns[t].turn, move->turns[t].holder);
        applyMove(made, *move);
        EXPECT_EQ(made.cells, turned.cells)
            << (move == &leftClickMove(GetParam()) ? "left click" : "right press");
        EXPECT_EQ(made.holders, turned.holders)
            << (move == &leftClickMove(GetParam()) ? "left click" : "right press");
    }
}

TEST_P(EveryButton, MovesKeepTheCountOfEveryColour) {
    Board b;
    ColourMenu menu;
    setRing(b, menu, 1, ColourItem::Red);
    setRing(b, menu, 3, ColourItem::Green);
    b.at(RowCol{4, 4}) = colourOf(ColourItem::Cyan);
    const auto before = colourCounts(b);
    for (int i = 0; i < 7; ++i) {
        applyMove(b, leftClickMove(GetParam()));
        EXPECT_EQ(colourCounts(b), before);
        // The right press cycles through the buttons while the left click stays the same, so moves
        // with overlapping loops are mixed. For parameter 4 the right presses are 4, 5, 0, 1, 2,
        // 3, 4.
        applyMove(b, rightButtonMove((GetParam() + i) % kMoveButtons));
        EXPECT_EQ(colourCounts(b), before);
    }
}

// If a move read a holder before storing a cell's colour in it, the marker colour would end up in
// a cell.
TEST_P(EveryButton, NoCellTakesAColourThatWasNotOnTheBoard) {
    Board b = distinctBoard();
    b.holders.fill(rgb(1, 2, 3));  // a colour no cell shows
    applyMove(b, leftClickMove(GetParam()));
    applyMove(b, rightButtonMove(GetParam()));
    applyMove(b, leftClickMove(GetParam()));
    for (Colour c : b.cells)
        EXPECT_NE(c, rgb(1, 2, 3));
}

TEST(Moves, BothEntirePuzzleButtonsApplyTheSameMove) {
    Board a = distinctBoard(), b = distinctBoard();
    applyMove(a, leftClickMove(0));
    applyMove(b, leftClickMove(5));
    EXPECT_EQ(a.cells, b.cells);
    // One left click followed by two right presses leaves both boards one right press from the
    // start, so the right moves are compared on a board that is not back home.
    applyMove(a, rightButtonMove(0));
    applyMove(b, rightButtonMove(5));
    applyMove(a, rightButtonMove(0));
    applyMove(b, rightButtonMove(5));
    EXPECT_EQ(a.cells, b.cells);
}

// Where each quadrant button's left click moves colours: the outer loop's direction, and which
// quadrant's cells change.
struct QuadrantCase {
    // Button index as leftClickMove takes it. Only 1 to 4 belong to quadrants, as 0 and 5 turn the
    // whole board.
    int index;
    Quadrant quadrant;
    Turn outer;
};
class QuadrantButton : public testing::TestWithParam<QuadrantCase> {};
// Diagonally opposite quadrants turn alike: upper left and lower right clockwise, the other two
// anticlockwise.
INSTANTIATE_TEST_SUITE_P(Moves, QuadrantButton,
                         testing::Values(QuadrantCase{1, Quadrant::LowerLeft, Turn::Anticlockwise},
                                         QuadrantCase{2, Quadrant::LowerRight, Turn::Clockwise},
                                         QuadrantCase{3, Quadrant::UpperLeft, Turn::Clockwise},
                                         QuadrantCase{4, Quadrant::UpperRight,
                                                      Turn::Anticlockwise}));

TEST_P(QuadrantButton, TurnsTheTwoLoopsOneStepInOppositeDirectionsAndNothingElse) {
    const auto [index, quadrant, outer] = GetParam();
    Board b = distinctBoard();
    applyMove(b, leftClickMove(index));
    auto expectTurned = [&](const Loop& loop, Turn turn) {
        for (int p = 0; p < loop.size; ++p) {
            // Loop positions run clockwise, so after a clockwise step position p shows what p - 1
            // had, and after an anticlockwise step what p + 1 had. In a loop of 16, position 0
            // takes from (0 + 15) % 16 = 15 when clockwise. Adding the size first keeps the
            // remainder from going negative.
            const int from =
                turn == Turn::Clockwise ? (p + loop.size - 1) % loop.size : (p + 1) % loop.size;
            EXPECT_EQ(origin(b.cells[loop.cells[static_cast<std::size_t>(p)]]),
                      rowColOf(loop.cells[static_cast<std::size_t>(from)]));
        }
    };
    expectTurned(outerLoopOf(quadrant), outer);
    expectTurned(innerLoopOf(quadrant), reversed(outer));
    // 16 outer and 8 inner cells change. Together with the loop checks, this shows that the other
    // 76 cells, the centre among them, stay put.
    EXPECT_EQ(differingCells(b, distinctBoard()), 24);
    const RowCol centre = quadrantCentre(quadrant);
    EXPECT_EQ(origin(b.at(centre)), centre);
}

TEST_P(QuadrantButton, SixteenMovesRestoreTheQuadrantAndEightRestoreItsInnerLoop) {
    const auto [index, quadrant, outer] = GetParam();
    const Board start = distinctBoard();
    Board b = start;
    for (int n = 1; n <= 16; ++n) {
        applyMove(b, leftClickMove(index));
        // Eight steps are one full round of the inner loop but only half a round of the outer one,
        // so the inner cells must be home while the outer ones are not.
        if (n == 8) {
            const Loop& in = innerLoopOf(quadrant);
            for (int p = 0; p < in.size; ++p)
                EXPECT_EQ(b.cells[in.cells[static_cast<std::size_t>(p)]],
                          start.cells[in.cells[static_cast<std::size_t>(p)]]);
            const Loop& out = outerLoopOf(quadrant);
            for (int p = 0; p < out.size; ++p) {
                const int from = (p + 8) % 16;  // half way round, whichever way it turns
                EXPECT_EQ(b.cells[out.cells[static_cast<std::size_t>(p)]],
                          start.cells[out.cells[static_cast<std::size_t>(from)]]);
            }
        }
        if (n < 16) {
            EXPECT_NE(b.cells, start.cells) << n;
        }
    }
    EXPECT_EQ(b.cells, start.cells);
}

TEST(Moves, WholeBoardLeftClickTurnsOddRingsAnticlockwiseAndEvenRingsClockwise) {
    Board b = distinctBoard();
    applyMove(b, leftClickMove(5));
    EXPECT_EQ(testing_support::wholeBoardTurnMismatches(distinctBoard(), b), "");
    // Every cell lies on one of the five rings, 36 + 28 + 20 + 12 + 4 = 100, and each ring moves
    // by one step, so no cell keeps its own colour.
    EXPECT_EQ(differingCells(b, distinctBoard()), 100);
}

// Each ring comes home after as many moves as it has cells, so the whole board needs the least
// common multiple of 36, 28, 20, 12 and 4, which is 4 * 9 * 5 * 7 = 1260.
TEST(Moves, WholeBoardRestoresAfter1260MovesAndNoFewer) {
    const Board start = distinctBoard();
    Board b = start;
    std::array<int, kRings> ringBack{};
    for (int n = 1; n <= 1260; ++n) {
        applyMove(b, leftClickMove(0));
        for (int k = 1; k <= kRings; ++k) {
            bool home = true;
            for (int i = 0; i < ringSize(k); ++i)
                home = home && b.at(BoardCell{k, i}) == start.at(BoardCell{k, i});
            // Zero means not yet home, so only the first return is kept. Ring 5 is home again at
            // 8, 12 and so on, but its entry stays 4.
            if (home && ringBack[static_cast<std::size_t>(k - 1)] == 0)
                ringBack[static_cast<std::size_t>(k - 1)] = n;
        }
        if (n < 1260) {
            ASSERT_NE(b.cells, start.cells) << "restored after only " << n;
        }
    }
    EXPECT_EQ(b.cells, start.cells);
    EXPECT_EQ(ringBack, (std::array<int, kRings>{36, 28, 20, 12, 4}));
}

// The whole-board move turns each ring within itself, so a ring of one colour looks the same
// afterwards. Only the cells are compared, as the holders may well change.
TEST(Moves, WholeBoardChangesNothingVisibleOnSingleColourRings) {
    Board b;
    ColourMenu menu;
    for (int k = 1; k <= kRings; ++k)
        setRing(b, menu, k, colourItemAt(k));
    const auto before = b.cells;
    applyMove(b, leftClickMove(0));
    EXPECT_EQ(b.cells, before);
    applyMove(b, rightButtonMove(5));
    EXPECT_EQ(b.cells, before);
}

TEST(Moves, UpperLeftOnFiveColouredRingsChangesExactlyTheTwelveCells) {
    const std::array<ColourItem, kRings> ringColour = {ColourItem::Red, ColourItem::Blue,
                                                       ColourItem::Green, ColourItem::Yellow,
                                                       ColourItem::Magenta};
    Board b = ringsBoard(ringColour);
    const Board start = b;
    const Colour A = colourOf(ringColour[0]), B = colourOf(ringColour[1]),
                 C = colourOf(ringColour[2]), D = colourOf(ringColour[3]),
                 E = colourOf(ringColour[4]);
    // Only cells that receive a colour from another ring are listed: the first eight lie on the
    // outer loop, the last four on the inner. For example, (1,4) in ring 2 takes Red from (0,4) in
    // ring 1 as the outer loop turns clockwise, and (1,3) takes Green from (2,3) as the inner one
    // turns the other way.
    const std::map<std::pair<int, int>, Colour> expected = {
        {{1, 4}, A}, {{2, 4}, B}, {{3, 4}, C}, {{4, 4}, D}, {{4, 3}, E}, {{4, 2}, D},
        {{4, 1}, C}, {{4, 0}, B}, {{1, 3}, C}, {{2, 3}, D}, {{3, 3}, C}, {{3, 2}, B},
    };
    applyMove(b, leftClickMove(3));
    // All twelve listed colours differ from what those cells showed before, so this count rules
    // out a change anywhere else.
    EXPECT_EQ(differingCells(b, start), 12);
    for (const auto& [rc, colour] : expected)
        EXPECT_EQ(b.at(RowCol{rc.first, rc.second}), colour);
    applyMove(b, rightButtonMove(3));
    EXPECT_EQ(b.cells, start.cells);
}

// --- Pattern moves ------------------------------------------------------------------------------

// For every cell, the cell whose former colour it shows after one move; "=" keeps its colour.
constexpr const char* kFourQuadrantsTable[kSide] = {
    "1,0 0,0 0,1 0,2 0,3 0,6 0,7 0,8 0,9 1,9", "2,0 1,2 1,3 2,3 0,4 0,5 2,6 1,6 1,7 2,9",
    "3,0 1,1 =   3,3 1,4 1,5 3,6 =   1,8 3,9", "4,0 2,1 3,1 3,2 2,4 2,5 3,7 3,8 2,8 4,9",
    "4,1 4,2 4,3 4,4 3,4 3,5 4,5 4,6 4,7 4,8", "5,1 5,2 5,3 5,4 6,4 6,5 5,5 5,6 5,7 5,8",
    "5,0 7,1 6,1 6,2 7,4 7,5 6,7 6,8 7,8 5,9", "6,0 8,1 =   6,3 8,4 8,5 6,6 =   8,8 6,9",
    "7,0 8,2 8,3 7,3 9,4 9,5 7,6 8,6 8,7 7,9", "8,0 9,0 9,1 9,2 9,3 9,6 9,7 9,8 9,9 8,9",
};
// There is no "=" here, since no cell stays still. The corner (0,0) takes from (0,1) because ring
// 1 turns anticlockwise, while (1,1) takes from (2,1) below it because ring 2 turns clockwise.
constexpr const char* kWholeGridTable[kSide] = {
    "0,1 0,2 0,3 0,4 0,5 0,6 0,7 0,8 0,9 1,9", "0,0 2,1 1,1 1,2 1,3 1,4 1,5 1,6 1,7 2,9",
    "1,0 3,1 2,3 2,4 2,5 2,6 2,7 3,7 1,8 3,9", "2,0 4,1 2,2 4,3 3,3 3,4 3,5 4,7 2,8 4,9",
    "3,0 5,1 3,2 5,3 4,5 5,5 3,6 5,7 3,8 5,9", "4,0 6,1 4,2 6,3 4,4 5,4 4,6 6,7 4,8 6,9",
    "5,0 7,1 5,2 6,4 6,5 6,6 5,6 7,7 5,8 7,9", "6,0 8,1 6,2 7,2 7,3 7,4 7,5 7,6 6,8 8,9",
    "7,0 8,2 8,3 8,4 8,5 8,6 8,7 8,8 7,8 9,9", "8,0 9,0 9,1 9,2 9,3 9,4 9,5 9,6 9,7 9,8",
};

void expectEveryCellFrom(const char* const* table, void (*move)(Board&)) {
    Board b = distinctBoard();
    move(b);
    for (int row = 0; row < kSide; ++row) {
        std::istringstream in(table[row]);
        for (int col = 0; col < kSide; ++col) {
            std::string entry;
            in >> entry;
            // An entry is row digit, comma, column digit, so "4,1" gives row 4 and column 1 from
            // characters 0 and 2. Single digits suffice for a side of 10.
            const RowCol from =
                entry == "=" ? RowCol{row, col} : RowCol{entry[0] - '0', entry[2] - '0'};
            EXPECT_EQ(origin(b.at(RowCol{row, col})), from) << "cell " << row << "," << col;
        }
    }
}

TEST(PatternMoves, FourQuadrantsGivesEveryCellTheColourOfItsSource) {
    expectEveryCellFrom(kFourQuadrantsTable, fourQuadrantsMove);
}
TEST(PatternMoves, WholeGridGivesEveryCellTheColourOfItsSource) {
    expectEveryCellFrom(kWholeGridTable, wholeGridMove);
}

TEST(PatternMoves, AreTheLeftClickMovesOfTheButtons) {
    Board a = distinctBoard(), b = distinctBoard();
    fourQuadrantsMove(a);
    for (int index : {3, 1, 4, 2})
        applyMove(b, leftClickMove(index));  // any order: no shared cell
    EXPECT_EQ(a.cells, b.cells);
    // Carries on from the boards the quadrant moves left, so the second comparison means something
    // only if the first one held.
    wholeGridMove(a);
    applyMove(b, leftClickMove(5));
    EXPECT_EQ(a.cells, b.cells);
}

TEST(PatternMoves, FourQuadrantsRestoresAfterSixteen) {
    const Board start = distinctBoard();
    Board b = start;
    for (int n = 1; n <= 16; ++n) {
        fourQuadrantsMove(b);
        if (n == 8) {
            for (Quadrant q : kTableColumns) {
                const Loop& in = innerLoopOf(q);
                for (int p = 0; p < in.size; ++p)
                    EXPECT_EQ(b.cells[in.cells[static_cast<std::size_t>(p)]],
                              start.cells[in.cells[static_cast<std::size_t>(p)]]);
                EXPECT_EQ(b.at(quadrantCentre(q)), start.at(quadrantCentre(q)));
            }
            EXPECT_EQ(differingCells(b, start), 64);  // only the outer loops, moved on by 8
        }
        if (n < 16) {
            EXPECT_NE(b.cells, start.cells);
        }
    }
    EXPECT_EQ(b.cells, start.cells);
}

// Rings 2 and 5 are blue and the rest white, giving 28 + 4 = 32 blue cells among 68 white ones.
Board patternBoard() {
    return ringsBoard({ColourItem::White, ColourItem::Blue, ColourItem::White, ColourItem::White,
                       ColourItem::Blue});
}

TEST(PatternMoves, OnTheStartingPatternFourQuadrantsChanges32CellsAndWholeGridNone) {
    const Board start = patternBoard();
    Board q = start, w = start;
    fourQuadrantsMove(q);
    wholeGridMove(w);
    // Eight cells change in each quadrant, four turning white and four turning blue, so the number
    // of blue cells stays 32. In the upper left, (1,3), (1,4), (4,1) and (4,4) lose their blue,
    // and (2,4), (3,2), (4,0) and (4,3) gain it.
    EXPECT_EQ(differingCells(q, start), 32);
    EXPECT_EQ(differingCells(w, start), 0);
}

TEST(PatternMoves, DoNotCommute) {
    Board qw = patternBoard(), wq = patternBoard(), q = patternBoard();
    fourQuadrantsMove(qw);
    wholeGridMove(qw);
    wholeGridMove(wq);
    fourQuadrantsMove(wq);
    fourQuadrantsMove(q);
    EXPECT_EQ(differingCells(qw, wq), 28);
    // The whole-grid move leaves the single-coloured rings of the pattern as they look, so making
    // it first has no visible effect. Made second, it meets rings of mixed colours and does move
    // them, which is where the 28 differing cells come from.
    EXPECT_EQ(wq.cells, q.cells);
}

TEST(PatternMoves, FourQuadrantsOnThePatternGivesTheDrawnBoard) {
    constexpr const char* kExpected[kSide] = {
        "WWWWWWWWWW", "WBBWWWWBBW", "WBWWBBWWBW", "WBBWWWWBBW", "BWWBWWBWWB",
        "BWWBWWBWWB", "WBBWWWWBBW", "WBWWBBWWBW", "WBBWWWWBBW", "WWWWWWWWWW",
    };
    Board b = patternBoard();
    fourQuadrantsMove(b);
    for (int row = 0; row < kSide; ++row)
        for (int col = 0; col < kSide; ++col)
            EXPECT_EQ(b.at(RowCol{row, col}),
                      colourOf(kExpected[row][col] == 'W' ? ColourItem::White : ColourItem::Blue))
                << row << "," << col;
}

}  // namespace
}  // namespace tessaloop
