// The clock-seeded generator (splitmix64 over a state that every reseed stirs).
#include "moves/shuffle.h"

#include <bit>
#include <chrono>
#include <ctime>

namespace tessaloop {

double secondsSinceMidnight() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t t = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    const double whole = local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec;
    const auto fraction = duration_cast<microseconds>(now.time_since_epoch()) % seconds(1);
    return whole + static_cast<double>(fraction.count()) / 1e6;
}

ClockRandom::ClockRandom() : clock_(secondsSinceMidnight) {}

std::uint64_t ClockRandom::next() {
    std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

void ClockRandom::reseed() {
    state_ ^= std::bit_cast<std::uint64_t>(clock_());
    next();
}

float ClockRandom::draw() {
    // 24 random bits: every value a float can hold exactly, strictly below 1.
    return static_cast<float>(next() >> 40) * 0x1.0p-24f;
}

}  // namespace tessaloop
