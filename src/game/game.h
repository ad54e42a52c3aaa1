// The game: every event the window can raise, and the window's named procedures, acting on the
// window's state. It draws nothing; the shell mirrors the state in widgets.
#pragma once

#include "board/colour.h"
#include "game/platform.h"
#include "game/window_state.h"
#include "moves/shuffle.h"

namespace tessaloop {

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
    void cmdMixMouseDown(int index, int button, int shift = 0, float x = 0, float y = 0);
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

    // The window's own procedures.
    void GameControlsSet();
    void MixEnabled();
    void MixDisabled();
    void NoColors();
    void ClearAllRings();
    void LevelSetUp(int level);  // Level1 .. Level8
    void EndGame();

    static constexpr int kLeftButton = 1;
    static constexpr int kRightButton = 2;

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
};

}  // namespace tessaloop
