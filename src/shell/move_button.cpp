// The move button takes every press itself: a plain push button would pass a right press on to its
// parent.
#include "shell/move_button.h"

#include <QContextMenuEvent>
#include <QMouseEvent>

namespace tessaloop::shell {
namespace {

int gameButton(Qt::MouseButton b) {
    switch (b) {
        case Qt::LeftButton:
            return 1;
        case Qt::RightButton:
            return 2;
        case Qt::MiddleButton:
            return 4;
        default:
            return 0;
    }
}

}  // namespace

MoveButton::MoveButton(int index, const QString& caption, QWidget* parent)
    : QPushButton(caption, parent), index_(index) {}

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

void MoveButton::contextMenuEvent(QContextMenuEvent* event) {
    event->accept();
    // The mouse's right press has already made the move; the menu key or Shift+F10 makes it now.
    if (event->reason() != QContextMenuEvent::Mouse && isEnabled()) emit mouseDown(index_, 2);
}

}  // namespace tessaloop::shell
