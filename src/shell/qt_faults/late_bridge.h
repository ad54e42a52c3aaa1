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
// dropped, not held (qt_runtime.h, tellsLateBridgeWhatItDropped). On a busy machine that answer
// can come after the window has shown, with a message said as it showed, and even after the
// window manager has activated the window: the screen reader then hears neither the message nor
// the window and the focus in it. Made with the window before it shows, this calls joined once
// the bridge sends, after it has joined, with whether the window was active already (its
// activation dropped), so the window can tell what was dropped. A window activated later has its
// activation sent by the bridge itself.
class LateBridge final : public QObject, private QAccessible::ActivationObserver {
  public:
    LateBridge(QWidget* window, std::function<void(bool activated)> joined);
    ~LateBridge() override;

  private:
    void accessibilityActiveChanged(bool active) override;

    QPointer<QWidget> window_;
    std::function<void(bool)> joined_;
};

}  // namespace tessaloop::shell
