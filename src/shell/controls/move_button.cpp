// The move button takes every press itself: a plain push button would pass a right press on to its
// parent. Fingers and the pen are taken as touches of their own rather than as the mouse the
// toolkit would make of them: the toolkit makes one mouse of one finger only, so two fingers on
// two buttons would make one move, and a mouse has no press-and-hold.
#include "shell/controls/move_button.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QStyleHints>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QTabletEvent>
#include <QTouchEvent>

namespace tessaloop::shell {
namespace {

MouseButton gameButton(Qt::MouseButton b) {
    switch (b) {
        case Qt::LeftButton:
            return MouseButton::Left;
        case Qt::RightButton:
            return MouseButton::Right;
        case Qt::MiddleButton:
            return MouseButton::Middle;
        default:
            return MouseButton::Other;
    }
}

// The keys that stand for a right press: the context-menu key, and Shift+F10 where a keyboard has
// none.
bool isRightMoveKey(const QKeyEvent& e) {
    const Qt::KeyboardModifiers mods = e.modifiers() & ~Qt::KeypadModifier;
    return e.key() == Qt::Key_Menu || (e.key() == Qt::Key_F10 && mods == Qt::ShiftModifier);
}

}  // namespace

MoveButton::MoveButton(int index, const QString& caption, QWidget* parent)
    : Button(caption, parent), index_(index) {
    setAttribute(Qt::WA_AcceptTouchEvents);
    hold_.setParent(this);
    hold_.setObjectName("HoldTimer");
    hold_.setSingleShot(true);
    hold_.setTimerType(Qt::PreciseTimer);  // never sooner than the desktop's interval
    connect(&hold_, &QTimer::timeout, this, &MoveButton::holdRecognised);
}

bool MoveButton::event(QEvent* event) {
    switch (event->type()) {
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd: {
            auto* te = static_cast<QTouchEvent*>(event);
            // A touchpad's fingers move the pointer, whose clicks press the button; only a
            // touch screen's fingers press where they land.
            if (te->device()->type() != QInputDevice::DeviceType::TouchScreen || !isEnabled())
                break;
            // The toolkit begins and ends a widget's touches by its own count of the fingers on
            // it, and it hands a finger that lands near another to that one's widget: a finger
            // whose lift went elsewhere is forgotten by the next begin or end.
            if (event->type() == QEvent::TouchBegin && touch_ >= 0) dropTouch();
            QPointer<MoveButton> self(this);
            for (const QEventPoint& p : te->points()) {
                if (!self) return true;
                switch (p.state()) {
                    case QEventPoint::State::Pressed:
                        touchDown(p.id(), p.position());
                        break;
                    case QEventPoint::State::Released:
                        touchUp(p.id(), p.position());
                        break;
                    default:
                        touchMoved(p.id(), p.position());
                        break;
                }
            }
            if (self && event->type() == QEvent::TouchEnd && touch_ >= 0) dropTouch();
            event->accept();
            return true;
        }
        case QEvent::TouchCancel:
            dropTouch();
            event->accept();
            return true;
        case QEvent::Hide:
            dropTouch();
            break;
        default:
            break;
    }
    return Button::event(event);
}

void MoveButton::touchDown(int point, QPointF at) {
    // One finger at a time presses a button, and only one that lands on it.
    if (touch_ != kNoTouch || !hitButton(at.toPoint())) return;
    touch_ = point;
    held_ = false;
    // A box that opens over the window takes the press from it, as it takes the mouse's.
    window()->installEventFilter(this);
    if (focusPolicy() & Qt::ClickFocus) setFocus(Qt::MouseFocusReason);  // as a click gives it
    setDown(true);
    hold_.start(QGuiApplication::styleHints()->mousePressAndHoldInterval());
    emit mouseDown(index_, MouseButton::Left);  // the press a click begins with
}

void MoveButton::touchMoved(int point, QPointF at) {
    if (point != touch_ || held_) return;
    // Off the button, the hold is given up and the lift clicks nothing, as the mouse's would;
    // back on it before the lift, the lift clicks.
    const bool over = hitButton(at.toPoint());
    if (!over) hold_.stop();
    if (isDown() != over) setDown(over);
}

void MoveButton::touchUp(int point, QPointF at) {
    if (point != touch_) return;
    const bool click = !held_ && hitButton(at.toPoint());
    dropTouch();
    if (click && isEnabled()) this->click();
}

void MoveButton::dropTouch() {
    hold_.stop();
    if (touch_ == kNoTouch) return;
    touch_ = kNoTouch;
    held_ = false;
    setDown(false);
    update();
}

bool MoveButton::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window() && event->type() == QEvent::WindowBlocked) dropTouch();
    return Button::eventFilter(watched, event);
}

void MoveButton::holdRecognised() {
    if (touch_ == kNoTouch || !isEnabled()) return;
    // Behind a modal box the window takes no input: the hold makes nothing there.
    if (QWidget* box = QApplication::activeModalWidget(); box && box != window()) {
        dropTouch();
        return;
    }
    held_ = true;  // the button shows the hold until the finger lifts; the lift does nothing
    setDown(false);
    update();
    rightMove();
}

void MoveButton::rightMove() {
    if (isEnabled()) emit mouseDown(index_, MouseButton::Right);
}

void MoveButton::tabletEvent(QTabletEvent* event) {
    // A puck is a mouse: the toolkit's own mouse of it presses the button.
    const auto type = event->pointerType();
    if (type != QPointingDevice::PointerType::Pen && type != QPointingDevice::PointerType::Eraser) {
        event->ignore();
        return;
    }
    event->accept();
    // Either barrel button is the right button: platforms name the first one the middle button.
    const bool barrel = event->buttons() & (Qt::RightButton | Qt::MiddleButton);
    switch (event->type()) {
        case QEvent::TabletPress:
            if (barrel) {
                // The barrel's press, or the tip's with the barrel held: one right press, and the
                // tip's own press, if it came first, clicks nothing.
                if (touch_ == kPen) dropTouch();
                if (!barrelMoved_) {
                    barrelMoved_ = true;
                    rightMove();
                }
            } else if (event->button() == Qt::LeftButton) {
                touchDown(kPen, event->position());
            }
            break;
        case QEvent::TabletMove:
            touchMoved(kPen, event->position());
            break;
        case QEvent::TabletRelease:
            if (!barrel) barrelMoved_ = false;
            if (event->button() == Qt::LeftButton) touchUp(kPen, event->position());
            break;
        default:
            break;
    }
}

void MoveButton::focusOutEvent(QFocusEvent* event) {
    // The toolkit lets a button up when the focus leaves it, which ends a mouse's press; a finger
    // still on it goes on pressing it while another finger takes the focus.
    const bool down = isDown();
    Button::focusOutEvent(event);
    if (down && touch_ != kNoTouch) setDown(true);
}

void MoveButton::changeEvent(QEvent* event) {
    // A button disabled under a finger (a level set up afresh) makes nothing of it any more.
    if (event->type() == QEvent::EnabledChange && !isEnabled()) dropTouch();
    Button::changeEvent(event);
}

void MoveButton::paintEvent(QPaintEvent* event) {
    if (!held_) {
        Button::paintEvent(event);
        return;
    }
    // Held: the button raised, in its caption's colour with the caption in its face's, so the
    // player sees round the finger that the hold took.
    QStylePainter p(this);
    copyWholePixels(p);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.state &= ~(QStyle::State_Sunken | QStyle::State_On | QStyle::State_HasFocus);
    option.state |= QStyle::State_Raised;
    const QColor face = option.palette.color(QPalette::Button);
    const QColor ink = option.palette.color(QPalette::ButtonText);
    option.palette.setColor(QPalette::Button, ink);
    option.palette.setColor(QPalette::ButtonText, face);
    p.drawControl(QStyle::CE_PushButton, option);
}

void MoveButton::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        QPushButton::mousePressEvent(event);  // the Click follows on release
    } else {
        event->accept();
    }
    emit mouseDown(index_, gameButton(event->button()));
}

void MoveButton::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        QPushButton::mouseReleaseEvent(event);
    else
        event->accept();  // a right release does nothing
}

void MoveButton::keyPressEvent(QKeyEvent* event) {
    if (!isRightMoveKey(*event)) {
        Button::keyPressEvent(event);  // Space clicks
        return;
    }
    event->accept();
    // A held key makes one move, as a held mouse button does.
    if (freshPress(*event) && isEnabled()) emit mouseDown(index_, MouseButton::Right);
}

void MoveButton::contextMenuEvent(QContextMenuEvent* event) {
    // Every context-menu request has made its move already: the mouse's at the right press, the
    // keyboard's at the key press. Qt's X11 platform sends the menu key as a context-menu request
    // and a key press both, other platforms as the key press alone: the key press counts.
    event->accept();
}

}  // namespace tessaloop::shell
