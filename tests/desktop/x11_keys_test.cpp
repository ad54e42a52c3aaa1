// The real window on a real X server, with the keys a player presses (xdotool's XTEST): the
// context-menu key and Shift+F10 make one right-button move each, though Qt's X11 platform sends
// the menu key as a context-menu request too; Space makes the left click's; and the access keys
// still work after a menu was used.
#include <QKeyEvent>
#include <QProcess>

#include <random>

#include "game/control_states.h"
#include "moves/moves.h"
#include "shell/board_widget.h"
#include "shell/window_fixture.h"

namespace tessaloop {
namespace {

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
            [&] { return QGuiApplication::focusWindow() == window->windowHandle(); }, 5000));
    }
    // Presses keys as the X server's keyboard, then waits until the window has handled them.
    void press(const QString& keys) {
        const int before = seen.markers;
        const QStringList args = QStringList{"key"} + keys.split(' ') + QStringList{"F12"};
        ASSERT_EQ(QProcess::execute("xdotool", args), 0) << keys.toStdString();
        ASSERT_TRUE(QTest::qWaitFor([&] { return seen.markers > before; }, 5000))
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
            ASSERT_TRUE(QTest::qWaitFor([&] { return moveButton(i)->hasFocus(); }, 2000));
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
    EXPECT_TRUE(QTest::qWaitFor([&] { return s().board.cells == expected.cells; }, 2000));
    wholeGridMove(expected);
    press("alt+w");
    EXPECT_TRUE(QTest::qWaitFor([&] { return s().board.cells == expected.cells; }, 2000));
    press("alt+r");
    EXPECT_TRUE(QTest::qWaitFor([&] { return s().board.cells == pattern.cells; }, 2000));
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

}  // namespace
}  // namespace tessaloop
