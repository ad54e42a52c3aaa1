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
#include <QScreen>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QStyleOptionMenuItem>
#include <QTimer>
#include <QWindow>

#include "shell/board_widget.h"
#include "shell/button.h"
#include "shell/frame_settle.h"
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
// fontconfig would answer any name with its default font. Each name is looked up by itself
// (a family has styles only when it is installed), never by listing every installed family.
QString labelFamily() {
    static const QString family = [] {
        for (const char* name :
             {"MS Sans Serif", "Liberation Sans", "Arimo", "Arial", "Helvetica", "Nimbus Sans"})
            if (!QFontDatabase::styles(name).isEmpty()) return QString(name);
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

// A menu's popup and a message box let their last frame come back from the compositor before
// they go, so that hiding them never meets it halfway (see frame_settle.h).
class SettledMenu final : public QMenu {
  public:
    using QMenu::QMenu;
    void setVisible(bool visible) override {
        if (!visible) settleFrame(this);
        QMenu::setVisible(visible);
    }
};

class SettledMessageBox final : public QMessageBox {
  public:
    using QMessageBox::QMessageBox;
    void setVisible(bool visible) override {
        if (!visible) settleFrame(this);
        QMessageBox::setVisible(visible);
    }
};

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

// Fonts for texts that share a base font, each with the room it has (inside a button's frame,
// or before the next control): the base font where a text fits, else one narrowed font for every
// text that needs it, so that they look alike; smaller as well only where narrowing alone cannot
// make them fit. The texts themselves never change.
std::vector<QFont> fittingFonts(const QFont& base, const std::vector<QString>& captions,
                                const std::vector<int>& rooms) {
    auto width = [](const QFontMetrics& m, const QString& caption) {
        return m.size(Qt::TextShowMnemonic, caption).width();
    };
    std::vector<QFont> fonts(captions.size(), base);
    std::vector<std::size_t> over;
    double needed = 1;
    const QFontMetrics metrics(base);
    for (std::size_t i = 0; i < captions.size(); ++i) {
        const int w = width(metrics, captions[i]);
        if (w <= rooms[i] || rooms[i] <= 0) continue;
        over.push_back(i);
        needed = std::min(needed, double(rooms[i]) / w);
    }
    if (over.empty()) return fonts;

    constexpr int kNarrowest = 70;  // narrower than this reads worse than a smaller font
    QFont narrow = base;
    // Hinting rounds every glyph's advance, so the proportion alone falls a little short; each
    // font tried is loaded afresh, so the first try errs on the narrow side.
    narrow.setStretch(std::max(kNarrowest, int(100 * needed) - 5));
    auto fits = [&](const QFont& f) {
        const QFontMetrics m(f);
        return std::all_of(over.begin(), over.end(),
                           [&](std::size_t i) { return width(m, captions[i]) <= rooms[i]; });
    };
    for (int step = 0; step < 40 && !fits(narrow); ++step) {
        if (narrow.stretch() > kNarrowest)
            narrow.setStretch(std::max(kNarrowest, narrow.stretch() - 2));
        else if (narrow.pointSizeF() > 0)
            narrow.setPointSizeF(narrow.pointSizeF() * 0.95);
        else if (narrow.pixelSize() > 1)
            narrow.setPixelSize(narrow.pixelSize() - 1);
        else
            break;
    }
    for (std::size_t i : over)
        fonts[i] = narrow;
    return fonts;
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
    setInk(label1_, kBlack);
    place(label1_, 6120, 0, 3375, 1335, 9.75);
    for (int k = 0; k < kRings; ++k) {
        const LabelPlace& lp = kRingHeaders[static_cast<std::size_t>(k)];
        auto* l = new QLabel(lp.caption, client);
        l->setObjectName(lp.name);
        l->setAlignment(Qt::AlignCenter);
        setInk(l, kBlack);
        place(l, lp.left, lp.top, 0, kLabelHeight, 12,
              kRingLabels[static_cast<std::size_t>(k)].left);
    }
    for (int k = 0; k < kRings; ++k) {
        const LabelPlace& lp = kRingLabels[static_cast<std::size_t>(k)];
        auto* l = new QLabel(client);
        l->setObjectName(lp.name);
        setInk(l, game_.state().colours.labels[static_cast<std::size_t>(k)].fore);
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
    auto* menu = new SettledMenu(caption, parent ? static_cast<QWidget*>(parent) : menuBar());
    if (parent)
        parent->addMenu(menu);
    else
        menuBar()->addMenu(menu);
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
    // The menu bar lies on the window's grey: its captions are black on it whatever the theme.
    {
        QPalette p = menuBar()->palette();
        p.setColor(QPalette::WindowText, qColour(kBlack));
        p.setColor(QPalette::ButtonText, qColour(kBlack));
        menuBar()->setPalette(p);
    }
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

void MainWindow::placeRestored() {
    const int menuHeight = menuBar()->sizeHint().height();
    setGeometry(
        fitOnScreen(QRect(885 / kTwipsPerPixel, 1770 / kTwipsPerPixel,
                          std::max(6690 / kTwipsPerPixel, designSize().width()),
                          std::max(4140 / kTwipsPerPixel, designSize().height() + menuHeight))));
}

QRect MainWindow::fitOnScreen(QRect r) const {
    const QScreen* s = screen();
    if (!s) return r;
    // Until a window manager has framed the window its frame is nothing.
    const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    const QRect area = s->availableGeometry().marginsRemoved(frame);
    r.setSize(r.size().boundedTo(area.size()).expandedTo(minimumSizeHint()));
    r.moveRight(std::min(r.right(), area.right()));
    r.moveBottom(std::min(r.bottom(), area.bottom()));
    r.moveLeft(std::max(r.left(), area.left()));
    r.moveTop(std::max(r.top(), area.top()));
    return r;
}

void MainWindow::relayout() {
    const double was = layout_.scale;
    layout_ = Layout::fitting(centralWidget()->size());
    board_->setLayout(layout_);
    // The fonts follow the scale alone: at the same scale a new size only moves the controls.
    // Fitting them loads every font they need, most of a layout's cost, so it waits until the
    // window is first exposed: a window that opens maximized fits them once, for the size shown.
    if (layout_.scale != was) fontsFitted_ = false;
    if (!fontsFitted_ && exposed_) {
        fitFonts();
        fontsFitted_ = true;
    }
    for (const Placed& p : placed_) {
        if (p.width > 0) {
            p.widget->setGeometry(layout_.rect(p.left, p.top, p.width, p.height));
        } else if (fontsFitted_) {
            const QRect r = layout_.rect(p.left, p.top, 0, p.height);
            p.widget->setGeometry(r.left(), r.top(), p.widget->sizeHint().width(), r.height());
        }
    }
}

void MainWindow::fitFonts() {
    // The buttons keep the desktop's font, grown or shrunk with the rest of the layout; those
    // that share a font are fitted together.
    std::vector<QFont> bases;
    std::vector<std::vector<const Placed*>> groups;
    // A font wider than the one the places were made for would run a ring header into its colour
    // word: the headers that would are narrowed just enough, all alike.
    std::vector<const Placed*> headers;
    std::vector<QString> headerTexts;
    std::vector<int> headerRooms;
    for (const Placed& p : placed_) {
        if (p.fontPoints > 0) {
            p.widget->setFont(labelFont(layout_.fontPixels(p.fontPoints)));
            if (p.roomRight > 0) {
                headers.push_back(&p);
                headerTexts.push_back(static_cast<QLabel*>(p.widget)->text());
                headerRooms.push_back(layout_.x(p.roomRight) - layout_.x(p.left));
            }
            continue;
        }
        QFont font = QApplication::font(p.widget);
        if (font.pointSizeF() > 0)
            font.setPointSizeF(font.pointSizeF() * layout_.scale);
        else
            font.setPixelSize(std::max(1, int(std::lround(font.pixelSize() * layout_.scale))));
        auto group = std::find(bases.begin(), bases.end(), font);
        if (group == bases.end()) {
            bases.push_back(font);
            groups.emplace_back();
            group = bases.end() - 1;
        }
        groups[std::size_t(group - bases.begin())].push_back(&p);
    }
    if (!headers.empty()) {
        const std::vector<QFont> fonts =
            fittingFonts(headers.front()->widget->font(), headerTexts, headerRooms);
        for (std::size_t i = 0; i < fonts.size(); ++i)
            headers[i]->widget->setFont(fonts[i]);
    }
    for (std::size_t g = 0; g < groups.size(); ++g) {
        std::vector<QString> captions;
        std::vector<int> rooms;
        for (const Placed* p : groups[g]) {
            auto* b = static_cast<QPushButton*>(p->widget);
            QStyleOptionButton option;
            option.initFrom(b);
            option.rect =
                QRect(QPoint(0, 0), layout_.rect(p->left, p->top, p->width, p->height).size());
            // Clear of the frame by a margin that grows with the layout.
            const int inset = std::max(2, int(std::lround(2 * layout_.scale)));
            rooms.push_back(
                b->style()->subElementRect(QStyle::SE_PushButtonContents, &option, b).width() -
                2 * inset);
            captions.push_back(b->text());
        }
        const std::vector<QFont> fonts = fittingFonts(bases[g], captions, rooms);
        for (std::size_t i = 0; i < fonts.size(); ++i)
            groups[g][i]->widget->setFont(fonts[i]);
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

void MainWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange) return;
    // Back from maximized, the window manager restores the placement it was given before it
    // framed the window: once it has, keep that on the screen too, now that the frame is known.
    constexpr Qt::WindowStates kFilled = Qt::WindowMaximized | Qt::WindowFullScreen;
    const Qt::WindowStates was = static_cast<QWindowStateChangeEvent*>(event)->oldState();
    if ((was & kFilled) && !(windowState() & (kFilled | Qt::WindowMinimized)))
        refitOnConfigure_ = true;
}

bool MainWindow::event(QEvent* event) {
    if (event->type() == QEvent::Show && windowHandle() && !exposed_) {
        windowHandle()->installEventFilter(this);
        // Shown restored: its frame is known now or once the window manager has framed it.
        if (!(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized))) {
            const QRect fitted = fitOnScreen(geometry());
            if (fitted != geometry()) setGeometry(fitted);
            refitOnConfigure_ = true;
        }
    }
    if (event->type() == QEvent::ApplicationFontChange) {
        // The desktop's font changed: fit the captions and labels to it afresh.
        fontsFitted_ = false;
        if (centralWidget()) relayout();
    }
    if (refitOnConfigure_ && (event->type() == QEvent::Move || event->type() == QEvent::Resize)) {
        // The restored geometry may come as a move and a resize: fit once both are in.
        if (!refit_) {
            refit_ = new QTimer(this);
            refit_->setSingleShot(true);
            refit_->setInterval(30);
            connect(refit_, &QTimer::timeout, this, [this] {
                refitOnConfigure_ = false;
                if (windowState() &
                    (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized))
                    return;
                const QRect fitted = fitOnScreen(geometry());
                if (fitted != geometry()) setGeometry(fitted);
            });
        }
        refit_->start();
    }
    return QMainWindow::event(event);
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
    SettledMessageBox box(QMessageBox::NoIcon, qText(title), qText(prompt), QMessageBox::Ok, this);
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
