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

// The colour of a button's face under its caption: the commonest, its shades counted together
// (a face drawn as a gradient has many, each rarer than the caption's one ink), as drawn.
inline QRgb face(const QImage& img, const QRect& r) {
    std::map<QRgb, std::pair<int, QRgb>> count;  // a shade's bucket: how many, and one of them
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QRgb c = at(img, x, y);
            auto& [n, example] = count[c & 0xe0e0e0];
            ++n;
            example = c;
        }
    return std::max_element(
               count.begin(), count.end(),
               [](const auto& a, const auto& b) { return a.second.first < b.second.first; })
        ->second.second;
}

// The focus frame a button draws inside its edge, in the caption's ink: its outermost pixels, the
// thickness of each of its four lines, whether every line is dotted (broken into dots, its
// longest unbroken run a small part of its ink), and the caption's ink inside it.
struct Frame {
    QRect outer;
    int top = 0, bottom = 0, left = 0, right = 0;
    bool dotted = true;
    QRect caption;  // the bounding box of what is not the face inside the frame
    bool found() const { return top > 0 && bottom > 0 && left > 0 && right > 0; }
    QRect inside() const { return outer.adjusted(left, top, -right, -bottom); }
};

// Looks for the frame in `button`, drawn in `ink` on `face`: from each edge inward to the middle,
// the first lines with a third of their length or more in the ink are the frame's. The window's
// `background` round the button is never the frame, however near the ink it is.
inline Frame focusFrame(const QImage& img, const QRect& button, QRgb ink, QRgb face,
                        QRgb background) {
    auto isInk = [&](int x, int y) {
        const QRgb c = at(img, x, y);
        return c != background && distance(c, ink) <= 48;
    };
    // Ink pixels and the longest run of them along row y (or column x when `column`).
    struct Line {
        int count = 0, longest = 0;
    };
    auto line = [&](bool column, int at) {
        Line l;
        const int from = column ? button.top() : button.left();
        const int to = column ? button.bottom() : button.right();
        for (int i = from, run = 0; i <= to; ++i) {
            const bool hit = column ? isInk(at, i) : isInk(i, at);
            run = hit ? run + 1 : 0;
            l.count += hit;
            l.longest = std::max(l.longest, run);
        }
        return l;
    };
    Frame f;
    // From `start` towards `end` by `step`: the offset of the first frame line and its thickness.
    auto scan = [&](bool column, int start, int end, int step, int length, int& thickness) {
        int first = -1;
        for (int at = start; step > 0 ? at <= end : at >= end; at += step) {
            const Line l = line(column, at);
            const bool frame = l.count * 3 >= length;
            if (frame) {
                if (first < 0) first = at;
                ++thickness;
                f.dotted = f.dotted && l.longest * 4 <= l.count;
            } else if (first >= 0) {
                break;
            }
        }
        return first;
    };
    const QPoint middle = button.center();
    const int w = button.width(), h = button.height();
    const int top = scan(false, button.top(), middle.y(), 1, w, f.top);
    const int bottom = scan(false, button.bottom(), middle.y(), -1, w, f.bottom);
    const int left = scan(true, button.left(), middle.x(), 1, h, f.left);
    const int right = scan(true, button.right(), middle.x(), -1, h, f.right);
    if (!f.found()) return f;
    f.outer = QRect(QPoint(left, top), QPoint(right, bottom));
    const QRect in = f.inside();
    int x0 = in.right() + 1, x1 = in.left() - 1, y0 = in.bottom() + 1, y1 = in.top() - 1;
    for (int y = in.top(); y <= in.bottom(); ++y)
        for (int x = in.left(); x <= in.right(); ++x)
            if (distance(at(img, x, y), face) > 60) {
                x0 = std::min(x0, x), x1 = std::max(x1, x);
                y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
    f.caption = QRect(QPoint(x0, y0), QPoint(x1, y1));
    return f;
}

// The frame drawn in a button in its caption's ink, on the face under its caption, if it has one.
inline Frame focusFrame(const QImage& img, const QRect& button, QRgb background) {
    const QRect band = captionBand(button);
    const QRgb under = face(img, band);
    return focusFrame(img, button, strongest(img, band, under), under, background);
}

}  // namespace tessaloop::ink
