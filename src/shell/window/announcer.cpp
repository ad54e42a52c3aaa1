// Announcements through the toolkit's accessibility: Qt 6.8's announcement event where the Qt
// built against has it. Before 6.8 two things that Orca 43 presents whatever the focused control:
// the description of a control as it gets the focus, and a notification that shows. Qt 6.4
// sends a changed name or description with the object in place of the new text, which Orca
// cannot say, so neither change is used.
#include "shell/window/announcer.h"

#include <QAccessible>
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
#include <QAccessibleAnnouncementEvent>
#endif
#include <QAccessibleWidget>
#include <QApplication>
#include <QEvent>
#include <QMenu>
#include <QPointer>
#include <QWidget>
#include <utility>

namespace tessaloop::shell {
namespace {

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
constexpr const char* kNoticeName = "Announcement";

// A plain widget drawn nowhere (no size, no focus) that a screen reader reads as a notification:
// it says the notification's name as it shows.
QAccessibleInterface* noticeFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("QWidget") && object && object->objectName() == kNoticeName)
        if (auto* w = qobject_cast<QWidget*>(object))
            return new QAccessibleWidget(w, QAccessible::Notification);
    return nullptr;
}
#endif

}  // namespace

Announcer::Announcer(QWidget* window) : QObject(window), window_(window) {
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    static const bool installed = [] {
        QAccessible::installFactory(noticeFactory);
        return true;
    }();
    (void)installed;
    notice_ = new QWidget(window);
    notice_->setObjectName(kNoticeName);
    notice_->setFocusPolicy(Qt::NoFocus);
    notice_->setAttribute(Qt::WA_TransparentForMouseEvents);
    notice_->setGeometry(0, 0, 0, 0);
    notice_->hide();
#else
    // The toolkit tells of the focus after this signal.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now && !pending_.isEmpty())
            QMetaObject::invokeMethod(this, &Announcer::sayPending, Qt::QueuedConnection);
    });
#endif
    // Given back once the focus event is out: the toolkit tells of the focus change after this
    // signal, and a description changed while the control still has the screen reader's focus
    // would be said.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget*) {
        if (!old || old != carrier_) return;
        QMetaObject::invokeMethod(
            this,
            [this, left = QPointer<QWidget>(old)] {
                if (left && left == carrier_ && !left->hasFocus()) giveBack();
            },
            Qt::QueuedConnection);
    });
}

void Announcer::announce(const QString& text, QWidget* focusTarget) {
    if (text.isEmpty()) return;
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    if (focusTarget && !focusTarget->hasFocus()) {
        // Said once the toolkit has told where the focus went, and politely: a screen reader
        // that takes an assertive announcement before the focus events queued ahead of it
        // (Orca 50 and later) would say it before the menu item just chosen and the control the
        // focus passes on its way. After the control's name, as Orca 48 says it.
        sayPending();
        pending_ = text;
        QMetaObject::invokeMethod(
            this,
            [this] {
                // The focus event is out where the window is active; else as it comes back.
                if (window_->isActiveWindow()) sayPending();
            },
            Qt::QueuedConnection);
        return;
    }
    sayPending();
    // The window still coming to the player (no press yet): the focus is told once more first,
    // in case the toolkit told of it before its bridge knew that the screen reader listens.
    if (!withFocus_.isEmpty() && carrier_ && carrier_->hasFocus()) tellFocus(carrier_);
    say(text, QAccessible::AnnouncementPoliteness::Assertive);
#else
    if (focusTarget && !focusTarget->hasFocus()) {
        // Said with the control's name as it gets the focus, not after it.
        carry(focusTarget, text);
        return;
    }
    // Without a screen reader (no accessibility bridge active) the toolkit tells no one of the
    // notification: it is not shown for nothing, only kept, to be said should the bridge join
    // late (tellDroppedBeforeBridge).
    if (!QAccessible::isActive()) {
        unheard_ = text;
        return;
    }
    unheard_.clear();
    notice_->hide();
    notice_->setAccessibleName(text);
    notice_->show();
#endif
}

void Announcer::tellDroppedBeforeBridge(bool activated) {
    if (activated) {
        // As the toolkit's bridge tells a window's activation: the window's active state changed
        // (atspiadaptor.cpp sends the window's Activate and its active state for it).
        QAccessible::State activeChanged;
        activeChanged.active = true;
        QAccessibleStateChangeEvent activation(window_, activeChanged);
        QAccessible::updateAccessibility(&activation);
        if (QWidget* focused = window_->focusWidget()) tellFocus(focused);
    }
    if (!unheard_.isEmpty()) announce(std::exchange(unheard_, QString()));
}

#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
void Announcer::say(const QString& text, QAccessible::AnnouncementPoliteness politeness) {
    QAccessibleAnnouncementEvent event(window_, text);
    event.setPoliteness(politeness);
    QAccessible::updateAccessibility(&event);
}

void Announcer::sayPending() {
    if (pending_.isEmpty()) return;
    say(std::exchange(pending_, QString()), QAccessible::AnnouncementPoliteness::Polite);
}
#endif

void Announcer::describeWithFocus(const QString& text) {
    // Without a screen reader (no accessibility bridge active) no control's description changes.
    if (text.isEmpty() || !QAccessible::isActive()) return;
    // As it activates the window the toolkit may give the focus to one control, and the game
    // then to the one the player starts on: the text follows the focus until the player's
    // first press, or the window is left.
    watch();
    withFocus_ = text;
    if (QWidget* focused = window_->focusWidget()) {
        describe(focused, text);
        // Told again that it has the focus: the toolkit tells of the focus the window opens with
        // as it first shows, and may do so before its bridge knows that the screen reader
        // listens (on a busy machine), and not again as the window manager activates it.
        tellFocus(focused);
    }
}

void Announcer::tellFocus(QWidget* focused) {
    // The screen reader says nothing more for a focus it knows already.
    QAccessibleEvent event(focused, QAccessible::Focus);
    QAccessible::updateAccessibility(&event);
}

void Announcer::settleWithFocus() {
    unheard_.clear();
    if (withFocus_.isEmpty()) return;
    withFocus_.clear();
}

void Announcer::watch() {
    if (watching_) return;
    watching_ = true;
    qApp->installEventFilter(this);
}

bool Announcer::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::FocusIn:
            if (auto* w = qobject_cast<QWidget*>(watched);
                w && w->window() == window_ && !withFocus_.isEmpty())
                describe(w, withFocus_);
            break;
        case QEvent::Show:
            // A menu opens over the control: the focus comes back to it as the menu closes, and
            // the screen reader says the control again, which must then be its own description.
            if (carrier_ && qobject_cast<QMenu*>(watched)) giveBack();
            break;
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::TouchBegin:
        case QEvent::TabletPress:
        case QEvent::WindowDeactivate:
            settleWithFocus();
            break;
        default:
            break;
    }
    return false;
}

void Announcer::describe(QWidget* focusTarget, const QString& text) {
    // Said after the control's own description, given back as the focus leaves it.
    watch();
    if (focusTarget != carrier_) {
        giveBack();
        carrier_ = focusTarget;
        carriersOwn_ = focusTarget->accessibleDescription();
    }
    const QString& own = carriersOwn_;
    const QString said = own.isEmpty() ? text : own + QLatin1Char(' ') + text;
    if (focusTarget->accessibleDescription() != said) focusTarget->setAccessibleDescription(said);
}

void Announcer::carry(QWidget* focusTarget, const QString& text) {
    watch();
    giveBack();
    carrier_ = focusTarget;
    carriersOwn_ = focusTarget->accessibleDescription();
    focusTarget->setAccessibleDescription(text);
}

void Announcer::giveBack() {
    if (carrier_) carrier_->setAccessibleDescription(carriersOwn_);
    carrier_ = nullptr;
    carriersOwn_.clear();
}

}  // namespace tessaloop::shell
