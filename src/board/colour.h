// Colours of the game: 24-bit RGB values, the palette and the eight colour items of the colour
// menu.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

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
    std::string_view word;  // the colour word, also the item name suffix ("FirstRed")
    int paletteNumber;
};

constexpr std::array<ColourItemInfo, kColourItems> kColourItemInfo = {{
    {"Red", 12},
    {"Blue", 9},
    {"Green", 10},
    {"Yellow", 14},
    {"Gray", 8},
    {"Magenta", 13},
    {"Cyan", 11},
    {"White", 15},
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
