// Starting in any environment: wherever Qt can run, the program runs; where it cannot start, the
// program says why in one line and ends with status 1, where Qt would abort with a core dump.
#pragma once

#include <QtGlobal>

#include <memory>

namespace tessaloop::shell {

// Made in main() once the command line is read, before QApplication (and after
// openClosedStandardDescriptors()): it ends the program where too few descriptors are free for
// the toolkit to start, and holds back Qt's messages while QApplication starts. If Qt gives up,
// or a message that QT_FATAL_WARNINGS makes fatal comes, the one line says what is known of why:
// no display, no such screen, the platform plugin could not start.
class StartUpGuard {
  public:
    StartUpGuard(int argc, char* argv[]);
    ~StartUpGuard();
    StartUpGuard(const StartUpGuard&) = delete;
    StartUpGuard& operator=(const StartUpGuard&) = delete;

    // Once QApplication stands: a platform that started without a screen, or with a scale factor
    // that leaves its screen nothing to show, ends the program with the one line; otherwise the
    // held messages are passed on.
    void release();

    struct Held;  // what the guard holds while Qt starts

  private:
    std::unique_ptr<Held> held_;
};

}  // namespace tessaloop::shell
