// The board on screen: the grey backing square, the 100 cells and the bold quadrant lines, painted
// from the game's board value, and the colour marks when the player asks for them.
#pragma once

#include <QHash>
#include <QImage>
#include <QWidget>
#include <array>

class QPainter;

#include "board/board.h"
#include "board/colour_marks.h"
#include "shell/window/layout.h"

namespace tessaloop::shell {

class BoardWidget : public QWidget {
    Q_OBJECT
  public:
    explicit BoardWidget(QWidget* parent = nullptr);

    // Shows this board, repainting the cells that changed (all of them when the style did) and
    // announcing each changed cell to assistive technology.
    void showBoard(const Board& board);
    const Board& shownBoard() const { return board_; }

    // Puts the widget over the board's square in the client area's layout.
    void setLayout(const Layout& layout);

    // The cell's square in this widget's logical pixels.
    QRect cellRect(RowCol rc) const;

    // Whether every cell shows the mark of its colour. Only what is drawn changes.
    void setColourMarks(bool shown);
    bool colourMarks() const { return marks_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    // Opaque where the board paints its whole rectangle itself (repainting it all when that
    // changed); true when it changed.
    bool matchOpacity();
    // Whether the window's pixels are those of the ratio, learnt by the first paint at that ratio.
    double ratioPixelsRatio_ = 0;
    bool ratioPixels_ = false;
    // At this ratio: the toolkit works the widget's ratio out afresh at every call.
    double devicePixel(int twips, int offsetTwips, double dpr) const;
    QRect deviceRect(const TwipRect& r, double dpr) const;
    // Paints what lies in this rectangle of device pixels.
    // With `opaque`, the client area's background round the backing square as well.
    void paintArea(QPainter& p, const QRect& area, double dpr, bool opaque);
    const QImage& roundedCell(QSize size, const QColor& fill, double outline);

    // The mark of each colour item at the size the cells have now, in device pixels.
    const QImage& markImage(std::size_t item, int size);

    Board board_;
    Layout layout_;
    QHash<quint64, QImage> roundedCells_;  // by size, colour and outline width
    bool marks_ = false;
    int markSize_ = 0;
    std::array<QImage, kColourItems> markImages_;
};

}  // namespace tessaloop::shell
