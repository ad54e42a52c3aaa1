// Says a short text to the player's screen reader: what a move did, a new message beside the
// board. Nothing of it is drawn.
#pragma once

#include <QAccessible>
#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;

namespace tessaloop::shell {

class Announcer : public QObject {
    Q_OBJECT
  public:
    explicit Announcer(QWidget* window);

    // Says text once. On a Qt with announcements (6.8 on), the window announces it, once the
    // focus is on a control about to get it. Before that, such a control carries the text as its
    // description until the focus leaves it, so that it is said after the control's name; else
    // a notification shows it.
    void announce(const QString& text, QWidget* focusTarget = nullptr);

    // Says text after the name of the control that has or gets the window's focus as the
    // window is activated, as part of its description until the focus leaves it or a menu opens
    // over it: how a window that comes to the player is heard with a text of its own where the
    // screen reader says no window's description (Orca 48 says none as a window is activated).
    // Called as the window is activated; where no control has the focus yet, the first to get it
    // carries the text, described before the toolkit tells of its focus, so that the screen
    // reader reads it with the control's name. The window must not carry the same text as its
    // own description: a screen reader that says the window itself as well (Orca 48 does, for a
    // key it reads after the message box it closed has gone) would say it twice.
    void describeWithFocus(const QString& text);
    // The player acts (a menu's command, a move): the text stays with the control it is on.
    void settleWithFocus();
    // Tells, once the toolkit's accessibility bridge has joined the bus, what it dropped before
    // (late_bridge.h): where the window was activated already, its activation, as the toolkit
    // tells it, so that the screen reader says the window's title and its description (the
    // hint, before Qt 6.8), and the focus; then the last text announced while the bridge had not
    // joined, unless the player has acted since. Nothing of it is drawn, and the window is
    // activated no more than it was.
    void tellDroppedBeforeBridge(bool activated);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void carry(QWidget* focusTarget, const QString& text);
    void describe(QWidget* focusTarget, const QString& text);
    void giveBack();
    void tellFocus(QWidget* focused);
    void watch();  // the application's events, from the first text carried on
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    void say(const QString& text, QAccessible::AnnouncementPoliteness politeness);
    void sayPending();
    QString pending_;  // said as the focus arrives
#endif

    QWidget* window_;
    QPointer<QWidget> carrier_;  // the control whose description carries the last announcement
    QString carriersOwn_;        // its own, given back as the focus leaves it or a menu opens
    QString withFocus_;  // for the control that has the focus as the window comes to the player
    QString unheard_;    // announced before the toolkit's bridge joined the bus, no press since
    QWidget* notice_ = nullptr;  // before Qt 6.8: shown to be said
    bool watching_ = false;
};

}  // namespace tessaloop::shell
