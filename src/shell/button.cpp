// Qt's push button answers its access key with an animated click that lands a tenth of a second
// later and swallows every further press in between; Space clicks on the release, which Qt's X11
// repeat detection drops for presses a millisecond apart and invents for a held key. This button
// clicks on the press itself and tells repeats from the events' own timestamps.
#include "shell/button.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QShortcutEvent>
#include <QStyleOptionButton>
#include <QStylePainter>

#include "shell/key_holds.h"

namespace tessaloop::shell {
namespace {

KeyHolds& keyHolds() {
    static KeyHolds holds;  // one keyboard: a hold goes on when the focus moves
    return holds;
}

}  // namespace

Button::Button(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {
    unpress_.setSingleShot(true);
    unpress_.setInterval(100);
    connect(&unpress_, &QTimer::timeout, this, [this] { setDown(false); });
}

bool Button::freshPress(const QKeyEvent& event) {
    return keyHolds().press(event.key(), event.timestamp(), event.isAutoRepeat());
}

void Button::keyReleased(const QKeyEvent& event) {
    keyHolds().release(event.key(), event.timestamp());
}

void Button::flash() {
    setDown(true);
    unpress_.start();
}

bool Button::event(QEvent* event) {
    if (event->type() == QEvent::Shortcut) {
        auto* se = static_cast<QShortcutEvent*>(event);
        if (!se->isAmbiguous() && se->key() == shortcut()) {
            QPointer<Button> self(this);
            if (isEnabled()) click();
            if (self && isEnabled()) flash();
            return true;
        }
    }
    return QPushButton::event(event);
}

void Button::keyPressEvent(QKeyEvent* event) {
    if (event->key() != Qt::Key_Space) {
        QPushButton::keyPressEvent(event);
        return;
    }
    event->accept();
    QPointer<Button> self(this);
    if (freshPress(*event) && isEnabled()) click();
    if (self && isEnabled()) setDown(true);  // pressed for as long as Space is held
}

void Button::keyReleaseEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Space) {
        keyReleased(*event);
        if (!unpress_.isActive()) setDown(false);
        event->accept();
        return;
    }
    keyReleased(*event);
    QPushButton::keyReleaseEvent(event);
}

void Button::paintEvent(QPaintEvent* /*event*/) {
    // The style's own focus frame shows only after the focus has been moved by a key, and hardly
    // on a green button: the button draws its own, in its caption's colour, whenever it has focus.
    QStylePainter p(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.state &= ~QStyle::State_HasFocus;
    p.drawControl(QStyle::CE_PushButton, option);
    if (!hasFocus()) return;
    const int w = std::max(1, height() / 20);
    const int inset = std::max(3, height() / 8);
    QPen pen(palette().color(QPalette::ButtonText), w);
    pen.setDashPattern({1, 1});  // every other pixel, as a focus frame is drawn
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(rect()).adjusted(inset + w / 2.0, inset + w / 2.0, -inset - w / 2.0,
                                       -inset - w / 2.0));
}

}  // namespace tessaloop::shell
