// The main window frmTessaloop: builds every control, menu and timer under its own name, forwards
// their events to the game and mirrors the game's state in them.
#pragma once

#include <QIcon>
#include <QMainWindow>
#include <array>
#include <functional>
#include <vector>

#include "game/game.h"
#include "shell/layout.h"
#include "shell/screen_fit.h"

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QTimer;

namespace tessaloop::shell {

class BoardWidget;
class MoveButton;

class MainWindow : public QMainWindow, private Platform {
    Q_OBJECT
  public:
    explicit MainWindow(RandomSource& random, QWidget* parent = nullptr);
    ~MainWindow() override;

    const Game& game() const { return game_; }
    bool programEnded() const { return game_.ended(); }
    const Layout& currentLayout() const { return layout_; }
    BoardWidget* boardWidget() const { return board_; }
    // The client area: every control lies in it, at its place in twips.
    QWidget* clientArea() const { return centralWidget(); }

    // Makes every widget show the game's state; runs when a handler returns and before the pump.
    void showState();

    // Change > Shapes > Color Marks: a mark on every cell and a swatch beside every colour item.
    // The window's own presentation, never the game's state; nothing is saved.
    void setColourMarks(bool shown);
    bool colourMarks() const;

    // Hidden, the window first lets its last frame come back from the compositor (frame_settle.h).
    void setVisible(bool visible) override;

  signals:
    // EndGame: the window is gone and nothing of the game acts any more; the program ends here.
    void programEnd();

  protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // What the game needs of the toolkit.
    bool pumpEvents() override;
    void showMessage(std::string_view prompt, std::string_view title) override;
    void endProgram() override;

    void buildControls();
    void buildMenus();
    void buildTimers();
    void relayout();
    // Gives the focus to the player's next action once the focused control went away.
    void focusNextAction();
    // The restored placement, on the screen; and any placement moved and shrunk as far as it must
    // be to lie wholly inside the screen's available area, the window's frame included.
    void placeRestored();
    QRect fitOnScreen(QRect geometry) const;
    void fitNow();
    // Brings the client area's smallest size to the window's state and its screen.
    void fitMinimumSize();
    // Runs a handler of the game, then shows what it changed.
    void handle(const std::function<void(Game&)>& handler);
    QAction* addItem(QMenu* menu, const char* name, const QString& caption,
                     std::function<void(Game&)> handler);
    QMenu* addMenu(QMenu* parent, const char* name, const QString& caption);

    Game game_;
    bool activated_ = false;
    bool pointerBusy_ = false;
    ScreenRefit refit_;
    QTimer* refitWait_ = nullptr;  // until a new placement has come in whole
    Layout layout_;
    // The layout's scale below which the fonts no longer shrink: its texts are two or three
    // pixels high, the smallest that a font still draws.
    static constexpr double kSmallestFontScale = 0.15;
    // The shortest Wayland output, in logical pixels, on which the window has a title bar.
    static constexpr int kShortestFramedOutput = 64;
    double fontScale_ = 0;      // the scale the fonts were fitted at
    bool fontsFitted_ = false;  // for fontScale_
    bool exposed_ = false;      // the window has been exposed: it shows its fonts
    WindowState shown_;

    BoardWidget* board_ = nullptr;
    std::array<MoveButton*, kMoveButtons> cmdMix_{};
    QPushButton* cmdShuffle_ = nullptr;
    QPushButton* cmdReset_ = nullptr;
    QPushButton* cmdExit_ = nullptr;
    QPushButton* command1_ = nullptr;
    QPushButton* command2_ = nullptr;
    QLabel* label1_ = nullptr;
    std::array<QLabel*, kRings> ringLabels_{};

    std::vector<PlacedControl> placed_;

    QMenu* colors_ = nullptr;
    QAction* regularGame_ = nullptr;
    QAction* pattern_ = nullptr;
    QAction* squares_ = nullptr;
    QAction* roundedSquares_ = nullptr;
    QAction* colourMarks_ = nullptr;
    std::vector<QMenu*> colourMenus_;           // All Rings and the five ring submenus
    std::array<QIcon, kColourItems> swatches_;  // drawn when the marks are first shown
    std::array<std::array<QAction*, kColourItems>, kRings> ringItems_{};
    std::array<QAction*, kColourItems> allItems_{};
    std::array<QTimer*, kTimers> timers_{};
};

}  // namespace tessaloop::shell
