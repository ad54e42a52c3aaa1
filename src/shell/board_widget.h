// The board on screen: the grey backing square, the 100 cells and the bold quadrant lines, painted
// from the game's board value.
#pragma once

#include <QHash>
#include <QImage>
#include <QWidget>

class QPainter;

#include "board/board.h"
#include "shell/layout.h"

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

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    double devicePixel(int twips, int offsetTwips) const;
    QRect deviceRect(const TwipRect& r) const;
    // Paints what lies in this rectangle of device pixels.
    void paintArea(QPainter& p, const QRect& area, double dpr);
    const QImage& roundedCell(QSize size, const QColor& fill, double outline);

    Board board_;
    Layout layout_;
    QHash<quint64, QImage> roundedCells_;  // by size, colour and outline width
};

}  // namespace tessaloop::shell
