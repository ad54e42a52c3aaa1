#!/usr/bin/env bash
# Runs a command on Wayland with libwayland's protocol log on, passes its own output through, and
# then checks in the log that no window went while the compositor's answer to its last frame was
# due (wayland_frames_check.py): Qt 6.4's Wayland plugin aborts when the two meet.
# Usage: wayland_frames_test.sh FEWEST_GONE command [argument...]
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
[ $# -ge 2 ] || { echo "usage: $0 FEWEST_GONE command..." >&2; exit 2; }
fewest=$1
shift
log=$(mktemp)
trap 'rm -f "$log"' EXIT
WAYLAND_DEBUG=client "$@" 2>"$log"
status=$?
# What the command itself wrote to stderr: every line but the protocol's (stamped [1676700.977],
# or [12:11:50.298755] from libwayland 1.26 on).
grep -vE '^\[ *[0-9:]+\.[0-9]+\] ' "$log" >&2
[ "$status" -eq 0 ] || { echo "wayland_frames_test: the command ended with status $status" >&2; exit "$status"; }
python3 "$here/wayland_frames_check.py" "$log" "$fewest"
