// Where every control of the client area lies, in twips: the one table the window places its
// controls from, the layout takes its design size from, and the tests read.
#pragma once

#include <algorithm>
#include <array>
#include <string_view>

namespace tessaloop::shell {

constexpr int kButtonWidth = 1215;
constexpr int kButtonHeight = 495;
constexpr int kLabelHeight = 300;

struct ControlPlace {
    std::string_view name;  // the control's objectName
    int left, top;
    int width;  // 0: as wide as its text
    int height;
    double fontPoints;  // 0: the desktop's font, grown or shrunk with the layout
    constexpr int right() const { return left + width; }
    constexpr int bottom() const { return top + height; }
};

// cmdMix(0) .. cmdMix(5), three below the board and three above it; the action buttons in a column
// right of the board (Shuffle and Whole Grid share a place, never shown together); Label1 above
// the ring headers, each header followed on its line by its ring's colour word.
constexpr std::array<ControlPlace, 22> kControlPlaces = {{
    {"cmdMix(0)", 3000, 5640, kButtonWidth, kButtonHeight, 0},
    {"cmdMix(1)", 1320, 5640, kButtonWidth, kButtonHeight, 0},
    {"cmdMix(2)", 4680, 5640, kButtonWidth, kButtonHeight, 0},
    {"cmdMix(3)", 1320, 120, kButtonWidth, kButtonHeight, 0},
    {"cmdMix(4)", 4680, 120, kButtonWidth, kButtonHeight, 0},
    {"cmdMix(5)", 3000, 120, kButtonWidth, kButtonHeight, 0},
    {"Command1", 7080, 3840, kButtonWidth, kButtonHeight, 0},
    {"cmdShuffle", 7080, 4440, kButtonWidth, kButtonHeight, 0},
    {"Command2", 7080, 4440, kButtonWidth, kButtonHeight, 0},
    {"cmdReset", 7080, 5040, kButtonWidth, kButtonHeight, 0},
    {"cmdExit", 7080, 5640, kButtonWidth, kButtonHeight, 0},
    {"Label1", 6120, 0, 3375, 1335, 9.75},
    {"lblRing1Header", 6210, 1320, 0, kLabelHeight, 12},
    {"lblRing2Header", 6240, 1680, 0, kLabelHeight, 12},
    {"lblRing3Header", 6240, 2040, 0, kLabelHeight, 12},
    {"lblRing4Header", 6240, 2400, 0, kLabelHeight, 12},
    {"lblRing5Header", 6240, 2760, 0, kLabelHeight, 12},
    {"lblRing1", 8040, 1320, 0, kLabelHeight, 12},
    {"lblRing2", 8400, 1680, 0, kLabelHeight, 12},
    {"lblRing3", 8040, 2040, 0, kLabelHeight, 12},
    {"lblRing4", 8280, 2400, 0, kLabelHeight, 12},
    {"lblRing5", 8040, 2760, 0, kLabelHeight, 12},
}};

// The place of the control of this name; every name the window uses has one.
constexpr const ControlPlace& placeOf(std::string_view name) {
    const auto* p = std::find_if(kControlPlaces.begin(), kControlPlaces.end(),
                                 [&](const ControlPlace& c) { return c.name == name; });
    return p != kControlPlaces.end() ? *p : throw "no control of this name";
}

// The client area that holds every control, with the same 120-twip margin right and below them
// that the upper buttons keep from the top: Label1's right edge and the lower buttons' bottom edge.
constexpr int kDesignMarginTwips = 120;
constexpr int farthestEdge(int (ControlPlace::*edge)() const) {
    int most = 0;
    for (const ControlPlace& p : kControlPlaces)
        most = std::max(most, (p.*edge)());
    return most;
}
constexpr int kDesignWidthTwips = farthestEdge(&ControlPlace::right) + kDesignMarginTwips;
constexpr int kDesignHeightTwips = farthestEdge(&ControlPlace::bottom) + kDesignMarginTwips;

}  // namespace tessaloop::shell
