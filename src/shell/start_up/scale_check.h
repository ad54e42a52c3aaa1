// The start-up guard's check once QApplication stands: whether the scale Qt draws at can show a
// window at all.
#pragma once

#include <optional>
#include <string>

namespace tessaloop::shell {

// Once QApplication stands: why its screen cannot show the window, or nothing. A QT_SCALE_FACTOR
// of 0, NaN, infinity, below 0 or near 0 leaves Qt a screen of no size or a ratio of no use, and Qt
// runs on with nothing to be seen; the program says so in its one line instead.
std::optional<std::string> unusableScale();

}  // namespace tessaloop::shell
