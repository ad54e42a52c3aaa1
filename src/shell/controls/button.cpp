// Qt's push button answers its access key with an animated click that lands a tenth of a second
// later and swallows every further press in between; Space clicks on the release, which Qt's X11
// repeat detection drops for presses a millisecond apart and invents for a held key. This button
// clicks on the press itself and tells repeats from the events' own timestamps.
#include "shell/controls/button.h"

#include <QKeyEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QPointer>
#include <QShortcutEvent>
#include <QStyleOptionButton>
#include <QStylePainter>

#include <algorithm>
#include <cmath>

#include "shell/controls/key_holds.h"
#include "shell/controls/pixel_grid.h"

namespace tessaloop::shell {
namespace {

KeyHolds& keyHolds() {
    static KeyHolds holds;  // one keyboard: a hold goes on when the focus moves
    return holds;
}

// A caption as shown: "&x" shows x underlined, "&&" one ampersand.
QString shownCaption(const QString& text) {
    QString shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + 1 < text.size()) ++i;
        shown += text[i];
    }
    return shown;
}

// A rectangle of logical pixels in device pixels, rounded outward or inward.
QRect outward(const QRect& r, qreal ratio) {
    return QRect(QPoint(int(std::floor(r.left() * ratio)), int(std::floor(r.top() * ratio))),
                 QPoint(int(std::ceil((r.right() + 1) * ratio)) - 1,
                        int(std::ceil((r.bottom() + 1) * ratio)) - 1));
}
QRect inward(const QRect& r, qreal ratio) {
    return QRect(QPoint(int(std::ceil(r.left() * ratio)), int(std::ceil(r.top() * ratio))),
                 QPoint(int(std::floor((r.right() + 1) * ratio)) - 1,
                        int(std::floor((r.bottom() + 1) * ratio)) - 1));
}

// The focus frame's left (or top) edge: at the face's, unless the caption comes closer than a dot
// and a gap of width w, but never outside the bevel's outline.
int edge(int face, int outline, int text, int w) {
    return std::max(outline, std::min(face, text - 2 * w));
}

// The far edge moved out, where the outline leaves room, so that the line from `from` is a whole
// number of dot-and-gap steps long: a dot at every corner.
int cornerDot(int from, int to, int outline, int w) {
    const int over = (to - w + 1 - from) % (2 * w);
    if (over != 0 && to + 2 * w - over <= outline) to += 2 * w - over;
    return to;
}

}  // namespace

Button::Button(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {
    unpress_.setSingleShot(true);
    unpress_.setInterval(100);
    connect(&unpress_, &QTimer::timeout, this, [this] { setDown(false); });
}

bool Button::freshPress(const QKeyEvent& event) {
    return keyHolds().press(event.key(), event.timestamp(), event.isAutoRepeat());
}

void Button::keyReleased(const QKeyEvent& event) {
    keyHolds().release(event.key(), event.timestamp());
}

void Button::flash() {
    setDown(true);
    unpress_.start();
}

bool Button::event(QEvent* event) {
    if (event->type() == QEvent::Shortcut) {
        auto* se = static_cast<QShortcutEvent*>(event);
        if (!se->isAmbiguous() && se->key() == shortcut()) {
            QPointer<Button> self(this);
            if (isEnabled()) click();
            if (self && isEnabled()) flash();
            return true;
        }
    }
    return QPushButton::event(event);
}

void Button::keyPressEvent(QKeyEvent* event) {
    if (event->key() != Qt::Key_Space) {
        QPushButton::keyPressEvent(event);
        return;
    }
    event->accept();
    QPointer<Button> self(this);
    if (freshPress(*event) && isEnabled()) click();
    if (self && isEnabled()) setDown(true);  // pressed for as long as Space is held
}

void Button::keyReleaseEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Space) {
        keyReleased(*event);
        if (!unpress_.isActive()) setDown(false);
        event->accept();
        return;
    }
    keyReleased(*event);
    QPushButton::keyReleaseEvent(event);
}

void Button::paintEvent(QPaintEvent* /*event*/) {
    // The style's own focus frame shows only after the focus has been moved by a key, and hardly
    // on a green button: the button draws its own, in its caption's colour, whenever it has focus.
    QStylePainter p(this);
    copyWholePixels(p);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.state &= ~QStyle::State_HasFocus;
    if (const QImage* face = cachedFace(p, option)) {
        // Its top-left pixel on the window's pixel where the button's corner falls.
        const QPointF corner = p.deviceTransform().map(QPointF(0, 0));
        const QPointF pixel(std::floor(corner.x()), std::floor(corner.y()));
        const qreal ratio = face->devicePixelRatio();
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage((pixel - corner) / ratio, *face);
        return;
    }
    drawFace(p, option);
}

void Button::drawFace(QStylePainter& p, const QStyleOptionButton& option) const {
    const QTransform face = p.worldTransform();
    p.drawControl(QStyle::CE_PushButton, option);
    if (hasFocus()) drawFocusFrame(p, option, face);
}

// Large captions the toolkit draws as outlines, filled afresh at every paint, where small ones
// come from its glyph cache: a large face is drawn once for each look, on what shows beneath it,
// and then copied pixel for pixel, drawn as far into its first pixel as the button's corner lies
// into the window's. Only where the window's pixels are the ratio's, where what shows beneath the
// button is one colour, and for a caption without an access key: the underline's ends, drawn on
// fractional pixels, may shade a pixel a level apart at another place.
const QImage* Button::cachedFace(const QPainter& p, const QStyleOptionButton& option) {
    const qreal ratio = devicePixelRatioF();
    const QTransform toDevice = p.deviceTransform();
    if (toDevice.type() > QTransform::TxScale || !qFuzzyCompare(toDevice.m11(), ratio) ||
        !qFuzzyCompare(toDevice.m22(), ratio) || height() * ratio < kCachedFaceHeight ||
        !shortcut().isEmpty())
        return nullptr;
    const QPointF corner = toDevice.map(QPointF(0, 0));
    const QPointF into(corner.x() - std::floor(corner.x()), corner.y() - std::floor(corner.y()));
    const QPaintEngine* engine = p.paintEngine();
    const QPaintDevice* device = engine ? engine->paintDevice() : nullptr;
    const QWidget* under = parentWidget();
    if (!device || device->devType() != QInternal::Image || !under || !under->autoFillBackground())
        return nullptr;
    const QBrush& ground = under->palette().brush(under->backgroundRole());
    if (ground.style() != Qt::SolidPattern || !ground.isOpaque()) return nullptr;

    const FaceKey key{size(),
                      ratio,
                      int(option.state),
                      int(option.features),
                      option.text,
                      option.palette.cacheKey(),
                      font().key(),
                      hasFocus(),
                      ground.color().rgb(),
                      static_cast<const QImage*>(device)->format(),
                      p.renderHints(),
                      layoutDirection(),
                      into};
    for (Face& f : faces_) {
        if (f.key == key) return &f.image;
    }
    // Two looks are kept, the one shown and the one before it: a press and its release.
    std::swap(faces_[0], faces_[1]);
    Face& f = faces_[0];
    f.key = key;
    f.image = QImage(int(std::ceil(width() * ratio + into.x())),
                     int(std::ceil(height() * ratio + into.y())), key.format);
    f.image.setDevicePixelRatio(ratio);
    // Text of a size in points comes out as large as on the window.
    f.image.setDotsPerMeterX(int(std::lround(logicalDpiX() / 0.0254)));
    f.image.setDotsPerMeterY(int(std::lround(logicalDpiY() / 0.0254)));
    f.image.fill(ground.color());
    QStylePainter fp(&f.image, this);
    fp.setRenderHints(p.renderHints(), true);
    fp.setRenderHints(~p.renderHints(), false);
    // As the widget's own painter starts.
    fp.setFont(p.font());
    fp.setPen(p.pen());
    fp.setBrush(p.brush());
    fp.setBackground(p.background());
    fp.setBackgroundMode(p.backgroundMode());
    fp.setLayoutDirection(p.layoutDirection());
    if (!into.isNull()) fp.translate(into / ratio);
    drawFace(fp, option);
    return &f.image;
}

void Button::copyWholePixels(QPainter& p) const {
    // The style draws the button's face once and then copies it. The toolkit paints widgets with
    // smooth pixmap scaling on, which sends every copy, even one pixel for pixel, through its
    // general image path, whose larger copies it hands to its thread pool and waits for. Where
    // each logical pixel is a whole number of the window's own pixels, the face is copied pixel
    // for pixel, so that copy is made directly, with the same pixels; at a fractional ratio the
    // copy is scaled, and smooth scaling is what the style drew for.
    if (paintsWholePixels(p, devicePixelRatioF()))
        p.setRenderHint(QPainter::SmoothPixmapTransform, false);
}

void Button::drawFocusFrame(QPainter& p, const QStyleOptionButton& option,
                            const QTransform& toButton) const {
    // Square dots as wide as the line with gaps as wide again, each filled on whole device
    // pixels: a dashed pen's square caps would close the gaps once it is wider than a pixel, and
    // dots on fractional pixels would smear. The line runs between the face's edge and the
    // caption, a gap of its own width clear of the caption's ink.
    const qreal ratio = devicePixelRatioF();
    const QRect contents = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    const QFontMetrics metrics(font());
    const QString shown = shownCaption(text());
    // Where the style centres the caption, with whatever ink its glyphs put beyond their advance.
    const QRect box = QStyle::alignedRect(layoutDirection(), Qt::AlignCenter,
                                          metrics.size(Qt::TextShowMnemonic, text()), contents);
    const QRect ink = metrics.boundingRect(shown).translated(
        box.left() + (box.width() - metrics.horizontalAdvance(shown)) / 2,
        box.top() + metrics.ascent());
    // In device pixels: the caption rounded outward, the face and the bevel's outline inward.
    const QRect caption = outward(box.united(ink), ratio);
    const QRect inner = inward(rect().adjusted(1, 1, -1, -1), ratio);  // inside the bevel's outline
    const int room = std::min({caption.left() - inner.left(), inner.right() - caption.right(),
                               caption.top() - inner.top(), inner.bottom() - caption.bottom()});
    const int w =
        std::clamp(int(std::lround(ratio * std::max(1, height() / 40))), 1, std::max(1, room / 2));
    // As far in from the face's edge as a dot and a gap, where the caption leaves that room.
    const QRect face = inward(contents, ratio).adjusted(2 * w, 2 * w, -2 * w, -2 * w);
    const int left = edge(face.left(), inner.left(), caption.left(), w);
    const int top = edge(face.top(), inner.top(), caption.top(), w);
    const int right = cornerDot(left, -edge(-face.right(), -inner.right(), -caption.right(), w),
                                inner.right(), w);
    const int bottom = cornerDot(top, -edge(-face.bottom(), -inner.bottom(), -caption.bottom(), w),
                                 inner.bottom(), w);
    if (right - left < 2 * w || bottom - top < 2 * w) return;
    p.save();
    p.setWorldTransform(toButton);
    p.scale(1 / ratio, 1 / ratio);
    const QColor colour = palette().color(QPalette::ButtonText);
    const int lastX = right - w + 1, lastY = bottom - w + 1;
    for (int x = left; x <= lastX; x += 2 * w) {
        p.fillRect(x, top, w, w, colour);
        p.fillRect(x, lastY, w, w, colour);
    }
    for (int y = top + 2 * w; y < lastY; y += 2 * w) {
        p.fillRect(left, y, w, w, colour);
        p.fillRect(lastX, y, w, w, colour);
    }
    p.restore();
}

}  // namespace tessaloop::shell
