#!/usr/bin/env bash
# Runs a command on a Wayland compositor of its own: weston, headless, drawn with pixman unless
# told, in a runtime directory of its own under a socket name of its own, so tests that run side by
# side never share a compositor. weston runs with --debug, which weston-screenshooter and weston-debug need,
# on a 1280 x 1024 output unless told, without a panel, an input method or a screen lock.
# Usage: with_weston.sh [--scale N] [--size WxH] [--renderer NAME] [--keep-display] command [argument...]
#   --scale N       the output's scale: the device pixel ratio Wayland gives the windows (1)
#   --size WxH      the output's size in pixels (1280x1024)
#   --renderer NAME pixman (the default): weston reads a window's buffer in place and holds it
#                   until the next one comes; gl: weston's GL renderer (on Mesa's llvmpipe where
#                   there is no GPU), which copies the buffer into a texture at its next repaint
#                   and then releases it
#   --keep-display  keep DISPLAY, for a command that wants the X server it runs on as well;
#                   otherwise DISPLAY is unset and the command sees Wayland only
set -uo pipefail

scale=1
size=1280x1024
renderer=pixman
keep_display=0
while [ $# -gt 0 ]; do
  case "$1" in
    --scale) scale=$2; shift 2 ;;
    --size) size=$2; shift 2 ;;
    --renderer)
      case "$2" in
        pixman | gl) renderer=$2; shift 2 ;;
        *) echo "with_weston: --renderer is pixman or gl" >&2; exit 2 ;;
      esac ;;
    --keep-display) keep_display=1; shift ;;
    *) break ;;
  esac
done
[ $# -gt 0 ] || { echo "usage: $0 [--scale N] [--size WxH] [--renderer NAME] [--keep-display] command..." >&2; exit 2; }

# mktemp makes the directory private to its owner, as a Wayland runtime directory must be.
runtime=$(mktemp -d)
socket="tessaloop-test-$$"
cat >"$runtime/weston.ini" <<EOF
[core]
idle-time=0
[shell]
panel-position=none
locking=false
[input-method]
path=
EOF
XDG_RUNTIME_DIR=$runtime weston --config="$runtime/weston.ini" --backend=headless-backend.so \
  --use-"$renderer" --socket="$socket" --width="${size%x*}" --height="${size#*x}" --scale="$scale" --debug \
  --log="$runtime/weston.log" >/dev/null 2>&1 &
server=$!
stop() {
  kill "$server" 2>/dev/null
  wait "$server" 2>/dev/null
  rm -rf "$runtime"
}
trap stop EXIT

# weston creates its socket before it loads its shell, and serves the clients that connected once
# the shell is loaded. It starts in well under a second; 10 s is the bound.
for ((i = 0; i < 200; i++)); do
  [ -S "$runtime/$socket" ] && break
  kill -0 "$server" 2>/dev/null || break
  sleep 0.05
done
if [ ! -S "$runtime/$socket" ]; then
  echo "with_weston: weston did not start" >&2
  cat "$runtime/weston.log" >&2
  exit 1
fi
export XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=$socket
[ "$keep_display" -eq 1 ] || unset DISPLAY
"$@"
