// Where the controls lie in the design, in twips: inside it, clear of each other and of the board,
// each ring header on its colour word's line.
#include <gtest/gtest.h>

#include <string>

#include "board/board.h"
#include "shell/window/layout.h"
#include "shell/window/places.h"

namespace tessaloop {
namespace {

using shell::ControlPlace;
using shell::kControlPlaces;

bool overlap(const ControlPlace& a, const ControlPlace& b) {
    return a.left < b.right() && b.left < a.right() && a.top < b.bottom() && b.top < a.bottom();
}

TEST(Places, EveryControlLiesInsideTheDesign) {
    for (const ControlPlace& p : kControlPlaces) {
        SCOPED_TRACE(p.name);
        EXPECT_GE(p.left, 0);
        EXPECT_GE(p.top, 0);
        EXPECT_LE(p.right(), shell::kDesignWidthTwips);
        EXPECT_LE(p.bottom(), shell::kDesignHeightTwips);
    }
    EXPECT_EQ(shell::designSize(), QSize(641, 417));
}

TEST(Places, NoTwoControlsOverlapButShuffleAndWholeGridWhichNeverShowTogether) {
    for (std::size_t i = 0; i < kControlPlaces.size(); ++i)
        for (std::size_t j = i + 1; j < kControlPlaces.size(); ++j) {
            const ControlPlace& a = kControlPlaces[i];
            const ControlPlace& b = kControlPlaces[j];
            if (a.width == 0 || b.width == 0) continue;  // sized to their texts: see below
            const bool shared =
                std::string(a.name) == "cmdShuffle" && std::string(b.name) == "Command2";
            EXPECT_EQ(overlap(a, b), shared) << a.name << " and " << b.name;
            if (shared) {
                EXPECT_EQ(a.left, b.left);
                EXPECT_EQ(a.top, b.top);
            }
        }
}

TEST(Places, TheBoardLiesClearOfEveryControl) {
    const ControlPlace board{"Board",
                             kBackingSquare.left,
                             kBackingSquare.top,
                             kBackingSquare.width,
                             kBackingSquare.height,
                             0};
    for (const ControlPlace& p : kControlPlaces) {
        // A label sized to its text starts right of the board.
        EXPECT_TRUE(p.width > 0 ? !overlap(p, board) : p.left >= board.right()) << p.name;
    }
}

TEST(Places, EachRingHeaderStandsOnItsWordsLineBeforeIt) {
    for (int k = 1; k <= kRings; ++k) {
        SCOPED_TRACE(k);
        const std::string ring = "lblRing" + std::to_string(k);
        const ControlPlace& header = shell::placeOf(ring + "Header");
        const ControlPlace& word = shell::placeOf(ring);
        EXPECT_EQ(header.top, word.top);
        EXPECT_LT(header.left, word.left);
        EXPECT_EQ(header.fontPoints, word.fontPoints);
        // Below Label1 and above the next header.
        EXPECT_GE(header.top, shell::placeOf("Label1").bottom() - 15);
        if (k < kRings) {
            EXPECT_LE(header.bottom(),
                      shell::placeOf("lblRing" + std::to_string(k + 1) + "Header").top);
        }
    }
}

}  // namespace
}  // namespace tessaloop
