#!/usr/bin/env bash
# Runs a command on a Wayland compositor of its own: mutter, GNOME's compositor, headless, with one
# virtual monitor, on a session bus of its own (dbus-run-session), in a runtime directory of its own
# under a socket name of its own. Like the desktops' compositors (and unlike weston), mutter copies
# a window's shared-memory buffer into a texture as the window commits it and releases it at once.
# Usage: with_mutter.sh [--size WxH] command [argument...]
#   --size WxH  the virtual monitor's size in pixels (1280x1024)
set -uo pipefail

size=1280x1024
if [ "${1:-}" = --size ]; then
  size=$2
  shift 2
fi
[ $# -gt 0 ] || { echo "usage: $0 [--size WxH] command..." >&2; exit 2; }

# mktemp makes the directory private to its owner, as a Wayland runtime directory must be.
runtime=$(mktemp -d)
socket="tessaloop-mutter-$$"
XDG_RUNTIME_DIR=$runtime dbus-run-session -- mutter --wayland --headless --no-x11 \
  --virtual-monitor "$size" --wayland-display="$socket" >"$runtime/mutter.log" 2>&1 &
server=$!
stop() {
  kill "$server" 2>/dev/null
  wait "$server" 2>/dev/null
  rm -rf "$runtime"
}
trap stop EXIT

# Ready once its socket is there and it has said it added the virtual monitor (which a window
# asked to be maximized fills); it starts in about a second. 20 s is the bound.
for ((i = 0; i < 400; i++)); do
  [ -S "$runtime/$socket" ] && grep -q 'Added virtual monitor' "$runtime/mutter.log" && break
  kill -0 "$server" 2>/dev/null || break
  sleep 0.05
done
if [ ! -S "$runtime/$socket" ] || ! grep -q 'Added virtual monitor' "$runtime/mutter.log"; then
  echo "with_mutter: mutter did not start" >&2
  cat "$runtime/mutter.log" >&2
  exit 1
fi
export XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=$socket
unset DISPLAY
"$@"
