// The headless storm's player, clock and desktop: a platform and generator that choose (or replay)
// what happens in every pump and message box, and check the game at every step.
#include "storm/game_storm.h"

#include <memory>
#include <optional>

#include "game/game.h"
#include "game/texts.h"

namespace tessaloop::storm {
namespace {

using testing_support::ControlMode;
using testing_support::currentLevel;

constexpr int kDeepestShuffles = 3;  // a shuffle in a shuffle in a shuffle, and no deeper

// Thrown from inside the game's own handlers, so it unwinds through the game back to record or
// replay. The frames it skips stay on the stack, which is harmless because no event is delivered
// after it.
struct Failure {
    std::string what;
};

// Plays the game's platform and random source at once, so every pump, message box and random draw
// calls back into this class. Each event goes through execute, which pushes a Frame, delivers the
// event and then checks what it left behind. Callbacks find their handler at the back of frames_
// and may execute further events inside it, so the nesting of Nodes mirrors the nesting of
// handlers. Recording appends each choice and draw to those Nodes, and replaying reads them back.
class GameStorm final : public Platform, public RandomSource {
  public:
    explicit GameStorm(const PlantedCheck& planted) : planted_(planted) { frames_.reserve(64); }

    Outcome record(std::uint64_t seed, int topLevelEvents) {
        recording_ = true;
        rng_ = Rng(seed);
        Outcome out;
        out.script.reserve(static_cast<std::size_t>(topLevelEvents));
        try {
            startGame(out, 0);
            for (int i = 0; i < topLevelEvents; ++i) {
                const Reach reach = reachOf(game_->state());
                const auto e = choose(rng_, temperament(), reach, Where::TopLevel,
                                      undoEvent(ledger_, reach), true);
                // The node joins the script before it runs, so a failure inside it still leaves
                // the failing event in the script.
                out.script.push_back({*e, 0, {}, {}});  // the close box is always there
                topLevel(out, out.script.back());
            }
        } catch (const Failure& f) {
            out.failure = f.what;
        }
        out.stats = stats_;
        return out;
    }

    Outcome replay(const std::vector<Node>& script) {
        recording_ = false;
        Outcome out;
        // topLevel works out an event's index from its address, so the nodes run must be those of
        // out.script and not the caller's.
        out.script = script;
        try {
            startGame(out, 0);
            for (Node& node : out.script)
                topLevel(out, node);
        } catch (const Failure& f) {
            out.failure = f.what;
        }
        out.stats = stats_;
        return out;
    }

  private:
    // A handler of the game that is running, innermost last.
    struct Frame {
        Frame(Node* n, Where w) : node(n), where(w) {}
        Node* node;
        Where where;
        bool untouched = true;  // nothing has run inside it yet
        bool fromWaiting = false;
        int pumps = 0;
        // The first draw sets the number of moves and each later one picks a move, so a shuffle of
        // 40 moves makes 41 draws and 40 pumps.
        std::size_t draws = 0;
        int count = 0;
        // Reseeds since the last draw; draw() wants exactly one and sets it back to zero.
        int reseeds = 0;
        std::vector<std::string> boxes;
    };

    const WindowState& state() const { return game_->state(); }
    // A climber who has won plays about in Pattern Play until it starts again.
    const Temperament& temperament() const {
        return state().patternChecked ? kChaos : *temperament_;
    }

    // The text must open with the invariant's name and a colon, because invariantOf cuts there and
    // shrinking compares only that part.
    [[noreturn]] void fail(const std::string& what) { throw Failure{what}; }
    void check(const std::string& problems) {
        if (!problems.empty()) fail(problems);
    }
    // Only for rules that hold even halfway through a shuffle or under an open box;
    // checkBetweenEvents takes those that need every handler to have returned.
    void checkEverywhere() {
        check(checkAlways(state(), ledger_));
        if (planted_) check(planted_(state()));
    }

    // Replaces the game, so it must not run while one of its handlers is still on the call stack;
    // topLevel calls it only after execute has returned.
    void startGame(Outcome& out, std::size_t firstEvent) {
        game_ = std::make_unique<Game>(*this, *this);
        ended_ = false;
        ends_ = 0;
        atEnd_.reset();
        frames_.clear();
        ledger_.repainted(state().board);
        ++stats_.games;
        out.gameStarts.push_back(firstEvent);
        // Half the top-level events each way: a climb lasts as long as many chaotic programs.
        if (recording_) temperament_ = climberEvents_ < chaosEvents_ ? &kClimber : &kChaos;
        // Some programs see few events in a pump, so that shuffles also run through whole.
        if (recording_) quietPumps_ = rng_.chance(0.5);
        // No frame exists during these two calls, so a message box, pump or draw made by them is
        // reported as a failure.
        game_->load();
        game_->activate();
        checkEverywhere();
        check(checkBetweenEvents(state()));
    }

    void topLevel(Outcome& out, Node& node) {
        // Set before the event runs, since a failure leaves by exception and shrinkStorm needs the
        // index.
        out.failedAt = static_cast<std::size_t>(&node - out.script.data());
        ++(temperament_ == &kClimber ? climberEvents_ : chaosEvents_);
        // A climber that wins and climbs again would never leave: it loses patience.
        if (climberEvents_ > chaosEvents_ + 2000) temperament_ = &kChaos;
        execute(node, Where::TopLevel);
        const WindowState& s = state();
        // Each hash starts from the one before, so the trace depends on the order of states as
        // well as their content. Of the label only the length counts, not the text.
        std::uint64_t h = out.trace ^ (s.label1.size() + 0x9e3779b97f4a7c15ULL);
        for (Colour c : s.board.cells)
            h = (h ^ c) * 0x100000001b3ULL;
        out.trace = h;
        if (ended_) startGame(out, out.failedAt + 1);
    }

    // Runs one event at any depth, and is re-entered through deliver when the game pumps or opens
    // a box.
    void execute(Node& node, Where where) {
        const Event& e = node.event;
        // Shrinking may have removed the event that made this one possible. It is then skipped
        // along with everything nested in it, and the replay goes on.
        if (!recording_ && !reachable(reachOf(state()), e, where)) return;
        // Every handler still running loses its untouched mark, not just the innermost, because
        // this event may change the state under all of them.
        for (Frame& f : frames_)
            f.untouched = false;
        ++stats_.events;
        stats_.keys += e.key;
        ++(where == Where::TopLevel ? stats_.topLevel
           : where == Where::Pump   ? stats_.inPumps
                                    : stats_.inBoxes);
        if (!startedUp(state())) ++stats_.beforeStartUp;
        // A copy, since state() refers to the live window that the event is about to change.
        const WindowState before = state();
        frames_.push_back(Frame{&node, where});
        if (e.kind == Kind::Shuffle) {
            frames_.back().fromWaiting = modeOf(before) == ControlMode::Waiting;
            ++stats_.shuffles;
            if (where != Where::TopLevel) ++stats_.nestedShuffles;
            ++shuffleDepth_;
        }
        deliver(e);
        // Taken only after deliver, when the events nested in it have popped their own frames and
        // this one is at the back again.
        const Frame frame = std::move(frames_.back());
        frames_.pop_back();
        if (e.kind == Kind::Shuffle) --shuffleDepth_;
        after(e, where, before, frame);
    }

    void deliver(const Event& e) {
        Game& g = *game_;
        switch (e.kind) {
            case Kind::MixClick:
                if (!e.key) g.cmdMixMouseDown(e.a, MouseButton::Left);  // Space has no mouse-down
                g.cmdMixClick(e.a);
                break;
            case Kind::MixDown:
                g.cmdMixMouseDown(e.a, MouseButton(e.b));
                break;
            case Kind::Shuffle:
                g.cmdShuffleClick();
                break;
            case Kind::Reset:
                g.cmdResetClick();
                break;
            case Kind::Exit:
                g.cmdExitClick();
                break;
            case Kind::Command1:
                g.command1Click();
                break;
            case Kind::Command2:
                g.command2Click();
                break;
            case Kind::MenuExit:
                g.mnuExitClick();
                break;
            case Kind::RingItem:
                g.ringItemClick(e.a, colourItemAt(e.b));
                break;
            case Kind::AllRings:
                g.allRingsClick(colourItemAt(e.b));
                break;
            case Kind::Squares:
                g.squaresClick();
                break;
            case Kind::RoundedSquares:
                g.roundedSquaresClick();
                break;
            case Kind::Pattern:
                g.patternClick();
                break;
            case Kind::RegularGame:
                g.regularGameClick();
                break;
            case Kind::How2Play:
                g.how2PlayClick();
                break;
            case Kind::About:
                g.aboutClick();
                break;
            case Kind::Tick:
                g.timerTick(e.a);
                break;
            case Kind::Close:
                g.unload();
                break;
        }
    }

    void after(const Event& e, Where where, const WindowState& before, const Frame& frame) {
        const WindowState& s = state();
        if (ended_) {
            // Once the program has ended, each handler still unwinding must leave the state
            // exactly as endProgram saw it.
            check(checkUnchanged("ended", *atEnd_, s));
            return;
        }
        const bool wasSettled = ledger_.settled();
        // The ledger must hear of the event before checkEverywhere, which compares the state with
        // it.
        ledger_.record(e, before, s);
        if (!wasSettled && ledger_.settled()) ++stats_.takenBack;
        if (e.kind == Kind::Tick && currentLevel(before) > 0 &&
            currentLevel(s) > currentLevel(before))
            ++stats_.levelsAdvanced;
        stats_.highestLevel = std::max(stats_.highestLevel, currentLevel(s));
        checkEverywhere();
        if (e.kind == Kind::Shuffle) {
            if (modeOf(s) == ControlMode::PatternAfterShuffle) ++stats_.patternAfterShuffle;
            // A shuffle cut short by the program's end has already returned above, so the counts
            // must match in full. One that drew nothing fails too, with 0 draws against 1.
            if (frame.pumps != frame.count || frame.draws != std::size_t(frame.count) + 1)
                fail("shuffle: " + std::to_string(frame.count) + " moves drawn, yet " +
                     std::to_string(frame.pumps) + " pumps and " + std::to_string(frame.draws) +
                     " draws; ");
        }
        if (where != Where::TopLevel) return;
        check(checkBetweenEvents(s));
        // With other events run inside it, the difference between before and after is no longer
        // this event's alone.
        if (frame.untouched) check(checkTransition(e, before, s, frame.boxes));
    }

    // What runs in one pump of the innermost shuffle, or while its box is open.
    void nestedEvents(std::size_t frameIndex, int at, Where where) {
        // The node is held by reference and the frame only by index, because execute pushes onto
        // frames_ and may move its elements.
        Node& parent = *frames_[frameIndex].node;
        if (!recording_) {
            // Pumps count from 1 and boxes pass 0, so a child's at tells which pump it belongs to,
            // or that it ran in a box.
            for (Node& child : parent.nested)
                if (child.at == at && !ended_) execute(child, where);
            return;
        }
        const double rate = where == Where::Box ? temperament().boxRate
                                                : temperament().pumpRate * (quietPumps_ ? 0.05 : 1);
        if (!rng_.chance(rate)) return;
        const int count = 1 + rng_.below(2);
        for (int i = 0; i < count && !ended_; ++i) {
            const auto e = choose(rng_, temperament(), reachOf(state()), where, std::nullopt,
                                  shuffleDepth_ < kDeepestShuffles);
            if (!e) return;
            parent.nested.push_back({*e, at, {}, {}});
            // While the child runs, its own frame is innermost, so deeper events go into its list
            // and this reference into the parent's stays valid.
            execute(parent.nested.back(), where);
        }
    }

    std::size_t shuffleFrame(const char* what) {
        if (frames_.empty() || frames_.back().node->event.kind != Kind::Shuffle)
            fail(std::string("shuffle: ") + what + " outside a shuffle; ");
        return frames_.size() - 1;
    }

    // --- Platform ---

    bool pumpEvents() override {
        if (ended_) fail("shuffle: the event pump ran after the program ended; ");
        const std::size_t fi = shuffleFrame("the event pump ran");
        Frame& f = frames_[fi];
        ++f.pumps;
        // The pump comes before its move: at pump 1 only the count has been drawn, at pump 40 the
        // count and 39 moves.
        if (f.draws != std::size_t(f.pumps))
            fail("shuffle: pump " + std::to_string(f.pumps) + " came after " +
                 std::to_string(f.draws) + " draws; ");
        checkEverywhere();
        check(checkInPump(state(), f.untouched, f.fromWaiting));
        nestedEvents(fi, f.pumps, Where::Pump);
        // False tells the shuffle that the program ended during this pump; another pump after that
        // is a failure.
        return !ended_;
    }

    void showMessage(std::string_view /*prompt*/, std::string_view title) override {
        if (ended_) fail("box: a message box opened after the program ended; ");
        if (frames_.empty()) fail("box: a message box opened outside every handler; ");
        frames_.back().boxes.emplace_back(title);
        if (title == texts::kCongratulationTitle) ++stats_.congratulations;
        checkEverywhere();
        check(checkInBox(state(), title));
        // Returning from here stands for the box being closed, so the events inside it run first.
        nestedEvents(frames_.size() - 1, 0, Where::Box);
    }

    void endProgram() override {
        if (++ends_ > 1) fail("ended: the program was ended twice; ");
        ended_ = true;
        // A snapshot for after(), which compares it with the state as the remaining handlers
        // return.
        atEnd_ = state();
        if (!frames_.empty() && frames_.back().where == Where::Pump) ++stats_.endsInPump;
        if (!frames_.empty() && frames_.back().where == Where::Box) ++stats_.endsInBox;
    }

    // --- RandomSource ---

    void reseed() override { ++frames_[shuffleFrame("a reseed")].reseeds; }

    float draw() override {
        Frame& f = frames_[shuffleFrame("a draw")];
        if (f.reseeds != 1)
            fail("shuffle: draw " + std::to_string(f.draws) + " came after " +
                 std::to_string(f.reseeds) + " reseeds; ");
        f.reseeds = 0;
        const std::size_t k = f.draws++;
        std::vector<int>& draws = f.node->draws;
        int value;
        if (recording_) {
            const Temperament& t = temperament();
            value = k == 0
                        ? t.shortestShuffle + rng_.below(t.longestShuffle - t.shortestShuffle + 1)
                        : 1 + rng_.below(5);
            draws.push_back(value);
        } else {
            // A script cut down to its count has no moves left to read: each missing move becomes
            // 1, and a missing count becomes 40.
            value = k < draws.size() ? draws[k] : (k == 0 ? 40 : 1);
        }
        if (k == 0) {
            f.count = value;
            // The half puts the result mid-slot, so float rounding cannot tip it into a neighbour:
            // 40 gives about 0.008 and 99 about 0.992. A count outside 40 to 99 would leave the
            // range from 0 to 1.
            return static_cast<float>((value - 40 + 0.5) / 60.0);
        }
        // Draw 0 is the count, so with 40 moves draw 40 is the last one allowed.
        if (k > std::size_t(f.count))
            fail("shuffle: a draw beyond its " + std::to_string(f.count) + " moves; ");
        ledger_.moved({value, false});
        // The same mid-slot mapping for five values: 1 gives 0.1 and 5 gives 0.9.
        return static_cast<float>((value - 1 + 0.5) / 5.0);
    }

    const PlantedCheck& planted_;
    bool recording_ = true;
    Rng rng_{0};
    const Temperament* temperament_ = &kChaos;
    std::unique_ptr<Game> game_;
    std::vector<Frame> frames_;
    int shuffleDepth_ = 0;
    Ledger ledger_;
    bool ended_ = false;
    int ends_ = 0;
    std::optional<WindowState> atEnd_;
    Stats stats_;
    // Kept across programs, as startGame balances the two temperaments by them.
    int climberEvents_ = 0, chaosEvents_ = 0;
    bool quietPumps_ = false;
};

// Every node of the script, as the path of indexes that leads to it.
void pathsInto(const std::vector<Node>& nodes, std::vector<std::size_t>& path,
               std::vector<std::vector<std::size_t>>& out) {
    // Parents come before their children: an event holding one nested event, followed by a second
    // event, gives 0, then 0 0, then 1.
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        path.push_back(i);
        out.push_back(path);
        pathsInto(nodes[i].nested, path, out);
        path.pop_back();
    }
}

// Follows all but the last index, which the caller applies itself: path 2 0 gives the nested list
// of event 2. The path must not be empty.
std::vector<Node>& siblingsAt(std::vector<Node>& script, const std::vector<std::size_t>& path) {
    std::vector<Node>* v = &script;
    for (std::size_t i = 0; i + 1 < path.size(); ++i)
        v = &(*v)[path[i]].nested;
    return *v;
}

}  // namespace

Outcome runStorm(std::uint64_t seed, int topLevelEvents, const PlantedCheck& planted) {
    return GameStorm(planted).record(seed, topLevelEvents);
}

Outcome replayStorm(const std::vector<Node>& script, const PlantedCheck& planted) {
    return GameStorm(planted).replay(script);
}

std::string invariantOf(const std::string& failure) {
    // Without a colon, find returns npos and the whole text is kept.
    return failure.substr(0, failure.find(':'));
}

std::vector<Node> shrinkStorm(const Outcome& failing, const PlantedCheck& planted, int maxReplays) {
    const std::string wanted = invariantOf(failing.failure);
    int replays = 0;
    auto fails = [&](const std::vector<Node>& script) {
        // Once the budget is spent every candidate counts as passing, so the loops keep the script
        // they have and run out.
        if (replays++ >= maxReplays) return false;
        const Outcome o = replayStorm(script, planted);
        // A candidate that fails in some other way is refused, or shrinking could drift to a
        // different problem.
        return !o.failure.empty() && invariantOf(o.failure) == wanted;
    };

    // Nothing after the failing event matters, and nothing before the program it failed in.
    const auto end = failing.script.begin() + static_cast<std::ptrdiff_t>(failing.failedAt + 1);
    std::vector<Node> script(failing.script.begin(), end);
    std::size_t start = 0;
    for (std::size_t s : failing.gameStarts)
        if (s <= failing.failedAt) start = s;
    // The last program is kept alone only if it still fails without the ones before it.
    if (std::vector<Node> last(failing.script.begin() + static_cast<std::ptrdiff_t>(start), end);
        fails(last))
        script = std::move(last);

    // Whole runs of top-level events first, halving the run each round.
    for (std::size_t chunk = script.size() / 2; chunk >= 1; chunk /= 2) {
        for (std::size_t i = 0; i < script.size();) {
            std::vector<Node> candidate = script;
            const std::size_t n = std::min(chunk, candidate.size() - i);
            candidate.erase(candidate.begin() + static_cast<std::ptrdiff_t>(i),
                            candidate.begin() + static_cast<std::ptrdiff_t>(i + n));
            // After a removal i stays put, since the next run has slid into its place. With 100
            // events the runs are 50, 25, 12, 6, 3 and 1 long.
            if (fails(candidate))
                script = std::move(candidate);
            else
                i += n;
        }
    }

    // Then single events at any depth, and shuffles cut down to their shortest.
    for (bool progress = true; progress && replays < maxReplays;) {
        progress = false;
        std::vector<std::vector<std::size_t>> paths;
        std::vector<std::size_t> path;
        pathsInto(script, path, paths);
        // Backwards, so later events go first and nested ones before the event that holds them.
        for (auto it = paths.rbegin(); !progress && it != paths.rend(); ++it) {
            std::vector<Node> candidate = script;
            std::vector<Node>& siblings = siblingsAt(candidate, *it);
            siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(it->back()));
            if (fails(candidate)) {
                script = std::move(candidate);
                progress = true;
            }
        }
        // An event in its parent's place: a shuffle that only carried it falls away.
        for (auto it = paths.begin(); !progress && it != paths.end(); ++it) {
            const Node& node = siblingsAt(script, *it)[it->back()];
            // Progress must be tested first: after a success script has been replaced and node no
            // longer refers to anything.
            for (std::size_t c = 0; !progress && c < node.nested.size(); ++c) {
                std::vector<Node> candidate = script;
                Node& place = siblingsAt(candidate, *it)[it->back()];
                // Copied out first, because the assignment to place destroys the list that holds
                // the child.
                Node child = place.nested[c];
                child.at = place.at;
                place = std::move(child);
                if (fails(candidate)) {
                    script = std::move(candidate);
                    progress = true;
                }
            }
        }
        for (auto it = paths.begin(); !progress && it != paths.end(); ++it) {
            std::vector<Node> candidate = script;
            Node& node = siblingsAt(candidate, *it)[it->back()];
            // A shuffle already cut to its count is passed over, otherwise the same cut would
            // succeed forever.
            if (node.event.kind != Kind::Shuffle || node.draws.size() <= 1) continue;
            int pumps = 40;  // as few moves as the events inside it need, all of cmdMix(1)
            // An event at pump 57 needs at least 57 moves, or its pump would never come.
            for (const Node& child : node.nested)
                pumps = std::max(pumps, child.at);
            node.draws = {pumps};
            if (fails(candidate)) {
                script = std::move(candidate);
                progress = true;
            }
        }
    }
    return script;
}

}  // namespace tessaloop::storm
