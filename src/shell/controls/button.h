// A push button that counts every activation once: each Space press and each press of its access
// key clicks it at once, however fast they come, and a held key clicks it once. It always shows
// when it has the focus.
#pragma once

#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QTimer>
#include <array>

class QStylePainter;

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
    // The style's face of the button with its focus frame.
    void drawFace(QStylePainter& p, const QStyleOptionButton& option) const;
    // The face for this look drawn once, where it can be copied pixel for pixel; null elsewhere.
    const QImage* cachedFace(const QPainter& p, const QStyleOptionButton& option);
    // A face at least this many device pixels high is kept.
    static constexpr int kCachedFaceHeight = 64;
    struct FaceKey {
        QSize size;
        qreal ratio = 0;
        int state = 0;
        int features = 0;
        QString text;
        qint64 palette = 0;
        QString font;
        bool focus = false;
        QRgb ground = 0;
        QImage::Format format = QImage::Format_Invalid;
        QPainter::RenderHints hints;
        Qt::LayoutDirection direction = Qt::LeftToRight;
        QPointF into;  // how far into its first device pixel the face begins
        bool operator==(const FaceKey&) const = default;
    };
    struct Face {
        FaceKey key;
        QImage image;
    };
    std::array<Face, 2> faces_;

    // Shows the button pressed for a moment after a click that no pointer or key holds down.
    void flash();
    // The dotted frame that shows the focus, clear of the caption at every size.
    // `toButton` is the painter's transform to the button's own logical pixels.
    void drawFocusFrame(QPainter& p, const QStyleOptionButton& option,
                        const QTransform& toButton) const;
    QTimer unpress_;
};

}  // namespace tessaloop::shell
