// The window's menu bar: every menu and item under its own name, and the colour menus' swatches.
#include "shell/window/window_menus.h"

#include <QAction>
#include <QCoreApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <cstring>

#include "shell/controls/board_widget.h"
#include "shell/controls/mark_drawing.h"
#include "shell/qt_faults/frame_settle.h"
#include "shell/qt_values.h"
#include "shell/translations.h"

namespace tessaloop::shell {
namespace {

enum class Entry {
    Menu,        // a menu of the menu bar, or a submenu
    Item,        // an item that runs one of the game's handlers
    Check,       // the same, showing one of the game's check marks
    ColourMenu,  // a submenu of colour items: All Rings first, then each ring from the outermost
    Switch,      // the window's own switch, which toggles its check mark itself
    Separator,
};

// A caption as the translation takes it: its English text, in context "MainWindow", and what
// tells it apart from the same text elsewhere.
struct Caption {
    const char* text = nullptr;
    const char* disambiguation = nullptr;
};

struct MenuRow {
    Entry entry;
    const char* name;
    Caption caption;
    const char* parent;  // the menu it lies in; nullptr: the menu bar
    void (Game::*click)() = nullptr;
    bool WindowState::*checked = nullptr;  // for a Check: the game's flag it shows
    QKeyCombination shortcut = Qt::Key_unknown;
};

// The menu tree in its order. Within one menu every access key (the letter after "&") differs.
// A row a line where it fits, as the menus read:
// clang-format off
constexpr MenuRow kMenus[] = {
    //: The menu bar's titles share the Alt key with the window's buttons: their access keys (the
    //: letter after "&") must all differ from each other and from the buttons'.
    {Entry::Menu, "File", {QT_TRANSLATE_NOOP("MainWindow", "&File")}, nullptr},
    //: File > Exit: ends the game at once, as the Exit button does.
    {Entry::Item, "mnuExit", QT_TRANSLATE_NOOP3("MainWindow", "E&xit", "menu item"), "File",
     &Game::mnuExitClick, nullptr, Qt::CTRL | Qt::Key_Q},
    //: The menu of colours and shapes. The English caption ends in a space; keep one.
    {Entry::Menu, "ChangeColors", {QT_TRANSLATE_NOOP("MainWindow", "&Change ")}, nullptr},
    {Entry::Menu, "Colors", {QT_TRANSLATE_NOOP("MainWindow", "&Colors")}, "ChangeColors"},
    {Entry::ColourMenu, "AllRings", {QT_TRANSLATE_NOOP("MainWindow", "&All Rings")}, "Colors"},
    {Entry::Separator, "Bar2", {}, "Colors"},
    //: Change > Colors > First Ring: the colours of the outermost ring, beside All Rings.
    {Entry::ColourMenu, "FirstRing", {QT_TRANSLATE_NOOP("MainWindow", "&First Ring")}, "Colors"},
    {Entry::ColourMenu, "SecondRing", {QT_TRANSLATE_NOOP("MainWindow", "&Second Ring")}, "Colors"},
    {Entry::ColourMenu, "ThirdRing", {QT_TRANSLATE_NOOP("MainWindow", "&Third Ring")}, "Colors"},
    {Entry::ColourMenu, "FourthRing", {QT_TRANSLATE_NOOP("MainWindow", "F&ourth Ring")}, "Colors"},
    //: Change > Colors > Fifth Ring: the colours of the centre's four cells.
    {Entry::ColourMenu, "FifthRing", {QT_TRANSLATE_NOOP("MainWindow", "F&ifth Ring")}, "Colors"},
    {Entry::Separator, "Bar1", {}, "ChangeColors"},
    {Entry::Menu, "Shapes", {QT_TRANSLATE_NOOP("MainWindow", "&Shapes")}, "ChangeColors"},
    {Entry::Check, "Squares", {QT_TRANSLATE_NOOP("MainWindow", "S&quares")}, "Shapes",
     &Game::squaresClick, &WindowState::squaresChecked},
    {Entry::Check, "RoundedSquares", {QT_TRANSLATE_NOOP("MainWindow", "&Rounded Squares")},
     "Shapes", &Game::roundedSquaresClick, &WindowState::roundedSquaresChecked},
    {Entry::Separator, "BarMarks", {}, "Shapes"},
    //: Change > Shapes > Color Marks: a shape on every cell that names its colour, for
    //: players who cannot tell some colours apart.
    {Entry::Switch, "ColorMarks", {QT_TRANSLATE_NOOP("MainWindow", "Color &Marks")}, "Shapes"},
    //: The menu of the two modes, Pattern Play and the Regular Game (the eight levels).
    {Entry::Menu, "Game", {QT_TRANSLATE_NOOP("MainWindow", "&Game")}, nullptr},
    {Entry::Check, "Pattern", {QT_TRANSLATE_NOOP("MainWindow", "P&attern Play")}, "Game",
     &Game::patternClick, &WindowState::patternChecked},
    {Entry::Check, "RegularGame", {QT_TRANSLATE_NOOP("MainWindow", "&Regular Game")}, "Game",
     &Game::regularGameClick, &WindowState::regularGameChecked},
    {Entry::Menu, "Help", {QT_TRANSLATE_NOOP("MainWindow", "&Help")}, nullptr},
    {Entry::Item, "How2Play", {QT_TRANSLATE_NOOP("MainWindow", "&How to Play")}, "Help",
     &Game::how2PlayClick, nullptr, Qt::Key_F1},
    {Entry::Separator, "bar", {}, "Help"},
    {Entry::Item, "About", {QT_TRANSLATE_NOOP("MainWindow", "&About")}, "Help", &Game::aboutClick},
};
// clang-format on

constexpr std::array<const char*, kRings> kOrdinals = {"First", "Second", "Third", "Fourth",
                                                       "Fifth"};
constexpr std::array<const char*, kColourItems> kColourCaptions = {
    //: A colour item of each ring's colour menu and of All Rings: the ring's home colour.
    QT_TRANSLATE_NOOP("MainWindow", "&Red"), QT_TRANSLATE_NOOP("MainWindow", "&Blue"),
    QT_TRANSLATE_NOOP("MainWindow", "&Green"), QT_TRANSLATE_NOOP("MainWindow", "&Yellow"),
    //: The colour grey, as an item of the colour menus.
    QT_TRANSLATE_NOOP("MainWindow", "Gr&ay"), QT_TRANSLATE_NOOP("MainWindow", "&Magenta"),
    QT_TRANSLATE_NOOP("MainWindow", "&Cyan"), QT_TRANSLATE_NOOP("MainWindow", "&White")};

QString caption(Caption c) {
    return windowText(c.text, c.disambiguation);
}

}  // namespace

WindowMenus::WindowMenus(QMainWindow& window, BoardWidget& board, Handle handle)
    : QObject(&window), window_(window), board_(board), handle_(std::move(handle)) {
    QMenuBar* bar = window.menuBar();
    bar->setObjectName("MenuBar");
    // The menu bar lies on the window's grey: its captions are black on it whatever the theme.
    QPalette p = bar->palette();
    p.setColor(QPalette::WindowText, qColour(kBlack));
    p.setColor(QPalette::ButtonText, qColour(kBlack));
    bar->setPalette(p);

    std::vector<std::pair<const char*, QMenu*>> menus;
    auto menuNamed = [&](const char* name) -> QMenu* {
        if (!name) return nullptr;
        for (const auto& [n, menu] : menus)
            if (std::strcmp(n, name) == 0) return menu;
        return nullptr;
    };
    for (const MenuRow& row : kMenus) {
        QMenu* parent = menuNamed(row.parent);
        switch (row.entry) {
            case Entry::Menu:
            case Entry::ColourMenu: {
                QMenu* menu = addMenu(parent, row.name, caption(row.caption));
                menus.emplace_back(row.name, menu);
                if (row.entry == Entry::ColourMenu) {
                    colourMenus_.push_back(menu);
                    addColourItems(menu, static_cast<int>(colourMenus_.size()) - 1);
                }
                break;
            }
            case Entry::Item:
            case Entry::Check: {
                auto click = row.click;
                QAction* item = addItem(parent, row.name, caption(row.caption),
                                        [click](Game& g) { (g.*click)(); });
                if (row.shortcut.key() != Qt::Key_unknown)
                    item->setShortcut(QKeySequence(row.shortcut));
                // Check marks are the game's state: a click never toggles one by itself, the mirror
                // sets it.
                if (row.entry == Entry::Check) {
                    item->setCheckable(true);
                    checks_.emplace_back(item, row.checked);
                }
                break;
            }
            case Entry::Switch:
                colourMarks_ = parent->addAction(caption(row.caption));
                colourMarks_->setObjectName(row.name);
                colourMarks_->setCheckable(true);
                connect(colourMarks_, &QAction::toggled, this, &WindowMenus::setColourMarks);
                break;
            case Entry::Separator:
                parent->addSeparator()->setObjectName(row.name);
                break;
        }
    }
    colors_ = menuNamed("Colors");
}

QMenu* WindowMenus::addMenu(QMenu* parent, const char* name, const QString& caption) {
    QMenuBar* bar = window_.menuBar();
    auto* menu = new Settled<QMenu>(caption, parent ? static_cast<QWidget*>(parent) : bar);
    if (parent)
        parent->addMenu(menu);
    else
        bar->addMenu(menu);
    menu->setObjectName(name);
    menu->menuAction()->setObjectName(name);
    return menu;
}

QAction* WindowMenus::addItem(QMenu* menu, const char* name, const QString& caption,
                              std::function<void(Game&)> handler) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(name);
    connect(action, &QAction::triggered, this,
            [this, handler = std::move(handler)] { handle_(handler); });
    return action;
}

void WindowMenus::addColourItems(QMenu* menu, int ring) {
    const QString prefix = ring == 0 ? "All" : kOrdinals[static_cast<std::size_t>(ring - 1)];
    for (int i = 0; i < kColourItems; ++i) {
        const ColourItem item = colourItemAt(i);
        const QString name = prefix + qText(wordOf(item));
        QString text = caption({kColourCaptions[static_cast<std::size_t>(i)]});
        if (name == "FirstGray") text += ' ';  // this one item's caption has a trailing space
        QAction* action;
        if (ring == 0) {
            action = addItem(menu, name.toUtf8().constData(), text,
                             [item](Game& g) { g.allRingsClick(item); });
            allItems_[static_cast<std::size_t>(i)] = action;
        } else {
            action = addItem(menu, name.toUtf8().constData(), text,
                             [ring, item](Game& g) { g.ringItemClick(ring, item); });
            ringItems_[static_cast<std::size_t>(ring - 1)][static_cast<std::size_t>(i)] = action;
        }
        action->setCheckable(true);
    }
}

void WindowMenus::showChecks(const WindowState& s) {
    auto check = [](QAction* a, bool checked) {
        if (a->isChecked() != checked) a->setChecked(checked);
    };
    for (const auto& [action, flag] : checks_)
        check(action, s.*flag);
    for (int k = 1; k <= kRings; ++k)
        for (int i = 0; i < kColourItems; ++i)
            check(ringItems_[static_cast<std::size_t>(k - 1)][static_cast<std::size_t>(i)],
                  s.colours.isChecked(k, colourItemAt(i)));
    for (int i = 0; i < kColourItems; ++i)
        check(allItems_[static_cast<std::size_t>(i)],
              s.colours.allChecked[static_cast<std::size_t>(i)]);
    if (colors_->menuAction()->isEnabled() != s.colorsEnabled)
        colors_->menuAction()->setEnabled(s.colorsEnabled);
}

void WindowMenus::setColourMarks(bool shown) {
    if (colourMarks_->isChecked() != shown) {
        colourMarks_->setChecked(shown);  // comes back here through toggled
        return;
    }
    if (board_.colourMarks() == shown) return;
    board_.setColourMarks(shown);
    // Drawn and styled the first time the marks are shown, so a start without them pays nothing.
    if (shown && swatches_[0].isNull()) {
        for (int i = 0; i < kColourItems; ++i)
            swatches_[static_cast<std::size_t>(i)] = markSwatch(colourItemAt(i));
        auto* swatchStyle = new SwatchMenuStyle;
        swatchStyle->setParent(&window_);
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

}  // namespace tessaloop::shell
