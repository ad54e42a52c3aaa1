// What the start-up probes share: the report that bench_startup reads from their output, and a hook
// on every event the application delivers.
#pragma once

#include <QApplication>

#include <cstdio>
#include <cstdlib>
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
        if (traceUs_ < 0) {
            const bool handled = QApplication::notify(receiver, event);
            if (after) after(receiver, event);  // the caller deletes the event only after this
            return handled;
        }
        // Named before it is handled: an object may delete itself in its event.
        const QByteArray name = receiver->objectName().isEmpty()
                                    ? QByteArray(receiver->metaObject()->className())
                                    : receiver->objectName().toUtf8();
        const int type = event->type();
        const long long t0 = monotonicNs();
        ++depth_;
        const bool handled = QApplication::notify(receiver, event);
        --depth_;
        const double us = double(monotonicNs() - t0) / 1e3;
        if (us >= traceUs_)
            std::fprintf(stderr, "%*s%-24s event %4d %9.1f us\n", 2 * depth_, "", name.constData(),
                         type, us);
        if (after) after(receiver, event);
        return handled;
    }

  private:
    // With BENCH_TRACE_STARTUP=N in the environment: each event that took N µs or more, on
    // standard error as it ends, indented by how deeply it was sent inside another (so an inner
    // event comes before the one it was sent in).
    const double traceUs_ =
        std::getenv("BENCH_TRACE_STARTUP") ? std::atof(std::getenv("BENCH_TRACE_STARTUP")) : -1;
    int depth_ = 0;
};

}  // namespace tessaloop::bench
