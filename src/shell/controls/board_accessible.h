// What assistive technology reads of the board: a table of ten rows of ten cells, each cell named
// by its row, its column and its colour.
#pragma once

#include <QString>

#include "board/board.h"

namespace tessaloop::shell {

// Lets QAccessible answer for every BoardWidget with the board's table; once is enough, more is
// harmless.
void installBoardAccessibility();

// "Row 3, column 5: Blue". Players count rows and columns from 1, top-left first, so the cell at
// row 2, column 4 of the board's own numbering is read as row 3, column 5.
QString cellAccessibleName(RowCol rc, Colour colour);

}  // namespace tessaloop::shell
