// Ends the process with its status when the toolkit's shutdown hangs past its bound.
#include "shell/qt_faults/shutdown_bound.h"

#include <unistd.h>

#include <QGuiApplication>
#include <cstdio>

namespace tessaloop::shell {

ShutdownBound::~ShutdownBound() {
    if (!watch_.joinable()) return;
    {
        std::lock_guard lock(mutex_);
        done_ = true;
    }
    finished_.notify_one();
    watch_.join();
}

int ShutdownBound::arm(int status) {
    // Normally the shutdown takes milliseconds; the bound leaves room for a slow, loaded machine.
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        armFor(status, std::chrono::seconds(10));
    return status;
}

void ShutdownBound::armFor(int status, std::chrono::milliseconds bound) {
    if (watch_.joinable()) return;
    watch_ = std::thread([this, status, bound] {
        std::unique_lock lock(mutex_);
        if (finished_.wait_for(lock, bound, [this] { return done_; })) return;
        std::fflush(stdout);
        std::fprintf(stderr,
                     "tessaloop: the toolkit's Wayland connection did not close within %lld ms "
                     "(a fault of Qt 6.4's Wayland plugin); ending with status %d\n",
                     static_cast<long long>(bound.count()), status);
        std::fflush(stderr);
        _exit(status);
    });
}

}  // namespace tessaloop::shell
