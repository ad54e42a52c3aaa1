// The game: every event the window can raise, and the routines the handlers share (the controls'
// states, the level set-ups, the end of the program), acting on the window's state. It draws
// nothing; the shell mirrors the state in widgets.
#pragma once

#include <cstdint>

#include "board/colour.h"
#include "game/platform.h"
#include "game/window_state.h"
#include "moves/shuffle.h"

namespace tessaloop {

// The mouse button of a move button's MouseDown, numbered as the game counts them.
enum class MouseButton : std::uint8_t { Other = 0, Left = 1, Right = 2, Middle = 4 };

class Game {
  public:
    Game(Platform& platform, RandomSource& random) : platform_(platform), random_(random) {}
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    const WindowState& state() const { return s_; }
    bool ended() const { return ended_; }

    // Events of the window and its controls. Once the program has ended, none of them acts.
    void load();
    void activate();
    void unload();
    void timerTick(int timer);  // Timer1 .. Timer9; a disabled timer's late tick does nothing
    void cmdMixClick(int index);
    // The modifier keys held and the pointer's place change nothing, so they are not passed.
    void cmdMixMouseDown(int index, MouseButton button);
    void cmdShuffleClick();
    void cmdResetClick();
    void cmdExitClick();
    void command1Click();
    void command2Click();
    void mnuExitClick();
    void ringItemClick(int ring, ColourItem item);
    void allRingsClick(ColourItem item);
    void squaresClick();
    void roundedSquaresClick();
    void patternClick();
    void regularGameClick();
    void how2PlayClick();
    void aboutClick();

    // The routines the handlers share.
    void GameControlsSet();
    void MixEnabled();
    void MixDisabled();
    void NoColors();
    void ClearAllRings();
    void LevelSetUp(int level);  // Level1 .. Level8
    void EndGame();

    // How many shuffles can run one inside the other: each click on Shuffle during a shuffle runs
    // a whole shuffle in that shuffle's event pump, and past this depth the click does nothing.
    // A nested shuffle holds about 4 KB of stack with the toolkit's delivery of its click (4.4 KB
    // under AddressSanitizer), so 500 take about 2 MB of the usual 8 MB main-thread stack, which
    // ran out at about 2 200. A player's clicks, a tenth of a second apart, hardly ever reach a
    // second shuffle before the first one ends: only a script's queued flood comes near the bound.
    static constexpr int kDeepestShuffle = 500;

  private:
    void setStyle(CellStyle style);
    void disableGoalPolls();
    bool goalHolds(int level);
    void busy() { s_.pointer = Pointer::Busy; }
    void idle() { s_.pointer = Pointer::Default; }

    Platform& platform_;
    RandomSource& random_;
    WindowState s_;
    bool ended_ = false;
    int shuffleDepth_ = 0;  // shuffles running now, one inside the other
};

}  // namespace tessaloop
