// Fits the window on its screen, and keeps it fitted.
#include "shell/window/screen_fit.h"

#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <algorithm>

#include "shell/window/layout.h"

namespace tessaloop::shell {

// Computes where the window may lie with free functions that only do arithmetic, and applies the
// results to the window through WindowPlacement. Each fit takes the screen's covered area less the
// frame and passes it to fitInside, after the smallest sizes have been brought up to date.
// ScreenRefit holds one flag: showing the window or leaving maximized or full screen sets it,
// moves and resizes then restart a short timer, and the timer's end clears it and fits a restored
// window again.
QRect restoredPlacement(int menuBarHeight) {
    return QRect(885 / kTwipsPerPixel, 1770 / kTwipsPerPixel,
                 std::max(6690 / kTwipsPerPixel, designSize().width()),
                 std::max(4140 / kTwipsPerPixel, designSize().height() + menuBarHeight));
}

QRect fitInside(QRect r, const QRect& available, const QMargins& frame, QSize minimum) {
    const QRect area = available.marginsRemoved(frame);
    // The minimum is applied last, so it wins over the area where the two conflict.
    r.setSize(r.size().boundedTo(area.size()).expandedTo(minimum));
    // Right and bottom go first so that left and top have the last word. With an area from x = 5
    // to 994, a window 400 wide at 800 moves to 595; one 1200 wide goes to -205, then back to 5,
    // and overruns on the right.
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
    // The room can come out zero or negative on a tiny screen; the last step still gives at least
    // 1 x 1.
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
    // Cleared whatever the state, and before the caller fits, so the moves and resizes that fit
    // causes don't start another wait.
    due_ = false;
    return isRestored(state);
}

void WindowPlacement::placeRestored() {
    fitMinimumSize();
    window_.setGeometry(fitOnScreen(restoredPlacement(window_.menuBar()->sizeHint().height())));
}

void WindowPlacement::shown() {
    fitMinimumSize();
    if (ScreenRefit::isRestored(window_.windowState())) fitNow();
    // Set for a maximized window too; settled() then clears it without a fit.
    refit_.expectPlacement();
}

void WindowPlacement::stateChanged(Qt::WindowStates was) {
    fitMinimumSize();
    refit_.stateChanged(was, window_.windowState());
}

void WindowPlacement::configured() {
    if (!refit_.waitOnConfigure()) return;
    if (!refitWait_) {
        refitWait_ = new QTimer(&window_);
        refitWait_->setSingleShot(true);
        refitWait_->setInterval(30);
        QObject::connect(refitWait_, &QTimer::timeout, &window_, [this] {
            const bool restored = refit_.settled(window_.windowState());
            // Goes before the fit, which reads the window's minimum size hint.
            fitMinimumSize();
            if (restored) fitNow();
        });
    }
    // Starting a running timer restarts it: events at 0 and 20 ms give one fit at 50 ms.
    refitWait_->start();
}

QRect WindowPlacement::fitOnScreen(QRect r) const {
    const QScreen* s = window_.screen();
    if (!s) return r;
    // Until a window manager has framed the window its frame is nothing.
    const QWindow* handle = window_.windowHandle();
    const QMargins frame = handle ? handle->frameMargins() : QMargins();
    return fitInside(r, coveredArea(s->availableGeometry(), s->devicePixelRatio()), frame,
                     window_.minimumSizeHint());
}

void WindowPlacement::fitNow() {
    const QRect fitted = fitOnScreen(window_.geometry());
    if (fitted != window_.geometry()) window_.setGeometry(fitted);
}

void WindowPlacement::fitMinimumSize() {
    const QScreen* s = window_.screen();
    if (!s) return;
    const QWindow* handle = window_.windowHandle();
    const QMargins frame = handle ? handle->frameMargins() : QMargins();
    const QSize smallest =
        smallestClient(coveredArea(s->availableGeometry(), s->devicePixelRatio()), frame,
                       window_.menuBar()->sizeHint().height(), window_.windowState());
    QWidget* client = window_.centralWidget();
    if (client->minimumSize() != smallest) client->setMinimumSize(smallest);
    // Maximized or full screen, not even the menu bar's height is kept: the size the desktop
    // gives is the window's, however short (a window taller than a Wayland compositor configured
    // is ended by it). Restored, the smallest size is the layout's again.
    const QSize window = (window_.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))
                             ? QSize(1, 1)
                             : QSize(0, 0);
    // To Qt a minimum of 0 means none set, which leaves the layout's in force; 1 x 1 overrides it.
    if (window_.minimumSize() != window) window_.setMinimumSize(window);
}

}  // namespace tessaloop::shell
