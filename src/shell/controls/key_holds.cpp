// A key's repeats, as X11 and Wayland deliver them: a release and a press with one and the same
// timestamp, no sooner than the repeat delay after the press that began the hold.
#include "shell/controls/key_holds.h"

namespace tessaloop::shell {

bool KeyHolds::press(int key, std::uint64_t time, bool flaggedRepeat) {
    Hold& h = holds_[key];
    if (h.down) {
        // A press with no release since the last one: a repeat, unless its release went to
        // another window (a menu, a message box) and this is the next press.
        if (flaggedRepeat) return false;
    } else if (time == h.releasedAt && h.releasedAt - h.since >= kShortestRepeatDelay) {
        h.down = true;  // the repeat's own release and press: the hold goes on
        return false;
    }
    h.down = true;
    h.since = time;
    return true;
}

void KeyHolds::release(int key, std::uint64_t time) {
    Hold& h = holds_[key];
    h.down = false;
    h.releasedAt = time;
}

}  // namespace tessaloop::shell
