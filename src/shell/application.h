// What every QApplication of Tessaloop is set up with, in the game and in its tests.
#pragma once

namespace tessaloop::shell {

inline constexpr const char* kApplicationId = "io.github.tessaloop.Tessaloop";

// The style the window is drawn in (its look, and the green buttons, stay the same on every
// desktop), and the names the desktop knows the program by.
void configureApplication();

}  // namespace tessaloop::shell
