// Whether the scale Qt draws at can show a window at all: judged by what Qt made of it, the
// primary screen's size and ratio, and told by the variable that gave it.
#include "shell/start_up/scale_check.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <cmath>

namespace tessaloop::shell {

std::optional<std::string> unusableScale() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return std::nullopt;  // no screen at all is the start-up guard's to tell
    const qreal ratio = screen->devicePixelRatio();
    const QRect area = screen->geometry();
    // Counted wide: a factor near 0 leaves the screen's right edge at the end of int's range.
    auto fits = [](qint64 from, qint64 to) { return to >= from && to - from < QWIDGETSIZE_MAX; };
    if (std::isfinite(ratio) && ratio > 0 && fits(area.left(), area.right()) &&
        fits(area.top(), area.bottom()))
        return std::nullopt;
    if (const QByteArray factor = qgetenv("QT_SCALE_FACTOR"); !factor.isEmpty())
        return "QT_SCALE_FACTOR=" + factor.toStdString() +
               " is not a scale the window can be drawn at";
    return "Qt's " + QGuiApplication::platformName().toStdString() + " platform plugin gives " +
           "a screen of no usable size at a ratio of " + std::to_string(ratio);
}

}  // namespace tessaloop::shell
