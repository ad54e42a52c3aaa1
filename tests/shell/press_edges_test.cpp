// The edges of a press on the window's buttons: fingers whose touches the toolkit begins, ends or
// hands over by its own count, a second finger on a pressed button, the focus leaving a button
// mid-press, the focus look after a key has moved the focus, and a button's own let-up after its
// access key.
#include <QTouchEvent>

#include "moves/moves.h"
#include "shell/controls/move_button.h"
#include "support/control_states.h"
#include "support/pointer_input.h"
#include "support/window_fixture.h"

namespace tessaloop {
namespace {

using testing_support::ControlMode;
using testing_support::HoldInterval;
using testing_support::mismatches;
using testing_support::touchScreen;
using testing_support::WindowTest;

class PressEdges : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        waitForStartUp();
        shuffleIntoPlay();
    }
    static QPoint in(QWidget* w) { return w->rect().center(); }

    // A touch event as the toolkit hands it to one widget after its own sorting of the fingers:
    // the points are given in that widget's coordinates.
    static void touchEventTo(QWidget* w, QEvent::Type type,
                             std::initializer_list<std::pair<int, QEventPoint::State>> points) {
        QList<QEventPoint> list;
        for (const auto& [id, state] : points) {
            const QPointF at(in(w));
            list.append(QEventPoint(id, state, at, w->mapToGlobal(at)));
        }
        QTouchEvent event(type, touchScreen(), Qt::NoModifier, list);
        QCoreApplication::sendEvent(w, &event);
    }
    // Waits past an interval with the event loop running: whatever a timer makes, it makes.
    static void waitPast(int ms) { QTest::qWait(ms); }
};

// The first finger, id 0 as Wayland numbers them, is pressed on a move button; its lift goes to
// another widget, and the toolkit ends the button's touches with a second finger's lift.
TEST_F(PressEdges, ATouchEndedWithoutTheFirstFingersLiftLetsTheButtonUp) {
    HoldInterval interval(40);
    QPushButton* b = moveButton(2);
    const Board start = s().board;
    touchEventTo(b, QEvent::TouchBegin, {{0, QEventPoint::State::Pressed}});
    ASSERT_TRUE(b->isDown());
    touchEventTo(b, QEvent::TouchUpdate,
                 {{0, QEventPoint::State::Stationary}, {1, QEventPoint::State::Pressed}});
    touchEventTo(b, QEvent::TouchEnd, {{1, QEventPoint::State::Released}});
    EXPECT_FALSE(b->isDown()) << "drawn pressed with no finger on it";
    waitPast(200);  // five intervals: a hold still running would have made the inverse move
    EXPECT_EQ(s().board.cells, start.cells) << "a move came by itself after the fingers lifted";
    EXPECT_FALSE(static_cast<shell::MoveButton*>(b)->held());
}

// The first finger's lift went elsewhere and no end came: the next finger's begin frees the
// button, and its tap clicks.
TEST_F(PressEdges, AFirstFingerNeverEndedIsFreedAtTheNextBegin) {
    HoldInterval interval(60 * 1000);
    QPushButton* b = moveButton(3);
    const Board tapped = boardAfter({leftClickMove(3)});
    touchEventTo(b, QEvent::TouchBegin, {{0, QEventPoint::State::Pressed}});
    ASSERT_TRUE(b->isDown());
    touchEventTo(b, QEvent::TouchBegin, {{4, QEventPoint::State::Pressed}});
    EXPECT_TRUE(b->isDown());
    touchEventTo(b, QEvent::TouchEnd, {{4, QEventPoint::State::Released}});
    EXPECT_EQ(s().board.cells, tapped.cells) << "the tap after a lost lift was ignored";
    EXPECT_FALSE(b->isDown());
}

// Two fingers on one button: the first presses it; the second, landing on it too, makes nothing.
TEST_F(PressEdges, ASecondFingerOnAPressedButtonTakesNothingOver) {
    HoldInterval interval(40);
    QPushButton* b = moveButton(1);
    const QPoint first = in(b)-QPoint(b->width() / 4, 0);
    const QPoint second = in(b) + QPoint(b->width() / 4, 0);
    const Board clicked = boardAfter({leftClickMove(1)});
    // One sequence: each report carries every finger on the screen, as a touch screen's do.
    QTest::QTouchEventWidgetSequence seq = QTest::touchEvent(window.get(), touchScreen(), false);
    seq.press(0, first, b).commit(false);
    seq.stationary(0).press(1, second, b).commit(false);
    ASSERT_TRUE(b->isDown());
    seq.release(0, first, b).stationary(1).commit(false);
    EXPECT_EQ(s().board.cells, clicked.cells) << "the first finger's lift made no move";
    EXPECT_FALSE(b->isDown()) << "the second finger holds the button pressed";
    waitPast(200);  // five intervals: the second finger, resting, makes no hold
    EXPECT_EQ(s().board.cells, clicked.cells) << "holding the second finger made a move";
    seq.release(1, second, b).commit(false);
    QApplication::processEvents();
    EXPECT_EQ(s().board.cells, clicked.cells) << "the second finger's lift made a move";
}

// The focus leaves a move button while Space or the mouse holds it down (another control takes
// it): Qt lets the button up, and nothing puts it down again.
TEST_F(PressEdges, FocusLeavingAPressedButtonLetsItUpForGood) {
    shell::MoveButton* b = static_cast<shell::MoveButton*>(moveButton(4));
    QPushButton* other = moveButton(0);
    other->setFocus(Qt::OtherFocusReason);
    const QImage raised = b->grab().toImage();

    // Space: its press makes the move and holds the button down; the focus moves on.
    b->setFocus(Qt::OtherFocusReason);
    const Board spaced = boardAfter({leftClickMove(4)});
    QTest::keyPress(b, Qt::Key_Space);
    ASSERT_TRUE(b->isDown());
    EXPECT_EQ(s().board.cells, spaced.cells);
    other->setFocus(Qt::OtherFocusReason);
    EXPECT_FALSE(b->isDown()) << "Space's press left the button down after the focus left";
    EXPECT_TRUE(b->grab().toImage() == raised)
        << "the button is drawn pressed after the focus left";
    QTest::keyRelease(other, Qt::Key_Space);
    EXPECT_EQ(s().board.cells, spaced.cells);
}

// The mouse button pressed on a move button, the focus taken by another before the release.
TEST_F(PressEdges, FocusLeavingAButtonUnderTheMouseCancelsItsClick) {
    shell::MoveButton* b = static_cast<shell::MoveButton*>(moveButton(4));
    QPushButton* other = moveButton(0);
    const Board start = s().board;
    QTest::mousePress(b, Qt::LeftButton, {}, in(b));
    ASSERT_TRUE(b->isDown());
    other->setFocus(Qt::OtherFocusReason);
    EXPECT_FALSE(b->isDown());
    QTest::mouseRelease(b, Qt::LeftButton, {}, in(b));
    EXPECT_FALSE(b->isDown()) << "the button went down again after the focus left";
    EXPECT_EQ(s().board.cells, start.cells) << "the release made the click Qt cancels";
}

// The button's own dotted frame is the one sign of the focus, however the focus came: by a click,
// by the program, or by Tab, after which Fusion would add its own ring and outline.
TEST_F(PressEdges, TheFocusLooksTheSameWhenAKeyMovedIt) {
    for (const char* name : {"cmdMix(0)", "cmdMix(3)", "cmdMix(5)", "cmdExit"}) {
        QPushButton* b = button(name);
        b->setFocus(Qt::MouseFocusReason);
        ASSERT_TRUE(b->hasFocus()) << name;
        const QImage byMouse = b->grab().toImage();
        // Tab away and back: the window now shows that a key moved the focus.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_FALSE(b->hasFocus()) << name;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        ASSERT_TRUE(b->hasFocus()) << name << ": Shift+Tab did not bring the focus back";
        ASSERT_TRUE(window->testAttribute(Qt::WA_KeyboardFocusChange));
        const QImage byKey = b->grab().toImage();
        int differ = 0;
        for (int y = 0; y < byKey.height(); ++y)
            for (int x = 0; x < byKey.width(); ++x)
                differ += byKey.pixel(x, y) != byMouse.pixel(x, y);
        EXPECT_EQ(differ, 0) << name << ": " << differ
                             << " pixels differ from the focus a click gives (the style's own "
                                "focus ring drawn beside the button's frame)";
    }
}

// An access key shows its button pressed for a moment; after that moment, the mouse's clicks on
// the button count as before, however long the button is held.
TEST_F(PressEdges, AfterAnAccessKeyTheMouseClicksTheButtonAgain) {
    action("Pattern")->trigger();
    ASSERT_EQ(mismatches(s(), ControlMode::Pattern), "");
    QPushButton* quadrants = button("Command1");
    Board expected = s().board;
    QTest::keyClick(window.get(), Qt::Key_Q, Qt::AltModifier);
    fourQuadrantsMove(expected);
    ASSERT_EQ(s().board.cells, expected.cells) << "Alt+Q: 4 Quadrants";
    EXPECT_TRUE(quadrants->isDown()) << "the access key shows its button pressed";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !quadrants->isDown(); }, 5000));
    // A slow click, held through what would be several of the access key's moments.
    QTest::mousePress(quadrants, Qt::LeftButton, {}, in(quadrants));
    waitPast(350);
    EXPECT_TRUE(quadrants->isDown()) << "the button let itself up under the held mouse button";
    QTest::mouseRelease(quadrants, Qt::LeftButton, {}, in(quadrants));
    fourQuadrantsMove(expected);
    EXPECT_EQ(s().board.cells, expected.cells) << "the click after an access key was lost";
}

}  // namespace
}  // namespace tessaloop
