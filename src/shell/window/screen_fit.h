// Where the window lies on its screen: its restored placement, moved and shrunk as far as it must
// be to lie wholly on the screen, and when that fit is made again.
#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>
#include <Qt>

class QMainWindow;
class QTimer;

namespace tessaloop::shell {

// The restored placement in logical pixels, for a menu bar of this height: 6690 x 4140 twips at
// (885, 1770), never smaller than what holds every control below the menu bar.
QRect restoredPlacement(int menuBarHeight);

// A window's geometry (its client part, without the frame) moved and shrunk only as far as it
// must be for the window with its frame to lie inside the available area, but never below its
// minimum size: a window that cannot fit keeps its top-left corner on the area.
QRect fitInside(QRect window, const QRect& available, const QMargins& frame, QSize minimum);

// The client area's smallest size: a quarter of the design size, less where the available area
// (less the frame and a menu bar of this height) is smaller still, so that the window can always
// lie on the screen at any scale factor or font DPI. Maximized or full screen, nothing at all: the
// window takes whatever size the desktop gives it (a Wayland compositor ends a client whose window
// does not match the size it configured), and the layout shrinks as far as it must.
QSize smallestClient(const QRect& available, const QMargins& frame, int menuBarHeight,
                     Qt::WindowStates state);

// The screen's available area in logical pixels that the window's device pixels surely cover:
// scaled, Qt rounds the logical size, maybe up, so a logical pixel less each way.
QRect coveredArea(const QRect& available, qreal devicePixelRatio);

// When the restored window must be fitted on its screen. Until a window manager has framed the
// window its frame is nothing, so a fit made as the window is shown is made again once the
// window's placement has come in; and back from maximized or full screen the window manager
// restores the placement it was given before it framed the window, so that is fitted too. The
// placement may come as a move and a resize: the fit waits until both are in.
class ScreenRefit {
  public:
    // The window, shown restored, was fitted with the frame known so far: fit it again once its
    // placement has come in.
    void expectPlacement() { due_ = true; }
    // The window's state changed.
    void stateChanged(Qt::WindowStates was, Qt::WindowStates now);
    // The window moved or was resized: whether to wait (again) for its placement to settle.
    bool waitOnConfigure() const { return due_; }
    // The placement has settled, in this state: whether to fit the window now.
    bool settled(Qt::WindowStates state);

    // Neither maximized, full screen nor minimized.
    static bool isRestored(Qt::WindowStates state);

  private:
    bool due_ = false;
};

// The placement of one main window: its restored placement, fitted on its screen with its frame,
// its client area's smallest size kept to its state and screen, and fitted again as ScreenRefit
// says. The window's event handlers call it.
class WindowPlacement {
  public:
    explicit WindowPlacement(QMainWindow& window) : window_(window) {}

    // Before the window is first shown, its controls built: its restored placement.
    void placeRestored();
    // The window is shown with its native window: its frame is known now or once the window
    // manager has framed it. Shown restored, the window is fitted with it; maximized, only its
    // smallest size is, so that the window manager can make it fit.
    void shown();
    // The window's state changed from this one.
    void stateChanged(Qt::WindowStates was);
    // The window moved or was resized: a fit that is due waits until both have come in.
    void configured();

  private:
    // Any placement moved and shrunk as far as it must be to lie wholly inside the screen's
    // available area, the window's frame included.
    QRect fitOnScreen(QRect geometry) const;
    void fitNow();
    // Brings the client area's smallest size to the window's state and its screen.
    void fitMinimumSize();

    QMainWindow& window_;
    ScreenRefit refit_;
    QTimer* refitWait_ = nullptr;  // until a new placement has come in whole
};

}  // namespace tessaloop::shell
