// Everything the main window holds while the program runs: the board, the colour menu's record,
// every governed control, the timers, the pointer and the window's booleans.
#pragma once

#include <array>
#include <string_view>

#include "board/board.h"
#include "board/ring_colours.h"
#include "game/levels.h"
#include "moves/moves.h"

namespace tessaloop {

struct ButtonState {
    bool enabled = true;
    bool visible = true;
    friend bool operator==(const ButtonState&, const ButtonState&) = default;
};

enum class Pointer : std::uint8_t { Default, Busy };

constexpr int kTimers = 9;  // Timer1 (start-up) and Timer2 .. Timer9 (the goal polls)

struct WindowState {
    Board board;
    ColourMenu colours;

    std::array<ButtonState, kMoveButtons> cmdMix{};
    ButtonState cmdShuffle;
    ButtonState cmdReset;
    ButtonState cmdExit;
    ButtonState command1{true, false};  // hidden until Pattern Play, enabled from creation
    ButtonState command2{true, false};

    std::string_view label1;  // always one of the program's own constant texts

    bool regularGameChecked = false;
    bool patternChecked = false;
    bool squaresChecked = false;
    bool roundedSquaresChecked = false;
    bool colorsEnabled = true;

    std::array<bool, kTimers> timers{true};  // [n - 1] is Timer<n>; only Timer1 runs at creation
    Pointer pointer = Pointer::Default;

    std::array<bool, kLevels> levelActive{};  // Level1Active .. Level8Active
    // Ring1Done .. Ring5Done: which rings the last goal tick found done. Nothing shown depends on
    // them; kept because they tell the tests which ring a tick judged, not only the level's
    // verdict.
    std::array<bool, kRings> ringDone{};

    bool timerEnabled(int n) const { return timers[static_cast<std::size_t>(n - 1)]; }
    bool& timerEnabled(int n) { return timers[static_cast<std::size_t>(n - 1)]; }
    bool levelFlag(int n) const { return levelActive[static_cast<std::size_t>(n - 1)]; }
};

}  // namespace tessaloop
