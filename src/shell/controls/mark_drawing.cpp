// Draws the colour marks: on the board's cells, in the colour menus' swatches, and the menus'
// style that shows a swatch beside an item's check mark.
#include "shell/controls/mark_drawing.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QStyleFactory>
#include <QStyleOptionMenuItem>
#include <cmath>

#include "shell/qt_values.h"

namespace tessaloop::shell {
namespace {

// The whole number nearest to `want` that differs from `size` by an even number, so that a shape
// of that extent lies centred on whole pixels in a square of `size`.
int centredExtent(double want, int size) {
    return size - 2 * int(std::lround((size - want) / 2));
}

// How much of the cell a mark's square takes: enough to read at 33 pixels, with most of the
// colour left to see around it and clear of the rounded corners.
constexpr double kMarkShare = 0.58;

}  // namespace

int markSizeInCell(int cellWidth) {
    return centredExtent(kMarkShare * cellWidth, cellWidth);
}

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

namespace {

// The application's style as a factory names it: the one inside it where it is itself a proxy.
QString applicationStyleName() {
    const QStyle* style = QApplication::style();
    if (const auto* proxy = qobject_cast<const QProxyStyle*>(style)) style = proxy->baseStyle();
    return style->name();
}

}  // namespace

SwatchMenuStyle::SwatchMenuStyle() : QProxyStyle(QStyleFactory::create(applicationStyleName())) {}

void SwatchMenuStyle::drawControl(ControlElement element, const QStyleOption* option,
                                  QPainter* painter, const QWidget* widget) const {
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (element != CE_MenuItem || !item || item->icon.isNull()) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    QStyleOptionMenuItem plain = withoutIcon(*item);
    QProxyStyle::drawControl(element, &plain, painter, widget);
    const int side = swatchSide(option, widget);
    const QRect r = item->rect;
    const QRect swatch(r.right() - margin(option, widget) - side + 1,
                       r.top() + (r.height() - side) / 2, side, side);
    item->icon.paint(painter, swatch, Qt::AlignCenter,
                     item->state & State_Enabled ? QIcon::Normal : QIcon::Disabled);
}

QSize SwatchMenuStyle::sizeFromContents(ContentsType type, const QStyleOption* option,
                                        const QSize& size, const QWidget* widget) const {
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (type != CT_MenuItem || !item || item->icon.isNull())
        return QProxyStyle::sizeFromContents(type, option, size, widget);
    const QStyleOptionMenuItem plain = withoutIcon(*item);
    QSize s = QProxyStyle::sizeFromContents(type, &plain, size, widget);
    s.setWidth(s.width() + swatchSide(option, widget) + 2 * margin(option, widget));
    s.setHeight(std::max(s.height(), swatchSide(option, widget) + 2));
    return s;
}

QStyleOptionMenuItem SwatchMenuStyle::withoutIcon(const QStyleOptionMenuItem& item) {
    QStyleOptionMenuItem plain = item;
    plain.icon = QIcon();
    plain.maxIconWidth = 0;
    return plain;
}

int SwatchMenuStyle::swatchSide(const QStyleOption* option, const QWidget* widget) const {
    return pixelMetric(PM_SmallIconSize, option, widget);
}

int SwatchMenuStyle::margin(const QStyleOption* option, const QWidget* widget) const {
    return swatchSide(option, widget) / 2;
}

}  // namespace tessaloop::shell
