// Paints the board in device pixels, so cells stay sharp and seamless at any scale.
#include "shell/controls/board_widget.h"

#include <QAccessible>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <cmath>

#include "shell/controls/mark_drawing.h"
#include "shell/controls/pixel_grid.h"
#include "shell/qt_values.h"

namespace tessaloop::shell {
namespace {

// The lines are 3 pixels wide and centred on the square's edges; the widget reaches past the
// square by this much so they show whole.
constexpr int kMarginTwips = 2 * kTwipsPerPixel;

}  // namespace

BoardWidget::BoardWidget(QWidget* parent) : QWidget(parent) {
    setObjectName("Board");
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

// Where the window's pixels are the ratio's, the board paints every pixel of its rectangle, the
// client area's grey round the backing square included, so a move repaints the changed cells alone
// and nothing beneath them. Where they are not (the platform paints the window at one pixel a
// logical pixel whatever the screen's ratio, as Qt's offscreen platform given a screen's ratio
// does) the client area paints beneath it, as the board's edges, rounded to pixels it does not
// paint on, are drawn for. The first paint at a ratio shows which.
bool BoardWidget::matchOpacity() {
    const double dpr = devicePixelRatioF();
    const bool opaque = dpr == 1.0 || ratioPixels_;
    if (testAttribute(Qt::WA_OpaquePaintEvent) == opaque) return false;
    setAttribute(Qt::WA_OpaquePaintEvent, opaque);
    update();
    return true;
}

void BoardWidget::setLayout(const Layout& layout) {
    if (layout.scale != layout_.scale) roundedCells_.clear();
    layout_ = layout;
    matchOpacity();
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
    // Without a screen reader (no accessibility bridge active) the toolkit tells no one.
    const bool told = QAccessible::isActive();
    for (int id = 0; id < kCells; ++id) {
        const auto i = static_cast<std::size_t>(id);
        if (board.cells[i] == board_.cells[i]) continue;
        board_.cells[i] = board.cells[i];
        if (!restyled) update(cellRect(rowColOf(static_cast<CellId>(id))).adjusted(-1, -1, 1, 1));
        if (!told) continue;
        // A cell's name tells its colour, so a screen reader hears of every cell that turned.
        QAccessibleEvent changed(this, QAccessible::NameChanged);
        changed.setChild(id);
        QAccessible::updateAccessibility(&changed);
    }
    board_ = board;
}

// A twip coordinate of the client area, in device pixels from this widget's top-left corner.
double BoardWidget::devicePixel(int twips, int offsetTwips, double dpr) const {
    return std::round((layout_.toPixels(twips) - layout_.toPixels(offsetTwips)) * dpr);
}

QRect BoardWidget::deviceRect(const TwipRect& r, double dpr) const {
    const int originX = kBackingSquare.left - kMarginTwips;
    const int originY = kBackingSquare.top - kMarginTwips;
    const int left = int(devicePixel(r.left, originX, dpr));
    const int top = int(devicePixel(r.top, originY, dpr));
    const int right = int(devicePixel(r.left + r.width, originX, dpr));
    const int bottom = int(devicePixel(r.top + r.height, originY, dpr));
    return QRect(left, top, right - left, bottom - top);
}

QRect BoardWidget::cellRect(RowCol rc) const {
    const double dpr = devicePixelRatioF();
    const QRect d = deviceRect(cellPlace(rc), dpr);
    return QRect(int(std::floor(d.left() / dpr)), int(std::floor(d.top() / dpr)),
                 int(std::ceil(d.width() / dpr)) + 1, int(std::ceil(d.height() / dpr)) + 1);
}

void BoardWidget::paintEvent(QPaintEvent* event) {
    // Painted as the toolkit prepared this paint; moved to a screen of another ratio, the whole
    // board is painted again as that ratio needs.
    const bool opaque = testAttribute(Qt::WA_OpaquePaintEvent);
    QPainter p(this);
    const double dpr = devicePixelRatioF();
    // Whether the device's pixels are the ratio's; not where the platform paints the window at one
    // pixel a logical pixel whatever the screen's ratio.
    const QTransform toDevice = p.deviceTransform();
    const bool atRatio = toDevice.type() <= QTransform::TxScale &&
                         qFuzzyCompare(toDevice.m11(), dpr) && qFuzzyCompare(toDevice.m22(), dpr);
    if (dpr != ratioPixelsRatio_) {
        ratioPixelsRatio_ = dpr;
        ratioPixels_ = atRatio;
    }
    matchOpacity();
    // Where each logical pixel is a whole number of the device's pixels, so is every edge.
    const bool exact = paintsWholePixels(p, dpr);
    // A widget whose place in the window times a fractional ratio is not whole starts between two
    // device pixels; painting there would smear every edge over two. Shift onto the pixel grid.
    const QPointF corner = p.deviceTransform().map(QPointF(0, 0));
    const QPoint onGrid(int(std::round(corner.x())), int(std::round(corner.y())));
    p.scale(1.0 / dpr, 1.0 / dpr);  // from here on, device pixels
    p.translate(onGrid.x() - corner.x(), onGrid.y() - corner.y());
    // The cells a move changed may lie far apart, and clipping every cell against a region of many
    // small rectangles costs more than painting them: paint one rectangle of the region at a time,
    // each under a plain clip and with only the cells it touches. The clip is one of the device
    // rectangles the toolkit paints, which it fills and copies into directly; a clip reaching past
    // it would be a region again, whose every large fill the raster engine hands to its thread
    // pool and waits for. Where each logical pixel is a whole number of device pixels they are the
    // region's own rectangles; at a fractional ratio the toolkit's rounding of them. Where the
    // device's pixels are not the ratio's, the clip reaches a pixel past each rectangle of the
    // region, and the region clips the rest.
    const int whole = int(dpr);
    const QPaintEngine* engine = p.paintEngine();
    const QRegion rounded = !exact && atRatio && engine ? engine->systemClip() : QRegion();
    // Every cell's face is copied pixel for pixel there: the toolkit's smooth scaling, on for
    // widgets, would send each copy through its general image path and thread pool instead.
    if (exact || !rounded.isEmpty()) p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    if (!rounded.isEmpty()) {
        for (const QRect& r : rounded) {
            const QRect area = r.translated(-onGrid);
            p.setClipRect(area);
            paintArea(p, area, dpr, opaque);
        }
        return;
    }
    for (const QRect& r : event->region()) {
        const QRect area =
            exact
                ? QRect(r.topLeft() * whole, r.size() * whole)
                : QRect(int(std::floor(r.left() * dpr)) - 1, int(std::floor(r.top() * dpr)) - 1,
                        int(std::ceil(r.width() * dpr)) + 2, int(std::ceil(r.height() * dpr)) + 2);
        p.setClipRect(area);
        paintArea(p, area, dpr, opaque);
    }
}

void BoardWidget::paintArea(QPainter& p, const QRect& area, double dpr, bool opaque) {
    // Round the backing square, when nothing is painted beneath: the client area's background.
    const QRect backing = deviceRect(kBackingSquare, dpr);
    if (opaque && !backing.contains(area)) {
        const QWidget* client = parentWidget();
        const QBrush around = client ? client->palette().brush(client->backgroundRole())
                                     : palette().brush(QPalette::Window);
        for (const QRect& band : QRegion(area).subtracted(backing))
            p.fillRect(band, around);
    }
    p.fillRect(backing & area, qColour(paletteColour(8)));

    const bool rounded = board_.style == CellStyle::RoundedSquare;
    const double outline = std::max(1.0, std::round(dpr * layout_.scale * 0.75));
    // One size of mark for every cell, drawn once and copied: cells differ by a pixel at most.
    const int cellWidth = deviceRect(cellPlace({0, 0}), dpr).width();
    const int markSize = marks_ ? markSizeInCell(cellWidth) : 0;
    p.setRenderHint(QPainter::Antialiasing, rounded);
    for (int id = 0; id < kCells; ++id) {
        const RowCol rc = rowColOf(static_cast<CellId>(id));
        const QRect r = deviceRect(cellPlace(rc), dpr);
        if (!area.intersects(r)) continue;
        const Colour colour = board_.cells[static_cast<std::size_t>(id)];
        const QColor fill = qColour(colour);
        if (!rounded) {
            // A solid square with a thin black outline inside its edge.
            p.fillRect(r, Qt::black);
            const int o = int(outline);
            p.fillRect(r.adjusted(o, o, -o, -o), fill);
        } else {
            p.drawImage(r.topLeft(), roundedCell(r.size(), fill, outline));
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
        const QRect a = deviceRect({std::min(l.x1, l.x2), std::min(l.y1, l.y2), 0, 0}, dpr);
        const QRect b = deviceRect({std::max(l.x1, l.x2), std::max(l.y1, l.y2), 0, 0}, dpr);
        // A band lineWidth wide, centred on the line and reaching half a width past its ends.
        const int half = lineWidth / 2;
        const QRect band(QPoint(a.left() - half, a.top() - half),
                         QSize(b.left() - a.left() + lineWidth, b.top() - a.top() + lineWidth));
        if (band.intersects(area)) p.fillRect(band, Qt::black);
    }
}

// A rounded cell is drawn once for each size and colour, with its corners clear, and then copied:
// drawing the smooth outline of every cell afresh is most of the cost of painting the board.
const QImage& BoardWidget::roundedCell(QSize size, const QColor& fill, double outline) {
    const quint64 key = (quint64(size.width()) << 48) | (quint64(size.height()) << 32) |
                        (quint64(fill.rgb() & 0xffffff) << 8) | quint64(outline) % 256;
    auto it = roundedCells_.find(key);
    if (it != roundedCells_.end()) return *it;
    QImage cell(size, QImage::Format_ARGB32_Premultiplied);
    cell.fill(Qt::transparent);
    QPainter p(&cell);
    p.setRenderHint(QPainter::Antialiasing, true);
    const double radius = size.width() / 5.0;
    const QRectF f = QRectF(QPointF(0, 0), QSizeF(size))
                         .adjusted(outline / 2, outline / 2, -outline / 2, -outline / 2);
    p.setPen(QPen(Qt::black, outline));
    p.setBrush(fill);
    p.drawRoundedRect(f, radius, radius);
    p.end();
    return *roundedCells_.insert(key, cell);
}

}  // namespace tessaloop::shell
