// The window's menu bar: every menu and item under its own name, and the colour menus' swatches.
#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "shell/board_widget.h"
#include "shell/main_window.h"
#include "shell/mark_drawing.h"
#include "shell/qt_values.h"

namespace tessaloop::shell {
namespace {

constexpr std::array<const char*, kRings> kOrdinals = {"First", "Second", "Third", "Fourth",
                                                       "Fifth"};
constexpr std::array<const char*, kRings> kRingMenuCaptions = {
    "&First Ring", "&Second Ring", "&Third Ring", "F&ourth Ring", "F&ifth Ring"};
constexpr std::array<const char*, kColourItems> kColourCaptions = {
    "&Red", "&Blue", "&Green", "&Yellow", "Gr&ay", "&Magenta", "&Cyan", "&White"};

}  // namespace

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

}  // namespace tessaloop::shell
