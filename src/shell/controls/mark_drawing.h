// The colour marks as they are drawn: a mark in a square, a cell's mark size, the colour menus'
// swatches, and the style those menus take while the marks are on.
#pragma once

#include <QIcon>
#include <QProxyStyle>
#include <QRect>

#include "board/colour_marks.h"

class QPainter;
class QStyleOptionMenuItem;

namespace tessaloop::shell {

// Draws a mark in its ink, centred in a square of device pixels, filling most of it.
void paintMark(QPainter& p, Mark mark, const QRect& box, Ink ink);

// The side of the square a cell of this width draws its mark in, in the same pixels.
int markSizeInCell(int cellWidth);

// A small swatch of the item's colour with its mark, for the colour menus.
QIcon markSwatch(ColourItem item);

// The colour menus with marks on: the check mark keeps its column, as in every other menu, and
// the item's swatch stands at its right end, where the style would otherwise put the icon in
// place of the check mark.
class SwatchMenuStyle : public QProxyStyle {
  public:
    SwatchMenuStyle();

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override;

  private:
    static QStyleOptionMenuItem withoutIcon(const QStyleOptionMenuItem& item);
    int swatchSide(const QStyleOption* option, const QWidget* widget) const;
    int margin(const QStyleOption* option, const QWidget* widget) const;
};

}  // namespace tessaloop::shell
