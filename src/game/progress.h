// How near the board is to its home colours: the cells that show their ring's home colour and the
// rings whose every cell does. Read for the player after a move; it changes nothing and counts
// nothing toward a score.
#pragma once

#include <optional>

#include "board/board.h"
#include "board/ring_colours.h"

namespace tessaloop {

struct Progress {
    int cellsHome = 0;  // of kCells
    int ringsHome = 0;  // of kRings
    friend bool operator==(const Progress&, const Progress&) = default;
};

// A ring with no home colour checked has no cell at home. At a level in play the home colours
// are the level's scheme, so all 100 cells at home is the level's goal.
inline Progress progressOf(const Board& board, const ColourMenu& menu) {
    Progress p;
    for (int k = 1; k <= kRings; ++k) {
        const std::optional<ColourItem> home = menu.homeColour(k);
        int atHome = 0;
        for (int i = 0; i < ringSize(k); ++i)
            if (home && board.at(BoardCell{k, i}) == colourOf(*home)) ++atHome;
        p.cellsHome += atHome;
        if (atHome == ringSize(k)) ++p.ringsHome;
    }
    return p;
}

}  // namespace tessaloop
