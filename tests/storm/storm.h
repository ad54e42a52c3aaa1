// Random event storms: the events a player, the clock and the desktop can raise, the record of a
// run that replays it, the random choice of the next event, and the checks made after each one.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/window_state.h"
#include "support/control_states.h"

namespace tessaloop::storm {

enum class Kind : std::uint8_t {
    MixClick,  // a left click on cmdMix(a): its MouseDown with button 1, then its Click
    MixDown,   // mouse button b (1, 2 or 4) goes down on cmdMix(a) and comes up off the button
    Shuffle,
    Reset,
    Exit,
    Command1,
    Command2,
    MenuExit,
    RingItem,  // the colour item b of ring a's submenu
    AllRings,  // the All Rings item of colour b
    Squares,
    RoundedSquares,
    Pattern,
    RegularGame,
    How2Play,
    About,
    Tick,   // a tick of Timer a; through the real window b = 1 waits for the timer itself
    Close,  // the window's close box: Unload
};

struct Event {
    Kind kind;
    int a = 0;
    int b = 0;
    // Raised from the keyboard: Space or the menu key on a move button, a button's access key,
    // F1 or Ctrl+Q. The game sees the same handler; a move button's Space has no mouse-down.
    bool key = false;
};

// Whether the event can come from the keyboard too.
bool keyable(const Event& e);

std::string describe(const Event& e);

// One event of a run and everything that ran inside it. A replay of the same nodes repeats the
// run exactly, which is what lets a failing run shrink.
struct Node {
    Event event;
    int at = 0;  // inside the parent: its pump number from 1, or 0 while its box is open
    std::vector<int> draws;  // a shuffle's choices: its move count, then the index of each move
    std::vector<Node> nested;
};

int eventCount(const std::vector<Node>& nodes);
// One event a line, nested events indented under the event they ran in.
std::string listing(const std::vector<Node>& nodes);

// The storm's seed: TESSALOOP_STORM_SEED when set, so that a failure can be replayed, else a fresh
// one.
std::uint64_t stormSeed();
// A storm's length: `variable` from the environment when set, else `fallback`.
int stormLength(const char* variable, int fallback);

// A small generator of our own, so that a seed means the same run with every standard library.
class Rng {
  public:
    explicit Rng(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next();
    double unit() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }
    int below(int n) { return static_cast<int>(unit() * n); }
    bool chance(double p) { return unit() < p; }

  private:
    std::uint64_t state_;
};

// Where an event arrives: between two events, in a shuffle's event pump, or while a message box is
// open (when the main window takes no input, only its timers and the program's end remain).
enum class Where : std::uint8_t { TopLevel, Pump, Box };

// How a storm's player behaves for the life of one program.
struct Temperament {
    const char* name;
    double undo;  // taking back the last move not yet taken back, when its button is live
    double tick;  // per running timer
    double moveClick, moveDown;  // per move button; moveDown per mouse button
    double shuffle, button, colour, misc, mode, end;
    double pumpRate;  // chance that something runs in one pump of a shuffle
    double boxRate;   // chance that something happens while a message box is open
    double boxClose;  // of that, the chance that it is the program's end rather than a tick
    int shortestShuffle, longestShuffle;
};

// Plays the levels through (taking every move back, so that a poll sees the goal) and seldom
// leaves them; and one that presses everything, often in the middle of a shuffle.
extern const Temperament kClimber;
extern const Temperament kChaos;

// What the player can reach now: the toolkit raises nothing from a disabled or hidden control or
// from under the disabled Colors submenu, and only running timers tick.
struct Reach {
    std::array<bool, kMoveButtons> mix{};
    bool shuffle = false, reset = false, exit = false, command1 = false, command2 = false;
    bool colours = false;
    std::array<bool, kTimers> timers{};
};
Reach reachOf(const WindowState& s);
bool reachable(const Reach& r, const Event& e, Where where);

// A move made on the board: a move button's left click, or a right press on it.
struct MoveStep {
    int index;
    bool right;
    friend bool operator==(MoveStep, MoveStep) = default;
};

// The board as the last paint left it and the moves made on it since, a move and its undoing
// cancelling out. Moves keep the colours the paint put there, and taking every move back gives
// that board again.
class Ledger {
  public:
    void repainted(const Board& board);
    void moved(MoveStep step);
    // Notes what this event did to the board: the moves it made, or a repaint it may have made.
    void record(const Event& e, const WindowState& before, const WindowState& after);
    bool settled() const { return moves_.empty(); }
    std::optional<MoveStep> last() const {
        return moves_.empty() ? std::nullopt : std::optional(moves_.back());
    }
    const Board& painted() const { return painted_; }
    const std::array<Colour, kCells>& paintedColours() const { return sortedColours_; }

  private:
    Board painted_;
    std::array<Colour, kCells> sortedColours_{};
    std::vector<MoveStep> moves_;
};

// The event that takes back the ledger's last move, if its button is live.
std::optional<Event> undoEvent(const Ledger& ledger, const Reach& reach);

// The next event, or none when nothing can be reached. `undo` is offered at top level only;
// `shuffleAllowed` bounds how deep shuffles nest.
std::optional<Event> choose(Rng& rng, const Temperament& t, const Reach& reach, Where where,
                            const std::optional<Event>& undo, bool shuffleAllowed);

// --- Checks: each returns "" or what is wrong, opening with the name of the invariant ----------

bool startedUp(const WindowState& s);
std::optional<testing_support::ControlMode> modeOf(const WindowState& s);

// What holds at every moment a handler can be interrupted, and between events.
std::string checkAlways(const WindowState& s, const Ledger& ledger);
// Between two events: no handler runs.
std::string checkBetweenEvents(const WindowState& s);
// In a shuffle's pump. `untouched`: nothing has run inside this shuffle yet; `fromWaiting`: it
// began in the waiting state.
std::string checkInPump(const WindowState& s, bool untouched, bool fromWaiting);
// While a message box is open.
std::string checkInBox(const WindowState& s, std::string_view title);
// What one event does to the controls when nothing ran inside it, from one mode's control states
// to another's. `boxTitles`: the boxes it opened itself.
std::string checkTransition(const Event& e, const WindowState& before, const WindowState& after,
                            const std::vector<std::string>& boxTitles);
// Nothing changed between `then` and `now`: once the program has ended, say.
std::string checkUnchanged(std::string_view invariant, const WindowState& then,
                           const WindowState& now);

// Whether a paint may have happened in this event itself (not in events nested in it).
bool mayHavePainted(const Event& e, const WindowState& before, const WindowState& after);

}  // namespace tessaloop::storm
