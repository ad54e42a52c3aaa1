// A move button: its Click comes from a complete left click or Space, and its right-button move
// from the moment the right button goes down, or from the context-menu key or Shift+F10.
#pragma once

#include "game/game.h"
#include "shell/button.h"

namespace tessaloop::shell {

class MoveButton : public Button {
    Q_OBJECT
  public:
    MoveButton(int index, const QString& caption, QWidget* parent);
    int index() const { return index_; }

  signals:
    // A mouse button went down on the button. The keyboard's right-button move comes as a right
    // press too.
    void mouseDown(int index, MouseButton button);

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    int index_;
};

}  // namespace tessaloop::shell
