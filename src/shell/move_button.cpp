// The move button takes every press itself: a plain push button would pass a right press on to its
// parent.
#include "shell/move_button.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>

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
    setAccessibleDescription(
        "Space makes this move; the context-menu key or Shift+F10 makes it backwards.");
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
