// Bounds the toolkit's shutdown at the program's end, where Qt 6.4's Wayland plugin can wait
// forever.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace tessaloop::shell {

// Qt 6.4's Wayland plugin, when the application object goes, stops its two event threads one
// after the other. If the first stops just as the main thread has prepared a read for it, it leaves
// without cancelling that read, and the second then waits in wl_display_read_events() for a reader
// that never comes, while the application's destructor waits for the second: the window is gone
// but the process never ends (fixed in later Qt). Made before the application object and armed
// once its event loop has returned, this ends the process with the loop's status should the
// shutdown not have finished within the bound; it is let go, doing nothing, when it has.
class ShutdownBound {
  public:
    ShutdownBound() = default;
    ShutdownBound(const ShutdownBound&) = delete;
    ShutdownBound& operator=(const ShutdownBound&) = delete;
    ~ShutdownBound();

    // On Wayland only: returns status, for `return bound.arm(app.exec());`.
    int arm(int status);
    // On any platform, with this bound.
    void armFor(int status, std::chrono::milliseconds bound);

  private:
    std::mutex mutex_;
    std::condition_variable finished_;
    bool done_ = false;
    std::thread watch_;
};

}  // namespace tessaloop::shell
