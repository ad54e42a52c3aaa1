// Waits for a window's outstanding Wayland frame before it is hidden: see frame_settle.h.
#include "shell/qt_faults/frame_settle.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QThread>
#include <QWidget>
#include <QWindow>

namespace tessaloop::shell {
namespace {

// Swallows the window's update request while the wait lasts: it comes only once no frame is
// outstanding, and drawing for it would send a new frame just before the window goes.
class UpdateCatcher final : public QObject {
  public:
    bool came = false;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::UpdateRequest) return false;
        came = true;
        return true;
    }
};

}  // namespace

bool settleFrame(QWindow* window, int boundMs) {
    if (!window || !window->isVisible() || !window->handle()) return true;
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) return true;
    UpdateCatcher catcher;
    window->installEventFilter(&catcher);
    // The plugin answers the first request at once when a frame was answered just before the
    // latest one was asked for: its queued call for the earlier answer delivers a pending request
    // without looking again. A second request is answered only once no frame is outstanding.
    int answered = 0;
    window->requestUpdate();
    const QDeadlineTimer deadline(boundMs);
    for (;;) {
        // The frame's answer reaches the plugin's window as a queued call on this thread, which
        // then delivers the update request asked for here. Queued calls only: the game makes
        // none, and Qt's own would run in the next pass of the event loop anyway.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
        if (catcher.came) {
            catcher.came = false;
            if (++answered == 2) break;
            window->requestUpdate();
            continue;
        }
        if (deadline.hasExpired()) break;
        // The compositor answers within a frame, about 16 ms; the answer comes on Qt's own
        // thread, which wakes nothing here that could be waited on.
        QThread::usleep(250);
    }
    window->removeEventFilter(&catcher);
    return answered == 2;
}

bool settleFrame(QWidget* widget, int boundMs) {
    return widget ? settleFrame(widget->windowHandle(), boundMs) : true;
}

void settleFrameAndPopups(QWidget* window) {
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        while (QWidget* popup = QApplication::activePopupWidget()) {
            popup->close();
            if (QApplication::activePopupWidget() == popup) break;
        }
    }
    settleFrame(window);
}

}  // namespace tessaloop::shell
