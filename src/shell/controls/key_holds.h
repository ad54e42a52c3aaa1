// Which key presses are fresh and which are a held key repeating, told from the key events
// themselves: the toolkit's own repeat flag is wrong both ways on X11 when events come fast.
#pragma once

#include <cstdint>
#include <map>

namespace tessaloop::shell {

class KeyHolds {
  public:
    // A press of `key` at `time` (ms, the window system's clock); true when it is a fresh press.
    // `flaggedRepeat` is the toolkit's own verdict, trusted only for a press with no release
    // before it.
    bool press(int key, std::uint64_t time, bool flaggedRepeat);
    void release(int key, std::uint64_t time);

    // A held key repeats no sooner than this after its press: no desktop's repeat delay is
    // shorter, and no script that presses keys one by one holds one this long.
    static constexpr std::uint64_t kShortestRepeatDelay = 100;

  private:
    struct Hold {
        bool down = false;
        std::uint64_t since = 0;       // the fresh press
        std::uint64_t releasedAt = 0;  // the last release
    };
    std::map<int, Hold> holds_;
};

}  // namespace tessaloop::shell
