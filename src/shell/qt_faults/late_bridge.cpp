// Qt's AT-SPI bridge joining the bus after the window came: see late_bridge.h.
#include "shell/qt_faults/late_bridge.h"

#include <QWidget>
#include <utility>

namespace tessaloop::shell {

LateBridge::LateBridge(QWidget* window, std::function<void()> missed)
    : QObject(window), window_(window), missed_(std::move(missed)) {
    QAccessible::installActivationObserver(this);
}

LateBridge::~LateBridge() {
    QAccessible::removeActivationObserver(this);
}

void LateBridge::accessibilityActiveChanged(bool active) {
    // The bridge has joined the bus; the window active already was activated before, unheard.
    if (!active || !window_ || !window_->isActiveWindow()) return;
    // Told as the bridge calls its observers, before it makes what sends the events
    // (qspiaccessiblebridge.cpp: enabledChanged, setActive before updateStatus): what the window
    // tells is sent once this call has returned.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (window_ && window_->isActiveWindow() && QAccessible::isActive()) missed_();
        },
        Qt::QueuedConnection);
}

}  // namespace tessaloop::shell
