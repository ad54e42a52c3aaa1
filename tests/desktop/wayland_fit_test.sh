#!/usr/bin/env bash
# The game on a Wayland output smaller than its window's usual smallest size, or at a scale that
# leaves few logical pixels: it takes the maximized size the compositor configures, covers the
# output with it and runs on, where a window that kept a larger size would end with a protocol
# error.
# Usage: with_weston.sh --size WxH wayland_fit_test.sh path/to/tessaloop WxH [environment...]
set -uo pipefail
game=$(realpath "$1")
size=$2
shift 2
if [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "run under with_weston.sh" >&2
  exit 2
fi
err=$(mktemp)
trap 'rm -f "$err"' EXIT
env QT_QPA_PLATFORM=wayland "$@" "$game" >/dev/null 2>"$err" &
pid=$!
# Shown, within 10 s: a top-level surface of the process from the output's corner over nine
# tenths of it or more (scaled, the surface's own size is rounded to the scale's steps).
width=${size%x*} height=${size#*x}
shown=0
for ((i = 0; i < 100; i++)); do
  kill -0 "$pid" 2>/dev/null || break
  corner=$(weston-debug scene-graph 2>/dev/null | grep -A1 "role xdg_toplevel, PID $pid," |
    sed -n 's/.*position: (0, 0) -> (\([0-9]*\), \([0-9]*\)).*/\1 \2/p')
  if [ -n "$corner" ]; then
    read -r x y <<<"$corner"
    if ((x * 10 >= width * 9 && y * 10 >= height * 9)); then
      shown=1
      break
    fi
  fi
  sleep 0.1
done
# Still there once the compositor has answered its next requests.
problems=()
[ "$shown" -eq 1 ] || problems+=("no window covering the $size output")
if [ "$shown" -eq 1 ]; then
  weston-debug scene-graph >/dev/null 2>&1
  kill -0 "$pid" 2>/dev/null || problems+=("the game ended after showing its window")
fi
if kill -0 "$pid" 2>/dev/null; then
  kill "$pid"
  wait "$pid" 2>/dev/null
else
  wait "$pid"
  problems+=("the game ended with status $?")
fi
grep -q "does not match the configured" "$err" && problems+=("a protocol error: $(grep -m1 'configured' "$err")")
if [ ${#problems[@]} -eq 0 ]; then
  echo "ok: $size $*"
  exit 0
fi
echo "FAILED: $size $*"
printf '  %s\n' "${problems[@]}"
sed 's/^/  stderr: /' "$err"
exit 1
