// The start-up guard's check once QApplication stands: whether the scale Qt draws at can show a
// window at all.
#pragma once

#include <QSize>
#include <optional>
#include <string>

namespace tessaloop::shell {

// Once QApplication stands: why its screen cannot show the window, or nothing. A QT_SCALE_FACTOR
// of 0, NaN, infinity, below 0 or near 0 leaves Qt a screen of no size or a ratio of no use, and Qt
// runs on with nothing to be seen; the program says so in its one line instead.
// The same for a factor that leaves the screen fewer logical pixels than the smallest screen the
// window can be drawn on, or one below 1, at which Qt draws the window's menu bar but none of its
// controls.
std::optional<std::string> unusableScale();

// The smallest screen, in logical pixels, the window can be drawn on: a tenth of its design size,
// room for the menu bar over a strip of the board.
QSize smallestDrawnScreen();

}  // namespace tessaloop::shell
