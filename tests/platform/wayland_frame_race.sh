#!/usr/bin/env bash
# Runs the frame-race program (wayland_frame_race.cpp) several times, each on a weston of its own,
# and reports how many runs Qt's Wayland plugin aborted in libwayland's wl_proxy_unref, and how
# many it left hanging at the end, their hides done (the shutdown fault of shell/shutdown_bound.h:
# a run still there after 300 s is ended).
# Usage: wayland_frame_race.sh [--settled] PROGRAM RUNS ROUNDS
#   plain:     counts the aborts; fails only when a run ends in any other way
#   --settled: the game's way of hiding, for comparison; fails on any abort as well
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
settled=()
if [ "${1:-}" = --settled ]; then settled=(--settled); shift; fi
[ $# -eq 3 ] || { echo "usage: $0 [--settled] PROGRAM RUNS ROUNDS" >&2; exit 2; }
program=$1 runs=$2 rounds=$3
export QT_QPA_PLATFORM=wayland
out=$(mktemp)
trap 'rm -f "$out"' EXIT
aborted=0 hung=0 other=0
for ((i = 1; i <= runs; i++)); do
  timeout -k 10 300 bash "$here/../desktop/with_weston.sh" "$program" "$rounds" "${settled[@]}" \
    >"$out" 2>&1
  status=$?
  line=$(grep -E '^[0-9]+ hides' "$out")
  if [ "$status" -eq 0 ]; then
    echo "run $i: $line"
  elif [ "$status" -eq 124 ] && [ -n "$line" ]; then
    echo "run $i: $line, then hung at the end"
    hung=$((hung + 1))
  elif grep -q "wl_proxy_unref: Assertion \`proxy->refcount > 0' failed" "$out"; then
    echo "run $i: aborted in wl_proxy_unref (status $status)"
    aborted=$((aborted + 1))
  else
    echo "run $i: ended with status $status:"
    cat "$out"
    other=$((other + 1))
  fi
done
echo "wayland frame race${settled:+ (settled)}: $aborted of $runs runs aborted in wl_proxy_unref," \
  "$hung hung at the end, $((16 * rounds)) hides a run"
[ "$other" -eq 0 ] || exit 1
[ ${#settled[@]} -eq 0 ] || [ "$aborted" -eq 0 ]
