// Builds the window and mirrors the game's state in its widgets.
#include "shell/window/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include "game/progress.h"
#include "shell/controls/board_widget.h"
#include "shell/controls/move_button.h"
#include "shell/icon.h"
#include "shell/qt_faults/frame_settle.h"
#include "shell/qt_faults/late_bridge.h"
#include "shell/qt_faults/qt_runtime.h"
#include "shell/qt_values.h"
#include "shell/translations.h"
#include "shell/window/announcer.h"
#include "shell/window/caption_fonts.h"
#include "shell/window/client_area.h"
#include "shell/window/message_box.h"
#include "shell/window/screen_fit.h"
#include "shell/window/stack_limit.h"
#include "shell/window/window_menus.h"

namespace tessaloop::shell {
namespace {

// What a screen reader says of the move buttons' keys, once as the window comes to the player:
// the window's description before Qt 6.8 (Orca 43 says it after the window's title); from 6.8 on
// the description of the control the focus lands on as the window is activated (Orca 48 says no
// window's description then), and never the window's as well.
QString moveKeysHint() {
    //: What a screen reader says of the move buttons, once, as the window first shows: Space
    //: makes a button's move, the context-menu key or Shift+F10 its inverse (what a right press
    //: does).
    return QCoreApplication::translate(
        "Accessibility",
        "On a move button, Space makes its move; the context-menu key or Shift+F10 makes it "
        "backwards.");
}

}  // namespace

MainWindow::MainWindow(RandomSource& random, QWidget* parent)
    : QMainWindow(parent), game_(*this, random), shown_(game_.state()) {
    // Shuffles nest on this thread's stack: only as deep as it holds.
    game_.setDeepestShuffle(Game::deepestShuffleFor(mainStackBytes()));
    setObjectName("frmTessaloop");
    setWindowTitle(" Tessaloop");
    setWindowIcon(tessaloopIcon());
    QPalette p = palette();
    p.setColor(QPalette::Window, qColour(kWindowGrey));
    setPalette(p);

    controls_ = ClientArea::build(*this, game_.state());
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    setAccessibleDescription(moveKeysHint());
#endif
    announcer_ = new Announcer(this);
    // A screen reader hears the window come to the player even where the toolkit's bridge joins
    // the accessibility bus only after the window manager has activated it.
    if (tellsLateBridgeWhatItDropped(runningQt()))
        new LateBridge(this,
                       [this](bool activated) { announcer_->tellDroppedBeforeBridge(activated); });
    connectControls();
    menus_ = new WindowMenus(*this, *controls_.board, [this](const auto& handler) {
        announcer_->settleWithFocus();
        handle(handler);
    });
    buildTimers();
    // The window opens with the focus on the first control of the keyboard order, the one the
    // player starts with, never on a control the first level set-up then disables.
    controls_.cmdShuffle->setFocus(Qt::OtherFocusReason);

    placement_.placeRestored();
    // The controls are laid out when the client area first gets its size, as the window is shown.

    game_.load();
    shown_ = game_.state();
    showState();
}

MainWindow::~MainWindow() {
    if (pointerBusy_) QGuiApplication::restoreOverrideCursor();
    // Destroyed while shown, the window goes without passing through setVisible.
    if (isVisible()) settleBeforeHide(this);
}

void MainWindow::setVisible(bool visible) {
    if (!visible && isVisible()) settleFrameAndPopups(this);
    // On Wayland the window draws its own title bar, about 33 pixels high, inside the size the
    // compositor gives it: an output too short for it and the menu bar gets a window without one
    // (maximized, it needs none), which fits however short the output is.
    if (visible && !isVisible() &&
        QGuiApplication::platformName().startsWith(QLatin1String("wayland")) && screen() &&
        screen()->availableGeometry().height() < kShortestFramedOutput)
        setWindowFlag(Qt::FramelessWindowHint);
    QMainWindow::setVisible(visible);
}

void MainWindow::setColourMarks(bool shown) {
    menus_->setColourMarks(shown);
}

bool MainWindow::colourMarks() const {
    return controls_.board->colourMarks();
}

void MainWindow::connectControls() {
    for (int i = 0; i < kMoveButtons; ++i) {
        MoveButton* b = controls_.cmdMix[static_cast<std::size_t>(i)];
        connect(b, &QPushButton::clicked, this,
                [this, i] { playerMove([i](Game& g) { g.cmdMixClick(i); }); });
        connect(b, &MoveButton::mouseDown, this, [this](int index, MouseButton button) {
            playerMove([=](Game& g) { g.cmdMixMouseDown(index, button); });
        });
    }
    const std::pair<QPushButton*, void (Game::*)()> clicks[] = {
        {controls_.command1, &Game::command1Click},
        {controls_.command2, &Game::command2Click},
        {controls_.cmdReset, &Game::cmdResetClick}};
    // The pattern moves and Reset tell what they did, as the moves do.
    for (const auto& [b, click] : clicks)
        connect(b, &QPushButton::clicked, this,
                [this, click = click] { playerMove([click](Game& g) { (g.*click)(); }); });
    connect(controls_.cmdShuffle, &QPushButton::clicked, this, &MainWindow::shuffle);
    connect(controls_.cmdExit, &QPushButton::clicked, this,
            [this] { handle([](Game& g) { g.cmdExitClick(); }); });
}

void MainWindow::buildTimers() {
    for (int n = 1; n <= kTimers; ++n) {
        auto* t = new QTimer(this);
        t->setObjectName(QString("Timer%1").arg(n));
        t->setInterval(50);
        t->setTimerType(Qt::PreciseTimer);
        timers_[static_cast<std::size_t>(n - 1)] = t;
        connect(t, &QTimer::timeout, this, [this, n] { handle([n](Game& g) { g.timerTick(n); }); });
    }
}

void MainWindow::relayout() {
    layout_ = Layout::fitting(centralWidget()->size());
    controls_.board->setLayout(layout_);
    // The fonts follow the scale alone: at the same scale a new size only moves the controls.
    // Fitting them loads every font they need, most of a layout's cost, so it waits until the
    // window is first exposed: a window that opens maximized fits them once, for the size shown.
    // Below the smallest scale whose texts can still be drawn, every size keeps the fonts of that
    // scale: a window dragged or squeezed short asks for no font of a pixel or less, and is
    // repainted at once whatever its height.
    const double fontScale = std::max(layout_.scale, kSmallestFontScale);
    if (fontScale != fontScale_) fontsFitted_ = false;
    if (!fontsFitted_ && exposed_) {
        Layout fonts = layout_;
        fonts.scale = fontScale;
        fitFonts(controls_.placed, fonts);
        fontScale_ = fontScale;
        fontsFitted_ = true;
    }
    controls_.place(layout_, fontsFitted_);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == centralWidget() && event->type() == QEvent::Resize) relayout();
    // Before the window's first paint: the fonts for the size it has now.
    if (watched == windowHandle() && event->type() == QEvent::Expose && !exposed_) {
        exposed_ = true;
        relayout();
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::handle(const std::function<void(Game&)>& handler) {
    handler(game_);
    showState();
}

void MainWindow::playerMove(const std::function<void(Game&)>& handler) {
    announcer_->settleWithFocus();
    const Board before = game_.state().board;
    handle(handler);
    if (game_.ended() || game_.state().board.cells == before.cells) return;
    const Progress p = progressOf(game_.state().board, game_.state().colours);
    //: What a screen reader says after every move: how many of the 100 cells show their ring's
    //: colour (%1), and how many of the five rings are wholly in it (%2). Keep it short: it is
    //: heard after each move.
    announcer_->announce(
        QCoreApplication::translate("Accessibility", "In place: %1 of 100 cells, %2 of 5 rings.")
            .arg(p.cellsHome)
            .arg(p.ringsHome));
}

void MainWindow::shuffle() {
    announcer_->settleWithFocus();
    QPointer<QWidget> before = focusWidget();
    handle([](Game& g) { g.cmdShuffleClick(); });
    if (game_.ended()) return;
    // Focus on Shuffle has gone to the first move button already, as Shuffle was disabled.
    // From anywhere else too: from Exit, one more Space would end the game just shuffled.
    if (before && before != controls_.cmdShuffle && focusWidget() == before &&
        controls_.cmdMix[0]->isEnabled())
        controls_.cmdMix[0]->setFocus(Qt::OtherFocusReason);
}

void MainWindow::showState() {
    if (game_.ended()) return;  // the window is gone; nothing is shown or started any more
    const WindowState& s = game_.state();

    controls_.board->showBoard(s.board);

    // The game's texts are translated as they change, never where the window paints. The
    // message is said as it changes, and as a level is set up afresh (Shuffle offered again).
    QString said;
    if (s.label1 != shown_.label1) controls_.label1->setText(gameText("Levels", s.label1));
    auto offered = [](const ButtonState& b) { return b.enabled && b.visible; };
    const bool newLevel = offered(s.cmdShuffle) && !offered(shown_.cmdShuffle);
    if ((s.label1 != shown_.label1 || newLevel) && !s.label1.empty())
        said = controls_.label1->text();

    // Where the focus goes when its control is disabled or hidden, known before the toolkit
    // moves it: a new message is said there, with the control's name, as the focus arrives.
    QWidget* const focused = focusWidget();
    const ButtonState* const focusedNow = buttonState(focused, s);
    QPushButton* const next =
        focusedNow && !(focusedNow->enabled && focusedNow->visible) ? nextAction(s) : nullptr;
    if (next)
        announcer_->announce(said, next);
    else
        announcer_->announce(said);
    // The buttons offered now first, then the focus, then the buttons taken away: the focus goes
    // straight to the next action, never through the toolkit's walk along the tab order (which
    // a screen reader would read out, control by control).
    auto showButtons = [&](bool offer) {
        auto show = [offer](QPushButton* b, const ButtonState& now) {
            if (b->isEnabled() != now.enabled && now.enabled == offer) b->setEnabled(now.enabled);
            if (b->isVisibleTo(b->parentWidget()) != now.visible && now.visible == offer)
                b->setVisible(now.visible);
        };
        for (int i = 0; i < kMoveButtons; ++i)
            show(controls_.cmdMix[static_cast<std::size_t>(i)],
                 s.cmdMix[static_cast<std::size_t>(i)]);
        show(controls_.cmdShuffle, s.cmdShuffle);
        show(controls_.cmdReset, s.cmdReset);
        show(controls_.cmdExit, s.cmdExit);
        show(controls_.command1, s.command1);
        show(controls_.command2, s.command2);
    };
    showButtons(true);
    if (next) next->setFocus(Qt::OtherFocusReason);
    showButtons(false);

    for (int k = 0; k < kRings; ++k) {
        const RingLabel& now = s.colours.labels[static_cast<std::size_t>(k)];
        const RingLabel& was = shown_.colours.labels[static_cast<std::size_t>(k)];
        QLabel* l = controls_.ringLabels[static_cast<std::size_t>(k)];
        if (now.fore != was.fore) setInk(l, now.fore);
        if (now.caption != was.caption) {
            l->setText(gameText("Colours", now.caption));
            l->resize(textWidth(*l), l->height());
        }
    }

    menus_->showChecks(s);

    for (int n = 1; n <= kTimers; ++n) {
        QTimer* t = timers_[static_cast<std::size_t>(n - 1)];
        if (s.timerEnabled(n) && !t->isActive()) t->start();
        if (!s.timerEnabled(n) && t->isActive()) t->stop();
    }

    // One busy-or-default pointer for the whole program, never a stack of them.
    const bool busy = s.pointer == Pointer::Busy;
    if (busy != pointerBusy_) {
        if (busy)
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QGuiApplication::restoreOverrideCursor();
        pointerBusy_ = busy;
    }

    shown_ = s;
}

QPushButton* MainWindow::nextAction(const WindowState& s) const {
    // The toolkit hands the focus of a disabled or hidden control to the next one in tab order,
    // which is Exit after Shuffle: one more Space would end the game. It goes to what the player
    // does next instead: the moves after a shuffle, Shuffle at a level set-up, the pattern moves.
    auto offered = [](const ButtonState& b) { return b.enabled && b.visible; };
    if (offered(s.cmdMix[0])) return controls_.cmdMix[0];
    if (offered(s.cmdShuffle)) return controls_.cmdShuffle;
    if (offered(s.command1)) return controls_.command1;
    return nullptr;
}

const ButtonState* MainWindow::buttonState(const QWidget* w, const WindowState& s) const {
    for (std::size_t i = 0; i < controls_.cmdMix.size(); ++i)
        if (w == controls_.cmdMix[i]) return &s.cmdMix[i];
    const std::pair<const QWidget*, const ButtonState*> others[] = {
        {controls_.cmdShuffle, &s.cmdShuffle},
        {controls_.cmdReset, &s.cmdReset},
        {controls_.cmdExit, &s.cmdExit},
        {controls_.command1, &s.command1},
        {controls_.command2, &s.command2}};
    for (const auto& [b, state] : others)
        if (w == b) return state;
    return nullptr;
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!activated_) {
        activated_ = true;
        handle([](Game& g) { g.activate(); });
    }
}

void MainWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        placement_.stateChanged(static_cast<QWindowStateChangeEvent*>(event)->oldState());
}

bool MainWindow::event(QEvent* event) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // Orca 48 (with Qt 6.8 on the desktops that have it) says no window's description as the
    // window is activated: the hint goes with the control that gets the focus as the window
    // comes to the player, said after its name, once. Qt 6.4's Orca 43 says the window's own.
    if (event->type() == QEvent::WindowActivate && announcer_)
        announcer_->describeWithFocus(moveKeysHint());
#endif
    if (event->type() == QEvent::Show && windowHandle() && !exposed_) {
        windowHandle()->installEventFilter(this);
        placement_.shown();
    }
    if (event->type() == QEvent::ApplicationFontChange) {
        // The desktop's font changed: fit the captions and labels to it afresh.
        fontsFitted_ = false;
        if (centralWidget()) relayout();
    }
    if (event->type() == QEvent::Move || event->type() == QEvent::Resize) placement_.configured();
    return QMainWindow::event(event);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    event->accept();
    handle([](Game& g) { g.unload(); });
}

bool MainWindow::pumpEvents() {
    showState();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    return !game_.ended();
}

void MainWindow::showMessage(std::string_view prompt, std::string_view title) {
    showState();
    Settled<FittedMessageBox> box(QMessageBox::NoIcon, gameText("MessageBoxes", title),
                                  gameText("MessageBoxes", prompt), QMessageBox::Ok, this);
    box.setObjectName("MessageBox");
    box.setDefaultButton(QMessageBox::Ok);
    box.exec();
}

void MainWindow::endProgram() {
    for (QTimer* t : timers_)
        t->stop();
    if (pointerBusy_) QGuiApplication::restoreOverrideCursor();
    pointerBusy_ = false;
    hide();
    emit programEnd();
}

}  // namespace tessaloop::shell
