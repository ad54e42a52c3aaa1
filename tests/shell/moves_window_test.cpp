// The move buttons through the real window: a left click moves, a right press undoes it at once,
// and nothing else reacts.
#include <QMouseEvent>
#include <QSignalSpy>

#include "moves/moves.h"
#include "shell/controls/board_widget.h"
#include "support/control_states.h"
#include "support/window_fixture.h"

namespace tessaloop {
namespace {

using testing_support::ControlMode;
using testing_support::mismatches;
using testing_support::WindowTest;

// Counts the presses and context-menu requests that reach a widget.
class PressCounter : public QObject {
  public:
    // Filters the target's events before the target handles them. Qt offers a mouse press or
    // context-menu request that a child ignores to its parent next, so a counter on a parent sees
    // what its child let through.
    explicit PressCounter(QObject* target) { target->installEventFilter(this); }
    int presses = 0;

  protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::ContextMenu) ++presses;
        // False lets the event carry on to the target, so counting changes nothing about how the
        // window behaves.
        return false;
    }
};

// The parameter is the move button's index, from 0 to kMoveButtons - 1.
class MoveButtonsTest : public WindowTest, public testing::WithParamInterface<int> {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        // The order matters: once start-up is over the move buttons are disabled until a shuffle,
        // so shuffling comes last and each test begins with live buttons.
        waitForStartUp();
        shuffleIntoPlay();
    }
    // Applies the move to a copy, giving the expected board without touching the window's own.
    Board boardAfter(const Move& move) const {
        Board b = s().board;
        applyMove(b, move);
        return b;
    }
    // What the screen shows: the centre pixel of every cell.
    std::array<Colour, kCells> painted() const {
        // grab() renders the widget on the spot, so there is no paint event to wait for.
        const QImage img = window->boardWidget()->grab().toImage();
        std::array<Colour, kCells> cells{};
        for (int id = 0; id < kCells; ++id) {
            const QRect r = window->boardWidget()->cellRect(rowColOf(static_cast<CellId>(id)));
            // pixel() gives 0xAARRGGBB; the mask drops the alpha, so an opaque 0xff0000ff becomes
            // 0x0000ff and compares equal to a Colour.
            cells[static_cast<std::size_t>(id)] = img.pixel(r.center()) & 0xffffff;
        }
        return cells;
    }
};
INSTANTIATE_TEST_SUITE_P(Window, MoveButtonsTest, testing::Range(0, kMoveButtons));

TEST_P(MoveButtonsTest, ALeftClickMovesAndARightPressUndoesItAtOnce) {
    QPushButton* b = moveButton(GetParam());
    QSignalSpy clicks(b, &QPushButton::clicked);
    // A copy, so it keeps the shuffled cells while the clicks below change the game's board.
    const Board start = s().board;
    const Board moved = boardAfter(leftClickMove(GetParam()));
    // Were the move to leave this board as it was, the comparisons below would pass without any
    // move being made.
    ASSERT_NE(moved.cells, start.cells);

    QTest::mousePress(b, Qt::LeftButton);
    EXPECT_EQ(s().board.cells, start.cells) << "a left press alone does nothing";
    QTest::mouseRelease(b, Qt::LeftButton);
    EXPECT_EQ(s().board.cells, moved.cells);
    EXPECT_EQ(painted(), moved.cells);

    QTest::mousePress(b, Qt::RightButton);
    EXPECT_EQ(s().board.cells, start.cells) << "the right move comes with the press";
    QTest::mouseRelease(b, Qt::RightButton);
    EXPECT_EQ(s().board.cells, start.cells) << "the release does nothing";
    EXPECT_EQ(painted(), start.cells);
    // The one click counted is the left button's from above.
    EXPECT_EQ(clicks.count(), 1) << "no Click follows a right press";
}

TEST_P(MoveButtonsTest, ModifiersAreIgnoredAndTheMiddleButtonDoesNothing) {
    QPushButton* b = moveButton(GetParam());
    const Board start = s().board;
    QTest::mouseClick(b, Qt::MiddleButton);
    EXPECT_EQ(s().board.cells, start.cells);
    const auto mods = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
    QTest::mousePress(b, Qt::RightButton, mods);
    QTest::mouseRelease(b, Qt::RightButton, mods);
    Board expected = start;
    applyMove(expected, rightButtonMove(GetParam()));
    EXPECT_EQ(s().board.cells, expected.cells);
    QTest::mouseClick(b, Qt::LeftButton, mods);
    // The left move undoes the right one just made, so being back at the start shows that both ran
    // despite the modifiers.
    EXPECT_EQ(s().board.cells, start.cells);
}

TEST_P(MoveButtonsTest, ARightPressReachesNoParent) {
    PressCounter client(window->clientArea()), frame(window.get());
    QTest::mousePress(moveButton(GetParam()), Qt::RightButton);
    QTest::mouseRelease(moveButton(GetParam()), Qt::RightButton);
    // Delivers whatever the press left queued before the counts are read.
    QApplication::processEvents();
    EXPECT_EQ(client.presses, 0);
    EXPECT_EQ(frame.presses, 0);
}

TEST_F(WindowTest, DisabledMoveButtonsDoNothing) {
    waitForStartUp();
    const Board start = s().board;
    for (int i = 0; i < kMoveButtons; ++i) {
        ASSERT_FALSE(moveButton(i)->isEnabled());
        QTest::mouseClick(moveButton(i), Qt::LeftButton);
        // The right press is tried as well because it acts on the press itself, apart from the
        // clicked signal.
        QTest::mousePress(moveButton(i), Qt::RightButton);
    }
    EXPECT_EQ(s().board.cells, start.cells);
}

// The fixture leaves the start-up wait to each test, so without that call the window is still as
// it was built, with level 1's flag unset.
TEST_F(WindowTest, BeforeTheStartUpTickEveryMoveButtonIsLive) {
    ASSERT_FALSE(s().levelFlag(1));
    QTest::mouseClick(moveButton(3), Qt::LeftButton);
    QTest::mousePress(moveButton(3), Qt::RightButton);
    EXPECT_EQ(s().board.cells, Board().cells);  // white everywhere: nothing shows, nothing breaks
    EXPECT_TRUE(moveButton(3)->isEnabled());
}

TEST_F(WindowTest, ThePatternButtonsApplyTheirMovesAndIgnoreARightPress) {
    waitForStartUp();
    action("Pattern")->trigger();
    ASSERT_TRUE(button("Command1")->isVisible());
    ASSERT_FALSE(button("cmdShuffle")->isVisible());
    // Taken after Pattern is triggered, so the board that mode begins with is the baseline. Each
    // later move is added to the same copy, in the order of the clicks.
    Board expected = s().board;
    fourQuadrantsMove(expected);
    QTest::mouseClick(button("Command1"), Qt::LeftButton);
    EXPECT_EQ(s().board.cells, expected.cells);
    QTest::mousePress(button("Command1"), Qt::RightButton);
    QTest::mousePress(button("Command2"), Qt::RightButton);
    EXPECT_EQ(s().board.cells, expected.cells);
    wholeGridMove(expected);
    QTest::mouseClick(button("Command2"), Qt::LeftButton);
    EXPECT_EQ(s().board.cells, expected.cells);
    button("Command1")->setFocus();
    QTest::keyClick(button("Command1"), Qt::Key_Space);  // a keyboard activation is a click too
    // The third move on the running board: quadrants, whole grid, then quadrants again from the
    // key press.
    fourQuadrantsMove(expected);
    EXPECT_EQ(s().board.cells, expected.cells);
}

}  // namespace
}  // namespace tessaloop
