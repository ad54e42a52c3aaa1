// The control states of the game, as a player sees them, and a check of the window against each.
#pragma once

#include <string>
#include <vector>

#include "game/window_state.h"
#include "moves/moves.h"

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

// A shuffle for this level whose undoing reaches the goal only with the last right press.
inline std::vector<int> shuffleFor(int levelNumber, const Board& scheme) {
    for (int seed = 0;; ++seed) {
        std::vector<int> moves;
        for (int i = 0; i < 40 + levelNumber; ++i)
            moves.push_back((i * 7 + seed * 3 + i / 5) % 5 + 1);
        Board b = scheme;
        for (int index : moves)
            applyMove(b, leftClickMove(index));
        bool early = false;
        for (std::size_t i = moves.size(); i-- > 0 && !early;) {
            early = goalShown(b, levelNumber);
            applyMove(b, rightButtonMove(moves[i]));
        }
        if (!early) return moves;
    }
}

// Calls report(what, actual, expected) for every control whose state differs from the one the
// mode gives it; what() names the control. Names are made only when asked for: the storms compare
// after every event.
template <typename Report>
inline void compareWithRow(const WindowState& s, ControlMode mode, Report&& report) {
    const bool pattern = mode == ControlMode::Pattern || mode == ControlMode::PatternAfterShuffle;
    const bool movesEnabled =
        mode == ControlMode::InPlay || mode == ControlMode::PatternAfterShuffle;
    const bool shuffleEnabled =
        mode != ControlMode::InPlay && mode != ControlMode::PatternAfterShuffle;
    auto check = [&](const auto& what, bool actual, bool expected) {
        if (actual != expected) report(what, actual, expected);
    };
    auto named = [](const char* what) { return [what] { return what; }; };
    for (int i = 0; i < kMoveButtons; ++i) {
        auto name = [i](const char* what) {
            return [i, what] { return "cmdMix(" + std::to_string(i) + ") " + what; };
        };
        check(name("enabled"), s.cmdMix[static_cast<std::size_t>(i)].enabled, movesEnabled);
        check(name("visible"), s.cmdMix[static_cast<std::size_t>(i)].visible, true);
    }
    check(named("cmdShuffle visible"), s.cmdShuffle.visible, !pattern);
    check(named("cmdShuffle enabled"), s.cmdShuffle.enabled, shuffleEnabled);
    check(named("cmdReset enabled"), s.cmdReset.enabled, mode == ControlMode::Pattern);
    check(named("Command1 visible"), s.command1.visible, pattern);
    check(named("Command2 visible"), s.command2.visible, pattern);
    check(named("Command1 enabled"), s.command1.enabled, true);
    check(named("Command2 enabled"), s.command2.enabled, true);
    check(named("cmdExit enabled"), s.cmdExit.enabled && s.cmdExit.visible, true);
    check(named("RegularGame checked"), s.regularGameChecked, !pattern);
    check(named("Pattern checked"), s.patternChecked, pattern);
    check(named("Colors enabled"), s.colorsEnabled, pattern);
    const int level = currentLevel(s);
    for (int t = 2; t <= kTimers; ++t) {
        const bool on = mode == ControlMode::InPlay && t == level + 1;
        check([t] { return "Timer" + std::to_string(t) + " enabled"; }, s.timerEnabled(t), on);
    }
    check(named("pointer busy"), s.pointer == Pointer::Busy, mode == ControlMode::Shuffling);
}

// Every control whose state differs from the one the mode gives it, or "" when none does.
inline std::string mismatches(const WindowState& s, ControlMode mode) {
    std::string out;
    compareWithRow(s, mode, [&](const auto& what, bool actual, bool expected) {
        out += std::string(what()) + " is " + (actual ? "1" : "0") + ", not " +
               (expected ? "1" : "0") + "; ";
    });
    return out;
}

inline bool matchesRow(const WindowState& s, ControlMode mode) {
    bool same = true;
    compareWithRow(s, mode, [&](const auto&, bool, bool) { same = false; });
    return same;
}

// The mode whose control states the window shows, if any.
inline bool inSomeMode(const WindowState& s, ControlMode* found = nullptr) {
    for (ControlMode m : {ControlMode::Waiting, ControlMode::Shuffling, ControlMode::InPlay,
                          ControlMode::Pattern, ControlMode::PatternAfterShuffle})
        if (matchesRow(s, m)) {
            if (found) *found = m;
            return true;
        }
    return false;
}

}  // namespace tessaloop::testing_support
