#!/usr/bin/env bash
# The built game on an X server whose window is made short for a moment, as a window manager's
# resize or xdotool's windowsize makes it: every height from 1 to 120 pixels and back to the full
# height. The window then shows its grey again and Ctrl+Q ends it. What waits is judged by the
# game's own work, never by the clock: a game that spins keeps using the processor, one that
# ignores a key sleeps with nothing more to do.
# Usage: with_xvfb.sh short_x_window_test.sh path/to/tessaloop [VARIABLE=value]...
set -uo pipefail
game=$(realpath "$1")
shift
[ -n "${DISPLAY:-}" ] || { echo "run under with_xvfb.sh" >&2; exit 2; }
shot=$(mktemp --suffix=.png)
err=$(mktemp)
env QT_QPA_PLATFORM=xcb "$@" "$game" >/dev/null 2>"$err" &
pid=$!
trap 'kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; rm -f "$shot" "$err"' EXIT

cpu() {  # the game's processor time so far, in clock ticks; nothing once it has ended
  [ -r "/proc/$pid/stat" ] && awk '{ print $14 + $15 }' "/proc/$pid/stat" 2>/dev/null
}
state() { [ -r "/proc/$pid/stat" ] && awk '{ print $3 }' "/proc/$pid/stat" 2>/dev/null; }
# The X server's processor time and state, where with_xvfb.sh names it: the game may be waiting on
# the server's answer, so both must be asleep with nothing done for the game to have nothing left.
server() { [ -n "${XVFB_PID:-}" ] && awk '{ print $3, $14 + $15 }' "/proc/$XVFB_PID/stat" 2>/dev/null; }
ticks=$(getconf CLK_TCK)
# Waits until the condition holds, the game has ended, spun for 30 s of processor time since the
# wait began, or slept with nothing to do for twenty polls in a row; says which. Each poll asks
# the X server something and waits for its answer, by which time the server has sent the game
# whatever it had for it: a game asleep after that, its processor time unchanged, has nothing
# left to do.
wait_for() {  # condition [polls asleep that tell it has nothing to do: 20]
  local start last now idle=0 asleep=${2:-20} x lastx=
  start=$(cpu)
  last=$start
  while :; do
    eval "$1" && { echo done; return; }
    kill -0 "$pid" 2>/dev/null || { echo ended; return; }
    now=$(cpu)
    [ -n "$now" ] || { echo ended; return; }
    ((now - start > 30 * ticks)) && { echo spins; return; }
    x=$(server)
    if [ "$now" = "$last" ] && [ "$(state)" = S ] && [ "${x%% *}" != R ] && [ "$x" = "$lastx" ]; then
      idle=$((idle + 1))
    else
      idle=0
    fi
    ((idle >= asleep)) && { echo idle; return; }
    last=$now lastx=$x
    sleep 0.1
  done
}

window=
found() { window=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -n 1); [ -n "$window" ]; }
outcome=$(wait_for found)
if [ "$outcome" != done ] || ! found; then
  echo "FAILED: no window ($outcome)"
  sed 's/^/  stderr: /' "$err"
  exit 1
fi
read -r width height < <(xwininfo -id "$window" | awk '/Width/{w=$NF} /Height/{h=$NF} END{print w, h}')
# Each height is held until the game has taken it in: a game that has read the server's news is
# asleep at the next poll.
never() { false; }
for ((h = 1; h <= 120; h++)); do
  xdotool windowsize "$window" "$width" "$h"
  outcome=$(wait_for "xwininfo -id $window >/dev/null && never" 2)
  [ "$outcome" = idle ] || { echo "FAILED: $*: at $h px the game $outcome"; exit 1; }
  xdotool windowsize "$window" "$width" "$height"
done
# Drawn again: the grey of the window's client area at its lower left corner.
grey() {
  import -window "$window" "$shot" 2>/dev/null &&
    convert "$shot" -crop "1x1+1+$((height - 2))" -depth 8 txt:- 2>/dev/null | grep -q '#C0C0C0'
}
outcome=$(wait_for grey)
failed=0
if [ "$outcome" != done ]; then
  echo "FAILED: $*: the window is not drawn again after it was short ($outcome)"
  failed=1
fi
xdotool windowfocus --sync "$window" key ctrl+q 2>/dev/null
gone() { ! kill -0 "$pid" 2>/dev/null; }
outcome=$(wait_for gone)
if [ "$outcome" != done ] && [ "$outcome" != ended ]; then
  echo "FAILED: $*: Ctrl+Q does not end the game ($outcome)"
  failed=1
else
  wait "$pid"
  status=$?
  [ "$status" -eq 0 ] || { echo "FAILED: $*: the game ended with status $status"; failed=1; }
fi
[ "$failed" -eq 0 ] && echo "ok: $*: every height from 1 to 120 px, drawn again, ended by Ctrl+Q"
exit "$failed"
