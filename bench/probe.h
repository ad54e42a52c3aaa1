// What the start-up probes share: the report that bench_startup reads from their output, and a hook
// on every event the application delivers.
#pragma once

#include <QApplication>

#include <cstdio>
#include <functional>

#include "monotonic_clock.h"

namespace tessaloop::bench {

// One moment a line, flushed at once: the parent may be waiting on it.
inline void report(const char* moment, long long ns = monotonicNs()) {
    std::printf("%s %lld\n", moment, ns);
    std::fflush(stdout);
}

// Calls back before and after each event is handled, so a moment is taken when the work an event
// starts (a paint, an expose, a timer's handlers) is done, not when it is queued.
class ProbeApplication : public QApplication {
  public:
    using QApplication::QApplication;
    std::function<void(QObject*, QEvent*)> before;
    std::function<void(QObject*, QEvent*)> after;

    bool notify(QObject* receiver, QEvent* event) override {
        if (before) before(receiver, event);
        const bool handled = QApplication::notify(receiver, event);
        if (after) after(receiver, event);  // the caller deletes the event only after this returns
        return handled;
    }
};

}  // namespace tessaloop::bench
