// The storm through the real window: see window_storm.h.
#include "storm/window_storm.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QShortcutEvent>
#include <QTest>
#include <QTimer>
#include <QTimerEvent>

#include <deque>
#include <memory>
#include <sstream>

#include "game/texts.h"
#include "shell/controls/board_widget.h"
#include "shell/controls/move_button.h"
#include "shell/window/main_window.h"
#include "storm/storm.h"
#include "support/pointer_input.h"
#include "support/window_fixture.h"

namespace tessaloop::storm {
namespace {

using testing_support::ControlMode;
using testing_support::currentLevel;

// The limit counts the outermost shuffle too: probe() offers another Shuffle only while
// shuffleDepth() is below 3, so a third can start inside a second, and a fourth cannot.
constexpr int kDeepestShuffles = 3;
// Qt hands events of type User and above to customEvent(), which is how the posted probe finds its
// way back to the storm.
constexpr QEvent::Type kProbe = QEvent::User;

class WindowStorm;

// Shuffle's generator: the storm chooses every draw, and learns of every move it makes.
class StormRandom final : public RandomSource {
  public:
    // Only the reference is stored, because the storm is still under construction when it makes
    // this member.
    explicit StormRandom(WindowStorm& storm) : storm_(storm) {}
    // Ignored on purpose: each draw comes from the storm's own generator, so the seed given to the
    // storm goes on deciding the draws.
    void reseed() override {}
    float draw() override;

  private:
    WindowStorm& storm_;
};

// Drives a real MainWindow from one loop. run() picks an event and perform() pushes a Frame for
// it, delivers it to the widgets and hands the popped frame to after() for checking. Ticks take
// another road: the event filter pushes their frame and the timeout signal pops it. While a
// handler runs an event loop of its own, a posted probe gets control there, checks the half-done
// state and may call perform() again, so frames_ is the stack of handlers now running.
class WindowStorm final : public QObject {
  public:
    explicit WindowStorm(std::uint64_t seed) : rng_(seed), random_(*this) { frames_.reserve(64); }
    // The window goes first, while all the storm's members still live: its programEnd handler uses
    // frames_ and atEnd_, which are declared after window_ and would otherwise be destroyed before
    // it.
    ~WindowStorm() override { window_.reset(); }

    // The loop stops at the first failure, and a program that has ended is replaced before the
    // next event. A dead click uses up one of the topLevelEvents turns, though it is not counted
    // as an event.
    void run(int topLevelEvents) {
        startProgram();
        for (int i = 0; i < topLevelEvents && failure_.empty(); ++i) {
            const Reach reach = reachFromWidgets();
            if (rng_.chance(0.03) && deadClick()) continue;
            auto e = choose(rng_, temperament(), reach, Where::TopLevel, undoEvent(ledger_, reach),
                            true);
            if (e->kind == Kind::Tick && rng_.chance(0.05)) e->b = 1;  // the timer's own time
            // The event counts for the program's own temperament_, even when Pattern Play makes
            // temperament() answer kChaos. Once the climber leads by more than 1000, as at 1001 to
            // 0, the running program goes over to kChaos.
            ++(temperament_ == &kClimber ? climberEvents_ : chaosEvents_);
            // A climb is long; then the chaos has its turn.
            if (climberEvents_ > chaosEvents_ + 1000) temperament_ = &kChaos;
            perform(*e, Where::TopLevel);
            if (failure_.empty() && window_->programEnded()) startProgram();
        }
    }

    const std::string& failure() const { return failure_; }
    const WindowStats& stats() const { return stats_; }
    std::string recentEvents() const {
        std::string out;
        for (const std::string& line : recent_)
            out += "  " + line + "\n";
        return out;
    }

    // Answers the game's request for a random number by choosing the result first and working back
    // to a number that yields it. A shuffle's first draw is its move count and each later one a
    // move, so f.draws must end at f.count + 1, which after() checks.
    float onDraw() {
        if (frames_.empty() || frames_.back().event.kind != Kind::Shuffle) {
            fail("shuffle: a draw outside a shuffle; ");
            return 0;
        }
        Frame& f = frames_.back();
        const Temperament& t = temperament();
        if (f.draws++ == 0) {
            f.count = t.shortestShuffle + rng_.below(t.longestShuffle - t.shortestShuffle + 1);
            // The number lies in the middle of its sixtieth, so rounding to float cannot tip it
            // into the next one. A count of 40 gives 0.5 / 60, about 0.008, and 60 times that,
            // rounded down, plus 40 is 40 again; a count of 99 gives 59.5 / 60, about 0.992.
            return static_cast<float>((f.count - 40 + 0.5) / 60.0);
        }
        const int index = 1 + rng_.below(5);
        // The move is entered at the draw, because the checks in this shuffle's pumps compare the
        // board with the ledger long before after() records the event.
        ledger_.moved({index, false});
        // Indexes 1 to 5 give 0.1, 0.3, 0.5, 0.7 and 0.9, each the middle of its fifth.
        return static_cast<float>((index - 1 + 0.5) / 5.0);
    }

  protected:
    // A timer's event reaches this filter before the timer turns it into its tick.
    bool eventFilter(QObject* watched, QEvent* event) override {
        // window_ is null while a window is being built or torn down, and events from that time
        // are let through unseen. The timer id must match as well, because QTimer emits no timeout
        // for another id and the frame pushed by beforeTick() would then never be popped.
        if (event->type() == QEvent::Timer && window_) {
            for (int n = 1; n <= kTimers; ++n)
                if (watched == timers_[static_cast<std::size_t>(n - 1)] &&
                    static_cast<QTimerEvent*>(event)->timerId() ==
                        timers_[static_cast<std::size_t>(n - 1)]->timerId())
                    beforeTick(n);
        }
        return QObject::eventFilter(watched, event);
    }

    // The probe: it reaches the storm in every pass of an event loop that runs inside a handler.
    void customEvent(QEvent* event) override {
        if (event->type() != kProbe) return;
        // Cleared before probe() runs, so that probe() can post its successor; otherwise
        // armProbe() would take the probe now being handled for one still waiting.
        probePending_ = false;
        probe();
    }

  private:
    // A handler in progress. It lives on frames_ while the event is delivered, where onDraw(),
    // probe() and inBox() write to the topmost one, and keeps the state from before the event for
    // the comparison in after().
    struct Frame {
        Frame(Event e, Where w, const WindowState& s) : event(e), where(w), before(s) {}
        Event event;
        Where where;
        WindowState before;
        // Cleared by countEvent() on every enclosing frame as soon as something runs inside. The
        // before-and-after check of the controls is made only while this is still true.
        bool untouched = true;
        bool fromWaiting = false;
        // lastPump holds the value of draws at the last look; -1 differs from every possible
        // count, so a pump that comes before the first draw gets its look too.
        int draws = 0, count = 0, lastPump = -1;
        std::vector<std::string> boxes;
    };

    const WindowState& state() const { return window_->game().state(); }
    // Pattern Play gets the chaotic player whatever the program started with, and since the state
    // is read at each call, the change takes effect in the middle of a shuffle as well.
    const Temperament& temperament() const {
        return state().patternChecked ? kChaos : *temperament_;
    }

    // Only the first failure is kept, since later ones may merely follow from it. The events still
    // on the stack are added from the outermost inwards.
    void fail(const std::string& what) {
        if (!failure_.empty()) return;
        failure_ = what + "[running:";
        for (const Frame& f : frames_)
            failure_ += " > " + describe(f.event);
        failure_ += "]";
        recent_.push_back("<- the failure came here");
    }
    void check(const std::string& problems) {
        if (!problems.empty()) fail(problems);
    }
    void note(const Event& e, Where where) {
        // countEvent() calls this before nesting_ goes up, so the indent counts the events around
        // this one: a tick in the pump of a top-level shuffle is set in by four spaces.
        std::string line = std::string(static_cast<std::size_t>(nesting_) * 4, ' ');
        if (where == Where::Pump) line += "in a pump: ";
        if (where == Where::Box) line += "with a box open: ";
        recent_.push_back(line + describe(e));
        if (recent_.size() > 40) recent_.pop_front();
    }

    // --- The window ---

    void startProgram() {
        // Destroyed before its successor is built; the assignment below alone would construct the
        // new window while the old one was still alive.
        window_.reset();
        window_ = std::make_unique<shell::MainWindow>(random_);
        ++stats_.programs;
        recent_.push_back("-- a new program --");
        for (int n = 1; n <= kTimers; ++n) {
            QTimer* t = window_->findChild<QTimer*>(QString("Timer%1").arg(n));
            timers_[static_cast<std::size_t>(n - 1)] = t;
            t->installEventFilter(this);
            // Qt calls slots in the order they were connected. Connecting after the window's
            // constructor puts afterTick() behind any handler connected there, so it sees the
            // state the tick has left.
            connect(t, &QTimer::timeout, this, [this, n] { afterTick(n); });
        }
        // Runs inside the handler that ends the program. The state is copied here so that after()
        // can tell whether any handler still unwinding changes it later, and the topmost frame
        // tells where the end came.
        connect(window_.get(), &shell::MainWindow::programEnd, this, [this] {
            atEnd_ = state();
            if (!frames_.empty() && frames_.back().where == Where::Pump) ++stats_.endsInPump;
            if (!frames_.empty() && frames_.back().where == Where::Box) ++stats_.endsInBox;
        });
        // The board as loaded counts as painted with no moves on it, which gives checkAlways() its
        // starting point.
        ledger_.repainted(state().board);
        atEnd_.reset();
        frames_.clear();
        // The player with fewer events so far takes the new program, and a tie goes to kChaos, so
        // the first program of a run is a chaotic one.
        temperament_ = climberEvents_ < chaosEvents_ ? &kClimber : &kChaos;
        // In about half of the programs probe() cuts the pump rate to a twentieth, which lets more
        // shuffles run through untouched and so reach the transition check.
        quietPumps_ = rng_.chance(0.5);
        // Waiting for the window runs the event loop, so a timer may already tick here. The
        // filters, the ledger and the temperament therefore have to be in place before this point.
        window_->show();
        // A real compositor on a busy machine can take seconds; only a window never shown takes 30.
        if (!QTest::qWaitForWindowExposed(window_.get(), 30000))
            fail("window: not shown within 30 s; ");
        checkBetween();
    }

    QPushButton* button(const char* name) const { return window_->findChild<QPushButton*>(name); }
    QPushButton* moveButton(int i) const {
        return window_->findChild<QPushButton*>(QString("cmdMix(%1)").arg(i));
    }
    QAction* action(const QString& name) const { return window_->findChild<QAction*>(name); }
    QAction* colorsAction() const { return window_->findChild<QMenu*>("Colors")->menuAction(); }
    // Item actions are found by a name put together from a prefix and the colour's word: ring 2
    // gives "Second" and the word, an All Rings item gives "All" and the word. For a ring item e.a
    // must be 1 to kRings, as it indexes the table less one.
    QAction* itemOf(const Event& e) const {
        static constexpr std::array<const char*, kRings> kOrdinals = {"First", "Second", "Third",
                                                                      "Fourth", "Fifth"};
        const QString word = QString::fromUtf8(wordOf(colourItemAt(e.b)).data());
        return action(e.kind == Kind::AllRings
                          ? "All" + word
                          : kOrdinals[static_cast<std::size_t>(e.a - 1)] + word);
    }

    // The toolkit's rule, read from the widgets: a disabled or hidden control raises nothing.
    Reach reachFromWidgets() const {
        Reach r;
        auto live = [](QPushButton* b) { return b->isEnabled() && b->isVisible(); };
        for (int i = 0; i < kMoveButtons; ++i)
            r.mix[static_cast<std::size_t>(i)] = live(moveButton(i));
        r.shuffle = live(button("cmdShuffle"));
        r.reset = live(button("cmdReset"));
        r.exit = live(button("cmdExit"));
        r.command1 = live(button("Command1"));
        r.command2 = live(button("Command2"));
        // The submenu's own action and the ChangeColors entry must both be enabled before a colour
        // item can be chosen.
        r.colours = colorsAction()->isEnabled() && action("ChangeColors")->isEnabled();
        for (int n = 1; n <= kTimers; ++n)
            r.timers[static_cast<std::size_t>(n - 1)] =
                timers_[static_cast<std::size_t>(n - 1)]->isActive();
        return r;
    }

    // Every widget shows the game's state.
    std::string mirrorMismatches() const {
        // Holds in the middle of a handler as well as between events, so probe() and inBox() ask
        // for it too. Differences are collected rather than stopping at the first, and an empty
        // string means that all agree.
        const WindowState& s = state();
        std::ostringstream out;
        auto same = [&](bool equal, const std::string& what) {
            if (!equal) out << "mirror: " << what << " differs from the game's state; ";
        };
        auto shows = [&](QPushButton* b, const ButtonState& st) {
            // isVisibleTo() asks whether the button would show if its parent did, which is what
            // the game's flag means; isVisible() would also be false whenever the whole window is
            // hidden.
            same(b->isEnabled() == st.enabled && b->isVisibleTo(b->parentWidget()) == st.visible,
                 b->objectName().toStdString());
        };
        for (int i = 0; i < kMoveButtons; ++i)
            shows(moveButton(i), s.cmdMix[static_cast<std::size_t>(i)]);
        shows(button("cmdShuffle"), s.cmdShuffle);
        shows(button("cmdReset"), s.cmdReset);
        shows(button("cmdExit"), s.cmdExit);
        shows(button("Command1"), s.command1);
        shows(button("Command2"), s.command2);
        same(window_->findChild<QLabel*>("Label1")->text().toStdString() == s.label1, "Label1");
        for (int k = 1; k <= kRings; ++k) {
            const auto* l = window_->findChild<QLabel*>(QString("lblRing%1").arg(k));
            const RingLabel& rl = s.colours.labels[static_cast<std::size_t>(k - 1)];
            same(l->text().toStdString() == rl.caption &&
                     l->palette().color(QPalette::WindowText) == QColor::fromRgb(rl.fore),
                 "lblRing" + std::to_string(k));
        }
        same(action("RegularGame")->isChecked() == s.regularGameChecked, "RegularGame");
        same(action("Pattern")->isChecked() == s.patternChecked, "Pattern");
        same(action("Squares")->isChecked() == s.squaresChecked, "Squares");
        same(action("RoundedSquares")->isChecked() == s.roundedSquaresChecked, "RoundedSquares");
        for (int item = 0; item < kColourItems; ++item) {
            same(itemOf({Kind::AllRings, 0, item})->isChecked() ==
                     s.colours.allChecked[static_cast<std::size_t>(item)],
                 "an All Rings item");
            for (int k = 1; k <= kRings; ++k)
                same(itemOf({Kind::RingItem, k, item})->isChecked() ==
                         s.colours.isChecked(k, colourItemAt(item)),
                     describe({Kind::RingItem, k, item}));
        }
        same(colorsAction()->isEnabled() == s.colorsEnabled, "Colors");
        for (int n = 1; n <= kTimers; ++n)
            same(timers_[static_cast<std::size_t>(n - 1)]->isActive() == s.timerEnabled(n),
                 "Timer" + std::to_string(n));
        same(window_->boardWidget()->shownBoard().cells == s.board.cells &&
                 window_->boardWidget()->shownBoard().style == s.board.style,
             "the board widget");
        // Compared both ways: a busy pointer without the cursor is a mismatch, and so is a cursor
        // left over after the state has gone back.
        same((QGuiApplication::overrideCursor() != nullptr) == (s.pointer == Pointer::Busy),
             "the pointer");
        return out.str();
    }

    void checkBetween() {
        if (window_->programEnded()) return;
        check(checkAlways(state(), ledger_));
        check(checkBetweenEvents(state()));
        check(mirrorMismatches());
        // Stricter than the mirror check, which accepts a busy cursor as long as the game's state
        // says the same; between events there must be none at all.
        if (QGuiApplication::overrideCursor())
            fail("pointer: an override cursor is set while no handler runs; ");
    }

    // --- Events ---

    void perform(const Event& e, Where where) {
        // A tick must not be counted or given a frame here, because the event filter does both
        // when the timer event arrives, whether this storm sent it or the clock did.
        if (e.kind == Kind::Tick) {
            // The timer's own tick: its bookkeeping runs in beforeTick and afterTick.
            deliverTick(e);
            return;
        }
        // Comes before the frame is pushed, so that the new event marks the frames around it as
        // touched but not its own.
        countEvent(e, where);
        Frame frame{e, where, state()};
        if (e.kind == Kind::Shuffle) {
            frame.fromWaiting = modeOf(frame.before) == ControlMode::Waiting;
            ++stats_.shuffles;
            if (where != Where::TopLevel) ++stats_.nestedShuffles;
        }
        // The frame has to be on the stack during delivery, since the draws, pumps and boxes of
        // this event are written to the topmost one. It is moved back out afterwards, with those
        // notes in it.
        frames_.push_back(std::move(frame));
        ++nesting_;
        // Posted before delivery, so that it is already waiting when the handler starts an event
        // loop. If the handler starts none, the probe arrives later, finds no shuffle on the stack
        // and does nothing.
        armProbe();
        deliver(e);
        --nesting_;
        frame = std::move(frames_.back());
        frames_.pop_back();
        // The frame is popped by now, so a failure found here lists only the events around this
        // one as running.
        after(frame);
    }

    void countEvent(const Event& e, Where where) {
        for (Frame& f : frames_)
            f.untouched = false;
        ++stats_.events;
        ++(where == Where::TopLevel ? stats_.topLevel
           : where == Where::Pump   ? stats_.inPumps
                                    : stats_.inBoxes);
        if (!startedUp(state())) ++stats_.beforeStartUp;
        note(e, where);
    }

    static Qt::MouseButton qtButton(int b) {
        const MouseButton m = MouseButton(b);
        return m == MouseButton::Left    ? Qt::LeftButton
               : m == MouseButton::Right ? Qt::RightButton
                                         : Qt::MiddleButton;
    }

    // From the keyboard: Space and the menu key as the focused button gets them, the access
    // keys and F1 and Ctrl+Q as the window's shortcuts deliver them.
    void deliverByKey(const Event& e) {
        // Sends the shortcut event straight to its target, so no key press has to find its way
        // through the window's focus.
        auto shortcut = [](QObject* target, const QKeySequence& key) {
            QShortcutEvent se(key, 0);
            QApplication::sendEvent(target, &se);
        };
        switch (e.kind) {
            case Kind::MixClick:
                QTest::keyClick(moveButton(e.a), Qt::Key_Space);
                break;
            case Kind::MixDown:
                QTest::keyClick(moveButton(e.a), Qt::Key_Menu);
                break;
            case Kind::MenuExit:
                shortcut(action("mnuExit"), action("mnuExit")->shortcut());
                break;
            case Kind::How2Play:
                shortcut(action("How2Play"), action("How2Play")->shortcut());
                break;
            // Every kind not named ends at Command2, so only events that can come from the
            // keyboard may be passed in.
            default: {
                QPushButton* b = button(e.kind == Kind::Shuffle    ? "cmdShuffle"
                                        : e.kind == Kind::Reset    ? "cmdReset"
                                        : e.kind == Kind::Exit     ? "cmdExit"
                                        : e.kind == Kind::Command1 ? "Command1"
                                                                   : "Command2");
                shortcut(b, b->shortcut());
                break;
            }
        }
    }

    // Each nesting has its own finger: a tap inside a shuffle's pump comes while the outer one
    // lifts.
    void touchAt(QPushButton* b, QPoint at, QEventPoint::State state) {
        // nesting_ was raised before delivery, so a top-level touch uses finger 1 and one inside
        // its pump finger 2.
        testing_support::fingerAt(b, at, state, nesting_);
    }
    static void penAt(QPushButton* b, QPoint at, Qt::MouseButtons buttons) {
        testing_support::penAt(b, at, buttons);
    }

    // Now and then the button's event comes from a finger or the pen instead of the mouse: a tap
    // for a click; for a press, a touch lifted off the button, a hold (its timer driven at once,
    // as the timers' own ticks are), or the pen's barrel. No finger or pen has a middle button.
    bool deliverByTouchOrPen(const Event& e) {
        QPushButton* b = nullptr;
        switch (e.kind) {
            case Kind::MixClick:
                b = moveButton(e.a);
                break;
            case Kind::MixDown:
                if (e.b != 4) b = moveButton(e.a);
                break;
            case Kind::Shuffle:
                b = button("cmdShuffle");
                break;
            case Kind::Reset:
                b = button("cmdReset");
                break;
            case Kind::Exit:
                b = button("cmdExit");
                break;
            case Kind::Command1:
                b = button("Command1");
                break;
            case Kind::Command2:
                b = button("Command2");
                break;
            default:
                break;
        }
        // Of the events that qualify, 0.3 * 0.4 = 12% come from the pen and 18% from a finger. The
        // generator is not asked when there is no button.
        if (!b || !rng_.chance(0.3)) return false;
        const bool pen = rng_.chance(0.4);
        ++(pen ? stats_.byPen : stats_.byFinger);
        const QPoint on = b->rect().center(), off(-20, -20);
        // Reads null if the button is destroyed while the first half of a tap is handled, and the
        // second half is then left out.
        QPointer<QPushButton> alive(b);
        if (e.kind != Kind::MixDown) {
            recent_.push_back(std::string(pen ? "  by the pen's tip" : "  by a tap"));
            if (pen) {
                penAt(b, on, Qt::LeftButton);
                if (alive) penAt(b, on, Qt::NoButton);
            } else {
                touchAt(b, on, QEventPoint::State::Pressed);
                if (alive) touchAt(b, on, QEventPoint::State::Released);
            }
            return true;
        }
        if (pen) {
            if (e.b == 2) {
                recent_.push_back("  by the pen's barrel");
                // The pen's barrel may report either button, and both stand for the same right
                // press, because after() judges the result by e alone.
                penAt(b, on, rng_.chance(0.5) ? Qt::RightButton : Qt::MiddleButton);
                penAt(b, on, Qt::NoButton);
            } else {
                recent_.push_back("  by the pen's tip, lifted off the button");
                penAt(b, on, Qt::LeftButton);
                // The tip slides off before it lifts, which makes this a press without a click, as
                // the mouse does for the same event.
                penAt(b, off, Qt::LeftButton);
                penAt(b, off, Qt::NoButton);
            }
            return true;
        }
        recent_.push_back(e.b == 2 ? "  by a hold" : "  by a touch lifted off the button");
        touchAt(b, on, QEventPoint::State::Pressed);
        if (e.b == 2) {
            auto* hold = b->findChild<QTimer*>("HoldTimer");
            if (!hold || !hold->isActive()) {
                fail("touch: no hold began under the finger; ");
            } else {
                // The timer's own event is sent at once, so the storm need not wait out the hold.
                // HoldTimer is not among timers_, so it makes no frame and counts as no tick.
                QTimerEvent te(hold->timerId());
                QCoreApplication::sendEvent(hold, &te);
            }
        }
        touchAt(b, off, QEventPoint::State::Updated);
        touchAt(b, off, QEventPoint::State::Released);
        return true;
    }

    void deliver(const Event& e) {
        // Keyboard events are settled first and use no random number here. For the others touch or
        // pen gets its chance, and the mouse or menu takes what is left.
        if (e.key) return deliverByKey(e);
        if (deliverByTouchOrPen(e)) return;
        switch (e.kind) {
            case Kind::MixClick:
                QTest::mouseClick(moveButton(e.a), Qt::LeftButton);
                break;
            case Kind::MixDown: {
                // Down on the button, up off it: a press without a click.
                QPushButton* b = moveButton(e.a);
                QTest::mousePress(b, qtButton(e.b));
                QTest::mouseRelease(b, qtButton(e.b), {}, QPoint(-20, -20));
                break;
            }
            case Kind::Shuffle:
                QTest::mouseClick(button("cmdShuffle"), Qt::LeftButton);
                break;
            case Kind::Reset:
                QTest::mouseClick(button("cmdReset"), Qt::LeftButton);
                break;
            case Kind::Exit:
                QTest::mouseClick(button("cmdExit"), Qt::LeftButton);
                break;
            case Kind::Command1:
                QTest::mouseClick(button("Command1"), Qt::LeftButton);
                break;
            case Kind::Command2:
                QTest::mouseClick(button("Command2"), Qt::LeftButton);
                break;
            case Kind::MenuExit:
                trigger(action("mnuExit"));
                break;
            case Kind::RingItem:
            case Kind::AllRings:
                trigger(itemOf(e));
                break;
            case Kind::Squares:
                trigger(action("Squares"));
                break;
            case Kind::RoundedSquares:
                trigger(action("RoundedSquares"));
                break;
            case Kind::Pattern:
                trigger(action("Pattern"));
                break;
            case Kind::RegularGame:
                trigger(action("RegularGame"));
                break;
            case Kind::How2Play:
                trigger(action("How2Play"));
                break;
            case Kind::About:
                trigger(action("About"));
                break;
            case Kind::Close:
                window_->close();
                break;
            // Never delivered from here, since perform() sends ticks to deliverTick().
            case Kind::Tick:
                break;
        }
    }

    // A menu item raises its Click only when it and every menu above it are enabled.
    void trigger(QAction* a) {
        // QAction::trigger() does not look at the menus an action sits in, so the disabled state
        // of each menu above is checked by walking up the parents. A failure means that an item
        // was chosen which the player could not have reached.
        for (QObject* o = a; o; o = o->parent()) {
            if (auto* menu = qobject_cast<QMenu*>(o); menu && !menu->menuAction()->isEnabled()) {
                fail("menu: " + a->objectName().toStdString() + " chosen under a disabled menu; ");
                return;
            }
        }
        if (!a->isEnabled()) return fail("menu: a disabled item chosen; ");
        a->trigger();
    }

    void deliverTick(const Event& e) {
        QTimer* t = timers_[static_cast<std::size_t>(e.a - 1)];
        // An inactive timer has no valid id to put in an event, so nothing is sent.
        if (!t->isActive()) return;
        if (e.b == 0) {
            // As the timer's own event would come, straight away.
            QTimerEvent te(t->timerId());
            // sendEvent() passes through the event filter like a real timer event, so beforeTick()
            // and afterTick() run around the handler before this call returns.
            QCoreApplication::sendEvent(t, &te);
            return;
        }
        ++stats_.waitedTicks;
        // The wait ends when the count goes past this value. It also ends when the program does,
        // or when another tick delivered meanwhile stops this timer; only a timer that stays
        // active for 10 s without a tick is a failure.
        const int seen = tickCount_[static_cast<std::size_t>(e.a - 1)];
        if (!QTest::qWaitFor(
                [&] {
                    return !window_ || window_->programEnded() ||
                           tickCount_[static_cast<std::size_t>(e.a - 1)] > seen || !t->isActive();
                },
                10000))
            fail("timers: Timer" + std::to_string(e.a) + " ran 10 s without a tick; ");
    }

    void beforeTick(int n) {
        // A tick may come unannounced from the clock, so its place is worked out from what is
        // running now. The box is asked about first, because one may be open while a shuffle is
        // still on the stack.
        const Where where = QApplication::activeModalWidget() ? Where::Box
                            : shuffleDepth() > 0              ? Where::Pump
                                                              : Where::TopLevel;
        countEvent({Kind::Tick, n}, where);
        ++stats_.ticks;
        frames_.push_back(Frame{{Kind::Tick, n}, where, state()});
        ++nesting_;
        armProbe();
    }

    void afterTick(int n) {
        // Counted before the pairing check, so that a wait in deliverTick() ends even when that
        // check fails.
        ++tickCount_[static_cast<std::size_t>(n - 1)];
        // The topmost frame must be the one beforeTick() pushed for this timer; anything else
        // means that a nested event left its frame behind or that the timeout came without the
        // filter seeing it.
        if (frames_.empty() || frames_.back().event.kind != Kind::Tick ||
            frames_.back().event.a != n) {
            fail("timers: Timer" + std::to_string(n) + "'s tick came without its timer event; ");
            return;
        }
        --nesting_;
        const Frame frame = std::move(frames_.back());
        frames_.pop_back();
        after(frame);
    }

    void after(const Frame& f) {
        const Event& e = f.event;
        // Handlers interrupted by the end unwind through here one after another, and each is held
        // to the state saved at the end, so a shuffle that went on playing after its program had
        // ended would be caught.
        if (window_->programEnded()) {
            // The window is gone: nothing of it runs or shows any more.
            if (atEnd_) check(checkUnchanged("ended", *atEnd_, state()));
            for (QTimer* t : timers_)
                if (t->isActive()) fail("ended: " + t->objectName().toStdString() + " runs; ");
            if (window_->isVisible()) fail("ended: the window is still shown; ");
            if (QGuiApplication::overrideCursor()) fail("ended: the busy pointer is still set; ");
            return;
        }
        const WindowState& s = state();
        // The ledger must learn of the event's moves or repaint first, because checkAlways()
        // compares the board with it.
        ledger_.record(e, f.before, s);
        stats_.highestLevel = std::max(stats_.highestLevel, currentLevel(s));
        check(checkAlways(s, ledger_));
        check(mirrorMismatches());
        // One draw for the count and one for each move: a shuffle of 40 moves makes 41. A shuffle
        // cut short by the program's end has already returned above.
        if (e.kind == Kind::Shuffle && f.draws != f.count + 1)
            fail("shuffle: " + std::to_string(f.count) + " moves drawn, yet " +
                 std::to_string(f.draws) + " draws; ");
        // A nested event leaves an outer handler half done, so neither the rules for the time
        // between events nor those for transitions apply to it.
        if (f.where != Where::TopLevel) return;
        checkBetween();
        if (f.untouched) check(checkTransition(e, f.before, s, f.boxes));
    }

    // Clicks that raise nothing: any mouse button on a button that shows disabled, and the right
    // or middle button on a live button that is not a move button.
    bool deadClick() {
        // Gathers pairs of button and mouse button: all three for a disabled button, right and
        // middle for a live one that is no move button, and none for a live move button. Picks one
        // of them at random and expects the state to stay exactly the same. Returns false when
        // there is none, and the turn then goes to a normal event.
        std::vector<std::pair<QPushButton*, Qt::MouseButton>> dead;
        auto offer = [&](QPushButton* b) {
            if (!b->isVisible()) return;
            if (!b->isEnabled()) dead.emplace_back(b, Qt::LeftButton);
            if (!b->isEnabled() || !qobject_cast<shell::MoveButton*>(b)) {
                dead.emplace_back(b, Qt::RightButton);
                dead.emplace_back(b, Qt::MiddleButton);
            }
        };
        for (int i = 0; i < kMoveButtons; ++i)
            offer(moveButton(i));
        for (const char* name : {"cmdShuffle", "cmdReset", "cmdExit", "Command1", "Command2"})
            offer(button(name));
        if (dead.empty()) return false;
        const auto [b, mouse] =
            dead[static_cast<std::size_t>(rng_.below(static_cast<int>(dead.size())))];
        const std::string what =
            b->objectName().toStdString() + (b->isEnabled() ? "" : ", disabled,");
        recent_.push_back("a click of mouse button " + std::to_string(int(mouse)) + " on " + what);
        ++stats_.deadClicks;
        const WindowState before = state();
        QTest::mouseClick(b, mouse);
        check(checkUnchanged("dead click: " + what + " mouse button " + std::to_string(int(mouse)),
                             before, state()));
        return true;
    }

    // --- Inside handlers: the shuffle's pump and message boxes ---

    int shuffleDepth() const {
        // Counts every shuffle on the stack, also those beneath a tick or another event, so it
        // gives the true depth when something else is topmost.
        int n = 0;
        for (const Frame& f : frames_)
            n += f.event.kind == Kind::Shuffle;
        return n;
    }

    void armProbe() {
        // At most one probe waits in the queue; a second would only give the same pump or box
        // another visit.
        if (probePending_) return;
        probePending_ = true;
        QCoreApplication::postEvent(this, new QEvent(kProbe));
    }

    void probe() {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            // Armed before the box is dealt with, so that a probe is waiting for whatever loop
            // runs next: a box opened by an event inside this one, or the shuffle's next pump.
            armProbe();
            inBox(box);
            return;
        }
        if (QApplication::activeModalWidget()) {
            fail("box: a modal window that is no message box; ");
            // Closed so that the handler waiting on it can return; the run would otherwise hang
            // with its failure unreported.
            QApplication::activeModalWidget()->close();
            return;
        }
        // Leaving without a new probe ends the chain here; the next event to be delivered starts
        // it again.
        if (!window_ || frames_.empty() || frames_.back().event.kind != Kind::Shuffle) return;
        armProbe();
        // Used only up to the checks below: perform() pushes onto frames_, which may move its
        // elements and leave this reference dangling.
        Frame& f = frames_.back();
        if (f.lastPump == f.draws || !failure_.empty() || window_->programEnded()) return;
        f.lastPump = f.draws;  // one look for each pump
        check(checkAlways(state(), ledger_));
        check(checkInPump(state(), f.untouched, f.fromWaiting));
        check(mirrorMismatches());
        const double rate = temperament().pumpRate * (quietPumps_ ? 0.05 : 1);
        if (!rng_.chance(rate)) return;
        // One or two events, each chosen from the widgets as the one before left them. No undo is
        // offered, and both a failure and the program's end stop the loop.
        const int count = 1 + rng_.below(2);
        for (int i = 0; i < count && failure_.empty() && !window_->programEnded(); ++i) {
            const auto e = choose(rng_, temperament(), reachFromWidgets(), Where::Pump,
                                  std::nullopt, shuffleDepth() < kDeepestShuffles);
            if (!e) break;
            perform(*e, Where::Pump);
        }
    }

    void inBox(QMessageBox* box) {
        const std::string title = box->windowTitle().toStdString();
        // The topmost frame is the handler that opened the box, and checkTransition() later gets
        // these titles as the boxes the event opened itself.
        if (!frames_.empty()) frames_.back().boxes.push_back(title);
        if (title == texts::kCongratulationTitle) ++stats_.congratulations;
        // After a failure or the program's end there is nothing left to check or play, but the box
        // must still be closed below.
        if (failure_.empty() && !window_->programEnded()) {
            check(checkAlways(state(), ledger_));
            check(checkInBox(state(), title));
            check(mirrorMismatches());
            if (box->buttons().size() != 1 || !box->isModal())
                fail("box: not one modal OK button; ");
            if (rng_.chance(temperament().boxRate)) {
                const int count = 1 + rng_.below(2);
                for (int i = 0; i < count && failure_.empty() && !window_->programEnded(); ++i)
                    if (const auto e = choose(rng_, temperament(), reachFromWidgets(), Where::Box,
                                              std::nullopt, false))
                        perform(*e, Where::Box);
            }
        }
        // Reached on every path, because the handler that opened the box stays blocked until it is
        // answered.
        box->button(QMessageBox::Ok)->click();
    }

    Rng rng_;
    StormRandom random_;
    std::unique_ptr<shell::MainWindow> window_;
    std::array<QTimer*, kTimers> timers_{};
    // Never set back for a new program; deliverTick() only compares two readings, so the starting
    // value does not matter.
    std::array<int, kTimers> tickCount_{};
    std::vector<Frame> frames_;
    int nesting_ = 0;
    bool probePending_ = false;
    Ledger ledger_;
    // Empty while a program runs, and filled by the programEnd handler with the state at that
    // moment.
    std::optional<WindowState> atEnd_;
    const Temperament* temperament_ = nullptr;
    int climberEvents_ = 0, chaosEvents_ = 0;
    bool quietPumps_ = false;
    std::string failure_;
    std::deque<std::string> recent_;
    WindowStats stats_;
};

// Defined down here because WindowStorm is only declared where StormRandom is written.
float StormRandom::draw() {
    return storm_.onDraw();
}

}  // namespace

// The failure text is empty when every check held. The results are copied out before the storm and
// its window are destroyed on return.
WindowOutcome runWindowStorm(std::uint64_t seed, int topLevelEvents) {
    WindowStorm storm(seed);
    storm.run(topLevelEvents);
    return {storm.failure(), storm.recentEvents(), storm.stats()};
}

}  // namespace tessaloop::storm
