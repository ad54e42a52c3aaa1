// A push button that counts every activation once: each Space press and each press of its access
// key clicks it at once, however fast they come, and a held key clicks it once. It always shows
// when it has the focus.
#pragma once

#include <QPushButton>
#include <QStyleOptionButton>
#include <QTimer>

namespace tessaloop::shell {

class Button : public QPushButton {
    Q_OBJECT
  public:
    Button(const QString& caption, QWidget* parent);

  protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

    // Whether this key press is a fresh press, not a held key repeating; every key press that a
    // button acts on asks, so that a hold begun on one button does not act again on the next.
    static bool freshPress(const QKeyEvent& event);
    static void keyReleased(const QKeyEvent& event);

  protected:
    // Before the style paints: its faces copied pixel for pixel where the ratio allows.
    void copyWholePixels(QPainter& p) const;

  private:
    // Shows the button pressed for a moment after a click that no pointer or key holds down.
    void flash();
    // The dotted frame that shows the focus, clear of the caption at every size.
    void drawFocusFrame(QPainter& p, const QStyleOptionButton& option) const;
    QTimer unpress_;
};

}  // namespace tessaloop::shell
