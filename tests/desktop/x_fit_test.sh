#!/usr/bin/env bash
# The game on an X screen that a large scale factor or font DPI leaves few logical pixels: its
# window, frame and all, lies on the screen, so that Shuffle, Reset and Exit stay within reach.
# Usage: with_xvfb.sh x_fit_test.sh path/to/tessaloop [VARIABLE=value | Xft.dpi=N]...
# (Xft.dpi=N is set on the root window as the desktop's resources, as xrdb would.)
set -uo pipefail
game=$(realpath "$1")
shift
[ -n "${DISPLAY:-}" ] || { echo "run under with_xvfb.sh" >&2; exit 2; }
# A client that stays connected: an X server that its last client leaves resets itself, which
# would take the resources set here with it and refuse the game for a moment.
said=$(mktemp)
xprop -root -spy >"$said" 2>&1 &
holder=$!
# Connected once it has said the root window's properties; 5 s is the bound.
for ((i = 0; i < 50; i++)); do
  [ -s "$said" ] && break
  sleep 0.1
done
vars=()
for a in "$@"; do
  case "$a" in
    Xft.dpi=*) xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "Xft.dpi:	${a#*=}" ;;
    *) vars+=("$a") ;;
  esac
done
read -r screen_w screen_h < <(xwininfo -root | awk '/Width/{w=$NF} /Height/{h=$NF} END{print w, h}')
err=$(mktemp)
env QT_QPA_PLATFORM=xcb "${vars[@]}" "$game" >/dev/null 2>"$err" &
pid=$!
stop() {
  kill "$pid" "$holder" 2>/dev/null
  wait "$pid" "$holder" 2>/dev/null
  rm -f "$err" "$said"
}
trap stop EXIT
# The window, within 10 s; then its place once it holds still (the window manager may frame,
# maximize and move it), polled up to 5 s.
id=
for ((i = 0; i < 100; i++)); do
  kill -0 "$pid" 2>/dev/null || break
  id=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -n 1)
  [ -n "$id" ] && break
  sleep 0.1
done
if [ -z "$id" ]; then
  echo "FAILED: $*: no window"
  if ! kill -0 "$pid" 2>/dev/null; then
    wait "$pid"
    echo "  the game ended with status $?"
  fi
  sed 's/^/  stderr: /' "$err"
  exit 1
fi
place() {
  local geometry extents
  geometry=$(xwininfo -id "$id" | awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF} /Width/{w=$NF} /Height/{h=$NF} END{print x, y, w, h}')
  extents=$(xprop -id "$id" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p' | tr -d ',')
  echo "$geometry ${extents:-0 0 0 0}"
}
last= still=0
for ((i = 0; i < 50 && still < 5; i++)); do
  now=$(place)
  if [ "$now" = "$last" ]; then still=$((still + 1)); else still=0; fi
  last=$now
  sleep 0.1
done
read -r x y w h left right top bottom <<<"$last"
if ((x - left >= 0 && y - top >= 0 && x + w + right <= screen_w && y + h + bottom <= screen_h)); then
  echo "ok: $*: ${w}x${h}+$x+$y, frame $left $right $top $bottom, on ${screen_w}x${screen_h}"
  exit 0
fi
echo "FAILED: $*: the window ${w}x${h}+$x+$y (frame $left $right $top $bottom) runs off the ${screen_w}x${screen_h} screen"
exit 1
