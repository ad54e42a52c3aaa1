// The window's menu bar: every menu and item under its own name, built from one table, and the
// colour menus' swatches while the colour marks are on.
#pragma once

#include <QIcon>
#include <QObject>
#include <array>
#include <functional>
#include <utility>
#include <vector>

#include "game/game.h"

class QAction;
class QMainWindow;
class QMenu;

namespace tessaloop::shell {

class BoardWidget;

class WindowMenus : public QObject {
  public:
    // Runs one of the game's handlers for the window, which then shows what it changed.
    using Handle = std::function<void(const std::function<void(Game&)>&)>;

    // Builds the window's menu bar; the board shows the colour marks.
    WindowMenus(QMainWindow& window, BoardWidget& board, Handle handle);

    // Shows the game's check marks, and whether Colors can be opened.
    void showChecks(const WindowState& state);

    // Change > Shapes > Color Marks: the marks on the board and a swatch beside every colour item.
    void setColourMarks(bool shown);

  private:
    QMenu* addMenu(QMenu* parent, const char* name, const QString& caption);
    QAction* addItem(QMenu* menu, const char* name, const QString& caption,
                     std::function<void(Game&)> handler);
    // A colour menu's items: All Rings' (ring 0) or one ring's.
    void addColourItems(QMenu* menu, int ring);

    QMainWindow& window_;
    BoardWidget& board_;
    Handle handle_;

    QMenu* colors_ = nullptr;
    QAction* colourMarks_ = nullptr;
    // The items whose check marks are the game's, with the flag of the game's state each shows.
    std::vector<std::pair<QAction*, bool WindowState::*>> checks_;
    std::vector<QMenu*> colourMenus_;           // All Rings and the five ring submenus
    std::array<QIcon, kColourItems> swatches_;  // drawn when the marks are first shown
    std::array<std::array<QAction*, kColourItems>, kRings> ringItems_{};
    std::array<QAction*, kColourItems> allItems_{};
};

}  // namespace tessaloop::shell
