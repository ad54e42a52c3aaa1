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
#include <QPointer>
#include <QWidget>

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
    (void)focusTarget;
    QAccessibleAnnouncementEvent event(window_, text);
    event.setPoliteness(QAccessible::AnnouncementPoliteness::Assertive);
    QAccessible::updateAccessibility(&event);
#else
    if (focusTarget && !focusTarget->hasFocus()) {
        // Said with the control's name as it gets the focus, not after it.
        giveBack();
        carrier_ = focusTarget;
        carriersOwn_ = focusTarget->accessibleDescription();
        focusTarget->setAccessibleDescription(text);
        return;
    }
    notice_->hide();
    notice_->setAccessibleName(text);
    notice_->show();
#endif
}

void Announcer::giveBack() {
    if (carrier_) carrier_->setAccessibleDescription(carriersOwn_);
    carrier_ = nullptr;
    carriersOwn_.clear();
}

}  // namespace tessaloop::shell
