// A random event storm through the real window, offscreen: mouse clicks and presses on the
// buttons (and the same by a finger or a pen: taps, holds, the barrel button), menu commands, the
// real timers' ticks, the close box, and events inside the shuffle's event pump and while a message
// box is open; after each, the invariants, and that every widget shows the game's state.
#pragma once

#include <cstdint>
#include <string>

namespace tessaloop::storm {

struct WindowStats {
    int events = 0, topLevel = 0, inPumps = 0, inBoxes = 0;
    int programs = 0, shuffles = 0, nestedShuffles = 0;
    int waitedTicks = 0, ticks = 0, deadClicks = 0;
    int endsInPump = 0, endsInBox = 0;
    int congratulations = 0, highestLevel = 0, beforeStartUp = 0;
    int byFinger = 0, byPen = 0;
};

struct WindowOutcome {
    std::string failure;       // "" when every check held
    std::string recentEvents;  // the storm's last events, the failing one last
    WindowStats stats;
};

// A storm of this many top-level events through a real window, one program after another; a
// QApplication must stand.
WindowOutcome runWindowStorm(std::uint64_t seed, int topLevelEvents);

}  // namespace tessaloop::storm
