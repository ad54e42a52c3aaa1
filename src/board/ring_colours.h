// Ring colour schemes: painting rings in their home colours, the record of those colours kept in
// the check marks of the colour menu, the ring colour labels, and Reset repainting from the record.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "board/board.h"

namespace tessaloop {

struct RingLabel {
    std::string_view caption;  // a colour word, or empty before the ring is first painted
    Colour fore = kBlack;
};

// The check marks of Change > Colors and the five ring labels. The one checked item of a ring's
// submenu is that ring's home colour; nothing else holds it.
struct ColourMenu {
    std::array<std::array<bool, kColourItems>, kRings> ringChecked{};  // [ring - 1][item]
    std::array<bool, kColourItems> allChecked{};
    std::array<RingLabel, kRings> labels{};

    bool isChecked(int ring, ColourItem item) const {
        return ringChecked[static_cast<std::size_t>(ring - 1)][static_cast<std::size_t>(item)];
    }
    // The first checked item of the ring in menu order, if any.
    std::optional<ColourItem> homeColour(int ring) const;
};

// Set<k><Colour>: paints the visible cells of ring k, checks that colour alone in the ring's
// submenu and shows the colour word in its colour in the ring's label.
void setRing(Board& board, ColourMenu& menu, int ring, ColourItem item);

// ClearAllRings: unchecks the eight All Rings items.
void clearAllRings(ColourMenu& menu);

// A ring item's Click: clearAllRings, then setRing for that ring and colour.
void ringItemClick(Board& board, ColourMenu& menu, int ring, ColourItem item);

// An All Rings item's Click: checks that item alone, then paints rings 1 to 5 in its colour.
void allRingsClick(Board& board, ColourMenu& menu, ColourItem item);

// Reset's repaint: every ring that has a home colour is painted in it again.
void repaintFromRecord(Board& board, ColourMenu& menu);

}  // namespace tessaloop
