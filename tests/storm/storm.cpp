// The storms' events, their random choice, the ledger of moves and the invariants.
#include "storm/storm.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <sstream>

#include "game/game.h"
#include "game/texts.h"

namespace tessaloop::storm {

using testing_support::ControlMode;
using testing_support::currentLevel;
using testing_support::mismatches;

namespace {

// Indexed by ring number minus one, so ring 1 takes "First" and ring 5 "Fifth". describeEvent
// joins the ordinal to the colour's word to name a ring's menu item.
constexpr std::array<const char*, kRings> kOrdinals = {"First", "Second", "Third", "Fourth",
                                                       "Fifth"};

// Looks the colour up among the menu's items and returns the word of the first that matches. A
// colour outside the menu is printed as at least six hex digits, so a failure message can still
// tell two odd colours apart.
std::string colourText(Colour c) {
    for (int i = 0; i < kColourItems; ++i)
        if (colourOf(colourItemAt(i)) == c) return std::string(wordOf(colourItemAt(i)));
    char buf[16];
    std::snprintf(buf, sizeof buf, "#%06x", static_cast<unsigned>(c));
    return buf;
}

// Counts runs of equal neighbours, so the input must be sorted: unsorted cells would list one
// colour several times. Three cells of one colour before two of another give "3 x, 2 y".
std::string countsText(const std::array<Colour, kCells>& sorted) {
    std::ostringstream out;
    for (std::size_t i = 0; i < sorted.size();) {
        std::size_t j = i;
        // j starts at i, so the first comparison is of a cell with itself and j moves on by at
        // least one. That is what lets the outer loop, which resumes at j, come to an end.
        while (j < sorted.size() && sorted[j] == sorted[i])
            ++j;
        out << (i ? ", " : "") << (j - i) << " " << colourText(sorted[i]);
        i = j;
    }
    return out.str();
}

// Works on a copy and leaves the board as it was. Two boards give equal results exactly when they
// hold the same number of cells of each colour, wherever those cells lie.
std::array<Colour, kCells> sortedColours(const Board& b) {
    std::array<Colour, kCells> c = b.cells;
    std::sort(c.begin(), c.end());
    return c;
}

// Counts the running timers from 2 up. Timer1 is left out because its tick is the start-up, not a
// test of a level's goal.
int goalPolls(const WindowState& s) {
    int n = 0;
    for (int t = 2; t <= kTimers; ++t)
        n += s.timerEnabled(t);
    return n;
}

// Walks the tree depth first, four spaces of indent to a level. The number is passed by reference
// but goes up only at depth 0, so nested events are told apart by their pump, or by an open box
// when n.at is 0.
void listInto(std::ostringstream& out, const std::vector<Node>& nodes, int depth, int& number) {
    for (const Node& n : nodes) {
        out << std::string(static_cast<std::size_t>(depth) * 4, ' ');
        if (depth == 0)
            out << ++number << ". ";
        else if (n.at > 0)
            out << "at pump " << n.at << ": ";
        else
            out << "while its box is open: ";
        out << describe(n.event);
        if (n.event.kind == Kind::Shuffle) {
            // The first draw is the shuffle's length and the rest are its moves. With no draws
            // recorded, the listing states 40 moves and prints none of them.
            const int count = n.draws.empty() ? 40 : n.draws[0];
            out << " -- " << count << " moves:";
            // Indexes 1, 11, 21 and so on get a space before them, which sets the moves out in
            // groups of ten. Index 0 is the length, already printed.
            for (std::size_t i = 1; i < n.draws.size(); ++i)
                out << (i % 10 == 1 ? " " : "") << n.draws[i];
        }
        out << "\n";
        listInto(out, n.nested, depth + 1, number);
    }
}

// The pointer as the mode wants it, so that a mode can be matched without it.
std::optional<ControlMode> modeIgnoringPointer(const WindowState& s) {
    // modeOf matches the pointer too, so the trial pointers are put into a copy and the caller's
    // state stays as it was. The first pointer that gives a mode decides the answer.
    WindowState t = s;
    for (Pointer p : {Pointer::Default, Pointer::Busy}) {
        t.pointer = p;
        if (auto m = modeOf(t)) return m;
    }
    return std::nullopt;
}

// The mode whose control states the state is nearest to, for a failure's message.
std::string nearestMode(const WindowState& s) {
    std::string best, bestMiss;
    for (ControlMode m : {ControlMode::Waiting, ControlMode::Shuffling, ControlMode::InPlay,
                          ControlMode::Pattern, ControlMode::PatternAfterShuffle}) {
        const std::string miss = mismatches(s, m);
        // The length of the mismatch text serves as the distance: fewer or shorter complaints mean
        // a nearer mode. The first mode is taken because best is still empty, and on a tie the
        // earlier mode in the list stays.
        if (best.empty() || miss.size() < bestMiss.size()) {
            best = std::string("nearest mode \"") + testing_support::nameOf(m) + "\": " + miss;
            bestMiss = miss;
        }
    }
    return best;
}

// "no row" stands for a state that matches none of the modes, so that a transition message can
// still say where it came from or went.
std::string modeText(const std::optional<ControlMode>& m) {
    return m ? testing_support::nameOf(*m) : "no row";
}

// Colours from ring 1 to ring 5. checkTransition holds the board and the recorded home colours to
// them after a Pattern click and after the last level is won.
constexpr std::array<ColourItem, kRings> kPattern = {
    ColourItem::White, ColourItem::Blue, ColourItem::White, ColourItem::White, ColourItem::Blue};

}  // namespace

// The weights are relative; what matters is their balance in each state. The climber undoes far
// more often than it moves, ticks often when nothing is left to undo, and almost never leaves.
const Temperament kClimber = {.name = "climber",
                              .undo = 30,
                              .tick = 12,
                              .moveClick = 0.3,
                              .moveDown = 0.15,
                              .shuffle = 10,
                              .button = 0.5,
                              .colour = 1,
                              .misc = 0.3,
                              .mode = 0.003,
                              .end = 0.003,
                              .pumpRate = 0.01,
                              .boxRate = 0.2,
                              .boxClose = 0.02,
                              .shortestShuffle = 40,
                              .longestShuffle = 50};
// Set against the climber, this one changes mode with weight 2 rather than 0.003 and undoes with 2
// rather than 30, so it wanders between modes instead of working its way back to a solved board.
const Temperament kChaos = {.name = "chaos",
                            .undo = 2,
                            .tick = 3,
                            .moveClick = 1,
                            .moveDown = 0.5,
                            .shuffle = 4,
                            .button = 1,
                            .colour = 3,
                            .misc = 0.5,
                            .mode = 2,
                            .end = 0.1,
                            .pumpRate = 0.3,
                            .boxRate = 0.5,
                            .boxClose = 0.3,
                            .shortestShuffle = 40,
                            .longestShuffle = 99};

// Says which events a key can raise. A MouseDown counts only with the right button, the one the
// menu key stands for. A kind added here needs its key in keyName as well, or listings will show
// "?".
bool keyable(const Event& e) {
    switch (e.kind) {
        case Kind::MixDown:
            return MouseButton(e.b) == MouseButton::Right;
        case Kind::MixClick:
        case Kind::Shuffle:
        case Kind::Reset:
        case Kind::Exit:
        case Kind::Command1:
        case Kind::Command2:
        case Kind::MenuExit:
        case Kind::How2Play:
            return true;
        default:
            return false;
    }
}

namespace {

// Covers the same kinds as keyable. It doesn't look at the button of a MixDown, relying on choose
// to mark only events that keyable has accepted.
const char* keyName(const Event& e) {
    switch (e.kind) {
        case Kind::MixClick:
            return "Space";
        case Kind::MixDown:
            return "the menu key";
        case Kind::Shuffle:
            return "Alt+S";
        case Kind::Reset:
            return "Alt+R";
        case Kind::Exit:
            return "Alt+X";
        case Kind::Command1:
            return "Alt+Q";
        case Kind::Command2:
            return "Alt+W";
        case Kind::MenuExit:
            return "Ctrl+Q";
        case Kind::How2Play:
            return "F1";
        default:
            return "?";
    }
}

// Gives the event as a listing shows it, without its key. The tests search listings for parts of
// this text, such as "cmdShuffle Click" and "Pattern Click", so a change of wording here must be
// made there too.
std::string describeEvent(const Event& e) {
    const std::string mix = "cmdMix(" + std::to_string(e.a) + ")";
    switch (e.kind) {
        case Kind::MixClick:
            return mix + " Click";
        case Kind::MixDown:
            return mix + " MouseDown, button " + std::to_string(e.b);
        case Kind::Shuffle:
            return "cmdShuffle Click";
        case Kind::Reset:
            return "cmdReset Click";
        case Kind::Exit:
            return "cmdExit Click";
        case Kind::Command1:
            return "Command1 Click";
        case Kind::Command2:
            return "Command2 Click";
        case Kind::MenuExit:
            return "mnuExit Click";
        case Kind::RingItem:
            // Ring numbers start at 1 here, so a ring of 0 would index before the table. A choice
            // for all rings has its own kind and doesn't come this way.
            return std::string(kOrdinals[static_cast<std::size_t>(e.a - 1)]) +
                   std::string(wordOf(colourItemAt(e.b))) + " Click";
        case Kind::AllRings:
            return "All" + std::string(wordOf(colourItemAt(e.b))) + " Click";
        case Kind::Squares:
            return "Squares Click";
        case Kind::RoundedSquares:
            return "RoundedSquares Click";
        case Kind::Pattern:
            return "Pattern Click";
        case Kind::RegularGame:
            return "RegularGame Click";
        case Kind::How2Play:
            return "How2Play Click";
        case Kind::About:
            return "About Click";
        case Kind::Tick:
            // On a tick, a holds the timer's number and a nonzero b adds the "waited for" mark.
            // Elsewhere b is a mouse button or a colour item.
            return "Timer" + std::to_string(e.a) + " tick" + (e.b ? " (waited for)" : "");
        case Kind::Close:
            return "window closed (Unload)";
    }
    return "?";
}

}  // namespace

// The key is added only for events marked as coming from the keyboard, so a mouse click and a key
// press that raise the same event can be told apart in a listing.
std::string describe(const Event& e) {
    return e.key ? describeEvent(e) + " (" + keyName(e) + ")" : describeEvent(e);
}

// Counts each node and what is nested in it at any depth: a shuffle with one click in its pump
// makes 2. An empty list gives 0.
int eventCount(const std::vector<Node>& nodes) {
    int n = 0;
    for (const Node& node : nodes)
        n += 1 + eventCount(node.nested);
    return n;
}

// Starts the numbering at 0, and listInto raises it before printing, so the first top-level event
// is number 1.
std::string listing(const std::vector<Node>& nodes) {
    std::ostringstream out;
    int number = 0;
    listInto(out, nodes, 0, number);
    return out.str();
}

// A seed set in the environment repeats a run; unset or empty means a fresh one. Base 0 lets
// strtoull read decimal, hex after 0x, and octal after a leading 0, so a decimal seed must not be
// padded with zeros.
std::uint64_t stormSeed() {
    if (const char* text = std::getenv("TESSALOOP_STORM_SEED"); text && *text)
        return std::strtoull(text, nullptr, 0);
    std::random_device device;
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    // Two draws fill the high and low halves and the clock is mixed in, so runs differ even where
    // random_device repeats its sequence. The remainder keeps the seed to twelve digits at most.
    return ((std::uint64_t{device()} << 32) ^ device() ^ static_cast<std::uint64_t>(now)) %
           1000000000000ULL;  // short enough to type
}

// The fallback applies when the variable is unset or empty. Text that doesn't start with a number
// is read by atoi as 0, not as the fallback.
int stormLength(const char* variable, int fallback) {
    if (const char* text = std::getenv(variable); text && *text) return std::atoi(text);
    return fallback;
}

// This is the SplitMix64 generator. The state advances by an odd constant and wraps modulo 2^64,
// so it passes through all 2^64 values before it repeats; the shifts and multiplications then
// scatter its bits. Changing a constant changes the run that each seed stands for.
std::uint64_t Rng::next() {
    std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

// Reduces the window to what a user or a timer could set off now. A button counts only when it is
// both enabled and visible, since a hidden or greyed one can't be pressed.
Reach reachOf(const WindowState& s) {
    Reach r;
    auto live = [](const ButtonState& b) { return b.enabled && b.visible; };
    for (int i = 0; i < kMoveButtons; ++i)
        r.mix[static_cast<std::size_t>(i)] = live(s.cmdMix[static_cast<std::size_t>(i)]);
    r.shuffle = live(s.cmdShuffle);
    r.reset = live(s.cmdReset);
    r.exit = live(s.cmdExit);
    r.command1 = live(s.command1);
    r.command2 = live(s.command2);
    r.colours = s.colorsEnabled;
    r.timers = s.timers;
    return r;
}

bool reachable(const Reach& r, const Event& e, Where where) {
    // An open box blocks its owner, so just ticks and the end of the program get past this line. A
    // tick must still pass the timer test below.
    if (where == Where::Box && e.kind != Kind::Tick && e.kind != Kind::Close) return false;
    switch (e.kind) {
        case Kind::MixClick:
        case Kind::MixDown:
            return r.mix[static_cast<std::size_t>(e.a)];
        case Kind::Shuffle:
            return r.shuffle;
        case Kind::Reset:
            return r.reset;
        case Kind::Exit:
            return r.exit;
        case Kind::Command1:
            return r.command1;
        case Kind::Command2:
            return r.command2;
        case Kind::RingItem:
        case Kind::AllRings:
            return r.colours;
        case Kind::Tick:
            // The range is tested first, so a timer number out of range gives false instead of
            // indexing outside the array. Timer1 is at index 0.
            return e.a >= 1 && e.a <= kTimers && r.timers[static_cast<std::size_t>(e.a - 1)];
        default:
            return true;
    }
}

// Makes this board the new point of reference. The move list must be cleared with it, because
// those moves led away from the earlier paint and undoing them would not bring back this one.
void Ledger::repainted(const Board& board) {
    painted_ = board;
    sortedColours_ = sortedColours(board);
    moves_.clear();
}

// Call it once the event has run, with the states on both sides of it, in the order the events
// happened. A MouseDown counts as a move only with the right button. Kinds not named here matter
// only if they may have repainted the board.
void Ledger::record(const Event& e, const WindowState& before, const WindowState& after) {
    switch (e.kind) {
        case Kind::MixClick:
            moved({e.a, false});
            break;
        case Kind::MixDown:
            if (MouseButton(e.b) == MouseButton::Right) moved({e.a, true});
            break;
        case Kind::Command1:
            // Command1 is entered as plain moves of buttons 1 to 4 in that order, so they are
            // taken back one at a time, starting with 4.
            for (int i = 1; i <= 4; ++i)
                moved({i, false});
            break;
        case Kind::Command2:
            moved({0, false});
            break;
        default:
            if (mayHavePainted(e, before, after)) repainted(after.board);
            break;
    }
}

// A move that reverses the last one removes it instead of being added. Click 2, then right-click 2
// leaves the list empty. Click 2, click 3, right-click 2 leaves three moves, since only the newest
// can be cancelled: moves on different buttons need not commute.
void Ledger::moved(MoveStep step) {
    if (!moves_.empty() && moves_.back() == MoveStep{step.index, !step.right})
        moves_.pop_back();
    else
        moves_.push_back(step);
}

// Gives the event that reverses the newest move: a click for a right-button move, a right-button
// MouseDown for a click. When it has run, the ledger drops the pair. There is none when the list
// is empty or that move's button isn't live.
std::optional<Event> undoEvent(const Ledger& ledger, const Reach& reach) {
    const auto last = ledger.last();
    if (!last || !reach.mix[static_cast<std::size_t>(last->index)]) return std::nullopt;
    if (last->right) return Event{Kind::MixClick, last->index};
    return Event{Kind::MixDown, last->index, int(MouseButton::Right)};
}

// Draws one event from those that can happen now, in proportion to their weights. An empty result
// means that nothing could be offered, for instance with a box open and no timer running.
std::optional<Event> choose(Rng& rng, const Temperament& t, const Reach& reach, Where where,
                            const std::optional<Event>& undo, bool shuffleAllowed) {
    struct Option {
        Event event;
        double weight;
    };
    std::vector<Option> options;
    options.reserve(48);
    // Filters at the door: a weight of 0 switches an event off, and what can't be reached now
    // never enters the total, so the draw needs no retries.
    auto offer = [&](Event e, double weight) {
        if (weight > 0 && reachable(reach, e, where)) options.push_back({e, weight});
    };
    if (where == Where::Box) {
        // The box is up: its owner takes no input; the timers tick, or the program is ended.
        if (rng.chance(t.boxClose)) return Event{Kind::Close};
        for (int n = 1; n <= kTimers; ++n)
            offer({Kind::Tick, n}, 1);
    } else {
        for (int n = 1; n <= kTimers; ++n)
            offer({Kind::Tick, n}, t.tick);
        offer({Kind::Close}, t.end);
        // The undo competes as an option of its own, on top of the ordinary weight the same button
        // gets below. It is offered at top level only, so within a pump moves are picked without
        // regard to the ledger.
        if (where == Where::TopLevel && undo) offer(*undo, t.undo);
        for (int i = 0; i < kMoveButtons; ++i) {
            offer({Kind::MixClick, i}, t.moveClick);
            // Each of the three buttons gets the full moveDown weight, so a live move button has
            // three times moveDown in all. Only the right one makes a move; the others test that
            // nothing happens.
            for (MouseButton button : {MouseButton::Left, MouseButton::Right, MouseButton::Middle})
                offer({Kind::MixDown, i, int(button)}, t.moveDown);
        }
        if (shuffleAllowed) offer({Kind::Shuffle}, t.shuffle);
        offer({Kind::Reset}, t.button);
        offer({Kind::Command1}, t.button);
        offer({Kind::Command2}, t.button);
        offer({Kind::Exit}, t.end);
        offer({Kind::MenuExit}, t.end);
        offer({Kind::RingItem, 1}, t.colour);  // stands for all 48 colour items
        for (Kind k : {Kind::Squares, Kind::RoundedSquares, Kind::How2Play, Kind::About})
            offer({k}, t.misc);
        offer({Kind::Pattern}, t.mode);
        offer({Kind::RegularGame}, t.mode);
    }
    double total = 0;
    for (const Option& o : options)
        total += o.weight;
    // This has to come before options.back(), which is undefined on an empty vector.
    if (options.empty()) return std::nullopt;
    // Walks the options, taking off each weight until the pick falls within one. With weights 3, 1
    // and 4 the total is 8; a pick of 3.5 passes the first, leaves 0.5, and 0.5 is below 1, so the
    // second is chosen.
    double pick = rng.unit() * total;
    // The last option is the default because rounding in the subtractions could leave the pick
    // just at or above the final weight, and the loop would then end without a choice.
    Event chosen = options.back().event;
    for (const Option& o : options) {
        if (pick < o.weight) {
            chosen = o.event;
            break;
        }
        pick -= o.weight;
    }
    // A share of what the keyboard can raise comes from it.
    if (keyable(chosen) && rng.chance(0.3)) chosen.key = true;
    if (chosen.kind == Kind::RingItem) {
        // Spreads the single colour option evenly over the menu. With 8 colours, items 0 to 7 are
        // All Rings and the rest go ring by ring: item 19 gives ring 2, colour 3.
        const int item = rng.below(kColourItems * (kRings + 1));
        const int ring = item / kColourItems;  // 0: All Rings
        chosen = ring == 0 ? Event{Kind::AllRings, 0, item % kColourItems}
                           : Event{Kind::RingItem, ring, item % kColourItems};
    }
    return chosen;
}

// --- Checks -------------------------------------------------------------------------------------

bool startedUp(const WindowState& s) {
    // Timer1 runs until the start-up tick has set up level 1. Several checks ask for less before
    // then, because no colour, level or shape need be marked yet.
    return !s.timerEnabled(1);
}

// An exact match of the control states, pointer included. m has a meaning only when inSomeMode
// returns true, so it is not read otherwise.
std::optional<ControlMode> modeOf(const WindowState& s) {
    ControlMode m;
    if (testing_support::inSomeMode(s, &m)) return m;
    return std::nullopt;
}

// Gathers every breach into one string, and an empty string means that all the rules hold. The
// word before the colon names the invariant; shrinking can compare failures by it, as the planted
// check does, so keep that prefix stable.
std::string checkAlways(const WindowState& s, const Ledger& ledger) {
    std::ostringstream out;
    const bool started = startedUp(s);
    for (int ring = 1; ring <= kRings; ++ring) {
        int checked = 0;
        for (int i = 0; i < kColourItems; ++i)
            checked += s.colours.isChecked(ring, colourItemAt(i));
        // Two checked items in a ring are wrong at any time, while none is allowed until start-up.
        // The level flags below follow the same pattern.
        if (checked > 1 || (started && checked != 1))
            out << "record: ring " << ring << " has " << checked << " checked colour items; ";
        const RingLabel& label = s.colours.labels[static_cast<std::size_t>(ring - 1)];
        // A ring with a recorded colour must show that colour's word, in that colour; a ring with
        // none must have an empty label.
        if (const auto home = s.colours.homeColour(ring)) {
            if (label.caption != wordOf(*home) || label.fore != colourOf(*home))
                out << "labels: lblRing" << ring << " shows \"" << label.caption << "\" in "
                    << colourText(label.fore) << ", its record is " << wordOf(*home) << "; ";
        } else if (!label.caption.empty()) {
            out << "labels: lblRing" << ring << " shows \"" << label.caption
                << "\" with no colour recorded; ";
        }
    }
    if (std::count(s.colours.allChecked.begin(), s.colours.allChecked.end(), true) > 1)
        out << "record: more than one All Rings item is checked; ";
    const auto flags = std::count(s.levelActive.begin(), s.levelActive.end(), true);
    if (flags > 1 || (started && flags != 1))
        out << "level flags: " << flags << " of Level1Active .. Level8Active are true; ";
    const int polls = goalPolls(s);
    if (polls > 1) out << "goal polls: " << polls << " run at once; ";
    for (int t = 2; t <= kTimers; ++t) {
        if (!s.timerEnabled(t)) continue;
        if (!s.regularGameChecked) out << "goal polls: Timer" << t << " runs outside the game; ";
        // Timer t polls for the goal of level t - 1, so Timer2 belongs to level 1 and Timer3 to
        // level 2. A poll left on from an earlier level shows up here.
        if (t != currentLevel(s) + 1)
            out << "goal polls: Timer" << t << " runs at level " << currentLevel(s) << "; ";
    }
    if (s.regularGameChecked && s.patternChecked) out << "mode: both modes are checked; ";
    // Every mode change sets the message, the colour menu and the buttons of its mode whole.
    const std::string_view message = s.regularGameChecked
                                         ? level(std::max(1, currentLevel(s))).message
                                     : s.patternChecked ? texts::kPatternMessage
                                                        : std::string_view();
    // The Regular Game must show its level's message and Pattern Play its own, and with neither
    // mode checked the label must be empty.
    if (s.label1 != message)
        out << "mode: Label1 reads \"" << s.label1 << "\", not \"" << message << "\"; ";
    // Colors must be enabled exactly when the Regular Game is off, so the fault is the two flags
    // being equal.
    if (s.colorsEnabled == s.regularGameChecked)
        out << "mode: Colors is " << (s.colorsEnabled ? "enabled" : "disabled")
            << (s.regularGameChecked ? " in" : " outside") << " the Regular Game; ";
    if (s.command1.visible != s.patternChecked || s.command2.visible != s.patternChecked ||
        s.cmdShuffle.visible == s.patternChecked)
        out << "mode: the pattern buttons and Shuffle do not show the mode; ";
    if (s.regularGameChecked && s.cmdReset.enabled) out << "mode: Reset is live in the game; ";
    if (!s.cmdExit.enabled || !s.cmdExit.visible) out << "mode: Exit is not live; ";
    for (const ButtonState& b : s.cmdMix)
        if (!b.visible) out << "mode: a move button is hidden; ";
    if (s.squaresChecked && s.roundedSquaresChecked) out << "shapes: both marks are set; ";
    if ((s.squaresChecked && s.board.style != CellStyle::Square) ||
        (s.roundedSquaresChecked && s.board.style != CellStyle::RoundedSquare))
        out << "shapes: the mark is not on the cells' style; ";
    if (started && !s.squaresChecked && !s.roundedSquaresChecked)
        out << "shapes: no mark after start-up; ";
    const auto now = sortedColours(s.board);
    // Moves only rearrange cells, so the sorted colours must stay those of the last paint whatever
    // has been played since. This holds in the middle of a shuffle too, where the order of the
    // cells can't be foretold.
    if (now != ledger.paintedColours())
        out << "colours: moves changed the count of colours to " << countsText(now)
            << "; the last paint left " << countsText(ledger.paintedColours()) << "; ";
    // With no move outstanding, the cells must match in place and not just in count. This catches
    // a move whose reverse doesn't quite undo it, which the count above would miss.
    if (ledger.settled() && s.board.cells != ledger.painted().cells) {
        for (int id = 0; id < kCells; ++id)
            if (s.board.cells[static_cast<std::size_t>(id)] !=
                ledger.painted().cells[static_cast<std::size_t>(id)]) {
                const RowCol rc = rowColOf(static_cast<CellId>(id));
                out << "undo: every move has been taken back, yet cell (" << rc.row << ", "
                    << rc.col << ") is " << colourText(s.board.cells[static_cast<std::size_t>(id)])
                    << ", not " << colourText(ledger.painted().cells[static_cast<std::size_t>(id)])
                    << "; ";
                // One cell is enough to show the fault; listing them all would bury the rest of
                // the message.
                break;
            }
    }
    return out.str();
}

// For the moments when no handler is running. The pointer must be back to its default and the
// match is strict, where the pump and box checks let the pointer differ.
std::string checkBetweenEvents(const WindowState& s) {
    std::string out;
    if (s.pointer != Pointer::Default) out += "pointer: busy while no handler runs; ";
    const auto mode = modeOf(s);
    if (startedUp(s) && !mode) out += "controls: in no mode's control states, " + nearestMode(s);
    // Nothing moves a level's board between its set-up and its shuffle.
    if (mode == ControlMode::Waiting)
        for (int ring = 1; ring <= kRings; ++ring) {
            const auto home = s.colours.homeColour(ring);
            for (int i = 0; i < ringSize(ring); ++i)
                if (!home || s.board.at(BoardCell{ring, i}) != colourOf(*home)) {
                    out += "board: waiting for Shuffle, ring " + std::to_string(ring) +
                           " does not show its home colour; ";
                    // Leaves the loop over cells only, so each faulty ring is reported once and
                    // the remaining rings are still checked.
                    break;
                }
        }
    return out;
}

// Events raised in a pump may have changed mode or pointer, so in general any mode's controls will
// do, whatever the pointer. Only a shuffle that nothing has touched is held to the busy pointer
// and, if it began from Waiting, to the exact Shuffling row.
std::string checkInPump(const WindowState& s, bool untouched, bool fromWaiting) {
    std::string out;
    if (startedUp(s) && !modeIgnoringPointer(s))
        out += "controls: in a pump, in no mode's control states, " + nearestMode(s);
    if (untouched && s.pointer != Pointer::Busy)
        out += "pointer: default in the pump of a shuffle that nothing interrupted; ";
    if (untouched && fromWaiting) {
        const std::string miss = mismatches(s, ControlMode::Shuffling);
        if (!miss.empty()) out += "controls: a shuffle that nothing interrupted shows " + miss;
    }
    return out;
}

std::string checkInBox(const WindowState& s, std::string_view title) {
    // Timers go on ticking while a box is open, so a poll left running could find the same goal
    // again behind the congratulation. The controls are not matched to a mode for this box, as
    // they are for the help boxes.
    if (title == texts::kCongratulationTitle)
        return goalPolls(s) ? "box: a goal poll runs while the congratulation box is open; " : "";
    if (startedUp(s) && !modeIgnoringPointer(s))
        return "controls: with a help box open, in no mode's control states, " + nearestMode(s);
    return "";
}

namespace {

// The home colour that level n's set-up gives each ring: its All Rings colour, then its own.
std::array<ColourItem, kRings> schemeOf(int levelNumber) {
    std::array<ColourItem, kRings> scheme{};
    const Level& lv = level(levelNumber);
    for (int i = 0; i < lv.paintCount; ++i) {
        const PaintCall& call = lv.paints[static_cast<std::size_t>(i)];
        for (int ring = 1; ring <= kRings; ++ring)
            if (call.ring == 0 || call.ring == ring)
                scheme[static_cast<std::size_t>(ring - 1)] = call.colour;
    }
    return scheme;
}

// Every ring recorded in, and painted in, these colours.
bool showsScheme(const WindowState& s, const std::array<ColourItem, kRings>& scheme) {
    for (int ring = 1; ring <= kRings; ++ring) {
        const ColourItem c = scheme[static_cast<std::size_t>(ring - 1)];
        // A ring with no recorded colour compares unequal to any colour, so it fails here without
        // a test of its own.
        if (s.colours.homeColour(ring) != c) return false;
        for (int i = 0; i < ringSize(ring); ++i)
            if (s.board.at(BoardCell{ring, i}) != colourOf(c)) return false;
    }
    return true;
}

}  // namespace

// Judges one event by the states before and after it and the titles of the boxes it opened. What
// must follow depends on the kind of event and, for a shuffle, on the mode it began in.
std::string checkTransition(const Event& e, const WindowState& before, const WindowState& after,
                            const std::vector<std::string>& boxTitles) {
    const auto from = modeOf(before);
    const auto to = modeOf(after);
    const int levelBefore = currentLevel(before);
    const int levelAfter = currentLevel(after);
    std::ostringstream out;
    auto expect = [&](bool ok, const std::string& what) {
        if (!ok)
            out << "transition: after " << describe(e) << " from " << modeText(from) << " at level "
                << levelBefore << ", " << what << " (now " << modeText(to) << " at level "
                << levelAfter << ", \"" << after.label1 << "\"); ";
    };
    // A set-up leaves its own All Rings colour marked, if it paints one, and no other.
    auto allRingsMarkOf = [](int n) {
        // The colour's enumerator is used as the index, so the enumerators must run from 0 in the
        // same order as allChecked.
        std::array<bool, kColourItems> marks{};
        const Level& lv = level(n);
        for (int i = 0; i < lv.paintCount; ++i)
            if (lv.paints[static_cast<std::size_t>(i)].ring == 0)
                marks[static_cast<std::size_t>(lv.paints[static_cast<std::size_t>(i)].colour)] =
                    true;
        return marks;
    };
    // A finished set-up needs the waiting controls, the level, its message, and its colours both
    // recorded and painted. Timer1's tick is excused from the comparison of marks because its own
    // case asks for no All Rings mark at all.
    auto setUp = [&](int n) {
        return to == ControlMode::Waiting && levelAfter == n && after.label1 == level(n).message &&
               showsScheme(after, schemeOf(n)) &&
               ((e.kind == Kind::Tick && e.a == 1) ||
                after.colours.allChecked == allRingsMarkOf(n));
    };
    const bool noAllRings =
        std::count(after.colours.allChecked.begin(), after.colours.allChecked.end(), true) == 0;
    std::vector<std::string> noBox;
    switch (e.kind) {
        case Kind::Tick:
            if (e.a == 1) {
                expect(setUp(1) && noAllRings, "level 1 waits for Shuffle, no All Rings mark");
            } else {
                // Timer2 tests level 1, so the level is the timer's number less one. The goal is
                // judged on the board before the tick, since a successful tick paints the next
                // level over it.
                const int n = e.a - 1;
                const bool held = testing_support::goalShown(before.board, n);
                // The last level has none after it, so there a change in the Pattern mark stands
                // for advancing.
                const bool advanced = n < kLevels ? levelAfter == n + 1
                                                  : after.patternChecked != before.patternChecked;
                // Works in both directions: a goal shown but not acted on fails, and so does a
                // level that advances without its goal.
                expect(held == advanced, held ? "the goal was shown and the level did not advance"
                                              : "the level advanced though its goal was not shown");
                if (held && n < kLevels) expect(setUp(n + 1) && boxTitles.empty(), "next level");
                if (held && n == kLevels)
                    expect(to == ControlMode::Pattern && showsScheme(after, kPattern) &&
                               boxTitles == std::vector<std::string>{std::string(
                                                texts::kCongratulationTitle)},
                           "one congratulation box, then Pattern Play");
                if (!held) expect(to == from && boxTitles.empty(), "nothing changes");
                // The tick's own findings, ring by ring: true just for the tested rings it found
                // in their goal colour.
                std::array<bool, kRings> done{};
                const Level& lv = level(n);
                for (int i = 0; i < lv.paintCount; ++i) {
                    const PaintCall& call = lv.paints[static_cast<std::size_t>(i)];
                    if (call.ring == 0) continue;
                    // Starts true and stays so only if the whole ring has its goal colour. Rings
                    // the level doesn't paint singly are skipped and remain false, so a flag left
                    // over from an earlier tick is caught by the comparison below.
                    bool all = true;
                    for (int j = 0; j < ringSize(call.ring); ++j)
                        all = all &&
                              before.board.at(BoardCell{call.ring, j}) == colourOf(call.colour);
                    done[static_cast<std::size_t>(call.ring - 1)] = all;
                }
                expect(after.ringDone == done, "Ring1Done .. Ring5Done are the tick's findings");
            }
            break;
        case Kind::RegularGame:
            expect(setUp(1), "level 1 waits for Shuffle");
            break;
        case Kind::Pattern:
            expect(to == ControlMode::Pattern && after.label1 == texts::kPatternMessage &&
                       showsScheme(after, kPattern) && noAllRings,
                   "Pattern Play shows its starting pattern");
            break;
        case Kind::Shuffle:
            // Only a shuffle begun from Waiting has a fixed outcome to test here; one begun in
            // another state is left to the other checks.
            if (from == ControlMode::Waiting)
                expect(to == ControlMode::InPlay && levelAfter == levelBefore,
                       "the level is in play");
            break;
        case Kind::How2Play:
        case Kind::About:
            expect(to == from && levelAfter == levelBefore &&
                       boxTitles == std::vector<std::string>{std::string(
                                        e.kind == Kind::About ? texts::kAboutTitle
                                                              : texts::kHowToPlayTitle)},
                   "its one box, and nothing else");
            break;
        case Kind::Exit:
        case Kind::MenuExit:
        case Kind::Close:
            break;
        default:
            // Moves, Reset, colours and shapes end here: whatever they do to the board, they may
            // not change the mode or the level, or open a box.
            expect(to == from && levelAfter == levelBefore && boxTitles.empty(),
                   "the same row and level");
            break;
    }
    return out.str();
}

// Compares two states group by group and names each group that differs. The caller supplies the
// invariant's name, so the same comparison can serve several rules; equal states give an empty
// string.
std::string checkUnchanged(std::string_view invariant, const WindowState& a, const WindowState& b) {
    std::string out;
    auto same = [&](bool equal, const char* what) {
        if (!equal) out += std::string(invariant) + ": " + what + " changed; ";
    };
    same(a.board.cells == b.board.cells && a.board.style == b.board.style, "the board");
    same(a.colours.ringChecked == b.colours.ringChecked &&
             a.colours.allChecked == b.colours.allChecked,
         "the colour menu");
    for (int k = 0; k < kRings; ++k)
        same(a.colours.labels[static_cast<std::size_t>(k)].caption ==
                     b.colours.labels[static_cast<std::size_t>(k)].caption &&
                 a.colours.labels[static_cast<std::size_t>(k)].fore ==
                     b.colours.labels[static_cast<std::size_t>(k)].fore,
             "a ring label");
    same(a.cmdMix == b.cmdMix && a.cmdShuffle == b.cmdShuffle && a.cmdReset == b.cmdReset &&
             a.cmdExit == b.cmdExit && a.command1 == b.command1 && a.command2 == b.command2,
         "a button");
    same(a.label1 == b.label1, "Label1");
    same(a.regularGameChecked == b.regularGameChecked && a.patternChecked == b.patternChecked &&
             a.squaresChecked == b.squaresChecked &&
             a.roundedSquaresChecked == b.roundedSquaresChecked &&
             a.colorsEnabled == b.colorsEnabled,
         "a menu item");
    same(a.timers == b.timers, "a timer");
    same(a.pointer == b.pointer, "the pointer");
    same(a.levelActive == b.levelActive && a.ringDone == b.ringDone, "a flag");
    return out;
}

// Tells the ledger when to take a new reference board. Kinds that paint by design count even if no
// colour changed, since their paint still starts a new list of moves.
bool mayHavePainted(const Event& e, const WindowState& before, const WindowState& after) {
    switch (e.kind) {
        case Kind::RingItem:
        case Kind::AllRings:
        case Kind::Reset:
        case Kind::Pattern:
        case Kind::RegularGame:
            return true;
        case Kind::Tick:
            // Timer1's tick sets up a level, so it counts outright. Another tick paints only when
            // it finds its goal; comparing the cells alone would miss a set-up that happened to
            // paint the same colours, so the label, level flags and Pattern mark are compared too.
            return e.a == 1 || before.board.cells != after.board.cells ||
                   before.label1 != after.label1 || before.levelActive != after.levelActive ||
                   before.patternChecked != after.patternChecked;
        default:
            return false;
    }
}

}  // namespace tessaloop::storm
