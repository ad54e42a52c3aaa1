#!/usr/bin/env bash
# The built game's How to Play (F1) and About (the Help menu's access keys) on this X screen, in
# one language, as the window manager frames and places them: each box's frame, title bar and all,
# lies inside the screen's available area (_NET_WORKAREA, or the whole screen where no window
# manager runs), so that the player can see the box and take it by its title bar.
# Usage: with_xvfb.sh box_place_test.sh path/to/tessaloop LANGUAGE [VARIABLE=value]...
set -uo pipefail
game=$(realpath "$1")
language=$2
shift 2
[ -n "${DISPLAY:-}" ] || { echo "run under with_xvfb.sh" >&2; exit 2; }
# LANG, and the Help menu's access key and its About item's, in the game's own translations.
case "$language" in
  en) lang=C.UTF-8 help=h about=a ;;
  de) lang=de_DE.UTF-8 help=h about=b ;;
  fr) lang=fr_FR.UTF-8 help=a about=p ;;
  es) lang=es_ES.UTF-8 help=u about=a ;;
  it) lang=it_IT.UTF-8 help=a about=i ;;
  *) echo "unknown language $language" >&2; exit 2 ;;
esac
read -r screen_w screen_h < <(xwininfo -root | awk '/Width/{w=$NF} /Height/{h=$NF} END{print w, h}')
err=$(mktemp)
env QT_QPA_PLATFORM=xcb LANGUAGE= LC_ALL= LC_MESSAGES= LANG="$lang" "$@" "$game" >/dev/null 2>"$err" &
pid=$!
stop() {
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  rm -f "$err"
}
trap stop EXIT
failed=0
fail() {
  echo "FAILED: $language: $*"
  failed=1
}

# The process's shown dialog windows (its boxes; not its menus).
boxes() {
  local w
  for w in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
    xprop -id "$w" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q _NET_WM_WINDOW_TYPE_DIALOG && echo "$w"
  done
}
# Where a window's frame lies: its place on the root window less the frame extents that the window
# manager gave it, and whether it gave any; then the available area.
place() {
  local geometry extents
  geometry=$(xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF} /Width/{w=$NF} /Height/{h=$NF} END{print x, y, w, h}')
  extents=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p' | tr -d ',')
  area=$(xprop -root _NET_WORKAREA 2>/dev/null | sed -n 's/.*= //p' | tr -d ',' | cut -d' ' -f1-4)
  echo "$geometry ${extents:-none} ${area:-0 0 $screen_w $screen_h}"
}
framed() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }

# The main window within 10 s, then the game's start-up tick (Timer1, 50 ms) well past.
main=
for ((i = 0; i < 100; i++)); do
  kill -0 "$pid" 2>/dev/null || break
  main=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -n 1)
  [ -n "$main" ] && break
  sleep 0.1
done
if [ -z "$main" ]; then
  echo "FAILED: $language: no window"
  sed 's/^/  stderr: /' "$err"
  exit 1
fi
# Until the window holds still: a window manager frames and maximizes it.
last= still=0
for ((i = 0; i < 100 && still < 5; i++)); do
  now=$(place "$main")
  if [ "$now" = "$last" ]; then still=$((still + 1)); else still=0; fi
  last=$now
  sleep 0.1
done

check_box() {  # NAME KEYS...: opens the box with the keys, checks where it lies, closes it
  local name=$1 box= last= still=0 now
  shift
  xdotool windowfocus --sync "$main" 2>/dev/null
  xdotool key "$@"
  for ((i = 0; i < 100; i++)); do
    box=$(boxes | head -n 1)
    [ -n "$box" ] && break
    sleep 0.1
  done
  [ -n "$box" ] || { fail "$name: no box opened"; return; }
  # Once it holds still for five reads in a row, framed where a window manager runs; 10 s bound.
  for ((i = 0; i < 100 && still < 5; i++)); do
    now=$(place "$box")
    if [ "$now" = "$last" ] && { ! framed || [[ "$now" != *none* ]]; }; then
      still=$((still + 1))
    else
      still=0
    fi
    last=$now
    sleep 0.1
  done
  read -r x y w h left right top bottom ax ay aw ah <<<"${last/none/0 0 0 0}"
  local fx=$((x - left)) fy=$((y - top)) fr=$((x + w + right)) fb=$((y + h + bottom))
  if ((fx >= ax && fy >= ay && fr <= ax + aw && fb <= ay + ah)); then
    echo "ok: $language: $name: frame $((fr - fx))x$((fb - fy))+$fx+$fy on ${aw}x${ah}+$ax+$ay"
  else
    local why=""
    ((fy < ay)) && why=": its title bar above the area"
    fail "$name: frame $((fr - fx))x$((fb - fy))+$fx+$fy (window ${w}x${h}+$x+$y, frame" \
      "$left $right $top $bottom) runs off the area ${aw}x${ah}+$ax+$ay$why"
  fi
  xdotool windowfocus --sync "$box" 2>/dev/null
  xdotool key Escape
  for ((i = 0; i < 100; i++)); do
    [ -z "$(boxes)" ] && return
    sleep 0.1
  done
  fail "$name: Escape did not close the box"
}

# F1 by its key code: with xkb-data 2.48 (Debian testing) the F1 keysym lies on a Ctrl+Alt level of
# its key, and xdotool would send Alt around it.
f1=$(python3 -c '
import ctypes
x11 = ctypes.CDLL("libX11.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XStringToKeysym.restype = ctypes.c_ulong
x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
x11.XKeysymToKeycode.restype = ctypes.c_ubyte
print(x11.XKeysymToKeycode(x11.XOpenDisplay(None), x11.XStringToKeysym(b"F1")))')
[ "${f1:-0}" -gt 0 ] || fail "no key code for F1"
check_box "How to Play" "$f1"
check_box "About" "alt+$help" "$about"
exit "$failed"
