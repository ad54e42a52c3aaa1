// Shuffle's random draws: the generator reseeded from the clock, and the move count and move index
// taken from a draw.
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>

namespace tessaloop {

// A pseudo-random generator reseeded from the clock before every draw.
class RandomSource {
  public:
    virtual ~RandomSource() = default;
    virtual void reseed() = 0;  // from the clock: seconds since midnight with their fraction
    virtual float draw() = 0;   // uniform, 0 <= r < 1
};

// The moves of one shuffle: 40 to 99, computed in double precision.
inline int shuffleMoveCount(float r) {
    return static_cast<int>(std::floor(60.0 * r + 40.0));
}
// The button whose left-click move is applied: 1 to 5, never 0.
inline int shuffleMoveIndex(float r) {
    return static_cast<int>(std::floor(5.0 * r + 1.0));
}

// The generator the game plays with. A reseed mixes the clock reading into the state rather than
// replacing it, so an equal reading does not repeat the draws that followed the earlier one.
class ClockRandom final : public RandomSource {
  public:
    using Clock = std::function<double()>;  // seconds since local midnight

    ClockRandom();  // the system clock
    explicit ClockRandom(Clock clock) : clock_(std::move(clock)) {}

    void reseed() override;
    float draw() override;

  private:
    std::uint64_t next();

    Clock clock_;
    std::uint64_t state_ = 0x9e3779b97f4a7c15ULL;
};

double secondsSinceMidnight();

}  // namespace tessaloop
