// Qt's AT-SPI bridge joining the bus after the window came: see late_bridge.h.
#include "shell/qt_faults/late_bridge.h"

#include <QWidget>
#include <utility>

namespace tessaloop::shell {

LateBridge::LateBridge(QWidget* window, std::function<void(bool activated)> joined)
    : QObject(window), window_(window), joined_(std::move(joined)) {
    QAccessible::installActivationObserver(this);
}

LateBridge::~LateBridge() {
    QAccessible::removeActivationObserver(this);
}

void LateBridge::accessibilityActiveChanged(bool active) {
    if (!active || !window_) return;
    // The bridge has joined the bus: a window active already was activated before, unheard.
    const bool activated = window_->isActiveWindow();
    // Told as the bridge calls its observers, before it makes what sends the events
    // (qspiaccessiblebridge.cpp: enabledChanged, setActive before updateStatus): what the window
    // tells is sent once this call has returned.
    QMetaObject::invokeMethod(
        this,
        [this, activated] {
            if (window_ && QAccessible::isActive()) joined_(activated && window_->isActiveWindow());
        },
        Qt::QueuedConnection);
}

}  // namespace tessaloop::shell
