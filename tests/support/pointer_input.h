// Fingers and a pen for tests: their events enter the window as a touch screen's and a tablet's
// reports enter it from the platform, through the toolkit's window-system interface; and the
// desktop's press-and-hold interval for one test.
#pragma once

#include <qpa/qwindowsysteminterface.h>
#include <qpa/qwindowsysteminterface_p.h>
#include <QGuiApplication>
#include <QPointingDevice>
#include <QStyleHints>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace tessaloop::testing_support {

inline QPointingDevice* touchScreen() {
    static QPointingDevice* device =
        QTest::createTouchDevice(QInputDevice::DeviceType::TouchScreen);
    return device;
}

// A pen with a tip and two barrel buttons.
inline QPointingDevice* pen() {
    static QPointingDevice* device = [] {
        auto* d = new QPointingDevice(
            "test pen", 4711, QInputDevice::DeviceType::Stylus, QPointingDevice::PointerType::Pen,
            QInputDevice::Capability::Position | QInputDevice::Capability::Pressure, 1, 3,
            QString(), QPointingDeviceUniqueId::fromNumericId(4711));
        QWindowSystemInterface::registerInputDevice(d);
        return d;
    }();
    return device;
}

// One finger's touch point at `at` in `w`, in a touch event of its own, handled before this
// returns; no event loop runs, so no timer fires in between.
inline void fingerAt(QWidget* w, QPoint at, QEventPoint::State state, int finger = 0) {
    QWindow* window = w->window()->windowHandle();
    const QPointF global = w->mapToGlobal(QPointF(at));
    qt_handleTouchEventv2(window, touchScreen(),
                          {QEventPoint(finger, state, window->mapFromGlobal(global), global)});
}

// The pen at `at` in `w` with these buttons down (the tip is the left button), handled before this
// returns; the toolkit tells press, move and release from the change of buttons.
inline void penAt(QWidget* w, QPoint at, Qt::MouseButtons buttons) {
    QWindow* window = w->window()->windowHandle();
    const QPointF global = w->mapToGlobal(QPointF(at));
    QWindowSystemInterface::handleTabletEvent(window, pen(), window->mapFromGlobal(global), global,
                                              buttons, buttons & Qt::LeftButton ? 0.5 : 0, 0, 0, 0,
                                              0, 0);
    QWindowSystemInterface::flushWindowSystemEvents();
}

// The desktop's press-and-hold interval for one test, then Qt's own again.
class HoldInterval {
  public:
    explicit HoldInterval(int ms)
        : was_(QGuiApplication::styleHints()->mousePressAndHoldInterval()) {
        QGuiApplication::styleHints()->setMousePressAndHoldInterval(ms);
    }
    ~HoldInterval() { QGuiApplication::styleHints()->setMousePressAndHoldInterval(was_); }

  private:
    int was_;
};

// As the X11 (XInput 2) and Wayland platforms have it, for as long as it lives: the toolkit makes
// a mouse of any pen event that no widget takes. The offscreen platform would leave that to itself.
class PenAsMouse {
  public:
    PenAsMouse() { QWindowSystemInterfacePrivate::TabletEvent::setPlatformSynthesizesMouse(false); }
    ~PenAsMouse() { QWindowSystemInterfacePrivate::TabletEvent::setPlatformSynthesizesMouse(was_); }
    PenAsMouse(const PenAsMouse&) = delete;
    PenAsMouse& operator=(const PenAsMouse&) = delete;

  private:
    bool was_ = QWindowSystemInterfacePrivate::TabletEvent::platformSynthesizesMouse;
};

}  // namespace tessaloop::testing_support
