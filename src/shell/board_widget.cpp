// Paints the board in device pixels, so cells stay sharp and seamless at any scale.
#include "shell/board_widget.h"

#include <QAccessible>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <cmath>

#include "shell/board_accessible.h"

namespace tessaloop::shell {
namespace {

// The lines are 3 pixels wide and centred on the square's edges; the widget reaches past the
// square by this much so they show whole.
constexpr int kMarginTwips = 2 * kTwipsPerPixel;

QColor qColour(Colour c) {
    return QColor::fromRgb(c);
}

// The whole number nearest to `want` that differs from `size` by an even number, so that a shape
// of that extent lies centred on whole pixels in a square of `size`.
int centredExtent(double want, int size) {
    return size - 2 * int(std::lround((size - want) / 2));
}

// How much of the cell a mark's square takes: enough to read at 33 pixels, with most of the
// colour left to see around it and clear of the rounded corners.
constexpr double kMarkShare = 0.58;

}  // namespace

void paintMark(QPainter& p, Mark mark, const QRect& box, Ink ink) {
    const int s = box.width();
    const QColor colour = qColour(inkColour(ink));
    const QPointF c(box.x() + s / 2.0, box.y() + s / 2.0);
    // Upright edges lie on whole pixels, so crosses and squares stay crisp at any ratio.
    auto centred = [&](int w, int h) {
        return QRect(box.x() + (s - w) / 2, box.y() + (s - h) / 2, w, h);
    };
    const int stroke = centredExtent(0.27 * s, s);
    const int length = centredExtent(0.92 * s, s);
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.setRenderHint(QPainter::Antialiasing, true);
    switch (mark) {
        case Mark::Disc:
            p.drawEllipse(c, 0.44 * s, 0.44 * s);
            break;
        case Mark::Square: {
            const int side = centredExtent(0.70 * s, s);
            p.fillRect(centred(side, side), colour);
            break;
        }
        case Mark::Triangle: {
            const double base = box.y() + std::round(0.88 * s);
            const QPointF points[] = {{c.x(), box.y() + 0.04 * s},
                                      {box.x() + 0.02 * s, base},
                                      {box.x() + 0.98 * s, base}};
            p.drawPolygon(points, 3);
            break;
        }
        case Mark::Diamond: {
            const double h = 0.5 * s;
            const QPointF points[] = {
                {c.x(), c.y() - h}, {c.x() + h, c.y()}, {c.x(), c.y() + h}, {c.x() - h, c.y()}};
            p.drawPolygon(points, 4);
            break;
        }
        case Mark::Frame: {
            const int side = centredExtent(0.80 * s, s);
            const int width = std::max(1, int(std::lround(0.2 * s)));
            const QRect o = centred(side, side);
            p.fillRect(QRect(o.left(), o.top(), side, width), colour);
            p.fillRect(QRect(o.left(), o.bottom() - width + 1, side, width), colour);
            p.fillRect(QRect(o.left(), o.top() + width, width, side - 2 * width), colour);
            p.fillRect(QRect(o.right() - width + 1, o.top() + width, width, side - 2 * width),
                       colour);
            break;
        }
        case Mark::Plus:
            p.fillRect(centred(length, stroke), colour);
            p.fillRect(centred(stroke, length), colour);
            break;
        case Mark::Ring: {
            QPainterPath ring;
            ring.setFillRule(Qt::OddEvenFill);
            ring.addEllipse(c, 0.46 * s, 0.46 * s);
            ring.addEllipse(c, 0.24 * s, 0.24 * s);
            p.drawPath(ring);
            break;
        }
        case Mark::Saltire: {
            const double reach = 0.35 * s;
            p.setPen(QPen(colour, 0.22 * s, Qt::SolidLine, Qt::FlatCap));
            p.drawLine(c + QPointF(-reach, -reach), c + QPointF(reach, reach));
            p.drawLine(c + QPointF(-reach, reach), c + QPointF(reach, -reach));
            break;
        }
    }
    p.restore();
}

QIcon markSwatch(ColourItem item) {
    QIcon icon;
    // Sizes for menus at every common device pixel ratio, each drawn at its own size.
    for (int size : {16, 20, 24, 28, 32, 40, 48}) {
        QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::transparent);
        QPainter p(&img);
        const int border = std::max(1, size / 16);
        p.fillRect(img.rect(), QColor(64, 64, 64));
        p.fillRect(img.rect().adjusted(border, border, -border, -border), qColour(colourOf(item)));
        const int mark = centredExtent(0.7 * size, size);
        const int at = (size - mark) / 2;
        paintMark(p, markOf(item).mark, QRect(at, at, mark, mark), markOf(item).ink);
        p.end();
        icon.addPixmap(QPixmap::fromImage(img));
    }
    return icon;
}

BoardWidget::BoardWidget(QWidget* parent) : QWidget(parent) {
    setObjectName("Board");
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    installBoardAccessibility();
}

void BoardWidget::setLayout(const Layout& layout) {
    layout_ = layout;
    setGeometry(layout.rect(kBackingSquare.left - kMarginTwips, kBackingSquare.top - kMarginTwips,
                            kBackingSquare.width + 2 * kMarginTwips,
                            kBackingSquare.height + 2 * kMarginTwips));
    update();
}

void BoardWidget::setColourMarks(bool shown) {
    if (shown == marks_) return;
    marks_ = shown;
    update();
}

const QImage& BoardWidget::markImage(std::size_t item, int size) {
    if (size != markSize_) {
        markImages_ = {};
        markSize_ = size;
    }
    QImage& img = markImages_[item];
    if (img.isNull()) {
        img = QImage(size, size, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::transparent);
        QPainter p(&img);
        const ColourMark m = kColourMarks[item];
        paintMark(p, m.mark, img.rect(), m.ink);
    }
    return img;
}

void BoardWidget::showBoard(const Board& board) {
    const bool restyled = board.style != board_.style;
    if (restyled) update();
    for (int id = 0; id < kCells; ++id) {
        const auto i = static_cast<std::size_t>(id);
        if (board.cells[i] == board_.cells[i]) continue;
        board_.cells[i] = board.cells[i];
        if (!restyled) update(cellRect(rowColOf(static_cast<CellId>(id))).adjusted(-1, -1, 1, 1));
        // A cell's name tells its colour, so a screen reader hears of every cell that turned.
        QAccessibleEvent changed(this, QAccessible::NameChanged);
        changed.setChild(id);
        QAccessible::updateAccessibility(&changed);
    }
    board_ = board;
}

// A twip coordinate of the client area, in device pixels from this widget's top-left corner.
double BoardWidget::devicePixel(int twips, int offsetTwips) const {
    const double dpr = devicePixelRatioF();
    return std::round((layout_.toPixels(twips) - layout_.toPixels(offsetTwips)) * dpr);
}

QRect BoardWidget::deviceRect(const TwipRect& r) const {
    const int originX = kBackingSquare.left - kMarginTwips;
    const int originY = kBackingSquare.top - kMarginTwips;
    const int left = int(devicePixel(r.left, originX)), top = int(devicePixel(r.top, originY));
    const int right = int(devicePixel(r.left + r.width, originX));
    const int bottom = int(devicePixel(r.top + r.height, originY));
    return QRect(left, top, right - left, bottom - top);
}

QRect BoardWidget::cellRect(RowCol rc) const {
    const double dpr = devicePixelRatioF();
    const QRect d = deviceRect(cellPlace(rc));
    return QRect(int(std::floor(d.left() / dpr)), int(std::floor(d.top() / dpr)),
                 int(std::ceil(d.width() / dpr)) + 1, int(std::ceil(d.height() / dpr)) + 1);
}

void BoardWidget::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    const double dpr = devicePixelRatioF();
    // A widget whose place in the window times a fractional ratio is not whole starts between two
    // device pixels; painting there would smear every edge over two. Shift onto the pixel grid.
    const QPointF corner = p.deviceTransform().map(QPointF(0, 0));
    p.scale(1.0 / dpr, 1.0 / dpr);  // from here on, device pixels
    p.translate(std::round(corner.x()) - corner.x(), std::round(corner.y()) - corner.y());
    // The cells a move changed may lie far apart, and clipping every cell against a region of many
    // small rectangles costs more than painting them: paint one rectangle of the region at a time,
    // each under a plain clip and with only the cells it touches.
    for (const QRect& r : event->region()) {
        const QRect area(int(std::floor(r.left() * dpr)) - 1, int(std::floor(r.top() * dpr)) - 1,
                         int(std::ceil(r.width() * dpr)) + 2, int(std::ceil(r.height() * dpr)) + 2);
        p.setClipRect(area);
        paintArea(p, area, dpr);
    }
}

void BoardWidget::paintArea(QPainter& p, const QRect& area, double dpr) {
    p.fillRect(deviceRect(kBackingSquare) & area, qColour(paletteColour(8)));

    const bool rounded = board_.style == CellStyle::RoundedSquare;
    const double outline = std::max(1.0, std::round(dpr * layout_.scale * 0.75));
    // One size of mark for every cell, drawn once and copied: cells differ by a pixel at most.
    const int cellWidth = deviceRect(cellPlace({0, 0})).width();
    const int markSize = marks_ ? centredExtent(kMarkShare * cellWidth, cellWidth) : 0;
    p.setRenderHint(QPainter::Antialiasing, rounded);
    for (int id = 0; id < kCells; ++id) {
        const RowCol rc = rowColOf(static_cast<CellId>(id));
        const QRect r = deviceRect(cellPlace(rc));
        if (!area.intersects(r)) continue;
        const Colour colour = board_.cells[static_cast<std::size_t>(id)];
        const QColor fill = qColour(colour);
        if (!rounded) {
            // A solid square with a thin black outline inside its edge.
            p.fillRect(r, Qt::black);
            const int o = int(outline);
            p.fillRect(r.adjusted(o, o, -o, -o), fill);
        } else {
            const double radius = r.width() / 5.0;
            const QRectF f =
                QRectF(r).adjusted(outline / 2, outline / 2, -outline / 2, -outline / 2);
            p.setPen(QPen(Qt::black, outline));
            p.setBrush(fill);
            p.drawRoundedRect(f, radius, radius);
        }
        if (markSize <= 0) continue;
        if (const std::optional<ColourItem> item = colourItemOf(colour))
            p.drawImage(
                QPoint(r.x() + (r.width() - markSize) / 2, r.y() + (r.height() - markSize) / 2),
                markImage(static_cast<std::size_t>(*item), markSize));
    }

    p.setRenderHint(QPainter::Antialiasing, false);
    const int lineWidth = int(std::lround(kQuadrantLineWidthPx * layout_.scale * dpr));
    for (const TwipLine& l : kQuadrantLines) {
        const QRect a = deviceRect({std::min(l.x1, l.x2), std::min(l.y1, l.y2), 0, 0});
        const QRect b = deviceRect({std::max(l.x1, l.x2), std::max(l.y1, l.y2), 0, 0});
        // A band lineWidth wide, centred on the line and reaching half a width past its ends.
        const int half = lineWidth / 2;
        const QRect band(QPoint(a.left() - half, a.top() - half),
                         QSize(b.left() - a.left() + lineWidth, b.top() - a.top() + lineWidth));
        if (band.intersects(area)) p.fillRect(band, Qt::black);
    }
}

}  // namespace tessaloop::shell
