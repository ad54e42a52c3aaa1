#!/usr/bin/env bash
# Runs a command on an Xvfb server of its own. The server takes the first free display number
# itself (-displayfd), so tests that run side by side never share a server or race for a number.
# XVFB_SCREEN sets the screen's size (1280x1024 unless told); XVFB_WM=openbox runs that window
# manager on it first.
set -uo pipefail

dir=$(mktemp -d)
mkfifo "$dir/display"
# -noreset: the server never starts over when its last client leaves, so a client that comes just
# then is never turned away.
Xvfb -displayfd 3 -screen 0 "${XVFB_SCREEN:-1280x1024}x24" -nolisten tcp -noreset \
  3>"$dir/display" 2>"$dir/xvfb.log" &
server=$!
wm=
stop() {
  [ -n "$wm" ] && kill "$wm" 2>/dev/null
  kill "$server" 2>/dev/null
  wait "$server" 2>/dev/null
  rm -rf "$dir"
}
trap stop EXIT

# The server writes its number once it listens; it closes the pipe unwritten if it fails.
if ! read -r -t 30 number <"$dir/display" || [ -z "$number" ]; then
  echo "with_xvfb: Xvfb did not start" >&2
  cat "$dir/xvfb.log" >&2
  exit 1
fi
export DISPLAY=":$number"
export XVFB_PID=$server  # for a test that judges whether the server has work left
unset WAYLAND_DISPLAY
case "${XVFB_WM:-}" in
  "") ;;
  openbox)
    openbox --sm-disable >"$dir/wm.log" 2>&1 &
    wm=$!
    export XVFB_WM_PID=$wm  # for a test that holds the window manager
    # The window manager is ready once it names its check window on the root window: within a
    # second, but a busy machine may take several; 30 s is the bound.
    for _ in $(seq 300); do
      xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
      sleep 0.1
    done
    if ! xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
      server_state=gone
      kill -0 "$server" 2>/dev/null && server_state=running
      echo "with_xvfb: openbox did not start on $DISPLAY (Xvfb $server_state)" >&2
      cat "$dir/wm.log" "$dir/xvfb.log" >&2
      exit 1
    fi
    ;;
  *) echo "with_xvfb: unknown window manager $XVFB_WM" >&2; exit 2 ;;
esac
"$@"
