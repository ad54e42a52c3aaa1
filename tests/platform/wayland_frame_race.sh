#!/usr/bin/env bash
# Runs the frame-race program (wayland_frame_race.cpp) several times, each on a weston of its own,
# and reports how many runs Qt's Wayland plugin aborted in libwayland's wl_proxy_unref.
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
aborted=0 other=0
for ((i = 1; i <= runs; i++)); do
  bash "$here/../desktop/with_weston.sh" "$program" "$rounds" "${settled[@]}" >"$out" 2>&1
  status=$?
  if [ "$status" -eq 0 ]; then
    line=$(grep -E '^[0-9]+ hides' "$out")
    echo "run $i: $line"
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
  "$((16 * rounds)) hides a run"
[ "$other" -eq 0 ] || exit 1
[ ${#settled[@]} -eq 0 ] || [ "$aborted" -eq 0 ]
