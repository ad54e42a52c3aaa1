// The eight levels of the Regular Game as one table: the paint calls of each set-up, in order, and
// its message. A level's goal is the rings its single-ring paint calls name, tested in that order.
#pragma once

#include <array>
#include <string_view>

#include "board/colour.h"

namespace tessaloop {

constexpr int kLevels = 8;

struct PaintCall {
    int ring;  // 1 to 5, or 0 for the All Rings command of that colour
    ColourItem colour;
};

struct Level {
    std::array<PaintCall, 5> paints;
    int paintCount;
    std::string_view message;
};

using C = ColourItem;
constexpr std::array<Level, kLevels> kLevelTable = {{
    {{{{0, C::Blue}, {5, C::White}}}, 2, "This is the Real Game!"},
    {{{{0, C::Green}, {4, C::Red}}}, 2, "This is Level 2!"},
    {{{{0, C::Magenta}, {3, C::Yellow}}}, 2, "This is Level 3, You're GOOD!"},
    {{{{0, C::Red}, {2, C::Cyan}}}, 2, "This is Level 4, You're REAL GOOD!"},
    {{{{0, C::Magenta}, {1, C::Green}}}, 2, "This is Level 5, Are you Cheating?!"},
    {{{{0, C::White}, {5, C::Green}, {3, C::Red}}}, 3, "This is Level 6, Are you For Real?!"},
    {{{{0, C::Blue}, {5, C::Yellow}, {3, C::Green}, {1, C::Red}}},
     4,
     "This is Level 7, NO WAY, HOW ARE YOU DOING THIS?\?!!!"},
    {{{{5, C::White}, {4, C::Magenta}, {3, C::Red}, {2, C::Green}, {1, C::Blue}}},
     5,
     "This is Level 8, You beat this and your a robot or something!!!"},
}};

constexpr const Level& level(int n) {
    return kLevelTable[static_cast<std::size_t>(n - 1)];
}

// Level n's goal poll is the timer numbered n + 1: Timer2 for level 1 to Timer9 for level 8.
constexpr int pollTimerOf(int levelNumber) {
    return levelNumber + 1;
}

}  // namespace tessaloop
