// Notices that Qt's accessibility bridge joined the accessibility bus after the window had come to
// the player, when the screen reader has heard nothing of the window yet.
#pragma once

#include <QAccessible>
#include <QObject>
#include <QPointer>
#include <functional>

class QWidget;

namespace tessaloop::shell {

// Qt's AT-SPI bridge sends nothing until it has joined the accessibility bus, and it joins only as
// the bus's launcher answers where the bus is, asked as the bridge starts: what happens before is
// dropped, not held (qt_runtime.h, retellsActivationToLateBridge). On a busy machine the window
// manager can activate the window before that answer comes, and the screen reader then hears
// neither the window nor the focus in it. Made with the window before it shows, this calls
// missed once the bridge sends, after it has joined while the window was already active, so the
// window can tell what it missed; it never calls missed for a window activated later, whose
// activation the bridge sends itself.
class LateBridge final : public QObject, private QAccessible::ActivationObserver {
  public:
    LateBridge(QWidget* window, std::function<void()> missed);
    ~LateBridge() override;

  private:
    void accessibilityActiveChanged(bool active) override;

    QPointer<QWidget> window_;
    std::function<void()> missed_;
};

}  // namespace tessaloop::shell
