// Builds the window and mirrors the game's state in its widgets.
#include "shell/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleFactory>
#include <QStyleOptionMenuItem>
#include <QTimer>

#include "shell/board_widget.h"
#include "shell/button.h"
#include "shell/icon.h"
#include "shell/move_button.h"

namespace tessaloop::shell {
namespace {

QColor qColour(Colour c) {
    return QColor::fromRgb(c);
}

QString qText(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// The labels' font: MS Sans Serif where the system has it, else the first sans-serif of like
// metrics that is installed, else the system's own sans-serif. Only installed families count:
// fontconfig would answer any name with its default font.
QString labelFamily() {
    static const QString family = [] {
        const QStringList installed = QFontDatabase::families();
        for (const char* name :
             {"MS Sans Serif", "Liberation Sans", "Arimo", "Arial", "Helvetica", "Nimbus Sans"})
            if (installed.contains(name, Qt::CaseInsensitive)) return QString(name);
        return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    }();
    return family;
}

QFont labelFont(int pixels) {
    QFont font(labelFamily());
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixels);
    return font;
}

struct ButtonPlace {
    const char* caption;
    int left, top;
};
// cmdMix(0) .. cmdMix(5): three below the board and three above it.
constexpr std::array<ButtonPlace, kMoveButtons> kMovePlaces = {{
    {"Entire  Puzzle", 3000, 5640},
    {"Lower  Left", 1320, 5640},
    {"Lower  Right", 4680, 5640},
    {"Upper  Left", 1320, 120},
    {"Upper  Right", 4680, 120},
    {"Entire  Puzzle", 3000, 120},
}};

struct LabelPlace {
    const char* name;
    const char* caption;
    int left, top;
};
constexpr std::array<LabelPlace, kRings> kRingHeaders = {{
    {"lblRing1Header", "First Ring color =", 6210, 1320},
    {"lblRing2Header", "Second Ring color =", 6240, 1680},
    {"lblRing3Header", "Third Ring color =", 6240, 2040},
    {"lblRing4Header", "Fourth Ring color =", 6240, 2400},
    {"lblRing5Header", "Fifth Ring color =", 6240, 2760},
}};
constexpr std::array<LabelPlace, kRings> kRingLabels = {{
    {"lblRing1", "", 8040, 1320},
    {"lblRing2", "", 8400, 1680},
    {"lblRing3", "", 8040, 2040},
    {"lblRing4", "", 8280, 2400},
    {"lblRing5", "", 8040, 2760},
}};

constexpr std::array<const char*, kRings> kOrdinals = {"First", "Second", "Third", "Fourth",
                                                       "Fifth"};
constexpr std::array<const char*, kRings> kRingMenuCaptions = {
    "&First Ring", "&Second Ring", "&Third Ring", "F&ourth Ring", "F&ifth Ring"};
constexpr std::array<const char*, kColourItems> kColourCaptions = {
    "&Red", "&Blue", "&Green", "&Yellow", "Gr&ay", "&Magenta", "&Cyan", "&White"};

// The colour menus with marks on: the check mark keeps its column, as in every other menu, and
// the item's swatch stands at its right end, where the style would otherwise put the icon in
// place of the check mark.
class SwatchMenuStyle : public QProxyStyle {
  public:
    SwatchMenuStyle() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
        if (element != CE_MenuItem || !item || item->icon.isNull()) {
            QProxyStyle::drawControl(element, option, painter, widget);
            return;
        }
        QStyleOptionMenuItem plain = withoutIcon(*item);
        QProxyStyle::drawControl(element, &plain, painter, widget);
        const int side = swatchSide(option, widget);
        const QRect r = item->rect;
        const QRect swatch(r.right() - margin(option, widget) - side + 1,
                           r.top() + (r.height() - side) / 2, side, side);
        item->icon.paint(painter, swatch, Qt::AlignCenter,
                         item->state & State_Enabled ? QIcon::Normal : QIcon::Disabled);
    }

    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override {
        const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
        if (type != CT_MenuItem || !item || item->icon.isNull())
            return QProxyStyle::sizeFromContents(type, option, size, widget);
        const QStyleOptionMenuItem plain = withoutIcon(*item);
        QSize s = QProxyStyle::sizeFromContents(type, &plain, size, widget);
        s.setWidth(s.width() + swatchSide(option, widget) + 2 * margin(option, widget));
        s.setHeight(std::max(s.height(), swatchSide(option, widget) + 2));
        return s;
    }

  private:
    static QStyleOptionMenuItem withoutIcon(const QStyleOptionMenuItem& item) {
        QStyleOptionMenuItem plain = item;
        plain.icon = QIcon();
        plain.maxIconWidth = 0;
        return plain;
    }
    int swatchSide(const QStyleOption* option, const QWidget* widget) const {
        return pixelMetric(PM_SmallIconSize, option, widget);
    }
    int margin(const QStyleOption* option, const QWidget* widget) const {
        return swatchSide(option, widget) / 2;
    }
};

void setGreen(QPushButton* button) {
    QPalette p = button->palette();
    p.setColor(QPalette::Button, qColour(kButtonGreen));
    button->setPalette(p);
}

}  // namespace

MainWindow::MainWindow(RandomSource& random, QWidget* parent)
    : QMainWindow(parent), game_(*this, random), shown_(game_.state()) {
    setObjectName("frmTessaloop");
    setWindowTitle(" Tessaloop");
    setWindowIcon(tessaloopIcon());
    QPalette p = palette();
    p.setColor(QPalette::Window, qColour(kWindowGrey));
    setPalette(p);

    buildControls();
    buildMenus();
    buildTimers();

    // The restored placement, never smaller than what holds every control.
    const int menuHeight = menuBar()->sizeHint().height();
    setGeometry(885 / kTwipsPerPixel, 1770 / kTwipsPerPixel,
                std::max(6690 / kTwipsPerPixel, designSize().width()),
                std::max(4140 / kTwipsPerPixel, designSize().height() + menuHeight));
    relayout();

    game_.load();
    shown_ = game_.state();
    showState();
}

MainWindow::~MainWindow() {
    if (pointerBusy_) QGuiApplication::restoreOverrideCursor();
}

void MainWindow::buildControls() {
    auto* client = new QWidget(this);
    client->setObjectName("ClientArea");
    client->setMinimumSize(designSize());
    client->setAutoFillBackground(true);
    client->setContextMenuPolicy(Qt::PreventContextMenu);
    client->installEventFilter(this);
    setCentralWidget(client);

    board_ = new BoardWidget(client);
    board_->showBoard(game_.state().board);

    auto place = [&](QWidget* w, int left, int top, int width, int height, double points,
                     int roomRight = 0) {
        placed_.push_back({w, left, top, width, height, points, roomRight});
    };
    for (int i = 0; i < kMoveButtons; ++i) {
        const ButtonPlace& bp = kMovePlaces[static_cast<std::size_t>(i)];
        auto* b = new MoveButton(i, bp.caption, client);
        b->setObjectName(QString("cmdMix(%1)").arg(i));
        cmdMix_[static_cast<std::size_t>(i)] = b;
        place(b, bp.left, bp.top, kButtonWidth, kButtonHeight, 0);
        connect(b, &QPushButton::clicked, this,
                [this, i] { handle([i](Game& g) { g.cmdMixClick(i); }); });
        connect(b, &MoveButton::mouseDown, this, [this](int index, int button) {
            handle([=](Game& g) { g.cmdMixMouseDown(index, button); });
        });
    }
    setGreen(cmdMix_[2]);

    auto button = [&](const char* name, const char* caption, int left, int top,
                      void (Game::*click)()) {
        auto* b = new Button(caption, client);
        b->setObjectName(name);
        place(b, left, top, kButtonWidth, kButtonHeight, 0);
        connect(b, &QPushButton::clicked, this,
                [this, click] { handle([click](Game& g) { (g.*click)(); }); });
        return b;
    };
    command1_ = button("Command1", "4 &Quadrants", 7080, 3840, &Game::command1Click);
    cmdShuffle_ = button("cmdShuffle", "&Shuffle", 7080, 4440, &Game::cmdShuffleClick);
    command2_ = button("Command2", "&Whole Grid", 7080, 4440, &Game::command2Click);
    cmdReset_ = button("cmdReset", "&Reset", 7080, 5040, &Game::cmdResetClick);
    cmdExit_ = button("cmdExit", "E&xit", 7080, 5640, &Game::cmdExitClick);
    setGreen(command1_);
    command1_->hide();
    command2_->hide();

    label1_ = new QLabel(client);
    label1_->setObjectName("Label1");
    label1_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label1_->setWordWrap(true);
    place(label1_, 6120, 0, 3375, 1335, 9.75);
    for (int k = 0; k < kRings; ++k) {
        const LabelPlace& lp = kRingHeaders[static_cast<std::size_t>(k)];
        auto* l = new QLabel(lp.caption, client);
        l->setObjectName(lp.name);
        l->setAlignment(Qt::AlignCenter);
        place(l, lp.left, lp.top, 0, kLabelHeight, 12,
              kRingLabels[static_cast<std::size_t>(k)].left);
    }
    for (int k = 0; k < kRings; ++k) {
        const LabelPlace& lp = kRingLabels[static_cast<std::size_t>(k)];
        auto* l = new QLabel(client);
        l->setObjectName(lp.name);
        ringLabels_[static_cast<std::size_t>(k)] = l;
        place(l, lp.left, lp.top, 0, kLabelHeight, 12);
    }

    // Keyboard order: Shuffle, Reset, Exit, the move buttons 0 to 4, the pattern buttons, then 5.
    const std::vector<QWidget*> order = {cmdShuffle_, cmdReset_,  cmdExit_,   cmdMix_[0],
                                         cmdMix_[1],  cmdMix_[2], cmdMix_[3], cmdMix_[4],
                                         command1_,   command2_,  cmdMix_[5]};
    for (std::size_t i = 0; i + 1 < order.size(); ++i)
        setTabOrder(order[i], order[i + 1]);
    for (QWidget* w : {static_cast<QWidget*>(label1_)})
        w->setFocusPolicy(Qt::NoFocus);
}

QMenu* MainWindow::addMenu(QMenu* parent, const char* name, const char* caption) {
    QMenu* menu = parent ? parent->addMenu(caption) : menuBar()->addMenu(caption);
    menu->setObjectName(name);
    menu->menuAction()->setObjectName(name);
    return menu;
}

QAction* MainWindow::addItem(QMenu* menu, const char* name, const char* caption,
                             std::function<void(Game&)> handler) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(name);
    connect(action, &QAction::triggered, this,
            [this, handler = std::move(handler)] { handle(handler); });
    return action;
}

void MainWindow::buildMenus() {
    menuBar()->setObjectName("MenuBar");
    QMenu* file = addMenu(nullptr, "File", "&File");
    QAction* mnuExit = addItem(file, "mnuExit", "E&xit", [](Game& g) { g.mnuExitClick(); });
    mnuExit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));

    QMenu* change = addMenu(nullptr, "ChangeColors", "&Change ");
    colors_ = addMenu(change, "Colors", "&Colors");
    QMenu* all = addMenu(colors_, "AllRings", "&All Rings");
    colourMenus_.push_back(all);
    for (int i = 0; i < kColourItems; ++i) {
        const ColourItem item = colourItemAt(i);
        const QString name = QString("All") + qText(wordOf(item));
        allItems_[static_cast<std::size_t>(i)] =
            addItem(all, name.toUtf8().constData(), kColourCaptions[static_cast<std::size_t>(i)],
                    [item](Game& g) { g.allRingsClick(item); });
    }
    colors_->addSeparator()->setObjectName("Bar2");
    for (int k = 1; k <= kRings; ++k) {
        const QString ordinal = kOrdinals[static_cast<std::size_t>(k - 1)];
        QMenu* ring = addMenu(colors_, (ordinal + "Ring").toUtf8().constData(),
                              kRingMenuCaptions[static_cast<std::size_t>(k - 1)]);
        colourMenus_.push_back(ring);
        for (int i = 0; i < kColourItems; ++i) {
            const ColourItem item = colourItemAt(i);
            const QString name = ordinal + qText(wordOf(item));
            QString caption = kColourCaptions[static_cast<std::size_t>(i)];
            if (name == "FirstGray")
                caption += ' ';  // this one item's caption has a trailing space
            ringItems_[static_cast<std::size_t>(k - 1)][static_cast<std::size_t>(i)] =
                addItem(ring, name.toUtf8().constData(), caption.toUtf8().constData(),
                        [k, item](Game& g) { g.ringItemClick(k, item); });
        }
    }
    change->addSeparator()->setObjectName("Bar1");
    QMenu* shapes = addMenu(change, "Shapes", "&Shapes");
    squares_ = addItem(shapes, "Squares", "S&quares", [](Game& g) { g.squaresClick(); });
    roundedSquares_ = addItem(shapes, "RoundedSquares", "&Rounded Squares",
                              [](Game& g) { g.roundedSquaresClick(); });
    // The window's own switch, not the game's: it toggles its check mark itself.
    shapes->addSeparator()->setObjectName("BarMarks");
    colourMarks_ = shapes->addAction("Color &Marks");
    colourMarks_->setObjectName("ColorMarks");
    colourMarks_->setCheckable(true);
    connect(colourMarks_, &QAction::toggled, this, &MainWindow::setColourMarks);

    QMenu* gameMenu = addMenu(nullptr, "Game", "&Game");
    pattern_ = addItem(gameMenu, "Pattern", "P&attern Play", [](Game& g) { g.patternClick(); });
    regularGame_ =
        addItem(gameMenu, "RegularGame", "&Regular Game", [](Game& g) { g.regularGameClick(); });

    QMenu* help = addMenu(nullptr, "Help", "&Help");
    QAction* how2Play =
        addItem(help, "How2Play", "&How to Play", [](Game& g) { g.how2PlayClick(); });
    how2Play->setShortcut(QKeySequence(Qt::Key_F1));
    help->addSeparator()->setObjectName("bar");
    addItem(help, "About", "&About", [](Game& g) { g.aboutClick(); });

    // Check marks are the game's state: a click never toggles one by itself, the mirror sets it.
    for (QAction* a : {squares_, roundedSquares_, pattern_, regularGame_})
        a->setCheckable(true);
    for (auto& ring : ringItems_)
        for (QAction* a : ring)
            a->setCheckable(true);
    for (QAction* a : allItems_)
        a->setCheckable(true);
}

void MainWindow::setColourMarks(bool shown) {
    if (colourMarks_->isChecked() != shown) {
        colourMarks_->setChecked(shown);  // comes back here through toggled
        return;
    }
    if (board_->colourMarks() == shown) return;
    board_->setColourMarks(shown);
    // Drawn and styled the first time the marks are shown, so a start without them pays nothing.
    if (shown && swatches_[0].isNull()) {
        for (int i = 0; i < kColourItems; ++i)
            swatches_[static_cast<std::size_t>(i)] = markSwatch(colourItemAt(i));
        auto* swatchStyle = new SwatchMenuStyle;
        swatchStyle->setParent(this);
        for (QMenu* menu : colourMenus_)
            menu->setStyle(swatchStyle);
    }
    for (std::size_t i = 0; i < static_cast<std::size_t>(kColourItems); ++i) {
        const QIcon icon = shown ? swatches_[i] : QIcon();
        allItems_[i]->setIcon(icon);
        for (auto& ring : ringItems_)
            ring[i]->setIcon(icon);
    }
}

bool MainWindow::colourMarks() const {
    return board_->colourMarks();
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
    board_->setLayout(layout_);
    for (const Placed& p : placed_) {
        if (p.fontPoints > 0) {
            QFont font = labelFont(layout_.fontPixels(p.fontPoints));
            if (p.roomRight > 0) {
                // A font wider than the one the places were made for would run into the colour
                // word: the same size, narrowed just enough.
                const int room = layout_.x(p.roomRight) - layout_.x(p.left);
                const int natural =
                    QFontMetrics(font).horizontalAdvance(static_cast<QLabel*>(p.widget)->text());
                if (natural > room) font.setStretch(std::max(75, 100 * room / natural));
            }
            p.widget->setFont(font);
        } else {
            // The buttons keep the desktop's font, grown with the rest of the layout.
            QFont font = QApplication::font(p.widget);
            if (font.pointSizeF() > 0)
                font.setPointSizeF(font.pointSizeF() * layout_.scale);
            else
                font.setPixelSize(int(std::lround(font.pixelSize() * layout_.scale)));
            p.widget->setFont(font);
        }
        if (p.width > 0) {
            p.widget->setGeometry(layout_.rect(p.left, p.top, p.width, p.height));
        } else {
            const QRect r = layout_.rect(p.left, p.top, 0, p.height);
            p.widget->setGeometry(r.left(), r.top(), p.widget->sizeHint().width(), r.height());
        }
    }
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == centralWidget() && event->type() == QEvent::Resize) relayout();
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::handle(const std::function<void(Game&)>& handler) {
    handler(game_);
    showState();
}

void MainWindow::showState() {
    if (ended_) return;  // the window is gone; nothing is shown or started any more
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

    if (s.label1 != shown_.label1) label1_->setText(qText(s.label1));
    for (int k = 0; k < kRings; ++k) {
        const RingLabel& now = s.colours.labels[static_cast<std::size_t>(k)];
        const RingLabel& was = shown_.colours.labels[static_cast<std::size_t>(k)];
        QLabel* l = ringLabels_[static_cast<std::size_t>(k)];
        if (now.fore != was.fore) {
            QPalette p = l->palette();
            p.setColor(QPalette::WindowText, qColour(now.fore));
            l->setPalette(p);
        }
        if (now.caption != was.caption) {
            l->setText(qText(now.caption));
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

void MainWindow::closeEvent(QCloseEvent* event) {
    event->accept();
    handle([](Game& g) { g.unload(); });
}

bool MainWindow::pumpEvents() {
    showState();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    return !ended_;
}

void MainWindow::showMessage(std::string_view prompt, std::string_view title) {
    showState();
    QMessageBox box(QMessageBox::NoIcon, qText(title), qText(prompt), QMessageBox::Ok, this);
    box.setObjectName("MessageBox");
    box.setDefaultButton(QMessageBox::Ok);
    box.exec();
}

void MainWindow::endProgram() {
    ended_ = true;
    for (QTimer* t : timers_)
        t->stop();
    if (pointerBusy_) QGuiApplication::restoreOverrideCursor();
    pointerBusy_ = false;
    hide();
    emit programEnd();
}

}  // namespace tessaloop::shell
