// Lets a window's last frame come back from the Wayland compositor before the window is hidden or
// destroyed, which Qt 6.4's Wayland plugin cannot survive at every moment.
#pragma once

class QWidget;
class QWindow;

namespace tessaloop::shell {

// Qt 6.4's Wayland plugin destroys a hidden window's outstanding frame callback on the main thread
// while its own event thread may be destroying the same callback as the compositor's answer comes
// in: a double free that aborts the program (fixed in Qt after 6.4.2). Once the answer has been
// handled, nothing is left to destroy twice. This waits for it, at most boundMs, handling nothing
// but queued calls: no timer, input or other event of the program runs.
// Elsewhere than on Wayland, and for a window that shows nothing, it returns at once. True when the
// window had no frame outstanding on return.
bool settleFrame(QWindow* window, int boundMs = 200);
// The same for a widget's top-level window, if it has one.
bool settleFrame(QWidget* widget, int boundMs = 200);
// The same for a main window about to hide, with any menu still open: on Wayland the menu goes
// first, as when an item is chosen; with the window it would go too, its surface taken down by the
// plugin itself, without waiting for its frame.
void settleFrameAndPopups(QWidget* window);

// A top-level widget (a message box, a menu's popup) that lets its last frame come back before it
// hides, so that hiding it never meets the frame halfway.
template <class Widget>
class Settled final : public Widget {
  public:
    using Widget::Widget;
    void setVisible(bool visible) override {
        if (!visible) settleFrame(this);
        Widget::setVisible(visible);
    }
};

}  // namespace tessaloop::shell
