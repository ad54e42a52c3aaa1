// Reading text off a picture of the window: where a caption's ink lies, the colour it is drawn in
// and its contrast against what lies under it, as a player sees them. Shared by the tests that
// grab the window and the tests that read a real screen.
#pragma once

#include <QImage>
#include <QRect>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

namespace tessaloop::ink {

// Relative luminance of an sRGB colour, 0 for black to 1 for white.
inline double luminance(QRgb c) {
    auto channel = [](int v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
}

// The contrast ratio of two colours, 1 (the same) to 21 (black on white).
inline double contrast(QRgb a, QRgb b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

inline int distance(QRgb a, QRgb b) {
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                     std::abs(qBlue(a) - qBlue(b))});
}

inline QRgb at(const QImage& img, int x, int y) {
    return img.valid(x, y) ? img.pixel(x, y) & 0xffffff : 0x123456;
}

// The band of a button's rows that holds its caption: the middle of its height, clear of the
// frame's top and bottom edges and of the focus frame.
inline QRect captionBand(const QRect& button) {
    const int half = std::max(2, int(button.height() * 0.28));
    const int middle = button.top() + button.height() / 2;
    return QRect(button.left(), middle - half, button.width(), 2 * half + 1);
}

// The colour most pixels of this rectangle have: what the ink lies on.
inline QRgb commonest(const QImage& img, const QRect& r) {
    std::map<QRgb, int> count;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            ++count[at(img, x, y)];
    return std::max_element(count.begin(), count.end(),
                            [](const auto& a, const auto& b) { return a.second < b.second; })
        ->first;
}

// The columns that hold ink in these rows, from `from` to `to`: a column is ink where its pixels
// differ among themselves in those rows, as a caption's strokes do; a button's face, its frame's
// sides and the window's background are the same all the way down.
struct Span {
    int left = 0, right = -1;
    bool empty() const { return right < left; }
};
inline Span inkColumns(const QImage& img, int from, int to, int top, int bottom,
                       int threshold = 24) {
    Span s{to + 1, from - 1};
    for (int x = from; x <= to; ++x) {
        int lo = 255, hi = 0;
        for (int y = top; y <= bottom; ++y) {
            const QRgb c = at(img, x, y);
            const int v = std::max({qRed(c), qGreen(c), qBlue(c)});
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
        if (hi - lo > threshold) {
            s.left = std::min(s.left, x);
            s.right = std::max(s.right, x);
        }
    }
    return s;
}

// The pixel of this rectangle that stands out most from `ground`: the caption's own colour where
// its strokes are solid.
inline QRgb strongest(const QImage& img, const QRect& r, QRgb ground) {
    QRgb best = ground;
    double most = 1;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QRgb c = at(img, x, y);
            const double k = contrast(c, ground) + distance(c, ground) / 1000.0;
            if (k > most) {
                most = k;
                best = c;
            }
        }
    return best;
}

// The pixel of this rectangle farthest from `ground` in colour: a word drawn in its colour.
inline QRgb farthest(const QImage& img, const QRect& r, QRgb ground) {
    QRgb best = ground;
    int most = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QRgb c = at(img, x, y);
            if (distance(c, ground) > most) {
                most = distance(c, ground);
                best = c;
            }
        }
    return best;
}

}  // namespace tessaloop::ink
