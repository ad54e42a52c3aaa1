// Builds the window and mirrors the game's state in its widgets.
#include "shell/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include "shell/board_accessible.h"
#include "shell/board_widget.h"
#include "shell/button.h"
#include "shell/caption_fonts.h"
#include "shell/frame_settle.h"
#include "shell/icon.h"
#include "shell/message_box.h"
#include "shell/move_button.h"
#include "shell/qt_values.h"
#include "shell/screen_fit.h"
#include "shell/stack_limit.h"
#include "shell/translations.h"

namespace tessaloop::shell {
namespace {

// cmdMix(0) .. cmdMix(5): three below the board and three above it. The captions, as all of the
// window's, are translated in context "MainWindow".
constexpr std::array<const char*, kMoveButtons> kMoveCaptions = {
    //: A move button below and above the board: it turns all five rings at once. The move
    //: buttons have no access key. The English captions have two spaces between their words;
    //: one is enough in a translation.
    QT_TRANSLATE_NOOP("MainWindow", "Entire  Puzzle"),
    //: A move button below the board, left: it turns the loops of the lower left quarter.
    QT_TRANSLATE_NOOP("MainWindow", "Lower  Left"),
    //: A move button below the board, right: it turns the loops of the lower right quarter.
    QT_TRANSLATE_NOOP("MainWindow", "Lower  Right"),
    //: A move button above the board, left: it turns the loops of the upper left quarter.
    QT_TRANSLATE_NOOP("MainWindow", "Upper  Left"),
    //: A move button above the board, right: it turns the loops of the upper right quarter.
    QT_TRANSLATE_NOOP("MainWindow", "Upper  Right"),
    QT_TRANSLATE_NOOP("MainWindow", "Entire  Puzzle")};

constexpr std::array<const char*, kRings> kRingHeaders = {
    //: A ring header: the ring's colour word follows it on the same line, written in that
    //: colour ("First Ring color = Blue"), so keep the "=" at the end. Ring 1 is the outermost,
    //: ring 5 the centre. About 18 characters fit before the colour word.
    QT_TRANSLATE_NOOP("MainWindow", "First Ring color ="),
    QT_TRANSLATE_NOOP("MainWindow", "Second Ring color ="),
    QT_TRANSLATE_NOOP("MainWindow", "Third Ring color ="),
    QT_TRANSLATE_NOOP("MainWindow", "Fourth Ring color ="),
    QT_TRANSLATE_NOOP("MainWindow", "Fifth Ring color =")};

QString caption(const char* english) {
    return QCoreApplication::translate("MainWindow", english);
}

// The colour a text is drawn in, the same whatever palette the desktop's theme brings.
void setInk(QWidget* w, Colour ink) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, qColour(ink));
    w->setPalette(p);
}

// A disabled green button's caption: plainly lighter than the enabled black, and still above 3:1
// against the green (about 4.2:1), where the theme's light disabled grey would be about 1.3:1.
constexpr Colour kDisabledOnGreen = rgb(64, 112, 64);

// Green buttons draw their own captions: a dark theme's light text would not show on green.
void setGreen(QPushButton* button) {
    QPalette p = button->palette();
    p.setColor(QPalette::Button, qColour(kButtonGreen));
    p.setColor(QPalette::ButtonText, qColour(kBlack));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, qColour(kDisabledOnGreen));
    button->setPalette(p);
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

    buildControls();
    buildMenus();
    buildTimers();

    placeRestored();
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
    if (!visible && isVisible()) {
        // On Wayland a menu still open goes first, as when an item is chosen: with the window it
        // would go too, its surface taken down by the plugin itself, without waiting for its frame.
        if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
            while (QWidget* popup = QApplication::activePopupWidget()) {
                popup->close();
                if (QApplication::activePopupWidget() == popup) break;
            }
        }
        settleFrame(this);
    }
    // On Wayland the window draws its own title bar, about 33 pixels high, inside the size the
    // compositor gives it: an output too short for it and the menu bar gets a window without one
    // (maximized, it needs none), which fits however short the output is.
    if (visible && !isVisible() &&
        QGuiApplication::platformName().startsWith(QLatin1String("wayland")) && screen() &&
        screen()->availableGeometry().height() < kShortestFramedOutput)
        setWindowFlag(Qt::FramelessWindowHint);
    QMainWindow::setVisible(visible);
}

void MainWindow::buildControls() {
    auto* client = new QWidget(this);
    client->setObjectName("ClientArea");
    // Smaller than the design size the layout shrinks, so the window fits on any screen.
    client->setMinimumSize(designSize() / 4);
    client->setAutoFillBackground(true);
    client->setContextMenuPolicy(Qt::PreventContextMenu);
    client->installEventFilter(this);
    setCentralWidget(client);

    installBoardAccessibility();
    board_ = new BoardWidget(client);
    board_->showBoard(game_.state().board);

    auto place = [&](QWidget* w, int roomRight = 0) {
        placed_.push_back({w, placeOf(w->objectName().toStdString()), roomRight});
    };
    for (int i = 0; i < kMoveButtons; ++i) {
        auto* b = new MoveButton(i, caption(kMoveCaptions[static_cast<std::size_t>(i)]), client);
        b->setObjectName(QString("cmdMix(%1)").arg(i));
        cmdMix_[static_cast<std::size_t>(i)] = b;
        place(b);
        connect(b, &QPushButton::clicked, this,
                [this, i] { handle([i](Game& g) { g.cmdMixClick(i); }); });
        connect(b, &MoveButton::mouseDown, this, [this](int index, MouseButton button) {
            handle([=](Game& g) { g.cmdMixMouseDown(index, button); });
        });
    }
    setGreen(cmdMix_[2]);

    auto button = [&](const char* name, const QString& text, void (Game::*click)()) {
        auto* b = new Button(text, client);
        b->setObjectName(name);
        place(b);
        connect(b, &QPushButton::clicked, this,
                [this, click] { handle([click](Game& g) { (g.*click)(); }); });
        return b;
    };
    //: Pattern Play's button that makes four quadrant moves at once. The window's buttons and the
    //: menu bar's titles share the Alt key: their access keys (the letter after "&") must all
    //: differ.
    command1_ = button("Command1", QCoreApplication::translate("MainWindow", "4 &Quadrants"),
                       &Game::command1Click);
    //: The button that mixes the board at the start of a level.
    cmdShuffle_ = button("cmdShuffle", QCoreApplication::translate("MainWindow", "&Shuffle"),
                         &Game::cmdShuffleClick);
    //: Pattern Play's button that turns the whole grid (all five rings) once.
    command2_ = button("Command2", QCoreApplication::translate("MainWindow", "&Whole Grid"),
                       &Game::command2Click);
    //: The button that repaints every ring in its home colour (in Pattern Play).
    cmdReset_ = button("cmdReset", QCoreApplication::translate("MainWindow", "&Reset"),
                       &Game::cmdResetClick);
    //: The button that ends the game at once.
    cmdExit_ = button("cmdExit", QCoreApplication::translate("MainWindow", "E&xit", "button"),
                      &Game::cmdExitClick);
    setGreen(command1_);
    command1_->hide();
    command2_->hide();

    label1_ = new QLabel(client);
    label1_->setObjectName("Label1");
    label1_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label1_->setWordWrap(true);
    setInk(label1_, kBlack);
    place(label1_);
    for (int k = 0; k < kRings; ++k) {
        const QString ring = QString("lblRing%1").arg(k + 1);
        auto* l = new QLabel(caption(kRingHeaders[static_cast<std::size_t>(k)]), client);
        l->setObjectName(ring + "Header");
        l->setAlignment(Qt::AlignCenter);
        setInk(l, kBlack);
        // The header's text must end before its ring's colour word.
        place(l, placeOf(ring.toStdString()).left);
    }
    for (int k = 0; k < kRings; ++k) {
        auto* l = new QLabel(client);
        l->setObjectName(QString("lblRing%1").arg(k + 1));
        setInk(l, game_.state().colours.labels[static_cast<std::size_t>(k)].fore);
        ringLabels_[static_cast<std::size_t>(k)] = l;
        place(l);
    }

    // Keyboard order: Shuffle, Reset, Exit, the move buttons 0 to 4, the pattern buttons, then 5.
    const std::vector<QWidget*> order = {cmdShuffle_, cmdReset_,  cmdExit_,   cmdMix_[0],
                                         cmdMix_[1],  cmdMix_[2], cmdMix_[3], cmdMix_[4],
                                         command1_,   command2_,  cmdMix_[5]};
    for (std::size_t i = 0; i + 1 < order.size(); ++i)
        setTabOrder(order[i], order[i + 1]);
    label1_->setFocusPolicy(Qt::NoFocus);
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

void MainWindow::placeRestored() {
    fitMinimumSize();
    setGeometry(fitOnScreen(restoredPlacement(menuBar()->sizeHint().height())));
}

QRect MainWindow::fitOnScreen(QRect r) const {
    const QScreen* s = screen();
    if (!s) return r;
    // Until a window manager has framed the window its frame is nothing.
    const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    return fitInside(r, coveredArea(s->availableGeometry(), s->devicePixelRatio()), frame,
                     minimumSizeHint());
}

void MainWindow::fitMinimumSize() {
    const QScreen* s = screen();
    if (!s) return;
    const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    const QSize smallest =
        smallestClient(coveredArea(s->availableGeometry(), s->devicePixelRatio()), frame,
                       menuBar()->sizeHint().height(), windowState());
    if (centralWidget()->minimumSize() != smallest) centralWidget()->setMinimumSize(smallest);
    // Maximized or full screen, not even the menu bar's height is kept: the size the desktop
    // gives is the window's, however short (a window taller than a Wayland compositor configured
    // is ended by it). Restored, the smallest size is the layout's again.
    const QSize window =
        (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) ? QSize(1, 1) : QSize(0, 0);
    if (minimumSize() != window) setMinimumSize(window);
}

void MainWindow::relayout() {
    layout_ = Layout::fitting(centralWidget()->size());
    board_->setLayout(layout_);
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
        fitFonts(placed_, fonts);
        fontScale_ = fontScale;
        fontsFitted_ = true;
    }
    for (const PlacedControl& p : placed_) {
        if (p.place.width > 0) {
            p.widget->setGeometry(layout_.rect(p.place));
        } else if (fontsFitted_) {
            const QRect r = layout_.rect(p.place);
            p.widget->setGeometry(r.left(), r.top(), p.widget->sizeHint().width(), r.height());
        }
    }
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

    board_->showBoard(s.board);

    QWidget* const focused = focusWidget();
    auto showButton = [](QPushButton* b, const ButtonState& now) {
        if (b->isEnabled() != now.enabled) b->setEnabled(now.enabled);
        if (b->isVisibleTo(b->parentWidget()) != now.visible) b->setVisible(now.visible);
    };
    for (int i = 0; i < kMoveButtons; ++i)
        showButton(cmdMix_[static_cast<std::size_t>(i)], s.cmdMix[static_cast<std::size_t>(i)]);
    showButton(cmdShuffle_, s.cmdShuffle);
    showButton(cmdReset_, s.cmdReset);
    showButton(cmdExit_, s.cmdExit);
    showButton(command1_, s.command1);
    showButton(command2_, s.command2);
    if (focused && !(focused->isEnabled() && focused->isVisibleTo(this))) focusNextAction();

    // The game's texts are translated as they change, never where the window paints.
    if (s.label1 != shown_.label1) label1_->setText(gameText("Levels", s.label1));
    for (int k = 0; k < kRings; ++k) {
        const RingLabel& now = s.colours.labels[static_cast<std::size_t>(k)];
        const RingLabel& was = shown_.colours.labels[static_cast<std::size_t>(k)];
        QLabel* l = ringLabels_[static_cast<std::size_t>(k)];
        if (now.fore != was.fore) setInk(l, now.fore);
        if (now.caption != was.caption) {
            l->setText(gameText("Colours", now.caption));
            l->resize(l->sizeHint().width(), l->height());
        }
    }

    auto check = [](QAction* a, bool checked) {
        if (a->isChecked() != checked) a->setChecked(checked);
    };
    check(regularGame_, s.regularGameChecked);
    check(pattern_, s.patternChecked);
    check(squares_, s.squaresChecked);
    check(roundedSquares_, s.roundedSquaresChecked);
    for (int k = 1; k <= kRings; ++k)
        for (int i = 0; i < kColourItems; ++i)
            check(ringItems_[static_cast<std::size_t>(k - 1)][static_cast<std::size_t>(i)],
                  s.colours.isChecked(k, colourItemAt(i)));
    for (int i = 0; i < kColourItems; ++i)
        check(allItems_[static_cast<std::size_t>(i)],
              s.colours.allChecked[static_cast<std::size_t>(i)]);
    if (colors_->menuAction()->isEnabled() != s.colorsEnabled)
        colors_->menuAction()->setEnabled(s.colorsEnabled);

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
    if (cmdMix_[0]->isEnabled())
        next = cmdMix_[0];
    else if (cmdShuffle_->isEnabled() && cmdShuffle_->isVisibleTo(this))
        next = cmdShuffle_;
    else if (command1_->isEnabled() && command1_->isVisibleTo(this))
        next = command1_;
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
    if (event->type() != QEvent::WindowStateChange) return;
    fitMinimumSize();
    refit_.stateChanged(static_cast<QWindowStateChangeEvent*>(event)->oldState(), windowState());
}

bool MainWindow::event(QEvent* event) {
    if (event->type() == QEvent::Show && windowHandle() && !exposed_) {
        windowHandle()->installEventFilter(this);
        // Its frame is known now or once the window manager has framed it: shown restored, the
        // window is fitted with it; maximized, only its smallest size is, so that the window
        // manager can make it fit.
        fitMinimumSize();
        if (ScreenRefit::isRestored(windowState())) fitNow();
        refit_.expectPlacement();
    }
    if (event->type() == QEvent::ApplicationFontChange) {
        // The desktop's font changed: fit the captions and labels to it afresh.
        fontsFitted_ = false;
        if (centralWidget()) relayout();
    }
    if (refit_.waitOnConfigure() &&
        (event->type() == QEvent::Move || event->type() == QEvent::Resize)) {
        if (!refitWait_) {
            refitWait_ = new QTimer(this);
            refitWait_->setSingleShot(true);
            refitWait_->setInterval(30);
            connect(refitWait_, &QTimer::timeout, this, [this] {
                const bool restored = refit_.settled(windowState());
                fitMinimumSize();
                if (restored) fitNow();
            });
        }
        refitWait_->start();
    }
    return QMainWindow::event(event);
}

void MainWindow::fitNow() {
    const QRect fitted = fitOnScreen(geometry());
    if (fitted != geometry()) setGeometry(fitted);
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
