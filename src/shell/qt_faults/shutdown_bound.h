// Bounds the toolkit's shutdown at the program's end, where Qt's Wayland plugin can wait forever.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace tessaloop::shell {

// Qt's Wayland plugin, when the application object goes, stops its two event threads one
// after the other. If the first stops just as the main thread has prepared a read for it, it leaves
// without cancelling that read, and the second then waits in wl_display_read_events() for a reader
// that never comes, while the application's destructor waits for the second: the window is gone
// but the process never ends (seen on Qt 6.4.2 and 6.11.2; the Qt versions that have it are in
// qt_runtime.h, hasWaylandShutdownHang). Made before the application object and armed
// once its event loop has returned, this ends the process with the loop's status should the
// shutdown not have finished within the bound; it is let go, doing nothing, when it has.
class ShutdownBound {
  public:
    ShutdownBound() = default;
    ShutdownBound(const ShutdownBound&) = delete;
    ShutdownBound& operator=(const ShutdownBound&) = delete;
    ~ShutdownBound();

    // On Wayland, where the running Qt has the hang, only: returns status, for
    // `return bound.arm(app.exec());`.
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
