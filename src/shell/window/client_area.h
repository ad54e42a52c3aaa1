// The client area's controls: each under its own name, at its place in twips, with its caption and
// the colours the game's look depends on.
#pragma once

#include <array>
#include <vector>

#include "game/window_state.h"
#include "shell/window/layout.h"

class QLabel;
class QMainWindow;
class QPushButton;
class QWidget;

namespace tessaloop::shell {

class BoardWidget;
class MoveButton;

struct ClientArea {
    // Builds the controls in the window's client area, showing this state; the window connects
    // them to the game.
    static ClientArea build(QMainWindow& window, const WindowState& state);

    // Puts every control at its place in this layout; one as wide as its text gets its text's
    // width once its font is fitted.
    void place(const Layout& layout, bool fontsFitted) const;

    QWidget* client = nullptr;
    BoardWidget* board = nullptr;
    std::array<MoveButton*, kMoveButtons> cmdMix{};
    QPushButton* cmdShuffle = nullptr;
    QPushButton* cmdReset = nullptr;
    QPushButton* cmdExit = nullptr;
    QPushButton* command1 = nullptr;
    QPushButton* command2 = nullptr;
    QLabel* label1 = nullptr;
    std::array<QLabel*, kRings> ringLabels{};
    std::vector<PlacedControl> placed;
};

// The colour a text is drawn in, the same whatever palette the desktop's theme brings.
void setInk(QWidget* widget, Colour ink);

// The width a label as wide as its text asks for, its size hint's: for a line of plain text
// measured once, where the toolkit lays the text out three times to give its size hints.
int textWidth(const QLabel& label);

}  // namespace tessaloop::shell
