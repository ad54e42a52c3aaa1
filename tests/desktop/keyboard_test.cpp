// The window at the keyboard: a focused move button makes its left-click move on Space and its
// right-button move on the context-menu key or Shift+F10, one move a key, none while disabled;
// the access keys are unique and each reaches its control.
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

#include <map>

#include "moves/moves.h"
#include "shell/controls/board_widget.h"
#include "support/control_states.h"
#include "support/window_fixture.h"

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
    void shuffle() { shuffleIntoPlay(); }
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

// Key events as Qt's X11 platform delivers them when its repeat detection goes wrong under load:
// a held key's repeats (a release and a press with one timestamp, 40 ms apart after a 660 ms
// delay) flagged as fresh presses, and presses a millisecond apart flagged as repeats.
struct KeyStep {
    bool press;
    quint64 time;
    bool flaggedRepeat;
};
std::vector<KeyStep> heldFor3s(bool flagsRight) {
    std::vector<KeyStep> steps = {{true, 1000, false}};
    for (quint64 t = 1660; t < 4000; t += 40) {
        steps.push_back({false, t, flagsRight});
        steps.push_back({true, t, flagsRight});
    }
    steps.push_back({false, 4010, false});
    return steps;
}
std::vector<KeyStep> pressedAMillisecondApart(int presses, bool sameMillisecond) {
    std::vector<KeyStep> steps;
    quint64 t = 1000;
    for (int i = 0; i < presses; ++i) {
        steps.push_back({true, t, i > 0});
        if (!sameMillisecond) ++t;
        steps.push_back({false, t, i + 1 < presses});
        if (!sameMillisecond) ++t;
    }
    return steps;
}

TEST_P(MoveKeys, EachPressCountsOnceWhateverTheRepeatFlagSays) {
    shuffle();
    QPushButton* b = moveButton(index());
    b->setFocus(Qt::TabFocusReason);
    const Board start = s().board;
    auto send = [&](const std::vector<KeyStep>& steps) {
        for (const KeyStep& k : steps) {
            QKeyEvent e(k.press ? QEvent::KeyPress : QEvent::KeyRelease, key().key, key().mods,
                        key().key == Qt::Key_Space ? QString(" ") : QString(), k.flaggedRepeat);
            e.setTimestamp(k.time);
            QApplication::sendEvent(b, &e);
        }
    };
    auto after = [&](const Board& from, int n) {
        Board board = from;
        for (int i = 0; i < n; ++i)
            applyMove(board, key().right ? rightButtonMove(index()) : leftClickMove(index()));
        return board;
    };
    struct Case {
        const char* what;
        std::vector<KeyStep> steps;
        int moves;
    };
    // Each case after the one before, its clock later still.
    std::vector<Case> cases = {
        {"held, repeats flagged as fresh", heldFor3s(false), 1},
        {"held, flags right", heldFor3s(true), 1},
        {"200 presses 1 ms apart", pressedAMillisecondApart(200, false), 200},
        {"200 presses in the same ms", pressedAMillisecondApart(200, true), 200}};
    quint64 offset = 0;
    Board expected = start;
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (KeyStep& k : c.steps)
            k.time += offset;
        offset = c.steps.back().time + 1000;
        send(c.steps);
        expected = after(expected, c.moves);
        EXPECT_EQ(s().board.cells, expected.cells);
    }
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

// An access key works through the window's shortcuts. A menu opens a moment after its key, so each
// step waits for its effect.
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

// An access key's click shows: its button looks pressed for about a tenth of a second, as under a
// mouse click, then released again; a button its own click disables is not left looking pressed.
struct FlashCase {
    const char* name;
    Qt::Key key;
    const char* button;
    bool pattern;  // in Pattern Play after one 4 Quadrants move, else at level 1 waiting
    bool flashes;
};
void PrintTo(const FlashCase& c, std::ostream* o) {
    *o << c.name;
}
const FlashCase kFlashes[] = {
    {"AltQ_4Quadrants", Qt::Key_Q, "Command1", true, true},
    {"AltW_WholeGrid", Qt::Key_W, "Command2", true, true},
    {"AltR_Reset", Qt::Key_R, "cmdReset", true, true},
    {"AltS_ShuffleDisablesItself", Qt::Key_S, "cmdShuffle", false, false},
};
class AccessKeyFlash : public AccessKeys, public testing::WithParamInterface<FlashCase> {};
INSTANTIATE_TEST_SUITE_P(Window, AccessKeyFlash, testing::ValuesIn(kFlashes),
                         [](const auto& info) { return std::string(info.param.name); });

int pixelsApart(const QImage& a, const QImage& b) {
    int changed = 0;
    for (int y = 0; y < std::min(a.height(), b.height()); ++y)
        for (int x = 0; x < std::min(a.width(), b.width()); ++x)
            changed += std::abs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y))) > 4;
    return changed;
}

TEST_P(AccessKeyFlash, TheButtonLooksPressedForATenthOfASecondThenReleased) {
    if (GetParam().pattern) {
        action("Pattern")->trigger();
        button("Command1")->click();
    }
    random.scriptShuffle(std::vector<int>(40, 3));
    QPushButton* b = button(GetParam().button);
    ASSERT_TRUE(b->isVisible() && b->isEnabled());
    ASSERT_FALSE(b->isDown());
    b->setFocus(Qt::OtherFocusReason);  // as the mouse press below leaves it
    const Board before = s().board;
    const QImage unpressed = b->grab().toImage();
    QElapsedTimer clock;
    clock.start();
    press(GetParam().key);
    ASSERT_NE(s().board.cells, before.cells) << "the key did not click the button";
    const QImage pressed = b->grab().toImage();
    if (!GetParam().flashes) {
        EXPECT_FALSE(b->isEnabled());
        EXPECT_FALSE(b->isDown()) << "disabled, and still shown pressed";
        return;
    }
    EXPECT_TRUE(b->isDown()) << "not shown pressed after its key";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !b->isDown(); }, 3000)) << "pressed after 3 s";
    // Qt may fire a coarse 100 ms timer up to 5 % early, and counts in whole milliseconds: not
    // before 90 ms, however the machine is loaded.
    EXPECT_GE(clock.elapsed(), 90) << "released too soon";
    const QImage released = b->grab().toImage();
    ASSERT_EQ(pressed.size(), released.size());
    // The face is drawn darker while pressed: most of the button changes.
    const int changed = pixelsApart(pressed, released);
    EXPECT_GE(changed, released.width() * released.height() / 3)
        << changed << " of " << released.width() * released.height()
        << " pixels differ between the pressed and the released look";
    EXPECT_EQ(pixelsApart(unpressed, released), 0) << "released, it looks as before its key";
    // The look a mouse button held on it gives.
    QTest::mousePress(b, Qt::LeftButton);
    ASSERT_TRUE(b->isDown());
    const QImage held = b->grab().toImage();
    QTest::mouseRelease(b, Qt::LeftButton);
    EXPECT_EQ(pixelsApart(pressed, held), 0) << "not the look of a button held down";
}

// --- Where the focus goes -----------------------------------------------------------------------

class FocusTest : public ActiveWindowTest {
  protected:
    QWidget* focused() const { return QApplication::focusWidget(); }
    std::string focusName() const { return focused() ? focused()->objectName().toStdString() : ""; }
    void focus(QWidget* w) {
        w->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(w->hasFocus()) << w->objectName().toStdString();
    }
};

TEST_F(FocusTest, AfterShuffleTheFocusGoesToTheFirstMoveButtonAndSpaceMakesItsMove) {
    ASSERT_EQ(focusName(), "cmdShuffle");  // where the window opens it
    random.scriptShuffle({3, 1, 4, 2, 3, 3, 1, 4, 4, 2, 5, 3, 1, 2, 4, 1, 3, 2, 4, 1,
                          2, 3, 1, 4, 3, 2, 1, 4, 4, 3, 2, 1, 3, 4, 1, 2, 2, 4, 3, 1});
    QTest::keyClick(focused(), Qt::Key_Space);
    ASSERT_EQ(mismatches(s(), ControlMode::InPlay), "");
    EXPECT_EQ(focusName(), "cmdMix(0)");
    // The player's next Space is a move, not the end of the game.
    Board expected = s().board;
    applyMove(expected, leftClickMove(0));
    QTest::keyClick(focused(), Qt::Key_Space);
    EXPECT_FALSE(window->programEnded());
    EXPECT_EQ(s().board.cells, expected.cells);
}

TEST_F(FocusTest, AtALevelSetUpTheFocusGoesToShuffle) {
    shuffleWith(std::vector<int>(40, 1));  // "Lower  Left" 40 times: 8 right presses undo it
    focus(moveButton(1));
    for (int i = 0; i < 8; ++i)
        QTest::keyClick(focused(), Qt::Key_Menu);
    ASSERT_TRUE(QTest::qWaitFor([&] { return s().levelFlag(2); }, 2000));
    EXPECT_EQ(mismatches(s(), ControlMode::Waiting), "");
    EXPECT_EQ(focusName(), "cmdShuffle");
}

// Shuffle however started, from wherever the focus stands: afterwards the focus is on the first
// move button, so that the next Space is a move and never Exit's; unless the player moved it while
// the shuffle ran.
struct ShuffleFocusCase {
    const char* name;
    const char* focusBefore;
    enum { AltS, Space, Click } how;
    const char* movedTo;  // where the player puts the focus during the shuffle, if anywhere
    const char* focusAfter;
};
void PrintTo(const ShuffleFocusCase& c, std::ostream* o) {
    *o << c.name;
}
const ShuffleFocusCase kShuffleFocus[] = {
    {"AltSFromExit", "cmdExit", ShuffleFocusCase::AltS, nullptr, "cmdMix(0)"},
    {"AltSFromShuffle", "cmdShuffle", ShuffleFocusCase::AltS, nullptr, "cmdMix(0)"},
    {"SpaceOnShuffle", "cmdShuffle", ShuffleFocusCase::Space, nullptr, "cmdMix(0)"},
    {"ClickFromExit", "cmdExit", ShuffleFocusCase::Click, nullptr, "cmdMix(0)"},
    {"AltSThenTabToExitWhileItRuns", "cmdShuffle", ShuffleFocusCase::AltS, "cmdExit", "cmdExit"},
    {"AltSFromExitThenToShuffleWhileItRuns", "cmdExit", ShuffleFocusCase::AltS, "cmdShuffle",
     "cmdMix(0)"},
};
class ShuffleFocus : public FocusTest, public testing::WithParamInterface<ShuffleFocusCase> {
  protected:
    void press(Qt::Key key) { QTest::keyClick(window.get(), key, Qt::AltModifier); }
};
INSTANTIATE_TEST_SUITE_P(Window, ShuffleFocus, testing::ValuesIn(kShuffleFocus),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(ShuffleFocus, AfterTheShuffleTheFocusIsOnTheFirstMoveButtonUnlessThePlayerMovedIt) {
    const ShuffleFocusCase& c = GetParam();
    focus(find<QWidget>(c.focusBefore));
    random.scriptShuffle(std::vector<int>(40, 1));  // 8 right presses on Lower Left undo it
    if (c.movedTo) {
        // The player's Tab or click lands while the shuffle's moves run, between two of them.
        QTimer::singleShot(0, window.get(),
                           [this, &c] { find<QWidget>(c.movedTo)->setFocus(Qt::TabFocusReason); });
    }
    switch (c.how) {
        case ShuffleFocusCase::AltS:
            press(Qt::Key_S);
            break;
        case ShuffleFocusCase::Space:
            QTest::keyClick(focused(), Qt::Key_Space);
            break;
        case ShuffleFocusCase::Click:
            // A click that keeps the focus where it is, as a touch on a button that takes none.
            button("cmdShuffle")->click();
            break;
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return s().cmdMix[0].enabled; }, 2000));
    ASSERT_EQ(mismatches(s(), ControlMode::InPlay), "");
    EXPECT_EQ(focusName(), c.focusAfter);
    if (std::string(c.focusAfter) != "cmdMix(0)") return;
    // The next Space is a move.
    Board expected = s().board;
    applyMove(expected, leftClickMove(0));
    QTest::keyClick(focused(), Qt::Key_Space);
    EXPECT_FALSE(window->programEnded());
    EXPECT_EQ(s().board.cells, expected.cells);
}

// Entering and leaving Pattern Play from the menu, with the focus on a control that goes away.
struct ModeFocusCase {
    const char* name;
    const char* focusBefore;
    const char* command;
    const char* focusAfter;
};
void PrintTo(const ModeFocusCase& c, std::ostream* o) {
    *o << c.name;
}
const ModeFocusCase kModeFocus[] = {
    {"PatternFromShuffle", "cmdShuffle", "Pattern", "Command1"},
    {"RegularFromCommand1", "Command1", "RegularGame", "cmdShuffle"},
    {"RegularFromCommand2", "Command2", "RegularGame", "cmdShuffle"},
    {"RegularFromReset", "cmdReset", "RegularGame", "cmdShuffle"},
    {"RegularFromAMoveButton", "cmdMix(4)", "RegularGame", "cmdShuffle"},
    // Exit stays where the player put it.
    {"RegularFromExit", "cmdExit", "RegularGame", "cmdExit"},
};
class ModeFocus : public FocusTest, public testing::WithParamInterface<ModeFocusCase> {};
INSTANTIATE_TEST_SUITE_P(Window, ModeFocus, testing::ValuesIn(kModeFocus),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(ModeFocus, TheFocusGoesToTheNextActionNotToExit) {
    const ModeFocusCase& c = GetParam();
    if (std::string(c.focusBefore).rfind("cmdMix", 0) == 0) shuffleWith(std::vector<int>(40, 2));
    if (std::string(c.command) == "RegularGame" && std::string(c.focusBefore) != "cmdMix(4)")
        action("Pattern")->trigger();
    focus(find<QWidget>(c.focusBefore));
    action(c.command)->trigger();
    EXPECT_EQ(focusName(), c.focusAfter);
}

// The focused button shows a frame in strong contrast to its face, before any key has moved the
// focus and on the green buttons too.
struct FocusShownCase {
    const char* button;
    bool inPlay, pattern;
};
void PrintTo(const FocusShownCase& c, std::ostream* o) {
    *o << c.button;
}
const FocusShownCase kFocusShown[] = {
    {"cmdShuffle", false, false}, {"cmdMix(0)", true, false}, {"cmdMix(2)", true, false},
    {"Command1", false, true},    {"Command2", false, true},
};
class FocusShown : public FocusTest, public testing::WithParamInterface<FocusShownCase> {};
INSTANTIATE_TEST_SUITE_P(Window, FocusShown, testing::ValuesIn(kFocusShown), [](const auto& info) {
    std::string n = info.param.button;
    std::erase_if(n, [](char c) { return c == '(' || c == ')'; });
    return n;
});

TEST_P(FocusShown, TheFocusedButtonShowsItHasTheFocus) {
    if (GetParam().inPlay) shuffleWith(std::vector<int>(40, 2));
    if (GetParam().pattern) action("Pattern")->trigger();
    auto* b = find<QPushButton>(GetParam().button);
    // As a click or the window's opening gives it: no key has moved the focus.
    b->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(b->hasFocus());
    const QImage focusedImage = b->grab().toImage();
    button("cmdExit")->setFocus(Qt::OtherFocusReason);
    ASSERT_FALSE(b->hasFocus());
    const QImage plainImage = b->grab().toImage();
    ASSERT_EQ(focusedImage.size(), plainImage.size());
    int changed = 0;
    for (int y = 0; y < plainImage.height(); ++y)
        for (int x = 0; x < plainImage.width(); ++x)
            changed +=
                std::abs(qGray(focusedImage.pixel(x, y)) - qGray(plainImage.pixel(x, y))) > 96;
    // A dotted frame round the caption: every other pixel of a rectangle inside the edge.
    EXPECT_GE(changed, (b->width() + b->height()) / 2) << changed << " pixels show the focus";
}

// --- Every activation counts -------------------------------------------------------------------

// Two presses of an access key back to back: two clicks, each at once, and no late one after.
TEST_F(AccessKeys, EachAccessKeyPressClicksOnceAndAtOnce) {
    choose(Qt::Key_G, {Qt::Key_A});  // Game > Pattern Play
    ASSERT_TRUE(QTest::qWaitFor([&] { return s().patternChecked; }, 2000));
    Board expected = s().board;
    fourQuadrantsMove(expected);
    fourQuadrantsMove(expected);
    press(Qt::Key_Q);
    press(Qt::Key_Q);
    EXPECT_EQ(s().board.cells, expected.cells) << "Alt+Q twice";
    wholeGridMove(expected);
    wholeGridMove(expected);
    wholeGridMove(expected);
    press(Qt::Key_W);
    press(Qt::Key_W);
    press(Qt::Key_W);
    EXPECT_EQ(s().board.cells, expected.cells) << "Alt+W three times";
    QTest::qWait(250);  // longer than a button's animated click
    EXPECT_EQ(s().board.cells, expected.cells) << "a late click";
    press(Qt::Key_X);
    EXPECT_TRUE(window->programEnded()) << "Alt+X ends the program at once";
}

TEST_F(AccessKeys, SpaceOnShuffleResetAndExitClicksOnce) {
    QPushButton* shuffle = button("cmdShuffle");
    random.scriptShuffle(std::vector<int>(40, 4));
    QTest::keyClick(shuffle, Qt::Key_Space);
    EXPECT_EQ(random.reseeds, 41);
    EXPECT_EQ(mismatches(s(), ControlMode::InPlay), "");
    action("Pattern")->trigger();
    const Board pattern = s().board;
    button("Command1")->click();
    QTest::keyClick(button("cmdReset"), Qt::Key_Space);
    EXPECT_EQ(s().board.cells, pattern.cells);
    QTest::keyClick(button("cmdExit"), Qt::Key_Space);
    EXPECT_TRUE(window->programEnded());
}

// --- Standard shortcuts -------------------------------------------------------------------------

TEST_F(WindowTest, F1AndCtrlQAreShownInTheirMenuItems) {
    EXPECT_EQ(action("How2Play")->shortcut(), QKeySequence(Qt::Key_F1));
    EXPECT_EQ(action("mnuExit")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
    EXPECT_EQ(action("How2Play")->shortcut().toString().toStdString(), "F1");
    EXPECT_EQ(action("mnuExit")->shortcut().toString().toStdString(), "Ctrl+Q");
    // No other item has one.
    for (QAction* a : window->findChildren<QAction*>()) {
        if (a == action("How2Play") || a == action("mnuExit")) continue;
        EXPECT_TRUE(a->shortcut().isEmpty()) << a->objectName().toStdString();
    }
}

TEST_F(ActiveWindowTest, F1OpensHowToPlayAndCtrlQEndsTheProgram) {
    QString title;
    QTimer::singleShot(0, [&] {
        if (QWidget* box = QApplication::activeModalWidget()) {
            title = box->windowTitle();
            box->close();
        }
    });
    QTest::keyClick(window.get(), Qt::Key_F1);
    EXPECT_EQ(title.toStdString(), "How To Play Tessaloop ");
    EXPECT_FALSE(window->programEnded());
    // The offscreen platform leaves the closed box as the focus window: a window manager would
    // hand the focus back.
    window->windowHandle()->requestActivate();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return QGuiApplication::focusWindow() == window->windowHandle(); }, 2000));
    QTest::keyClick(window.get(), Qt::Key_Q, Qt::ControlModifier);
    EXPECT_TRUE(window->programEnded());
}

}  // namespace
}  // namespace tessaloop
