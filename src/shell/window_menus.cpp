// The window's menu bar: every menu and item under its own name, and the colour menus' swatches.
#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>

#include "shell/board_widget.h"
#include "shell/frame_settle.h"
#include "shell/main_window.h"
#include "shell/mark_drawing.h"
#include "shell/qt_values.h"

namespace tessaloop::shell {
namespace {

constexpr std::array<const char*, kRings> kOrdinals = {"First", "Second", "Third", "Fourth",
                                                       "Fifth"};
// The captions, translated in context "MainWindow". Within one menu every access key (the letter
// after "&") differs.
constexpr std::array<const char*, kRings> kRingMenuCaptions = {
    //: Change > Colors > First Ring: the colours of the outermost ring, beside All Rings.
    QT_TRANSLATE_NOOP("MainWindow", "&First Ring"), QT_TRANSLATE_NOOP("MainWindow", "&Second Ring"),
    QT_TRANSLATE_NOOP("MainWindow", "&Third Ring"), QT_TRANSLATE_NOOP("MainWindow", "F&ourth Ring"),
    //: Change > Colors > Fifth Ring: the colours of the centre's four cells.
    QT_TRANSLATE_NOOP("MainWindow", "F&ifth Ring")};
constexpr std::array<const char*, kColourItems> kColourCaptions = {
    //: A colour item of each ring's colour menu and of All Rings: the ring's home colour.
    QT_TRANSLATE_NOOP("MainWindow", "&Red"), QT_TRANSLATE_NOOP("MainWindow", "&Blue"),
    QT_TRANSLATE_NOOP("MainWindow", "&Green"), QT_TRANSLATE_NOOP("MainWindow", "&Yellow"),
    //: The colour grey, as an item of the colour menus.
    QT_TRANSLATE_NOOP("MainWindow", "Gr&ay"), QT_TRANSLATE_NOOP("MainWindow", "&Magenta"),
    QT_TRANSLATE_NOOP("MainWindow", "&Cyan"), QT_TRANSLATE_NOOP("MainWindow", "&White")};

QString caption(const char* english) {
    return QCoreApplication::translate("MainWindow", english);
}

}  // namespace

QMenu* MainWindow::addMenu(QMenu* parent, const char* name, const QString& caption) {
    auto* menu = new Settled<QMenu>(caption, parent ? static_cast<QWidget*>(parent) : menuBar());
    if (parent)
        parent->addMenu(menu);
    else
        menuBar()->addMenu(menu);
    menu->setObjectName(name);
    menu->menuAction()->setObjectName(name);
    return menu;
}

QAction* MainWindow::addItem(QMenu* menu, const char* name, const QString& caption,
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
    //: The menu bar's titles share the Alt key with the window's buttons: their access keys (the
    //: letter after "&") must all differ from each other and from the buttons'.
    QMenu* file = addMenu(nullptr, "File", QCoreApplication::translate("MainWindow", "&File"));
    //: File > Exit: ends the game at once, as the Exit button does.
    QAction* mnuExit =
        addItem(file, "mnuExit", QCoreApplication::translate("MainWindow", "E&xit", "menu item"),
                [](Game& g) { g.mnuExitClick(); });
    mnuExit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));

    //: The menu of colours and shapes. The English caption ends in a space; keep one.
    QMenu* change =
        addMenu(nullptr, "ChangeColors", QCoreApplication::translate("MainWindow", "&Change "));
    colors_ = addMenu(change, "Colors", QCoreApplication::translate("MainWindow", "&Colors"));
    QMenu* all =
        addMenu(colors_, "AllRings", QCoreApplication::translate("MainWindow", "&All Rings"));
    colourMenus_.push_back(all);
    for (int i = 0; i < kColourItems; ++i) {
        const ColourItem item = colourItemAt(i);
        const QString name = QString("All") + qText(wordOf(item));
        allItems_[static_cast<std::size_t>(i)] = addItem(
            all, name.toUtf8().constData(), caption(kColourCaptions[static_cast<std::size_t>(i)]),
            [item](Game& g) { g.allRingsClick(item); });
    }
    colors_->addSeparator()->setObjectName("Bar2");
    for (int k = 1; k <= kRings; ++k) {
        const QString ordinal = kOrdinals[static_cast<std::size_t>(k - 1)];
        QMenu* ring = addMenu(colors_, (ordinal + "Ring").toUtf8().constData(),
                              caption(kRingMenuCaptions[static_cast<std::size_t>(k - 1)]));
        colourMenus_.push_back(ring);
        for (int i = 0; i < kColourItems; ++i) {
            const ColourItem item = colourItemAt(i);
            const QString name = ordinal + qText(wordOf(item));
            QString text = caption(kColourCaptions[static_cast<std::size_t>(i)]);
            if (name == "FirstGray") text += ' ';  // this one item's caption has a trailing space
            ringItems_[static_cast<std::size_t>(k - 1)][static_cast<std::size_t>(i)] =
                addItem(ring, name.toUtf8().constData(), text,
                        [k, item](Game& g) { g.ringItemClick(k, item); });
        }
    }
    change->addSeparator()->setObjectName("Bar1");
    QMenu* shapes = addMenu(change, "Shapes", QCoreApplication::translate("MainWindow", "&Shapes"));
    squares_ = addItem(shapes, "Squares", QCoreApplication::translate("MainWindow", "S&quares"),
                       [](Game& g) { g.squaresClick(); });
    roundedSquares_ = addItem(shapes, "RoundedSquares",
                              QCoreApplication::translate("MainWindow", "&Rounded Squares"),
                              [](Game& g) { g.roundedSquaresClick(); });
    // The window's own switch, not the game's: it toggles its check mark itself.
    shapes->addSeparator()->setObjectName("BarMarks");
    colourMarks_ = shapes->addAction(
        //: Change > Shapes > Color Marks: a shape on every cell that names its colour, for
        //: players who cannot tell some colours apart.
        QCoreApplication::translate("MainWindow", "Color &Marks"));
    colourMarks_->setObjectName("ColorMarks");
    colourMarks_->setCheckable(true);
    connect(colourMarks_, &QAction::toggled, this, &MainWindow::setColourMarks);

    //: The menu of the two modes, Pattern Play and the Regular Game (the eight levels).
    QMenu* gameMenu = addMenu(nullptr, "Game", QCoreApplication::translate("MainWindow", "&Game"));
    pattern_ = addItem(gameMenu, "Pattern",
                       QCoreApplication::translate("MainWindow", "P&attern Play"), [this](Game& g) {
                           announceLabel_ = true;  // said again even where it reads as before
                           g.patternClick();
                       });
    regularGame_ =
        addItem(gameMenu, "RegularGame", QCoreApplication::translate("MainWindow", "&Regular Game"),
                [this](Game& g) {
                    announceLabel_ = true;
                    g.regularGameClick();
                });

    QMenu* help = addMenu(nullptr, "Help", QCoreApplication::translate("MainWindow", "&Help"));
    QAction* how2Play =
        addItem(help, "How2Play", QCoreApplication::translate("MainWindow", "&How to Play"),
                [](Game& g) { g.how2PlayClick(); });
    how2Play->setShortcut(QKeySequence(Qt::Key_F1));
    help->addSeparator()->setObjectName("bar");
    addItem(help, "About", QCoreApplication::translate("MainWindow", "&About"),
            [](Game& g) { g.aboutClick(); });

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
