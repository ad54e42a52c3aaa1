// The clock of the start-up figures: CLOCK_MONOTONIC, which every process reads alike, so a probe's
// moments and the moment its parent spawned it need no translating.
#pragma once

#include <chrono>

namespace tessaloop::bench {

inline long long monotonicNs() {
    using namespace std::chrono;
    return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace tessaloop::bench
