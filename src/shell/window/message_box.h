// The game's message boxes: Qt's own, kept on the screen however little of it there is.
#pragma once

#include <QMargins>
#include <QMessageBox>
#include <optional>

class QLabel;
class QScrollArea;
class QTimer;

namespace tessaloop::shell {

// A QMessageBox that, where its text makes it taller than the screen's available area, shows the
// text in a scrolled pane of the height that is left, so that the box and its buttons lie on the
// screen. Where the box fits it is Qt's box unchanged. The box lies on the screen with its frame,
// title bar and all: the one the window manager is going to give it as it is shown, and the one it
// gave once it has framed it.
class FittedMessageBox : public QMessageBox {
    Q_OBJECT
  public:
    using QMessageBox::QMessageBox;

  protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // The box's text as its description too, for a screen reader to read as the box opens.
    void describeText();
    // Qt sizes the box to its text as it is shown and after each change to its layout; this then
    // takes it back inside the screen.
    void fitScreen();
    // Moves the box, frame and all, onto the screen's available area as far as it must.
    void keepOnScreen();
    // The same, from where the X server holds the box once it has held still: a window manager
    // and Qt may still move a box as they frame it and as its text is laid out.
    void keepPlacedOnScreen();
    // Takes the frame the window manager gave the box, once it has, and fits the box again where
    // that is not the frame it was fitted with.
    void takeGivenFrame();
    void sizeText(QLabel* label);
    // The frame round the box: the window manager's once it has framed the box; before that, the
    // one it said it will give, rounded as Qt rounds a frame, or rounded up; else none.
    QMargins frame(bool roundUp = false) const;
    // The same frame in device pixels.
    QMargins deviceFrame() const;
    // Whether the frame is the one the window manager said it will give.
    bool frameIsGiven() const;

    QScrollArea* pane_ = nullptr;  // holds the box's text once it had to scroll
    // The frame the window manager said it will give, then gave (device pixels).
    std::optional<QMargins> coming_;
    QMargins fitted_;        // the frame the box was last fitted with
    QMargins fittedDevice_;  // the same in device pixels
    // Once the box has held still, shown, for a moment: where the X server holds it is checked.
    QTimer* settle_ = nullptr;
    int corrections_ = 0;  // moves made on that check since the box was shown
};

}  // namespace tessaloop::shell
