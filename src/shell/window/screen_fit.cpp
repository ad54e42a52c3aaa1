// Fits the window on its screen.
#include "shell/window/screen_fit.h"

#include <algorithm>

#include "shell/window/layout.h"

namespace tessaloop::shell {

QRect restoredPlacement(int menuBarHeight) {
    return QRect(885 / kTwipsPerPixel, 1770 / kTwipsPerPixel,
                 std::max(6690 / kTwipsPerPixel, designSize().width()),
                 std::max(4140 / kTwipsPerPixel, designSize().height() + menuBarHeight));
}

QRect fitInside(QRect r, const QRect& available, const QMargins& frame, QSize minimum) {
    const QRect area = available.marginsRemoved(frame);
    r.setSize(r.size().boundedTo(area.size()).expandedTo(minimum));
    r.moveRight(std::min(r.right(), area.right()));
    r.moveBottom(std::min(r.bottom(), area.bottom()));
    r.moveLeft(std::max(r.left(), area.left()));
    r.moveTop(std::max(r.top(), area.top()));
    return r;
}

QSize smallestClient(const QRect& available, const QMargins& frame, int menuBarHeight,
                     Qt::WindowStates state) {
    const QSize nothing(1, 1);
    if (state & (Qt::WindowMaximized | Qt::WindowFullScreen)) return nothing;
    const QSize room = available.marginsRemoved(frame).size() - QSize(0, menuBarHeight);
    return (designSize() / 4).boundedTo(room).expandedTo(nothing);
}

QRect coveredArea(const QRect& available, qreal devicePixelRatio) {
    return devicePixelRatio == 1 ? available : available.adjusted(0, 0, -1, -1);
}

bool ScreenRefit::isRestored(Qt::WindowStates state) {
    return !(state & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized));
}

void ScreenRefit::stateChanged(Qt::WindowStates was, Qt::WindowStates now) {
    if ((was & (Qt::WindowMaximized | Qt::WindowFullScreen)) && isRestored(now)) expectPlacement();
}

bool ScreenRefit::settled(Qt::WindowStates state) {
    due_ = false;
    return isRestored(state);
}

}  // namespace tessaloop::shell
