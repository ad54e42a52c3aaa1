#!/usr/bin/env bash
# Starts the game where no display can be opened: each time it must print exactly one line that
# says why, on stderr, nothing on stdout, and end with status 1, not abort with a core dump.
# Usage: no_display_test.sh path/to/tessaloop
set -uo pipefail
game=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A display number with no X server: no socket, on the file system or in the abstract namespace.
free=700
while [ -e "/tmp/.X11-unix/X$free" ] || grep -q "@/tmp/.X11-unix/X$free\$" /proc/net/unix; do
  free=$((free + 1))
done

# name | environment (besides PATH, HOME and an empty XDG_RUNTIME_DIR) | Qt's arguments | the
# reason the line must give
cases=(
  "nothing set|||DISPLAY is not set"
  "DISPLAY empty|DISPLAY=||DISPLAY is not set"
  "no X server|DISPLAY=:$free||no X server answers at DISPLAY=:$free"
  "no X server, screen named|DISPLAY=:$free.0||no X server answers at DISPLAY=:$free.0"
  "no X server over TCP|DISPLAY=localhost:$free||no X server answers at DISPLAY=localhost:$free"
  "no X server at Qt's -display||-display :$free|no X server answers at -display :$free"
  "no Wayland compositor|WAYLAND_DISPLAY=none-here||no Wayland compositor answers at WAYLAND_DISPLAY=none-here"
  "X asked for, none set|QT_QPA_PLATFORM=xcb||DISPLAY is not set"
  "X asked for by -platform||-platform xcb|DISPLAY is not set"
  "Wayland then X|QT_QPA_PLATFORM=wayland;xcb DISPLAY=:$free||WAYLAND_DISPLAY is not set; no X server answers at DISPLAY=:$free"
  "a platform Qt cannot start|QT_QPA_PLATFORM=no-such-platform||no Qt platform plugin could be started for QT_QPA_PLATFORM=no-such-platform"
)

passed=0
failed=0
for c in "${cases[@]}"; do
  IFS='|' read -r name vars args reason <<<"$c"
  read -ra assignments <<<"$vars"
  read -ra arguments <<<"$args"
  (cd "$work" && env -i PATH="$PATH" HOME="$work" XDG_RUNTIME_DIR="$work" "${assignments[@]}" \
    "$game" "${arguments[@]}" >"$work/out" 2>"$work/err")
  status=$?
  expected="tessaloop: cannot open a display ($reason)"
  problems=()
  [ "$status" -eq 1 ] || problems+=("exit status $status, not 1")
  [ "$(wc -l <"$work/err")" -eq 1 ] || problems+=("$(wc -l <"$work/err") lines on stderr, not 1")
  [ "$(head -n 1 "$work/err")" = "$expected" ] || problems+=("stderr is not: $expected")
  [ ! -s "$work/out" ] || problems+=("stdout is not empty")
  ls "$work" | grep -q '^core' && problems+=("a core file was left")
  if [ ${#problems[@]} -eq 0 ]; then
    passed=$((passed + 1))
    echo "ok: $name"
  else
    failed=$((failed + 1))
    echo "FAILED: $name"
    printf '  %s\n' "${problems[@]}"
    sed 's/^/  stderr: /' "$work/err"
  fi
  rm -f "$work/out" "$work/err" "$work"/core*
done
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
