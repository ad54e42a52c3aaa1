// Fingers and pens through the real window: a tap is a left click, a press-and-hold the right
// press at the moment it is recognised, the pen's barrel button the right button, two fingers two
// presses; disabled buttons make nothing of any of them.
#include <QElapsedTimer>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QStyleHints>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <optional>

#include "moves/moves.h"
#include "shell/controls/board_widget.h"
#include "shell/controls/move_button.h"
#include "support/control_states.h"
#include "support/pointer_input.h"
#include "support/window_fixture.h"

namespace tessaloop {
namespace {

using testing_support::ControlMode;
using testing_support::HoldInterval;
using testing_support::mismatches;
using testing_support::penAt;
using testing_support::touchScreen;
using testing_support::WindowTest;

class TouchTest : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        waitForStartUp();
    }
    static QPoint in(QWidget* w) { return w->rect().center(); }
    static QPoint off(QWidget* w) { return QPoint(w->width() / 2, -w->height()); }

    // One touch event of the window's, its points given in the coordinates of `w`.
    static void touch(QWidget* w,
                      const std::function<void(QTest::QTouchEventWidgetSequence&)>& points) {
        QTest::QTouchEventWidgetSequence seq = QTest::touchEvent(w->window(), touchScreen(), false);
        points(seq);
        seq.commit(false);  // no event loop between touches: the hold timer runs only when told
    }
    static void press(QWidget* w, QPoint at, int id = 0) {
        touch(w, [&](auto& seq) { seq.press(id, at, w); });
    }
    static void moveTo(QWidget* w, QPoint at, int id = 0) {
        touch(w, [&](auto& seq) { seq.move(id, at, w); });
    }
    static void release(QWidget* w, QPoint at, int id = 0) {
        touch(w, [&](auto& seq) { seq.release(id, at, w); });
    }
    static void tap(QWidget* w) {
        press(w, in(w));
        release(w, in(w));
    }

    // Waits, with a bound, for the hold to be recognised: the board shows the move.
    bool waitForBoard(const Board& expected) {
        return QTest::qWaitFor([&] { return s().board.cells == expected.cells; }, 5000);
    }
    shell::MoveButton* mover(int i) const {
        return window->findChild<shell::MoveButton*>(QString("cmdMix(%1)").arg(i));
    }

    testing_support::PenAsMouse penAsMouse;
};

// The mean grey level of an image, 0 to 255.
int meanGrey(const QImage& image) {
    long sum = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            sum += qGray(image.pixel(x, y));
    return int(sum / std::max(1LL, static_cast<long long>(image.width()) * image.height()));
}

// The board on the screen: the centre pixel of every cell.
std::array<Colour, kCells> painted(shell::BoardWidget* board) {
    const QImage img = board->grab().toImage();
    std::array<Colour, kCells> cells{};
    for (int id = 0; id < kCells; ++id)
        cells[static_cast<std::size_t>(id)] =
            img.pixel(board->cellRect(rowColOf(static_cast<CellId>(id))).center()) & 0xffffff;
    return cells;
}

TEST_F(TouchTest, ATapIsALeftClickOnEveryMoveButton) {
    shuffleIntoPlay();
    for (int i = 0; i < kMoveButtons; ++i) {
        QPushButton* b = moveButton(i);
        const Board start = s().board;
        const Board moved = boardAfter({leftClickMove(i)});
        press(b, in(b));
        EXPECT_EQ(s().board.cells, start.cells) << i << ": the touch alone makes no move";
        EXPECT_TRUE(b->isDown()) << i << ": the button shows pressed under the finger";
        release(b, in(b));
        EXPECT_EQ(s().board.cells, moved.cells) << i;
        EXPECT_FALSE(b->isDown()) << i;
        EXPECT_EQ(painted(window->boardWidget()), moved.cells) << i;
    }
}

TEST_F(TouchTest, AHoldMakesTheRightMoveOnceWhenRecognisedAndShowsIt) {
    shuffleIntoPlay();
    HoldInterval interval(40);
    shell::MoveButton* b = mover(3);
    b->setFocus();  // as the finger will leave it
    const QImage normal = b->grab().toImage();
    const Board start = s().board;
    const Board inverse = boardAfter({rightButtonMove(3)});
    QElapsedTimer clock;
    clock.start();
    press(b, in(b));
    const QImage pressed = b->grab().toImage();
    ASSERT_TRUE(waitForBoard(inverse)) << "no right move within 5 s of holding";
    EXPECT_GE(clock.elapsed(), 40) << "the hold came before the desktop's interval";
    EXPECT_EQ(painted(window->boardWidget()), inverse.cells);
    // The moment the hold is recognised the button changes its look: not the raised one, nor the
    // pressed one the finger began with.
    const QImage held = b->grab().toImage();
    if (const QString dir = qEnvironmentVariable("TESSALOOP_SHOTS"); !dir.isEmpty()) {
        window->grab().save(dir + "/held-window.png");
        held.save(dir + "/held-button.png");
        pressed.save(dir + "/pressed-button.png");
        normal.save(dir + "/normal-button.png");
    }
    EXPECT_NE(held, normal);
    EXPECT_NE(held, pressed);
    EXPECT_TRUE(b->held());
    // The hold shows in the button's face, which takes the caption's colour (or near it, where
    // the style shades it): the whole button is nearer that colour than it was.
    const int ink = qGray(b->palette().color(QPalette::ButtonText).rgb());
    EXPECT_LT(std::abs(meanGrey(held) - ink), std::abs(meanGrey(normal) - ink) - 64)
        << "held " << meanGrey(held) << ", not held " << meanGrey(normal) << ", caption " << ink;
    // Lifting makes nothing more; the button looks as before.
    QTest::qWait(60);  // well past another interval: one hold makes one move
    EXPECT_EQ(s().board.cells, inverse.cells);
    release(b, in(b));
    EXPECT_EQ(s().board.cells, inverse.cells) << "the lift after a hold made a move";
    EXPECT_FALSE(b->held());
    EXPECT_EQ(b->grab().toImage(), normal);
    EXPECT_NE(inverse.cells, start.cells);
}

// Each gesture of one finger on cmdMix(1): what it makes, and whether it waits for the hold.
struct Gesture {
    const char* name;
    bool waitForHold;                          // hold until the right move shows, then go on
    std::vector<std::pair<char, bool>> steps;  // 'p'ress, 'm'ove, 'r'elease; on the button or off
    int leftMoves, rightMoves;
};

void PrintTo(const Gesture& g, std::ostream* os) {
    *os << g.name;
}

class TouchGestureTest : public TouchTest, public testing::WithParamInterface<Gesture> {};

TEST_P(TouchGestureTest, MakesWhatTheMouseWould) {
    shuffleIntoPlay();
    const Gesture& g = GetParam();
    HoldInterval interval(g.waitForHold ? 30 : 60 * 1000);
    QPushButton* b = moveButton(1);
    Board expected = s().board;
    for (int i = 0; i < g.leftMoves; ++i)
        applyMove(expected, leftClickMove(1));
    for (int i = 0; i < g.rightMoves; ++i)
        applyMove(expected, rightButtonMove(1));
    for (const auto& [step, over] : g.steps) {
        const QPoint at = over ? in(b) : off(b);
        if (step == 'p') press(b, at);
        if (step == 'm') moveTo(b, at);
        if (step == 'r') release(b, at);
        if (step == 'p' && g.waitForHold) {
            ASSERT_TRUE(waitForBoard(expected)) << g.name;
        }
        QApplication::processEvents();  // whatever the event loop would make of it by now
    }
    EXPECT_EQ(s().board.cells, expected.cells) << g.name;
    EXPECT_EQ(painted(window->boardWidget()), expected.cells) << g.name;
    EXPECT_FALSE(b->isDown()) << g.name;
}

INSTANTIATE_TEST_SUITE_P(
    Window, TouchGestureTest,
    testing::Values(
        Gesture{"released before the interval", false, {{'p', true}, {'r', true}}, 1, 0},
        Gesture{"slid off", false, {{'p', true}, {'m', false}, {'r', false}}, 0, 0},
        Gesture{"slid off and back",
                false,
                {{'p', true}, {'m', false}, {'m', true}, {'r', true}},
                1,
                0},
        Gesture{"lifted off the button", false, {{'p', true}, {'r', false}}, 0, 0},
        Gesture{"held", true, {{'p', true}, {'r', true}}, 0, 1},
        Gesture{"held, then slid off", true, {{'p', true}, {'m', false}, {'r', false}}, 0, 1},
        Gesture{"held, slid off and back",
                true,
                {{'p', true}, {'m', false}, {'m', true}, {'r', true}},
                0,
                1}),
    [](const auto& info) {
        std::string name;
        for (char c : std::string(info.param.name))
            if (std::isalnum(static_cast<unsigned char>(c))) name += c;
        return name;
    });

TEST_F(TouchTest, AHoldSlidOffBeforeTheIntervalMakesNothing) {
    shuffleIntoPlay();
    HoldInterval interval(30);
    QPushButton* b = moveButton(4);
    const Board start = s().board;
    press(b, in(b));
    moveTo(b, off(b));
    QTest::qWait(100);  // past the interval: nothing may come of it
    release(b, off(b));
    QApplication::processEvents();
    EXPECT_EQ(s().board.cells, start.cells);
}

TEST_F(TouchTest, TwoFingersOnTwoButtonsMakeTwoMoves) {
    shuffleIntoPlay();
    QPushButton* lowerLeft = moveButton(1);
    QPushButton* upperRight = moveButton(4);
    const Board both = boardAfter({leftClickMove(1), leftClickMove(4)});
    touch(window.get(), [&](auto& seq) {
        seq.press(0, in(lowerLeft), lowerLeft).press(1, in(upperRight), upperRight);
    });
    EXPECT_TRUE(lowerLeft->isDown());
    EXPECT_TRUE(upperRight->isDown());
    touch(window.get(), [&](auto& seq) {
        seq.release(0, in(lowerLeft), lowerLeft).release(1, in(upperRight), upperRight);
    });
    EXPECT_EQ(s().board.cells, both.cells);

    // Two holds at once: two right moves.
    HoldInterval interval(30);
    const Board undone = boardAfter({rightButtonMove(1), rightButtonMove(4)});
    touch(window.get(), [&](auto& seq) {
        seq.press(2, in(lowerLeft), lowerLeft).press(3, in(upperRight), upperRight);
    });
    ASSERT_TRUE(waitForBoard(undone));
    touch(window.get(), [&](auto& seq) {
        seq.release(2, in(lowerLeft), lowerLeft).release(3, in(upperRight), upperRight);
    });
    QApplication::processEvents();
    EXPECT_EQ(s().board.cells, undone.cells);
}

TEST_F(TouchTest, TwoHundredQuickTapsMakeTwoHundredMoves) {
    shuffleIntoPlay();
    QPushButton* b = moveButton(2);
    Board expected = s().board;
    for (int i = 0; i < 200; ++i) {
        // Each touch event waits a millisecond: the taps come about two milliseconds apart.
        press(b, in(b));
        release(b, in(b));
        applyMove(expected, leftClickMove(2));
        ASSERT_EQ(s().board.cells, expected.cells) << "tap " << i + 1;
    }
    QApplication::processEvents();
    EXPECT_EQ(painted(window->boardWidget()), expected.cells);
}

struct PenCase {
    const char* name;
    std::vector<Qt::MouseButtons> reports;  // the pen's buttons, report by report, on the button
    bool waitForHold;
    int leftMoves, rightMoves;
    int rightMovesAtFirstReport;  // made by the first report alone
};

void PrintTo(const PenCase& c, std::ostream* os) {
    *os << c.name;
}

class PenTest : public TouchTest, public testing::WithParamInterface<PenCase> {};

TEST_P(PenTest, TheTipIsTheLeftButtonAndTheBarrelTheRight) {
    shuffleIntoPlay();
    const PenCase& c = GetParam();
    HoldInterval interval(c.waitForHold ? 30 : 60 * 1000);
    QPushButton* b = moveButton(5);
    const Board start = s().board;
    auto moved = [&](int left, int right) {
        Board e = start;
        for (int i = 0; i < left; ++i)
            applyMove(e, leftClickMove(5));
        for (int i = 0; i < right; ++i)
            applyMove(e, rightButtonMove(5));
        return e;
    };
    for (std::size_t i = 0; i < c.reports.size(); ++i) {
        penAt(b, in(b), c.reports[i]);
        if (i == 0) {
            EXPECT_EQ(s().board.cells, moved(0, c.rightMovesAtFirstReport).cells) << c.name;
            if (c.waitForHold) {
                ASSERT_TRUE(waitForBoard(moved(0, 1))) << c.name;
            }
        }
    }
    QApplication::processEvents();
    EXPECT_EQ(s().board.cells, moved(c.leftMoves, c.rightMoves).cells) << c.name;
    EXPECT_FALSE(b->isDown()) << c.name;
}

constexpr Qt::MouseButtons kNone = Qt::NoButton;
constexpr Qt::MouseButtons kTip = Qt::LeftButton;
INSTANTIATE_TEST_SUITE_P(
    Window, PenTest,
    testing::Values(
        PenCase{"TipTap", {kTip, kNone}, false, 1, 0, 0},
        PenCase{"TipHold", {kTip, kNone}, true, 0, 1, 0},
        PenCase{"BarrelPress", {Qt::RightButton, kNone}, false, 0, 1, 1},
        PenCase{"FirstBarrelButton", {Qt::MiddleButton, kNone}, false, 0, 1, 1},
        PenCase{"TipWithTheBarrelHeld", {kTip | Qt::RightButton, kNone}, false, 0, 1, 1},
        PenCase{"BarrelThenTip",
                {Qt::RightButton, kTip | Qt::RightButton, Qt::RightButton, kNone},
                false,
                0,
                1,
                1},
        PenCase{
            "TwoBarrelPresses", {Qt::RightButton, kNone, Qt::RightButton, kNone}, false, 0, 2, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TouchTest, DisabledMoveButtonsIgnoreFingersAndPens) {
    // Waiting for Shuffle: every move button is disabled.
    HoldInterval interval(10);
    const Board start = s().board;
    for (int i = 0; i < kMoveButtons; ++i) {
        QPushButton* b = moveButton(i);
        ASSERT_FALSE(b->isEnabled());
        tap(b);
        press(b, in(b));  // a hold
        QTest::qWait(40);
        EXPECT_FALSE(b->isDown());
        release(b, in(b));
        penAt(b, in(b), kTip);
        penAt(b, in(b), kNone);
        penAt(b, in(b), Qt::RightButton);
        penAt(b, in(b), kNone);
    }
    QPushButton* a = moveButton(1);
    QPushButton* c = moveButton(4);
    touch(window.get(), [&](auto& seq) { seq.press(0, in(a), a).press(1, in(c), c); });
    touch(window.get(), [&](auto& seq) { seq.release(0, in(a), a).release(1, in(c), c); });
    QApplication::processEvents();
    EXPECT_EQ(s().board.cells, start.cells);
    EXPECT_EQ(mismatches(s(), ControlMode::Waiting), "");
}

TEST_F(TouchTest, AFingerOnAButtonThatIsDisabledMakesNothingMore) {
    shuffleIntoPlay();
    HoldInterval interval(30);
    QPushButton* b = moveButton(3);
    press(b, in(b));
    // Game > Regular Game sets the level up afresh: the move buttons wait for Shuffle.
    action("RegularGame")->trigger();
    ASSERT_EQ(mismatches(s(), ControlMode::Waiting), "");
    const Board waiting = s().board;
    QTest::qWait(60);  // past the interval: no hold may come of the finger
    EXPECT_FALSE(b->isDown());
    release(b, in(b));
    QApplication::processEvents();
    EXPECT_EQ(s().board.cells, waiting.cells);
}

// A finger on Upper Right when How to Play opens over the window: the box takes the press, as
// it takes the mouse's, whether the hold time comes while the box is up or the box is closed
// before it. Nothing is made behind the box, nor by the lift after it.
struct BoxOverFinger {
    const char* name;
    bool holdWhileBoxIsUp;  // else the box is closed at once and the hold would come long after
};
void PrintTo(const BoxOverFinger& c, std::ostream* o) {
    *o << c.name;
}
class FingerUnderABox : public TouchTest, public testing::WithParamInterface<BoxOverFinger> {};

TEST_P(FingerUnderABox, MakesNothing) {
    shuffleIntoPlay();
    const bool hold = GetParam().holdWhileBoxIsUp;
    HoldInterval interval(hold ? 30 : 60 * 1000);
    shell::MoveButton* b = mover(4);
    auto* holdTimer = b->findChild<QTimer*>("HoldTimer");
    ASSERT_NE(holdTimer, nullptr);
    const Board start = s().board;
    press(b, in(b));
    ASSERT_TRUE(b->isDown());
    bool boxSeen = false;
    QTimer::singleShot(0, window.get(), [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        boxSeen = box != nullptr;
        if (!box) return;
        // The hold time passes while the box is up: its timer has run out.
        if (hold) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return !holdTimer->isActive(); }, 5000));
        }
        EXPECT_EQ(s().board.cells, start.cells) << "a move was made behind the box";
        box->button(QMessageBox::Ok)->click();
    });
    action("How2Play")->trigger();  // F1; the box's own loop runs until it is closed
    ASSERT_TRUE(boxSeen);
    EXPECT_FALSE(b->isDown()) << "the button still shows the finger's press after the box";
    EXPECT_FALSE(b->held());
    release(b, in(b));
    QApplication::processEvents();
    EXPECT_EQ(s().board.cells, start.cells) << "the finger made a move";
    EXPECT_EQ(mismatches(s(), ControlMode::InPlay), "");
}
INSTANTIATE_TEST_SUITE_P(Window, FingerUnderABox,
                         testing::Values(BoxOverFinger{"HoldTimeWhileTheBoxIsUp", true},
                                         BoxOverFinger{"BoxClosedBeforeTheHoldTime", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TouchTest, TheIntervalIsTheDesktops) {
    shuffleIntoPlay();
    shell::MoveButton* b = mover(0);
    // Qt's own interval, 800 ms unless the desktop says otherwise, and a longer and a shorter one.
    for (int ms : {QGuiApplication::styleHints()->mousePressAndHoldInterval(), 1500, 250}) {
        HoldInterval interval(ms);
        const Board inverse = boardAfter({rightButtonMove(0)});
        QElapsedTimer clock;
        clock.start();
        press(b, in(b));
        ASSERT_TRUE(waitForBoard(inverse)) << ms;
        EXPECT_GE(clock.elapsed(), ms);
        EXPECT_TRUE(b->held());
        release(b, in(b));
    }
}

TEST_F(TouchTest, TheOtherButtonsAndTheMenusTakeATapAsAClick) {
    random.scriptShuffle(std::vector<int>(40, 3));
    tap(button("cmdShuffle"));
    EXPECT_EQ(mismatches(s(), ControlMode::InPlay), "") << "a tap on Shuffle";

    // Game > Pattern Play by a tap on the menu's title and one on its item.
    QMenuBar* bar = window->menuBar();
    auto* game = window->findChild<QMenu*>("Game");
    ASSERT_NE(game, nullptr);
    press(bar, bar->actionGeometry(game->menuAction()).center());
    release(bar, bar->actionGeometry(game->menuAction()).center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return game->isVisible(); }, 5000)) << "no Game menu";
    const QPoint item = game->actionGeometry(action("Pattern")).center();
    press(game, item);
    release(game, item);
    ASSERT_TRUE(QTest::qWaitFor([&] { return s().patternChecked; }, 5000));
    ASSERT_EQ(mismatches(s(), ControlMode::Pattern), "");

    QPushButton* quadrants = button("Command1");
    QPushButton* grid = button("Command2");
    Board expected = s().board;
    tap(quadrants);
    fourQuadrantsMove(expected);
    EXPECT_EQ(s().board.cells, expected.cells) << "a tap on 4 Quadrants";
    // Two quick taps are a double click to the toolkit, and two clicks to the button.
    tap(quadrants);
    tap(quadrants);
    fourQuadrantsMove(expected);
    fourQuadrantsMove(expected);
    EXPECT_EQ(s().board.cells, expected.cells) << "a double tap on 4 Quadrants";
    penAt(grid, in(grid), kTip);
    penAt(grid, in(grid), kNone);
    wholeGridMove(expected);
    EXPECT_EQ(s().board.cells, expected.cells) << "the pen's tap on Whole Grid";
    // The barrel is the right button, which these buttons ignore.
    penAt(quadrants, in(quadrants), Qt::RightButton);
    penAt(quadrants, in(quadrants), kNone);
    EXPECT_EQ(s().board.cells, expected.cells) << "the barrel on 4 Quadrants";
    // A hold is a long press: nothing until the lift, then the click.
    HoldInterval interval(30);
    press(quadrants, in(quadrants));
    QTest::qWait(60);
    EXPECT_EQ(s().board.cells, expected.cells) << "a hold on 4 Quadrants did something by itself";
    release(quadrants, in(quadrants));
    fourQuadrantsMove(expected);
    EXPECT_EQ(s().board.cells, expected.cells) << "the lift after a hold on 4 Quadrants";
    EXPECT_EQ(painted(window->boardWidget()), expected.cells);
}

// A finger or a mouse inside a shuffle's event pump: on a move button, disabled by then, nothing;
// on Shuffle, a whole second shuffle inside the first.
TEST_F(TouchTest, ATouchDuringAShuffleIsAClickDuringAShuffle) {
    for (const char* target : {"cmdMix(1)", "cmdShuffle"}) {
        std::optional<WindowState> byMouse;
        for (bool byTouch : {false, true}) {
            window = std::make_unique<shell::MainWindow>(random);
            window->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
            waitForStartUp();
            random.draws.clear();
            random.scriptShuffle(std::vector<int>(40, 3));
            random.scriptShuffle({1, 2, 3, 4, 5, 1, 2, 3, 4, 5, 1, 2, 3, 4, 5, 1, 2, 3, 4, 5,
                                  1, 2, 3, 4, 5, 1, 2, 3, 4, 5, 1, 2, 3, 4, 5, 1, 2, 3, 4, 5});
            QPushButton* b = button(target);
            bool delivered = false;
            QTimer::singleShot(0, window.get(), [&] {
                delivered = true;
                if (byTouch)
                    tap(b);
                else
                    QTest::mouseClick(b, Qt::LeftButton);
            });
            QTest::mouseClick(button("cmdShuffle"), Qt::LeftButton);
            ASSERT_TRUE(delivered) << target << ": the shuffle ran no event pump";
            EXPECT_EQ(mismatches(s(), ControlMode::InPlay), "") << target;
            const bool nested = std::string(target) == "cmdShuffle";
            EXPECT_EQ(random.draws.empty(), nested) << target << (byTouch ? " by touch" : "");
            if (!byTouch)
                byMouse = s();
            else
                EXPECT_EQ(s().board.cells, byMouse->board.cells) << target;
        }
    }
}

}  // namespace
}  // namespace tessaloop
