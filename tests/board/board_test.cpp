// Where the cells lie: the ring map, the places in twips and the board at creation.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

#include "board/board.h"

namespace tessaloop {
namespace {

// Each entry k:i names Ring<k>(<i>), the cell at that row and column.
constexpr const char* kRingMapTable[kSide] = {
    "1:0  1:1  1:2  1:3  1:4  1:5  1:6  1:7  1:8  1:9",
    "1:35 2:0  2:1  2:2  2:3  2:4  2:5  2:6  2:7  1:10",
    "1:34 2:27 3:0  3:1  3:2  3:3  3:4  3:5  2:8  1:11",
    "1:33 2:26 3:19 4:0  4:1  4:2  4:3  3:6  2:9  1:12",
    "1:32 2:25 3:18 4:11 5:0  5:1  4:4  3:7  2:10 1:13",
    "1:31 2:24 3:17 4:10 5:3  5:2  4:5  3:8  2:11 1:14",
    "1:30 2:23 3:16 4:9  4:8  4:7  4:6  3:9  2:12 1:15",
    "1:29 2:22 3:15 3:14 3:13 3:12 3:11 3:10 2:13 1:16",
    "1:28 2:21 2:20 2:19 2:18 2:17 2:16 2:15 2:14 1:17",
    "1:27 1:26 1:25 1:24 1:23 1:22 1:21 1:20 1:19 1:18",
};

// The stream skips the runs of spaces in a table row, so the padding that lines up the columns has
// no effect. Each row must hold ten entries.
TEST(RingMap, EveryCellHasTheRingAndIndexOfTheTable) {
    for (int row = 0; row < kSide; ++row) {
        std::istringstream in(kRingMapTable[row]);
        for (int col = 0; col < kSide; ++col) {
            std::string entry;
            in >> entry;
            // The ring stands before the colon and the index after it: "1:35" in row 1, column 0
            // becomes ring 1, index 35.
            const auto colon = entry.find(':');
            const BoardCell expected{std::stoi(entry.substr(0, colon)),
                                     std::stoi(entry.substr(colon + 1))};
            SCOPED_TRACE(testing::Message() << "row " << row << " col " << col);
            EXPECT_EQ(boardCellOf({row, col}), expected);
            // Checking both directions against the same entry shows that the two functions undo
            // each other on all cells of the table.
            EXPECT_EQ(rowColOf(expected), (RowCol{row, col}));
        }
    }
}

TEST(RingMap, RingsCoverTheBoardOnceWithTheirSizes) {
    std::set<int> seen;
    // Ring k is the border of a square of side 12 - 2k, so it has 4 * (11 - 2k) cells: 36 for ring
    // 1 and 4 for ring 5. Together that makes 36 + 28 + 20 + 12 + 4 = 100.
    const int sizes[kRings] = {36, 28, 20, 12, 4};
    for (int k = 1; k <= kRings; ++k) {
        EXPECT_EQ(ringSize(k), sizes[k - 1]);
        // insert() reports false in .second for an id already in the set, so two cells sharing an
        // id fail here.
        for (int i = 0; i < ringSize(k); ++i)
            EXPECT_TRUE(seen.insert(cellId(BoardCell{k, i})).second);
    }
    EXPECT_EQ(seen.size(), 100u);
}

// The centre runs (4,4), (4,5), (5,5), (5,4). Numbering it row by row would swap indices 2 and 3,
// the two checked here.
TEST(RingMap, CentreIsNumberedClockwise) {
    EXPECT_EQ(rowColOf(BoardCell{5, 2}), (RowCol{5, 5}));
    EXPECT_EQ(rowColOf(BoardCell{5, 3}), (RowCol{5, 4}));
}

TEST(Geometry, CellsOverlapByFifteenTwipsAndCoverTheBackingSquare) {
    const TwipRect first = cellPlace({0, 0});
    const TwipRect second = cellPlace({0, 1});
    const TwipRect last = cellPlace({9, 9});
    EXPECT_EQ(first.left, 1200);
    EXPECT_EQ(first.top, 720);
    EXPECT_EQ(first.width, 495);
    // The second cell starts at 1200 + 495 - 15 = 1680, a step of 480. Ten cells therefore span 9
    // * 480 + 495 = 4815 twips, the width of the backing square.
    EXPECT_EQ(first.left + first.width - second.left, 15);
    EXPECT_EQ(last.left + last.width, kBackingSquare.left + kBackingSquare.width);
    EXPECT_EQ(last.top + last.height, kBackingSquare.top + kBackingSquare.height);
    EXPECT_EQ(kBackingSquare.width, 4815);
}

TEST(Board, AtCreationEveryCellIsWhiteAndRounded) {
    const Board board;
    for (Colour c : board.cells)
        EXPECT_EQ(c, 0xFFFFFFu);
    EXPECT_EQ(board.style, CellStyle::RoundedSquare);
}

TEST(Palette, ColourItemsHaveTheirRgbValues) {
    struct Case {
        ColourItem item;
        const char* word;
        // Red, blue, yellow and cyan would come out wrong if the red and blue bytes were swapped.
        // The other four values read the same either way.
        Colour rgb;  // 0xRRGGBB
    };
    const Case cases[] = {
        {ColourItem::Red, "Red", 0xFF0000},     {ColourItem::Blue, "Blue", 0x0000FF},
        {ColourItem::Green, "Green", 0x00FF00}, {ColourItem::Yellow, "Yellow", 0xFFFF00},
        {ColourItem::Gray, "Gray", 0x808080},   {ColourItem::Magenta, "Magenta", 0xFF00FF},
        {ColourItem::Cyan, "Cyan", 0x00FFFF},   {ColourItem::White, "White", 0xFFFFFF},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(wordOf(c.item), c.word);
        EXPECT_EQ(colourOf(c.item), c.rgb) << c.word;
    }
}

}  // namespace
}  // namespace tessaloop
