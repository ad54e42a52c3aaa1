#!/usr/bin/env bash
# The game on weston maps no GL driver: its window paints with Qt's raster engine into shared
# memory, so neither Mesa's EGL, nor a DRI or gallium driver, nor LLVM is loaded once the window is
# up. Qt 6.4 to 6.7 load them through EGL to draw the title bar (shell/qt_faults/qt_runtime.h):
# there, with the title bar left on, the test is skipped (77), naming the Qt it ran on.
# Usage: with_weston.sh wayland_gl_driver_test.sh path/to/tessaloop [environment...]
set -uo pipefail
game=$(realpath "$1")
shift
if [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "run under with_weston.sh" >&2
  exit 2
fi
err=$(mktemp)
trap 'rm -f "$err"' EXIT
env QT_QPA_PLATFORM=wayland "$@" "$game" >/dev/null 2>"$err" &
pid=$!
# Up, within 10 s: a top-level surface of the process on the output (weston maps a surface once
# it has shown a buffer, and Qt has decided about the title bar before its first buffer).
shown=0
for ((i = 0; i < 100; i++)); do
  kill -0 "$pid" 2>/dev/null || break
  if weston-debug scene-graph 2>/dev/null | grep -q "role xdg_toplevel, PID $pid,"; then
    shown=1
    break
  fi
  sleep 0.1
done
# Once the compositor has answered the requests that came with the first frame.
[ "$shown" -eq 1 ] && weston-debug scene-graph >/dev/null 2>&1
drivers=$(grep -oE '/[^ ]*/(libEGL_mesa[^/ ]*|[^/ ]*_dri\.so|libLLVM[^/ ]*|libgallium[^/ ]*)$' \
  "/proc/$pid/maps" 2>/dev/null | sort -u)
qt=$(grep -oE 'libQt6Core\.so\.6\.[0-9]+\.[0-9]+' "/proc/$pid/maps" 2>/dev/null | head -1)
qt=${qt#libQt6Core.so.}
alive=1
if kill -0 "$pid" 2>/dev/null; then
  kill "$pid"
  wait "$pid" 2>/dev/null
else
  alive=0
  wait "$pid"
  status=$?
fi
problems=()
[ "$shown" -eq 1 ] || problems+=("no window on the output within 10 s")
[ "$alive" -eq 1 ] || problems+=("the game ended with status $status")
[ -n "$qt" ] || [ "$alive" -eq 0 ] || problems+=("no Qt library in the game's maps")
if [ ${#problems[@]} -eq 0 ] && [ -n "$drivers" ]; then
  # Qt reads the setting as a number: anything but a number other than 0 leaves the title bar on.
  off=$(env "$@" printenv QT_WAYLAND_DISABLE_WINDOWDECORATION)
  title_bar=1
  [[ $off =~ ^[+-]?[0-9]+$ ]] && ((10#${off#[+-]} != 0)) && title_bar=0
  IFS=. read -r major minor _ <<<"$qt"
  if [ "$title_bar" -eq 1 ] && [ "$major" -eq 6 ] && [ "$minor" -lt 8 ]; then
    echo "skipped: Qt $qt loads the GL driver through EGL to draw the title bar:"
    printf '  %s\n' $drivers
    exit 77
  fi
  problems+=("a GL driver mapped on Qt $qt: $(echo $drivers)")
fi
if [ ${#problems[@]} -eq 0 ]; then
  echo "ok: Qt $qt, no GL driver mapped $*"
  exit 0
fi
echo "FAILED: $*"
printf '  %s\n' "${problems[@]}"
sed 's/^/  stderr: /' "$err"
exit 1
