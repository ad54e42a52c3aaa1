// A move button: its Click comes from a complete left click, Space, or a tap; its right-button
// move from the moment the right button goes down, the context-menu key or Shift+F10, a finger or
// pen held on it, or the pen's barrel button.
#pragma once

#include <QTimer>

#include "game/game.h"
#include "shell/controls/button.h"

class QTabletEvent;

namespace tessaloop::shell {

class MoveButton : public Button {
    Q_OBJECT
  public:
    MoveButton(int index, const QString& caption, QWidget* parent);
    int index() const { return index_; }
    // A finger or the pen's tip has been held on the button long enough for its right-button
    // move, and has not lifted yet: the button shows it.
    bool held() const { return held_; }

  signals:
    // A mouse button went down on the button. The keyboard's, a hold's and the pen barrel's
    // right-button move come as a right press too, a finger's or the pen tip's touch as a left.
    void mouseDown(int index, MouseButton button);

  protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void tabletEvent(QTabletEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    // One finger or the pen's tip on the button, from the moment it touches until it lifts: a
    // tap clicks, a hold makes the right-button move. Fingers are the touch screen's point ids;
    // the pen is kPen.
    void touchDown(int point, QPointF at);
    void touchMoved(int point, QPointF at);
    void touchUp(int point, QPointF at);
    void dropTouch();
    void holdRecognised();
    void rightMove();
    static constexpr int kNoTouch = -1;
    static constexpr int kPen = -2;

    int index_;
    int touch_ = kNoTouch;  // the point that pressed the button, while it is on the screen
    bool held_ = false;
    bool barrelMoved_ = false;  // the pen's barrel button is down and has made its move
    QTimer hold_;
};

}  // namespace tessaloop::shell
