// Keeps a message box on the screen: its text scrolls where the screen is shorter than the box.
#include "shell/window/message_box.h"

#include "shell/window/frame_extents.h"

#include <QAccessible>
#include <QGridLayout>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QWindow>

#include <cmath>
#include <cstdlib>

namespace tessaloop::shell {

bool FittedMessageBox::event(QEvent* event) {
    if (event->type() == QEvent::Show) describeText();
    const bool handled = QMessageBox::event(event);
    if (event->type() == QEvent::Show && windowHandle()) {
        // Qt places a box it centres as if its frame were on its top left, yet where the window
        // manager has not framed it yet, Qt's place is where the box itself goes, the frame
        // round it: a box pushed to the screen's top edge has its title bar above it. So the
        // frame is asked for now, once Qt has sized the box and told the window manager that it
        // keeps its size, and read again once the box is framed.
        windowHandle()->removeEventFilter(this);
        windowHandle()->installEventFilter(this);
        coming_.reset();
        if (windowHandle()->frameMargins().isNull()) coming_ = comingFrame(windowHandle());
        corrections_ = 0;
    }
    if (event->type() == QEvent::Show || event->type() == QEvent::LayoutRequest ||
        event->type() == QEvent::ScreenChangeInternal)
        fitScreen();
    if ((event->type() == QEvent::Show || event->type() == QEvent::Move ||
         event->type() == QEvent::Resize) &&
        windowHandle()) {
        if (!settle_) {
            settle_ = new QTimer(this);
            settle_->setSingleShot(true);
            settle_->setInterval(150);
            connect(settle_, &QTimer::timeout, this, &FittedMessageBox::keepPlacedOnScreen);
        }
        settle_->start();
    }
    return handled;
}

void FittedMessageBox::describeText() {
    // Orca reads a box's text as the box opens from its description or, where it has none, from
    // its labels; Orca 50 and later only from labels that cannot take the focus, and Qt's text,
    // selectable with the mouse, can: they would read the title alone. The description is the
    // text as Qt tells it of the label (plain). Orca 43 takes the labels first: the same words.
    auto* label = findChild<QLabel*>("qt_msgbox_label");
    QAccessibleInterface* text = label ? QAccessible::queryAccessibleInterface(label) : nullptr;
    const QString said = text ? text->text(QAccessible::Name) : QString();
    if (accessibleDescription() != said) setAccessibleDescription(said);
}

void FittedMessageBox::takeGivenFrame() {
    // The frame the window manager gave the box, in device pixels, read whether or not it said
    // before it mapped the box what it would give: a window manager slow to answer (a busy
    // desktop) frames the box all the same, and Qt's own reading of that frame, rounded to
    // logical pixels, may leave a side of a device pixel out.
    if (const std::optional<QMargins> given = shell::givenFrame(windowHandle())) coming_ = given;
    if (frame() != fitted_ || deviceFrame() != fittedDevice_) fitScreen();
}

void FittedMessageBox::keepPlacedOnScreen() {
    if (!isVisible() || !windowHandle()) return;
    // The box is sized again if its frame is not yet the one it was fitted with, and fitted
    // again as it is now: a window manager that framed it before it took the box's new size
    // hints may have kept its old size.
    takeGivenFrame();
    fitScreen();
    // A few moves at most: a window manager that keeps the box where it is has the last word.
    if (corrections_ >= 3) return;
    const std::optional<QPoint> by = moveOntoWorkArea(windowHandle());
    if (!by || by->isNull()) return;
    ++corrections_;
    const qreal ratio = devicePixelRatio();
    auto logical = [&](int px) {
        return px > 0 ? int(std::ceil(px / ratio)) : -int(std::ceil(-px / ratio));
    };
    move(pos() + QPoint(logical(by->x()), logical(by->y())));
}

bool FittedMessageBox::eventFilter(QObject* watched, QEvent* event) {
    // Framed, the box is fitted again if its frame is not the one it was fitted with: a window
    // manager may tell a frame before it maps the box (for a box it could resize) that is not the
    // one it gives it.
    if (watched == windowHandle() && event->type() == QEvent::Expose && isVisible()) {
        takeGivenFrame();
    }
    return QMessageBox::eventFilter(watched, event);
}

QMargins FittedMessageBox::frame(bool roundUp) const {
    if (frameIsGiven()) return logicalFrame(*coming_, devicePixelRatio(), roundUp);
    return windowHandle() ? windowHandle()->frameMargins() : QMargins();
}

QMargins FittedMessageBox::deviceFrame() const {
    if (frameIsGiven()) return *coming_;
    const QMargins known = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    const qreal ratio = devicePixelRatio();
    return QMargins(qRound(known.left() * ratio), qRound(known.top() * ratio),
                    qRound(known.right() * ratio), qRound(known.bottom() * ratio));
}

bool FittedMessageBox::frameIsGiven() const {
    // Qt reads the frame in logical pixels, each side rounded its own way: the one the window
    // manager said it will give stands while Qt reads the same within a logical pixel.
    if (!coming_) return false;
    const QMargins known = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    if (known.isNull()) return true;
    const qreal ratio = devicePixelRatio();
    auto near = [&](int logical, int device) { return std::abs(logical * ratio - device) < ratio; };
    return near(known.left(), coming_->left()) && near(known.top(), coming_->top()) &&
           near(known.right(), coming_->right()) && near(known.bottom(), coming_->bottom());
}

void FittedMessageBox::fitScreen() {
    const QScreen* s = screen();
    auto* label = findChild<QLabel*>("qt_msgbox_label");
    auto* grid = qobject_cast<QGridLayout*>(layout());
    if (!s || !label || !grid) return;
    // Until a window manager has framed the box Qt knows no frame: a title bar's height is left
    // for it all the same, and no less than the frame that the window manager said it will give.
    const QMargins known = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    fitted_ = frame();
    fittedDevice_ = deviceFrame();
    const QRect area = s->availableGeometry();
    const int titleBar = std::max(known.top(), style()->pixelMetric(QStyle::PM_TitleBarHeight));
    // The logical length that the area's device pixels hold with the frame's device pixels on
    // either side, the box's own edge on a logical pixel.
    const qreal ratio = devicePixelRatio();
    const QMargins device = deviceFrame();
    auto within = [&](int length, int before, int after) {
        return int(std::floor((qRound(length * ratio) - after) / ratio)) -
               int(std::ceil(before / ratio));
    };
    const int room = std::min(area.height() - titleBar - known.bottom(),
                              within(area.height(), device.top(), device.bottom()));
    const int wide = std::min(area.width() - known.left() - known.right(),
                              within(area.width(), device.left(), device.right()));
    if (!pane_ && height() <= room && width() <= wide) {
        keepOnScreen();
        return;
    }

    grid->activate();
    const int line = label->fontMetrics().height();
    if (!pane_) {
        const int bar = QScrollBar(Qt::Vertical).sizeHint().width();
        // No wider than the screen either, the scroll bar beside the text.
        const int wasWidth = label->width();
        const int labelWidth = std::max(line, wasWidth - std::max(0, width() + bar - wide));
        const int textHeight = label->heightForWidth(labelWidth);
        const int others = height() - label->height();
        int index = grid->indexOf(label), row = 0, column = 0, rows = 1, columns = 1;
        grid->getItemPosition(index, &row, &column, &rows, &columns);
        grid->removeWidget(label);
        pane_ = new QScrollArea(this);
        pane_->setObjectName("MessageText");
        pane_->setFrameShape(QFrame::NoFrame);
        pane_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        pane_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        pane_->setBackgroundRole(QPalette::Window);
        label->setWordWrap(true);
        pane_->setWidget(label);
        grid->addWidget(pane_, row, column, rows, columns);
        const int paneHeight = std::max(line, std::min(textHeight, room - others));
        pane_->setFixedSize(labelWidth + bar, paneHeight);
        sizeText(label);
        setFixedSize(width() - wasWidth + labelWidth + bar, others + paneHeight);
        keepOnScreen();
        return;
    }
    if (height() > room || width() > wide) {
        // Qt widens a box to its title where it can; the pane narrows only where the box's
        // contents need more than the screen, so that each fit changes the layout once at most.
        const int overWide = std::max(0, grid->totalMinimumSize().width() - wide);
        const int overHigh = std::max(0, height() - room);
        if (overWide > 0 || overHigh > 0)
            pane_->setFixedSize(std::max(line, pane_->width() - overWide),
                                std::max(line, pane_->height() - overHigh));
        setFixedSize(std::min(width(), wide), std::min(height(), room));
    }
    sizeText(label);
    keepOnScreen();
}

void FittedMessageBox::sizeText(QLabel* label) {
    // Qt's sizing unwraps the text to measure it; in the pane it always wraps, as wide as the
    // pane leaves it and as high as that makes it, every line within the scroll bar's reach.
    label->setWordWrap(true);
    const int width = pane_->width() - pane_->verticalScrollBar()->sizeHint().width();
    const QSize text(width, label->heightForWidth(width));
    if (label->size() != text) label->setFixedSize(text);
}

void FittedMessageBox::keepOnScreen() {
    if (!screen()) return;
    const QRect area = screen()->availableGeometry();
    // Before the box is framed, every device pixel of the frame it will get is kept on the area.
    const QRect frame = geometry().marginsAdded(this->frame(true));
    // Moved only as far as it must be; a box wider or taller than the area keeps its top left on
    // it.
    const int dx = std::max(area.left() - frame.left(), std::min(0, area.right() - frame.right()));
    const int dy = std::max(area.top() - frame.top(), std::min(0, area.bottom() - frame.bottom()));
    const int x = frame.left() + dx < area.left() ? area.left() - frame.left() : dx;
    const int y = frame.top() + dy < area.top() ? area.top() - frame.top() : dy;
    if (x != 0 || y != 0) move(pos() + QPoint(x, y));
}

}  // namespace tessaloop::shell
