// Colours of the game: 24-bit RGB values, the palette and the eight colour items of the colour
// menu.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "board/translatable.h"

namespace tessaloop {

// A 24-bit RGB value, 0xRRGGBB. Two colours are the same exactly when their values are.
using Colour = std::uint32_t;

constexpr Colour rgb(int r, int g, int b) {
    return (static_cast<Colour>(r) << 16) | (static_cast<Colour>(g) << 8) | static_cast<Colour>(b);
}
constexpr int red(Colour c) {
    return static_cast<int>((c >> 16) & 0xff);
}
constexpr int green(Colour c) {
    return static_cast<int>((c >> 8) & 0xff);
}
constexpr int blue(Colour c) {
    return static_cast<int>(c & 0xff);
}

constexpr Colour kBlack = rgb(0, 0, 0);
constexpr Colour kWindowGrey = rgb(192, 192, 192);
constexpr Colour kButtonGreen = rgb(0, 255, 0);

// The 16-colour palette; the game only ever uses numbers 8 to 15.
constexpr std::array<Colour, 16> kPalette = {
    rgb(0, 0, 0),       rgb(128, 0, 0),   rgb(0, 128, 0),   rgb(128, 128, 0),
    rgb(0, 0, 128),     rgb(128, 0, 128), rgb(0, 128, 128), rgb(192, 192, 192),
    rgb(128, 128, 128), rgb(0, 0, 255),   rgb(0, 255, 0),   rgb(0, 255, 255),
    rgb(255, 0, 0),     rgb(255, 0, 255), rgb(255, 255, 0), rgb(255, 255, 255),
};

constexpr Colour paletteColour(int number) {
    return kPalette.at(static_cast<std::size_t>(number));
}

// The eight colours of every colour menu, in menu order.
enum class ColourItem : std::uint8_t { Red, Blue, Green, Yellow, Gray, Magenta, Cyan, White };
constexpr int kColourItems = 8;

struct ColourItemInfo {
    // The colour word in English, also the item name suffix ("FirstRed"); the shell shows it
    // translated in context "Colours".
    std::string_view word;
    int paletteNumber;
};

constexpr std::array<ColourItemInfo, kColourItems> kColourItemInfo = {{
    //: A colour word: shown after a ring header ("First Ring color = Red") in that colour, and
    //: read out in a cell's name ("Row 3, column 5: Red").
    {TESSALOOP_TEXT("Colours", "Red"), 12},
    //: A colour word (palette blue, 0 0 255).
    {TESSALOOP_TEXT("Colours", "Blue"), 9},
    //: A colour word (palette green, 0 255 0).
    {TESSALOOP_TEXT("Colours", "Green"), 10},
    //: A colour word (palette yellow, 255 255 0).
    {TESSALOOP_TEXT("Colours", "Yellow"), 14},
    //: A colour word: the colour, not a name (palette grey, 128 128 128).
    {TESSALOOP_TEXT("Colours", "Gray"), 8},
    //: A colour word (palette magenta, 255 0 255).
    {TESSALOOP_TEXT("Colours", "Magenta"), 13},
    //: A colour word (palette cyan, 0 255 255).
    {TESSALOOP_TEXT("Colours", "Cyan"), 11},
    //: A colour word (palette white, 255 255 255).
    {TESSALOOP_TEXT("Colours", "White"), 15},
}};

constexpr const ColourItemInfo& info(ColourItem item) {
    return kColourItemInfo[static_cast<std::size_t>(item)];
}
constexpr Colour colourOf(ColourItem item) {
    return paletteColour(info(item).paletteNumber);
}
constexpr std::string_view wordOf(ColourItem item) {
    return info(item).word;
}
constexpr ColourItem colourItemAt(int index) {
    return static_cast<ColourItem>(index);
}

}  // namespace tessaloop
