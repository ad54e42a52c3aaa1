#!/usr/bin/env bash
# Runs a command on an Xvfb server of its own. The server takes the first free display number
# itself (-displayfd), so tests that run side by side never share a server or race for a number.
set -uo pipefail

dir=$(mktemp -d)
mkfifo "$dir/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$dir/display" 2>"$dir/xvfb.log" &
server=$!
stop() {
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
unset WAYLAND_DISPLAY
"$@"
