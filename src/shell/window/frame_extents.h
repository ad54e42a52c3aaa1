// The frame a window manager is going to put round a window that it has not framed yet, and that
// frame in a window's logical pixels.
#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <optional>

class QWindow;

namespace tessaloop::shell {

// On X, asks the window manager what frame it will give this window, created but not yet shown,
// as the desktop's window-manager hints let a program ask before its window maps
// (_NET_REQUEST_FRAME_EXTENTS), and waits for the answer, at most boundMs. The frame in device
// pixels; nothing where the window is not on X, no window manager runs, the window manager does not
// take the question, or it gives no answer in time.
std::optional<QMargins> comingFrame(QWindow* window, int boundMs = 200);

// On X, the frame that the window manager gives this window as it frames it, in device pixels: the
// window's _NET_FRAME_EXTENTS. Nothing off X or where it names none.
std::optional<QMargins> givenFrame(QWindow* window);

// On X, how far a shown window must move, in device pixels, for its frame (as the X server holds
// the window and its window manager's frame extents) to lie inside the available area that the
// window manager names (_NET_WORKAREA; the whole screen where it names none): no farther than
// it must, and a window larger than the area keeps its top left on it. Nothing off X.
std::optional<QPoint> moveOntoWorkArea(QWindow* window);

// A frame in device pixels in logical ones at this ratio: each side rounded as Qt rounds the frame
// it reads, or rounded up, so that the device pixels lie within it.
QMargins logicalFrame(const QMargins& device, qreal ratio, bool roundUp);

}  // namespace tessaloop::shell
