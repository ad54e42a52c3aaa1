// Builds the window and mirrors the game's state in its widgets.
#include "shell/window/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

#include "shell/controls/board_widget.h"
#include "shell/controls/move_button.h"
#include "shell/icon.h"
#include "shell/qt_faults/frame_settle.h"
#include "shell/qt_values.h"
#include "shell/translations.h"
#include "shell/window/caption_fonts.h"
#include "shell/window/client_area.h"
#include "shell/window/screen_fit.h"
#include "shell/window/stack_limit.h"
#include "shell/window/window_menus.h"

namespace tessaloop::shell {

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
    connectControls();
    menus_ =
        new WindowMenus(*this, *controls_.board, [this](const auto& handler) { handle(handler); });
    buildTimers();

    placement_.placeRestored();
    // The controls are laid out when the client area first gets its size, as the window is shown.

    game_.load();
    shown_ = game_.state();
    showState();
}

MainWindow::~MainWindow() {
    if (pointerBusy_) QGuiApplication::restoreOverrideCursor();
    // Destroyed while shown, the window goes without passing through setVisible.
    if (isVisible()) settleFrame(this);
}

void MainWindow::setVisible(bool visible) {
    if (!visible && isVisible()) settleFrameAndPopups(this);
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
                [this, i] { handle([i](Game& g) { g.cmdMixClick(i); }); });
        connect(b, &MoveButton::mouseDown, this, [this](int index, MouseButton button) {
            handle([=](Game& g) { g.cmdMixMouseDown(index, button); });
        });
    }
    const std::pair<QPushButton*, void (Game::*)()> clicks[] = {
        {controls_.command1, &Game::command1Click},
        {controls_.cmdShuffle, &Game::cmdShuffleClick},
        {controls_.command2, &Game::command2Click},
        {controls_.cmdReset, &Game::cmdResetClick},
        {controls_.cmdExit, &Game::cmdExitClick}};
    for (const auto& [b, click] : clicks)
        connect(b, &QPushButton::clicked, this,
                [this, click = click] { handle([click](Game& g) { (g.*click)(); }); });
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
    const double was = layout_.scale;
    layout_ = Layout::fitting(centralWidget()->size());
    controls_.board->setLayout(layout_);
    // The fonts follow the scale alone: at the same scale a new size only moves the controls.
    // Fitting them loads every font they need, most of a layout's cost, so it waits until the
    // window is first exposed: a window that opens maximized fits them once, for the size shown.
    if (layout_.scale != was) fontsFitted_ = false;
    if (!fontsFitted_ && exposed_) {
        fitFonts(controls_.placed, layout_);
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

void MainWindow::showState() {
    if (game_.ended()) return;  // the window is gone; nothing is shown or started any more
    const WindowState& s = game_.state();

    controls_.board->showBoard(s.board);

    QWidget* const focused = focusWidget();
    auto showButton = [](QPushButton* b, const ButtonState& now) {
        if (b->isEnabled() != now.enabled) b->setEnabled(now.enabled);
        if (b->isVisibleTo(b->parentWidget()) != now.visible) b->setVisible(now.visible);
    };
    for (int i = 0; i < kMoveButtons; ++i)
        showButton(controls_.cmdMix[static_cast<std::size_t>(i)],
                   s.cmdMix[static_cast<std::size_t>(i)]);
    showButton(controls_.cmdShuffle, s.cmdShuffle);
    showButton(controls_.cmdReset, s.cmdReset);
    showButton(controls_.cmdExit, s.cmdExit);
    showButton(controls_.command1, s.command1);
    showButton(controls_.command2, s.command2);
    if (focused && !(focused->isEnabled() && focused->isVisibleTo(this))) focusNextAction();

    // The game's texts are translated as they change, never where the window paints.
    if (s.label1 != shown_.label1) controls_.label1->setText(gameText("Levels", s.label1));
    for (int k = 0; k < kRings; ++k) {
        const RingLabel& now = s.colours.labels[static_cast<std::size_t>(k)];
        const RingLabel& was = shown_.colours.labels[static_cast<std::size_t>(k)];
        QLabel* l = controls_.ringLabels[static_cast<std::size_t>(k)];
        if (now.fore != was.fore) setInk(l, now.fore);
        if (now.caption != was.caption) {
            l->setText(gameText("Colours", now.caption));
            l->resize(l->sizeHint().width(), l->height());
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

void MainWindow::focusNextAction() {
    // The toolkit hands the focus of a disabled or hidden control to the next one in tab order,
    // which is Exit after Shuffle: one more Space would end the game. It goes to what the player
    // does next instead: the moves after a shuffle, Shuffle at a level set-up, the pattern moves.
    QPushButton* next = nullptr;
    if (controls_.cmdMix[0]->isEnabled())
        next = controls_.cmdMix[0];
    else if (controls_.cmdShuffle->isEnabled() && controls_.cmdShuffle->isVisibleTo(this))
        next = controls_.cmdShuffle;
    else if (controls_.command1->isEnabled() && controls_.command1->isVisibleTo(this))
        next = controls_.command1;
    if (next) next->setFocus(Qt::OtherFocusReason);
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
    Settled<QMessageBox> box(QMessageBox::NoIcon, gameText("MessageBoxes", title),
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
