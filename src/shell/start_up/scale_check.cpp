// Whether the scale Qt draws at can show a window at all: judged by what Qt made of it, the
// primary screen's size and ratio, and told by the variable that gave it.
#include "shell/start_up/scale_check.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <cmath>

#include "shell/window/layout.h"

namespace tessaloop::shell {

QSize smallestDrawnScreen() {
    return designSize() / 10;
}

std::optional<std::string> unusableScale() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return std::nullopt;  // no screen at all is the start-up guard's to tell
    const qreal ratio = screen->devicePixelRatio();
    const QRect area = screen->geometry();
    // Counted wide: a factor near 0 leaves the screen's right edge at the end of int's range.
    auto fits = [](qint64 from, qint64 to) { return to >= from && to - from < QWIDGETSIZE_MAX; };
    std::string why;  // why a ratio Qt can work with still draws no window
    if (std::isfinite(ratio) && ratio > 0 && fits(area.left(), area.right()) &&
        fits(area.top(), area.bottom())) {
        const QSize smallest = smallestDrawnScreen();
        const QSize pixels = screen->size();
        if (ratio < 1) {
            // Qt 6.4 draws a window's menu bar below 1, but none of its buttons.
            why = ": below 1, Qt draws no window's controls";
        } else if (ratio > 1 &&
                   (pixels.width() < smallest.width() || pixels.height() < smallest.height())) {
            why = ": it leaves the screen " + std::to_string(pixels.width()) + " x " +
                  std::to_string(pixels.height()) + " of the window's pixels, fewer than its " +
                  "smallest, " + std::to_string(smallest.width()) + " x " +
                  std::to_string(smallest.height());
        } else {
            return std::nullopt;
        }
    }
    for (const char* variable : {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS"})
        if (const QByteArray factor = qgetenv(variable); !factor.isEmpty())
            return std::string(variable) + "=" + factor.toStdString() +
                   " is not a scale the window can be drawn at" + why;
    return "Qt's " + QGuiApplication::platformName().toStdString() + " platform plugin gives " +
           "a screen of no usable size at a ratio of " + std::to_string(ratio);
}

}  // namespace tessaloop::shell
