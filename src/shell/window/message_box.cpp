// Keeps a message box on the screen: its text scrolls where the screen is shorter than the box.
#include "shell/window/message_box.h"

#include <QAccessible>
#include <QGridLayout>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QWindow>

namespace tessaloop::shell {

bool FittedMessageBox::event(QEvent* event) {
    if (event->type() == QEvent::Show) describeText();
    const bool handled = QMessageBox::event(event);
    if (event->type() == QEvent::Show || event->type() == QEvent::LayoutRequest ||
        event->type() == QEvent::ScreenChangeInternal)
        fitScreen();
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

void FittedMessageBox::fitScreen() {
    const QScreen* s = screen();
    auto* label = findChild<QLabel*>("qt_msgbox_label");
    auto* grid = qobject_cast<QGridLayout*>(layout());
    if (!s || !label || !grid) return;
    // Until a window manager has framed the box its frame is nothing: a title bar's height is
    // left for it all the same.
    const QMargins known = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    const int titleBar = std::max(known.top(), style()->pixelMetric(QStyle::PM_TitleBarHeight));
    const int room = s->availableGeometry().height() - titleBar - known.bottom();
    const int wide = s->availableGeometry().width() - known.left() - known.right();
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
    const QRect frame = frameGeometry();
    // Moved only as far as it must be; a box wider or taller than the area keeps its top left on
    // it.
    const int dx = std::max(area.left() - frame.left(), std::min(0, area.right() - frame.right()));
    const int dy = std::max(area.top() - frame.top(), std::min(0, area.bottom() - frame.bottom()));
    const int x = frame.left() + dx < area.left() ? area.left() - frame.left() : dx;
    const int y = frame.top() + dy < area.top() ? area.top() - frame.top() : dy;
    if (x != 0 || y != 0) move(pos() + QPoint(x, y));
}

}  // namespace tessaloop::shell
