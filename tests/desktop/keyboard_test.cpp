// The window at the keyboard: a focused move button makes its left-click move on Space and its
// right-button move on the context-menu key or Shift+F10, one move a key, none while disabled;
// the access keys are unique and each reaches its control.
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>

#include <map>

#include "game/control_states.h"
#include "moves/moves.h"
#include "shell/board_widget.h"
#include "shell/window_fixture.h"

namespace tessaloop {
namespace {

using testing_support::ControlMode;
using testing_support::mismatches;
using testing_support::WindowTest;

struct KeyCase {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    bool right;  // the right-button move, else the left click's
};
void PrintTo(const KeyCase& k, std::ostream* o) {
    *o << k.name;
}
const KeyCase kMoveKeys[] = {
    {"Space", Qt::Key_Space, Qt::NoModifier, false},
    {"Menu", Qt::Key_Menu, Qt::NoModifier, true},
    {"ShiftF10", Qt::Key_F10, Qt::ShiftModifier, true},
};

// The window after start-up, active, as a window manager leaves it for keyboard input.
class ActiveWindowTest : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        waitForStartUp();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
};

class MoveKeys : public ActiveWindowTest,
                 public testing::WithParamInterface<std::tuple<int, KeyCase>> {
  protected:
    void shuffle() {
        shuffleWith({3, 1, 4, 2, 3, 3, 1, 4, 4, 2, 5, 3, 1, 2, 4, 1, 3, 2, 4, 1,
                     2, 3, 1, 4, 3, 2, 1, 4, 4, 3, 2, 1, 3, 4, 1, 2, 2, 4, 3, 1});
        ASSERT_EQ(mismatches(s(), ControlMode::InPlay), "");
    }
    int index() const { return std::get<0>(GetParam()); }
    const KeyCase& key() const { return std::get<1>(GetParam()); }
};
INSTANTIATE_TEST_SUITE_P(Window, MoveKeys,
                         testing::Combine(testing::Range(0, kMoveButtons),
                                          testing::ValuesIn(kMoveKeys)),
                         [](const auto& info) {
                             return "cmdMix" + std::to_string(std::get<0>(info.param)) + "_" +
                                    std::get<1>(info.param).name;
                         });

TEST_P(MoveKeys, AFocusedMoveButtonMakesOneMoveAKey) {
    shuffle();
    QPushButton* b = moveButton(index());
    b->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(b->hasFocus());
    Board expected = s().board;
    applyMove(expected, key().right ? rightButtonMove(index()) : leftClickMove(index()));
    ASSERT_NE(expected.cells, s().board.cells);

    QTest::keyClick(b, key().key, key().mods);
    EXPECT_EQ(s().board.cells, expected.cells);
    EXPECT_EQ(window->boardWidget()->shownBoard().cells, expected.cells);
    // And back: the other kind of move undoes it.
    applyMove(expected, key().right ? leftClickMove(index()) : rightButtonMove(index()));
    if (key().right)
        QTest::keyClick(b, Qt::Key_Space);
    else
        QTest::keyClick(b, Qt::Key_Menu);
    EXPECT_EQ(s().board.cells, expected.cells);
}

TEST_P(MoveKeys, AHeldKeyMakesOneMove) {
    shuffle();
    QPushButton* b = moveButton(index());
    b->setFocus(Qt::TabFocusReason);
    Board expected = s().board;
    applyMove(expected, key().right ? rightButtonMove(index()) : leftClickMove(index()));
    QTest::keyPress(b, key().key, key().mods);
    for (int i = 0; i < 3; ++i) {
        QKeyEvent repeat(QEvent::KeyPress, key().key, key().mods, QString(), true);
        QApplication::sendEvent(b, &repeat);
    }
    QTest::keyRelease(b, key().key, key().mods);
    EXPECT_EQ(s().board.cells, expected.cells);
}

TEST_P(MoveKeys, ADisabledMoveButtonIgnoresTheKey) {
    // Waiting for Shuffle: the move buttons are disabled.
    ASSERT_EQ(mismatches(s(), ControlMode::Waiting), "");
    QPushButton* b = moveButton(index());
    const Board start = s().board;
    QTest::keyClick(b, key().key, key().mods);
    EXPECT_EQ(s().board.cells, start.cells);
    // Nor does a disabled button that had the focus before it was disabled.
    shuffle();
    b->setFocus(Qt::TabFocusReason);
    action("RegularGame")->trigger();
    ASSERT_FALSE(b->isEnabled());
    const Board waiting = s().board;
    QTest::keyClick(b, key().key, key().mods);
    EXPECT_EQ(s().board.cells, waiting.cells);
}

TEST_F(WindowTest, OtherFunctionKeysMakeNoMove) {
    waitForStartUp();
    shuffleWith(std::vector<int>(40, 2));
    QPushButton* b = moveButton(2);
    b->setFocus(Qt::TabFocusReason);
    const Board start = s().board;
    for (auto [key, mods] : {std::pair{Qt::Key_F10, Qt::KeyboardModifiers()},
                             {Qt::Key_F10, Qt::ControlModifier | Qt::ShiftModifier},
                             {Qt::Key_F9, Qt::ShiftModifier},
                             {Qt::Key_Return, Qt::KeyboardModifiers()}})
        QTest::keyClick(b, key, mods);
    EXPECT_EQ(s().board.cells, start.cells);
}

// --- Access keys --------------------------------------------------------------------------------

std::string keyOf(const QString& caption) {
    return QKeySequence::mnemonic(caption).toString().toStdString();
}

TEST_F(WindowTest, AccessKeysAreUniqueAcrossTheWindowAndWithinEachMenu) {
    std::map<std::string, std::vector<std::string>> top;  // access key -> who has it
    for (QPushButton* b : window->clientArea()->findChildren<QPushButton*>())
        if (!keyOf(b->text()).empty())
            top[keyOf(b->text())].push_back(b->objectName().toStdString());
    for (QAction* a : window->menuBar()->actions())
        if (!keyOf(a->text()).empty())
            top[keyOf(a->text())].push_back(a->objectName().toStdString());
    for (const auto& [key, owners] : top)
        EXPECT_EQ(owners.size(), 1u) << key << " is the access key of " << owners.size();
    // Five buttons and four menus have one each; the move buttons have none.
    EXPECT_EQ(top.size(), 9u);

    for (QMenu* menu : window->findChildren<QMenu*>()) {
        SCOPED_TRACE(menu->objectName().toStdString());
        std::map<std::string, int> keys;
        int items = 0;
        for (QAction* a : menu->actions()) {
            if (a->isSeparator()) continue;
            ++items;
            EXPECT_FALSE(keyOf(a->text()).empty()) << a->objectName().toStdString();
            ++keys[keyOf(a->text())];
        }
        for (const auto& [key, count] : keys)
            EXPECT_EQ(count, 1) << key;
        EXPECT_EQ(int(keys.size()), items);
    }
}

// An access key works through the window's shortcuts. A button answers it with an animated click
// that lands a tenth of a second later, so each step waits for its effect.
class AccessKeys : public ActiveWindowTest {
  protected:
    void press(Qt::Key key) { QTest::keyClick(window.get(), key, Qt::AltModifier); }
    // Opens a menu of the menu bar by its access key, then walks down by the items' keys.
    void choose(Qt::Key menuKey, std::initializer_list<Qt::Key> itemKeys) {
        press(menuKey);
        for (Qt::Key k : itemKeys) {
            ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget(); }, 2000));
            QTest::keyClick(QApplication::activePopupWidget(), k);
        }
        ASSERT_TRUE(QTest::qWaitFor([] { return !QApplication::activePopupWidget(); }, 2000));
        // The offscreen platform leaves the closed menu as the focus window, where a window
        // manager would hand the focus back: do what the window manager would.
        window->windowHandle()->requestActivate();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return QGuiApplication::focusWindow() == window->windowHandle(); }, 2000));
    }
    bool boardBecomes(const Board& b) {
        return QTest::qWaitFor([&] { return s().board.cells == b.cells; }, 2000);
    }
};

TEST_F(AccessKeys, ThePatternButtonsAndResetAnswerTheirKeys) {
    choose(Qt::Key_G, {Qt::Key_A});  // Game > Pattern Play
    ASSERT_TRUE(QTest::qWaitFor([&] { return s().patternChecked; }, 2000));
    const Board pattern = s().board;
    Board expected = pattern;
    fourQuadrantsMove(expected);
    press(Qt::Key_Q);
    EXPECT_TRUE(boardBecomes(expected)) << "Alt+Q: 4 Quadrants";
    wholeGridMove(expected);
    ASSERT_NE(expected.cells, s().board.cells);
    press(Qt::Key_W);
    EXPECT_TRUE(boardBecomes(expected)) << "Alt+W: Whole Grid";
    press(Qt::Key_R);
    EXPECT_TRUE(boardBecomes(pattern)) << "Alt+R: Reset";
}

TEST_F(AccessKeys, ShuffleAndExitAnswerTheirKeys) {
    random.scriptShuffle(std::vector<int>(40, 4));
    press(Qt::Key_S);
    EXPECT_TRUE(QTest::qWaitFor([&] { return mismatches(s(), ControlMode::InPlay).empty(); }, 2000))
        << "Alt+S: Shuffle";
    press(Qt::Key_X);
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->programEnded(); }, 2000)) << "Alt+X: Exit";
}

TEST_F(AccessKeys, MenusOpenAndChooseByTheirKeys) {
    choose(Qt::Key_C, {Qt::Key_S, Qt::Key_Q});  // Change > Shapes > Squares
    EXPECT_TRUE(QTest::qWaitFor([&] { return s().board.style == CellStyle::Square; }, 2000));
    choose(Qt::Key_G, {Qt::Key_A});  // Game > Pattern Play
    EXPECT_TRUE(QTest::qWaitFor([&] { return s().patternChecked; }, 2000));
    choose(Qt::Key_C, {Qt::Key_C, Qt::Key_F, Qt::Key_R});  // Change > Colors > First Ring > Red
    EXPECT_TRUE(QTest::qWaitFor([&] { return s().board.at(RowCol{0, 0}) == 0xFF0000u; }, 2000));
    choose(Qt::Key_G, {Qt::Key_R});  // Game > Regular Game
    EXPECT_TRUE(QTest::qWaitFor([&] { return s().regularGameChecked; }, 2000));
    choose(Qt::Key_F, {Qt::Key_X});  // File > Exit
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->programEnded(); }, 2000));
}

}  // namespace
}  // namespace tessaloop
