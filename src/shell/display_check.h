// Opening a display: where none can be opened the program says so in one line and ends with
// status 1, where Qt would abort with a core dump.
#pragma once

#include <QtGlobal>
#include <optional>
#include <string>

namespace tessaloop::shell {

// Notes Qt's -platform and -display arguments, which win over QT_QPA_PLATFORM and DISPLAY.
void readDisplayArguments(int argc, char* argv[]);

// Why no display can be opened ("DISPLAY is not set"), or nothing when one can: the X server or
// Wayland compositor named is asked whether it listens; a platform that needs no display passes.
std::optional<std::string> noDisplayReason();

// "tessaloop: cannot open a display (<why>)" on standard error.
void reportNoDisplay(const std::string& why);

// While QApplication starts, Qt's messages are held back, and its fatal one, that no platform
// plugin could be started, becomes the one line and status 1. release() passes the rest on.
class StartUpGuard {
  public:
    StartUpGuard();
    ~StartUpGuard();
    StartUpGuard(const StartUpGuard&) = delete;
    StartUpGuard& operator=(const StartUpGuard&) = delete;
    void release();

  private:
    QtMessageHandler previous_;
    bool released_ = false;
};

}  // namespace tessaloop::shell
