// Painting rings and keeping their home colour record.
#include "board/ring_colours.h"

namespace tessaloop {

std::optional<ColourItem> ColourMenu::homeColour(int ring) const {
    // At most one item per ring is checked, because setRing rewrites the whole row; a ring not yet
    // painted has none and gives nullopt.
    for (int i = 0; i < kColourItems; ++i)
        if (isChecked(ring, colourItemAt(i))) return colourItemAt(i);
    return std::nullopt;
}

void setRing(Board& board, ColourMenu& menu, int ring, ColourItem item) {
    const Colour colour = colourOf(item);
    // Only the visible cells: the scratch holders of ring 5 are never painted.
    for (int i = 0; i < ringSize(ring); ++i)
        board.at(BoardCell{ring, i}) = colour;
    auto& checks = menu.ringChecked[static_cast<std::size_t>(ring - 1)];
    // Writing all eight flags also unchecks the old home colour. If Red stayed checked when Blue
    // is set, homeColour would still return Red, the earlier item.
    for (int i = 0; i < kColourItems; ++i)
        checks[static_cast<std::size_t>(i)] = colourItemAt(i) == item;
    menu.labels[static_cast<std::size_t>(ring - 1)] = {wordOf(item), colour};
}

void clearAllRings(ColourMenu& menu) {
    menu.allChecked.fill(false);
}

void ringItemClick(Board& board, ColourMenu& menu, int ring, ColourItem item) {
    clearAllRings(menu);
    setRing(board, menu, ring, item);
}

void allRingsClick(Board& board, ColourMenu& menu, ColourItem item) {
    for (int i = 0; i < kColourItems; ++i)
        menu.allChecked[static_cast<std::size_t>(i)] = colourItemAt(i) == item;
    // setRing leaves allChecked alone, so the mark set above survives the loop, while every ring's
    // home colour becomes this item.
    for (int ring = 1; ring <= kRings; ++ring)
        setRing(board, menu, ring, item);
}

void repaintFromRecord(Board& board, ColourMenu& menu) {
    // A ring without a home colour keeps its present cells.
    for (int ring = 1; ring <= kRings; ++ring)
        if (const auto home = menu.homeColour(ring)) setRing(board, menu, ring, *home);
}

}  // namespace tessaloop
