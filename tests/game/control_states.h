// The control states of the game, as a player sees them, and a check of the window against each.
#pragma once

#include <sstream>
#include <string>

#include "game/window_state.h"

namespace tessaloop::testing_support {

enum class ControlMode {
    Waiting,              // a level set up, waiting for Shuffle
    Shuffling,            // a shuffle mixing the level
    InPlay,               // the level in play, its goal poll on
    Pattern,              // Pattern Play
    PatternAfterShuffle,  // Pattern Play entered during a shuffle that has since ended
};

inline const char* nameOf(ControlMode m) {
    switch (m) {
        case ControlMode::Waiting:
            return "waiting for Shuffle";
        case ControlMode::Shuffling:
            return "shuffling";
        case ControlMode::InPlay:
            return "level in play";
        case ControlMode::Pattern:
            return "Pattern Play";
        case ControlMode::PatternAfterShuffle:
            return "Pattern Play after a shuffle";
    }
    return "?";
}

inline int currentLevel(const WindowState& s) {
    for (int n = 1; n <= kLevels; ++n)
        if (s.levelFlag(n)) return n;
    return 0;
}

// Whether the board shows the level's goal: every ring that the level paints on its own shows
// that colour on every cell.
inline bool goalShown(const Board& b, int levelNumber) {
    const Level& lv = level(levelNumber);
    for (int i = 0; i < lv.paintCount; ++i) {
        const PaintCall& call = lv.paints[static_cast<std::size_t>(i)];
        if (call.ring == 0) continue;
        for (int j = 0; j < ringSize(call.ring); ++j)
            if (b.at(BoardCell{call.ring, j}) != colourOf(call.colour)) return false;
    }
    return true;
}

// Every control that differs from the mode's row of the state table, or "" when none does.
inline std::string mismatches(const WindowState& s, ControlMode mode) {
    const bool pattern = mode == ControlMode::Pattern || mode == ControlMode::PatternAfterShuffle;
    const bool movesEnabled =
        mode == ControlMode::InPlay || mode == ControlMode::PatternAfterShuffle;
    const bool shuffleEnabled =
        mode != ControlMode::InPlay && mode != ControlMode::PatternAfterShuffle;
    std::ostringstream out;
    auto check = [&](const char* what, bool actual, bool expected) {
        if (actual != expected) out << what << " is " << actual << ", not " << expected << "; ";
    };
    for (int i = 0; i < kMoveButtons; ++i) {
        const std::string name = "cmdMix(" + std::to_string(i) + ")";
        check((name + " enabled").c_str(), s.cmdMix[static_cast<std::size_t>(i)].enabled,
              movesEnabled);
        check((name + " visible").c_str(), s.cmdMix[static_cast<std::size_t>(i)].visible, true);
    }
    check("cmdShuffle visible", s.cmdShuffle.visible, !pattern);
    check("cmdShuffle enabled", s.cmdShuffle.enabled, shuffleEnabled);
    check("cmdReset enabled", s.cmdReset.enabled, mode == ControlMode::Pattern);
    check("Command1 visible", s.command1.visible, pattern);
    check("Command2 visible", s.command2.visible, pattern);
    check("Command1 enabled", s.command1.enabled, true);
    check("Command2 enabled", s.command2.enabled, true);
    check("cmdExit enabled", s.cmdExit.enabled && s.cmdExit.visible, true);
    check("RegularGame checked", s.regularGameChecked, !pattern);
    check("Pattern checked", s.patternChecked, pattern);
    check("Colors enabled", s.colorsEnabled, pattern);
    const int level = currentLevel(s);
    for (int t = 2; t <= kTimers; ++t) {
        const bool on = mode == ControlMode::InPlay && t == level + 1;
        check(("Timer" + std::to_string(t) + " enabled").c_str(), s.timerEnabled(t), on);
    }
    check("pointer busy", s.pointer == Pointer::Busy, mode == ControlMode::Shuffling);
    return out.str();
}

// The state table's row that the window is in, if any.
inline bool inSomeMode(const WindowState& s, ControlMode* found = nullptr) {
    for (ControlMode m : {ControlMode::Waiting, ControlMode::Shuffling, ControlMode::InPlay,
                          ControlMode::Pattern, ControlMode::PatternAfterShuffle})
        if (mismatches(s, m).empty()) {
            if (found) *found = m;
            return true;
        }
    return false;
}

}  // namespace tessaloop::testing_support
