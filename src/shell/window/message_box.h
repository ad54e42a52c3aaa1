// The game's message boxes: Qt's own, kept on the screen however little of it there is.
#pragma once

#include <QMessageBox>

class QLabel;
class QScrollArea;

namespace tessaloop::shell {

// A QMessageBox that, where its text makes it taller than the screen's available area, shows the
// text in a scrolled pane of the height that is left, so that the box and its buttons lie on the
// screen. Where the box fits it is Qt's box unchanged.
class FittedMessageBox : public QMessageBox {
    Q_OBJECT
  public:
    using QMessageBox::QMessageBox;

  protected:
    bool event(QEvent* event) override;

  private:
    // The box's text as its description too, for a screen reader to read as the box opens.
    void describeText();
    // Qt sizes the box to its text as it is shown and after each change to its layout; this then
    // takes it back inside the screen.
    void fitScreen();
    // Moves the box, frame and all, onto the screen's available area as far as it must.
    void keepOnScreen();
    void sizeText(QLabel* label);

    QScrollArea* pane_ = nullptr;  // holds the box's text once it had to scroll
};

}  // namespace tessaloop::shell
