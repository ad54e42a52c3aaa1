// Standard error held while Qt starts: what its libraries write there themselves (libwayland,
// GLib, fontconfig) is caught in a file of its own, so that a failed start says one line only.
#pragma once

#include <string>

namespace tessaloop::shell {

class StandardErrorHold {
  public:
    StandardErrorHold() = default;
    ~StandardErrorHold() { giveBack(false); }
    StandardErrorHold(const StandardErrorHold&) = delete;
    StandardErrorHold& operator=(const StandardErrorHold&) = delete;

    // From now on, what is written to descriptor 2 is caught; where that cannot be set up, it
    // goes on to the real standard error.
    void catchWrites();
    // Puts the real standard error back, with what was caught written to it, or not.
    void giveBack(bool written);
    // Writes straight to the real standard error, caught or not; a failure is not reported, as
    // there is nowhere left to tell it.
    void writeReal(const std::string& text) const;

  private:
    int real_ = -1;  // the program's standard error while descriptor 2 is the catch
    int caught_ = -1;
};

}  // namespace tessaloop::shell
