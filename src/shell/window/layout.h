// The mapping of the controls' places in twips to pixels: 15 twips to a logical pixel at the
// design size, the whole layout scaled by one factor when the client area is larger or smaller.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <algorithm>
#include <cmath>

#include "board/board.h"
#include "shell/window/places.h"

class QWidget;

namespace tessaloop::shell {

constexpr int kTwipsPerPixel = 15;

constexpr QSize designSize() {
    return {kDesignWidthTwips / kTwipsPerPixel, kDesignHeightTwips / kTwipsPerPixel};
}

struct Layout {
    double scale = 1.0;  // below 1 only where the client area is smaller than the design size
    QPoint origin;       // where the design's top-left corner lies in the client area

    // The layout for a client area of this size: as large as fits, centred in the spare room.
    static Layout fitting(QSize client) {
        const QSize d = designSize();
        const double s = std::max(0.05, std::min(double(client.width()) / d.width(),
                                                 double(client.height()) / d.height()));
        const QPoint o(std::max(0, int((client.width() - d.width() * s) / 2)),
                       std::max(0, int((client.height() - d.height() * s) / 2)));
        return {s, o};
    }

    double toPixels(int twips) const { return twips * scale / kTwipsPerPixel; }
    int x(int twips) const { return origin.x() + int(std::lround(toPixels(twips))); }
    int y(int twips) const { return origin.y() + int(std::lround(toPixels(twips))); }
    // Edges are rounded one by one, so rectangles that touch in twips touch in pixels.
    QRect rect(int left, int top, int width, int height) const {
        return QRect(QPoint(x(left), y(top)), QPoint(x(left + width) - 1, y(top + height) - 1));
    }
    QRect rect(const TwipRect& r) const { return rect(r.left, r.top, r.width, r.height); }
    QRect rect(const ControlPlace& p) const { return rect(p.left, p.top, p.width, p.height); }
    // Font pixel size for a point size: 20 twips to the point.
    int fontPixels(double points) const {
        return std::max(1, int(std::lround(toPixels(int(points * 20)))));
    }
};

// A control of the window at its place.
struct PlacedControl {
    QWidget* widget;
    ControlPlace place;
    int roomRight = 0;  // where the next control starts, for text that must end before it
};

}  // namespace tessaloop::shell
