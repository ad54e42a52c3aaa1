// Whether painting lands on whole device pixels: where each logical pixel is a whole number of the
// device's own pixels, edges and copies fall on pixel boundaries, and the toolkit's plain fills and
// copies serve.
#pragma once

#include <QPainter>
#include <QTransform>
#include <cmath>

namespace tessaloop::shell {

// Whether a logical pixel is a whole number of device pixels at this ratio.
inline bool wholeRatio(double ratio) {
    return ratio >= 1.0 && ratio == std::round(ratio);
}

// Whether this painter, as it stands, maps each logical pixel onto `ratio` by `ratio` of its
// device's own pixels, from a whole pixel: a face drawn at that ratio is then copied pixel for
// pixel.
inline bool paintsWholePixels(const QPainter& p, double ratio) {
    if (!wholeRatio(ratio)) return false;
    const QTransform t = p.deviceTransform();
    return t.type() <= QTransform::TxScale && qFuzzyCompare(t.m11(), ratio) &&
           qFuzzyCompare(t.m22(), ratio) && t.dx() == std::round(t.dx()) &&
           t.dy() == std::round(t.dy());
}

}  // namespace tessaloop::shell
