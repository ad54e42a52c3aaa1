#!/usr/bin/env bash
# The game on Wayland whose toolkit never closes its connection at the end (hung_wayland_close
# preloaded, which also ends the event loop with status 7 once the window shows): the game ends
# all the same, with the loop's status and one line that says why, within its 10 s bound.
# Usage: with_weston.sh wayland_shutdown_test.sh path/to/tessaloop path/to/hung_wayland_close.so
set -uo pipefail
game=$(realpath "$1")
shim=$(realpath "$2")
if [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "run under with_weston.sh" >&2
  exit 2
fi
err=$(mktemp)
trap 'rm -f "$err"' EXIT
# verify_asan_link_order=0: under AddressSanitizer, the preloaded library comes before its runtime.
env QT_QPA_PLATFORM=wayland LD_PRELOAD="$shim" \
  ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0" \
  "$game" >/dev/null 2>"$err" &
pid=$!
# The bound is 10 s after the loop ends; the window shows within a few seconds more. 40 s at most.
for ((i = 0; i < 400; i++)); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
problems=()
if kill -0 "$pid" 2>/dev/null; then
  problems+=("still running 40 s after it started: the hung shutdown was never bounded")
  kill -9 "$pid"
  wait "$pid" 2>/dev/null
else
  wait "$pid"
  status=$?
  [ "$status" -eq 7 ] || problems+=("exit status $status, not the event loop's 7")
  line="tessaloop: the toolkit's Wayland connection did not close within 10000 ms (a fault of Qt 6.4's Wayland plugin); ending with status 7"
  grep -qxF "$line" "$err" || problems+=("stderr lacks: $line")
fi
if [ ${#problems[@]} -eq 0 ]; then
  echo "ok: the hung shutdown ended with status 7 and its line"
  exit 0
fi
echo "FAILED:"
printf '  %s\n' "${problems[@]}"
sed 's/^/  stderr: /' "$err"
exit 1
