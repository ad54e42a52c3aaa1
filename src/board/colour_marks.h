// Colour marks: the shape that stands for each of the eight colours, for players who cannot tell
// the colours apart, and the ink it is drawn in on its cell.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "board/colour.h"

namespace tessaloop {

// Simple geometric glyphs that stay apart at a cell's design size of 33 pixels: filled, hollow,
// pointed and crossed shapes, so that colours which a colour-blind eye or a grey screen brings
// together (green, yellow, cyan and white; red, grey and magenta; blue and magenta) never share a
// family of shape, and no mark is a part of another.
enum class Mark : std::uint8_t {
    Disc,      // a filled circle
    Square,    // a filled square
    Triangle,  // a filled triangle, point up
    Diamond,   // a filled square standing on its corner
    Frame,     // a hollow square
    Plus,      // a thick upright cross
    Ring,      // a hollow circle
    Saltire,   // a diagonal cross
};

// Black or white, whichever stands out more against the cell's colour.
enum class Ink : std::uint8_t { Black, White };

struct ColourMark {
    Mark mark;
    Ink ink;
};

// In menu order: Red, Blue, Green, Yellow, Gray, Magenta, Cyan, White. Blue alone is dark
// enough for white ink; black contrasts more with each of the others.
constexpr std::array<ColourMark, kColourItems> kColourMarks = {{
    {Mark::Disc, Ink::Black},
    {Mark::Square, Ink::White},
    {Mark::Triangle, Ink::Black},
    {Mark::Diamond, Ink::Black},
    {Mark::Frame, Ink::Black},
    {Mark::Plus, Ink::Black},
    {Mark::Ring, Ink::Black},
    {Mark::Saltire, Ink::Black},
}};

constexpr ColourMark markOf(ColourItem item) {
    return kColourMarks[static_cast<std::size_t>(item)];
}

// The colour item a cell colour belongs to; nothing for a colour outside the eight.
constexpr std::optional<ColourItem> colourItemOf(Colour c) {
    for (int i = 0; i < kColourItems; ++i)
        if (colourOf(colourItemAt(i)) == c) return colourItemAt(i);
    return std::nullopt;
}

constexpr Colour inkColour(Ink ink) {
    return ink == Ink::Black ? rgb(0, 0, 0) : rgb(255, 255, 255);
}

}  // namespace tessaloop
