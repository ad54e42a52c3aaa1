// A move button: its Click comes from a complete left click, and its right-button move from the
// moment the right button goes down (or the context-menu key, for players without a mouse).
#pragma once

#include <QPushButton>

namespace tessaloop::shell {

class MoveButton : public QPushButton {
    Q_OBJECT
  public:
    MoveButton(int index, const QString& caption, QWidget* parent);
    int index() const { return index_; }

  signals:
    // A mouse button went down on the button: 1 left, 2 right, 4 middle, as the game counts them.
    void mouseDown(int index, int button);

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    int index_;
};

}  // namespace tessaloop::shell
