// The real window on a real X server, with the keys a player presses (xdotool's XTEST): the
// context-menu key and Shift+F10 make one right-button move each, though Qt's X11 platform sends
// the menu key as a context-menu request too; Space makes the left click's; and the access keys
// still work after a menu was used.
#include <QKeyEvent>
#include <QProcess>
#include <QTimer>

#include <random>

#include "moves/moves.h"
#include "shell/controls/board_widget.h"
#include "support/control_states.h"
#include "support/window_fixture.h"

namespace tessaloop {
namespace {

// The bound of every wait for the X server: answers come in milliseconds, but a busy machine and
// the sanitizers can hold one for seconds, so only an answer that never comes reaches this.
constexpr int kServerMs = 30000;

using testing_support::ControlMode;
using testing_support::mismatches;
using testing_support::WindowTest;

// Counts what reaches the application: context-menu requests, and presses of the marker key that
// tells when every earlier key has been handled.
class Seen : public QObject {
  public:
    Seen() { qApp->installEventFilter(this); }
    ~Seen() override { qApp->removeEventFilter(this); }
    int contextMenus = 0;
    int markers = 0;

  protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (!o->isWidgetType()) return false;
        if (e->type() == QEvent::ContextMenu) ++contextMenus;
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F12)
            ++markers;
        return false;
    }
};

class X11Keys : public WindowTest {
  protected:
    void SetUp() override {
        ASSERT_EQ(QGuiApplication::platformName(), "xcb") << "run under with_xvfb.sh, on xcb";
        WindowTest::SetUp();
        waitForStartUp();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return QGuiApplication::focusWindow() == window->windowHandle(); }, kServerMs));
    }
    // Presses keys as the X server's keyboard, then waits until the window has handled them.
    void press(const QString& keys) {
        const int before = seen.markers;
        const QStringList args = QStringList{"key"} + keys.split(' ') + QStringList{"F12"};
        ASSERT_EQ(QProcess::execute("xdotool", args), 0) << keys.toStdString();
        ASSERT_TRUE(QTest::qWaitFor([&] { return seen.markers > before; }, kServerMs))
            << keys.toStdString();
    }
    Seen seen;
};

struct XKeyCase {
    const char* keys;
    bool right;  // the right-button move, else the left click's
};
const XKeyCase kXKeys[] = {{"space", false}, {"Menu", true}, {"shift+F10", true}};

TEST_F(X11Keys, EachMoveKeyMakesExactlyOneMoveOnEveryButton) {
    shuffleWith(std::vector<int>(40, 1));
    ASSERT_EQ(mismatches(s(), ControlMode::InPlay), "");
    for (int i = 0; i < kMoveButtons; ++i)
        for (const XKeyCase& k : kXKeys) {
            SCOPED_TRACE(testing::Message() << "cmdMix(" << i << ") " << k.keys);
            moveButton(i)->setFocus(Qt::TabFocusReason);
            ASSERT_TRUE(QTest::qWaitFor([&] { return moveButton(i)->hasFocus(); }, kServerMs));
            Board expected = s().board;
            applyMove(expected, k.right ? rightButtonMove(i) : leftClickMove(i));
            press(k.keys);
            EXPECT_EQ(s().board.cells, expected.cells);
        }
    // The X11 platform sent every menu key as a context-menu request as well; still one move.
    EXPECT_EQ(seen.contextMenus, kMoveButtons);
}

TEST_F(X11Keys, AccessKeysWorkAfterAMenuWasUsed) {
    press("alt+g a");  // Game > Pattern Play
    ASSERT_TRUE(s().patternChecked);
    Board expected = s().board;
    const Board pattern = expected;
    fourQuadrantsMove(expected);
    press("alt+q");
    EXPECT_TRUE(QTest::qWaitFor([&] { return s().board.cells == expected.cells; }, kServerMs));
    wholeGridMove(expected);
    press("alt+w");
    EXPECT_TRUE(QTest::qWaitFor([&] { return s().board.cells == expected.cells; }, kServerMs));
    press("alt+r");
    EXPECT_TRUE(QTest::qWaitFor([&] { return s().board.cells == pattern.cells; }, kServerMs));
}

// A held key makes one move, whatever the X server's auto-repeat sends meanwhile; and presses a
// millisecond apart make one move each. Qt's own repeat detection got both wrong.
struct XHoldCase {
    const char* name;
    const char* key;
    bool right;
};
void PrintTo(const XHoldCase& c, std::ostream* o) {
    *o << c.name;
}
const XHoldCase kXHolds[] = {
    {"Space", "space", false}, {"Menu", "Menu", true}, {"ShiftF10", "shift+F10", true}};

class X11HeldKeys : public X11Keys, public testing::WithParamInterface<XHoldCase> {
  protected:
    void SetUp() override {
        X11Keys::SetUp();
        if (HasFatalFailure()) return;
        shuffleWith(std::vector<int>(40, 1));
        ASSERT_EQ(mismatches(s(), ControlMode::InPlay), "");
        moveButton(3)->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(QTest::qWaitFor([&] { return moveButton(3)->hasFocus(); }, kServerMs));
    }
    // The board after n moves of "Upper  Left", the key's way.
    Board after(int n) const {
        Board b = s().board;
        for (int i = 0; i < n; ++i)
            applyMove(b, GetParam().right ? rightButtonMove(3) : leftClickMove(3));
        return b;
    }
};
INSTANTIATE_TEST_SUITE_P(X11, X11HeldKeys, testing::ValuesIn(kXHolds),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(X11HeldKeys, AKeyHeldForThreeSecondsMakesOneMove) {
    const Board expected = after(1);
    const int before = seen.markers;
    ASSERT_EQ(QProcess::execute("xdotool", {"keydown", GetParam().key, "sleep", "3", "keyup",
                                            GetParam().key, "key", "F12"}),
              0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return seen.markers > before; }, kServerMs));
    EXPECT_EQ(s().board.cells, expected.cells);
    EXPECT_FALSE(window->programEnded());
}

TEST_P(X11HeldKeys, TwoHundredPressesAMillisecondApartMakeTwoHundredMoves) {
    const Board expected = after(200);
    ASSERT_NE(expected.cells, after(199).cells);
    ASSERT_NE(expected.cells, after(201).cells);
    const int before = seen.markers;
    QStringList args = {"key", "--delay", "1"};
    for (int i = 0; i < 200; ++i)
        args << GetParam().key;
    args << "F12";
    ASSERT_EQ(QProcess::execute("xdotool", args), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return seen.markers > before; }, kServerMs));
    EXPECT_EQ(s().board.cells, expected.cells);
}

// Access keys pressed twice within a tenth of a second: two clicks, where Qt's animated click
// made one.
TEST_F(X11Keys, AnAccessKeyPressedTwiceQuicklyClicksTwice) {
    press("alt+g a");  // Game > Pattern Play
    ASSERT_TRUE(s().patternChecked);
    Board expected = s().board;
    fourQuadrantsMove(expected);
    fourQuadrantsMove(expected);
    ASSERT_EQ(QProcess::execute("xdotool", {"key", "--delay", "40", "alt+q", "alt+q", "F12"}), 0);
    const int before = seen.markers;
    press("F12");
    ASSERT_GT(seen.markers, before);
    EXPECT_EQ(s().board.cells, expected.cells);
}

TEST_F(X11Keys, ShuffleTwiceQuicklyRunsASecondShuffleInsideTheFirst) {
    random.draws.assign(1000, 0.3f);  // every shuffle: 58 moves, 59 draws
    // Both presses wait in the queue while xdotool runs: the second comes in the first's pump.
    ASSERT_EQ(QProcess::execute("xdotool", {"key", "alt+s", "alt+s"}), 0);
    press("F12");
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return mismatches(s(), ControlMode::InPlay).empty(); }, kServerMs));
    EXPECT_EQ(random.reseeds, 2 * 59);
}

// Space on Shuffle, then Space again: the focus went to the first move button, and the second
// Space is a move there, not Exit.
TEST_F(X11Keys, SpaceOnShuffleThenSpaceAgainMakesAMove) {
    random.scriptShuffle({3, 1, 4, 2, 3, 3, 1, 4, 4, 2, 5, 3, 1, 2, 4, 1, 3, 2, 4, 1,
                          2, 3, 1, 4, 3, 2, 1, 4, 4, 3, 2, 1, 3, 4, 1, 2, 2, 4, 3, 1});
    button("cmdShuffle")->setFocus(Qt::TabFocusReason);
    press("space");
    ASSERT_EQ(mismatches(s(), ControlMode::InPlay), "");
    EXPECT_TRUE(moveButton(0)->hasFocus());
    Board expected = s().board;
    applyMove(expected, leftClickMove(0));
    press("space");
    EXPECT_FALSE(window->programEnded());
    EXPECT_EQ(s().board.cells, expected.cells);
}

TEST_F(X11Keys, F1OpensHowToPlayAndCtrlQEnds) {
    QString title;
    QTimer closer;
    closer.setInterval(50);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (QWidget* box = QApplication::activeModalWidget()) {
            title = box->windowTitle();
            box->close();
        }
    });
    closer.start();
    ASSERT_EQ(QProcess::execute("xdotool", {"key", "F1"}), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !title.isEmpty(); }, kServerMs));
    closer.stop();
    EXPECT_EQ(title.toStdString(), "How To Play Tessaloop ");
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return QGuiApplication::focusWindow() == window->windowHandle(); }, kServerMs));
    EXPECT_FALSE(window->programEnded());
    press("ctrl+q");
    EXPECT_TRUE(window->programEnded());
}

// A frozen window, then a script's flood of clicks on Shuffle: each click that comes in a
// shuffle's pump nests a shuffle, until the game's bound; the rest do nothing. About 2 200 of
// them used to overflow the stack.
TEST_F(X11Keys, AFloodOfShuffleClicksEndsInALevelInPlay) {
    // Draws that mix for real, so that no level's goal comes back by chance on the way.
    std::minstd_rand draws(9);
    for (int i = 0; i < 100000; ++i)
        random.draws.push_back(float(draws() % 1000) / 1000);
    QPushButton* shuffle = button("cmdShuffle");
    const QPoint at = shuffle->mapToGlobal(shuffle->rect().center());
    // The window handles nothing while xdotool runs: every click waits in the queue.
    ASSERT_EQ(
        QProcess::execute("xdotool", {"mousemove", QString::number(at.x()), QString::number(at.y()),
                                      "click", "--repeat", "3000", "--delay", "0", "1"}),
        0);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return mismatches(s(), ControlMode::InPlay).empty(); }, 100000))
        << mismatches(s(), ControlMode::InPlay);
    QTest::qWait(200);  // the clicks left over reach a disabled button
    EXPECT_FALSE(window->programEnded());
    EXPECT_EQ(mismatches(s(), ControlMode::InPlay), "");
    // Once the innermost shuffle has handed the moves over, its level's poll runs in the pumps of
    // the shuffles still mixing, and may find the goal on the way: a later level is in play then.
    const int level = testing_support::currentLevel(s());
    ASSERT_GE(level, 1);
    for (int n = 1; n <= kLevels; ++n)
        EXPECT_EQ(s().timerEnabled(pollTimerOf(n)), n == level) << n;
    // At least as many shuffles ran as may run one inside the other (500), most of them nested.
    EXPECT_GE(random.reseeds, 500 * 41);
}

// Queued presses of Alt+S on a stack far smaller than the usual 8 MB (the test runs under
// ulimit -s): the shuffles nest only as deep as that stack holds, and the game lives on to a
// level in play.
TEST_F(X11Keys, QueuedShuffleKeysOnASmallStackEndInALevelInPlay) {
    std::minstd_rand draws(11);
    for (int i = 0; i < 100000; ++i)
        random.draws.push_back(float(draws() % 1000) / 1000);
    ASSERT_EQ(QProcess::execute("xdotool", {"key", "--repeat", "600", "--delay", "0", "alt+s"}), 0);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return mismatches(s(), ControlMode::InPlay).empty(); }, 100000))
        << mismatches(s(), ControlMode::InPlay);
    press("alt+s");  // one more, once the queue is empty: the game still answers its keys
    EXPECT_FALSE(window->programEnded());
    EXPECT_EQ(mismatches(s(), ControlMode::InPlay), "");
    EXPECT_GE(random.reseeds, 2 * 41) << "a shuffle ran inside another";
}

}  // namespace
}  // namespace tessaloop
