// What the game needs from the windowing toolkit beyond the state it keeps itself.
#pragma once

#include <string_view>

namespace tessaloop {

class Platform {
  public:
    virtual ~Platform() = default;
    // Delivers pending events (repaints, input, ticks), then returns; false once the program has
    // ended meanwhile.
    virtual bool pumpEvents() = 0;
    // A modal box with one OK button and no icon; returns when the player dismisses it.
    virtual void showMessage(std::string_view prompt, std::string_view title) = 0;
    // Ends the program at once.
    virtual void endProgram() = 0;
};

}  // namespace tessaloop
