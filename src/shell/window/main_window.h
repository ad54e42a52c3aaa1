// The main window frmTessaloop: builds every control, menu and timer under its own name, forwards
// their events to the game and mirrors the game's state in them.
#pragma once

#include <QMainWindow>
#include <array>
#include <functional>
#include <vector>

#include "game/game.h"
#include "shell/window/client_area.h"
#include "shell/window/layout.h"
#include "shell/window/screen_fit.h"

class QTimer;

namespace tessaloop::shell {

class Announcer;
class BoardWidget;
class WindowMenus;

class MainWindow : public QMainWindow, private Platform {
    Q_OBJECT
  public:
    explicit MainWindow(RandomSource& random, QWidget* parent = nullptr);
    ~MainWindow() override;

    const Game& game() const { return game_; }
    bool programEnded() const { return game_.ended(); }
    const Layout& currentLayout() const { return layout_; }
    BoardWidget* boardWidget() const { return controls_.board; }
    // The client area: every control lies in it, at its place in twips.
    QWidget* clientArea() const { return centralWidget(); }

    // Makes every widget show the game's state; runs when a handler returns and before the pump.
    void showState();

    // Change > Shapes > Color Marks: a mark on every cell and a swatch beside every colour item.
    // The window's own presentation, never the game's state; nothing is saved.
    void setColourMarks(bool shown);
    bool colourMarks() const;

    // Hidden, the window first lets its last frame come back from the compositor, and any menu
    // still open close (frame_settle.h).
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

    void connectControls();
    void buildTimers();
    void relayout();
    // The player's next action in this state, for the focus once its control goes away.
    QPushButton* nextAction(const WindowState& s) const;
    // A governed button's state in s, or nullptr for any other widget.
    const ButtonState* buttonState(const QWidget* w, const WindowState& s) const;
    // A move the player made, or Reset: runs it, then tells the screen reader what it did.
    void playerMove(const std::function<void(Game&)>& handler);
    // Shuffle, however started: the focus goes to the first move button after it, unless the
    // player put it elsewhere while it ran.
    void shuffle();
    // Runs a handler of the game, then shows what it changed.
    void handle(const std::function<void(Game&)>& handler);

    Game game_;
    bool activated_ = false;
    bool pointerBusy_ = false;
    WindowPlacement placement_{*this};
    Layout layout_;
    // The layout's scale below which the fonts no longer shrink: its texts are two or three
    // pixels high, the smallest that a font still draws.
    static constexpr double kSmallestFontScale = 0.15;
    // The shortest Wayland output, in logical pixels, on which the window has a title bar.
    static constexpr int kShortestFramedOutput = 64;
    double fontScale_ = 0;      // the scale the fonts were fitted at
    bool fontsFitted_ = false;  // for fontScale_
    bool exposed_ = false;      // the window has been exposed: it shows its fonts
    Announcer* announcer_ = nullptr;
    WindowState shown_;

    ClientArea controls_;

    WindowMenus* menus_ = nullptr;
    std::array<QTimer*, kTimers> timers_{};
};

}  // namespace tessaloop::shell
