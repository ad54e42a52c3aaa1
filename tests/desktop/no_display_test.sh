#!/usr/bin/env bash
# Starts the game in hostile environments, one a row. Where it cannot start it must print exactly
# one line that says why, on stderr, nothing on stdout, and end with status 1, never abort with a
# core dump; where Qt itself can run, the game must show its window, on X or on Wayland as the
# row says. These rows prove the wiring on real servers: every reason the line can give, for
# every environment, is a row of tests/shell/start_up_diagnosis_test.cpp.
# Usage: with_xvfb.sh with_weston.sh --keep-display no_display_test.sh path/to/tessaloop
#        path/to/no_local_sockets.so path/to/no_dev_null.so
# (the libraries preloaded where socket() is to fail for AF_UNIX, or the file table to fill, and
# where /dev/null is not to be had; a real X server at DISPLAY and a weston with --debug at WAYLAND_DISPLAY, for the rows that
# need them).
set -uo pipefail
game=$(realpath "$1")
no_local_sockets=$(realpath "$2")
no_dev_null=$(realpath "$3")
if [ -z "${DISPLAY:-}" ] || [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "run under with_xvfb.sh and with_weston.sh --keep-display" >&2
  exit 2
fi
x=$DISPLAY
work=$(mktemp -d)
refusing_server=
stop() {
  [ -z "$refusing_server" ] || { kill "$refusing_server"; wait "$refusing_server"; } 2>/dev/null
  rm -rf "$work"
}
trap stop EXIT

# An X server that lets in only the clients that show its cookie.
xauth -q -f "$work/cookie" add :0 . "$(od -An -tx1 -N16 /dev/urandom | tr -d ' \n')" 2>/dev/null
mkfifo "$work/number"
Xvfb -displayfd 3 -auth "$work/cookie" -nolisten tcp 3>"$work/number" 2>/dev/null &
refusing_server=$!
read -r -t 30 refusing <"$work/number" || { echo "Xvfb with -auth did not start" >&2; exit 1; }

# A display number with no X server: no socket, on the file system or in the abstract namespace.
free=700
while [ -e "/tmp/.X11-unix/X$free" ] || grep -q "@/tmp/.X11-unix/X$free\$" /proc/net/unix; do
  free=$((free + 1))
done

# The offscreen platform's screen of no size: a device pixel ratio of 0.
printf '{"screens": [{"name": "s", "x": 0, "y": 0, "width": 640, "height": 480, "dpr": 0}]}\n' \
  >"$work/no-size.json"

# Runtime directories: an empty one, and one where the test's compositor answers both at
# wayland-0, where libwayland looks when WAYLAND_DISPLAY is not set, and at a name of its own.
empty="$work/run-empty" compositor="$work/run-compositor"
mkdir -m 700 "$empty" "$compositor"
ln -s "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" "$compositor/wayland-0"
ln -s "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" "$compositor/compositor"

# name | environment (besides PATH and HOME; XDG_RUNTIME_DIR is $empty unless given) | Qt's
# arguments | how it is started (GAME stands for the game with its arguments) | what must come:
# "window on x" or "window on wayland", "status 1" (nothing more can be seen), or the one line's
# reason, a pattern where it quotes Qt
start='exec GAME'
cases=(
  "nothing set||||DISPLAY is not set"
  "DISPLAY empty|DISPLAY=|||DISPLAY is not set"
  "no X server|DISPLAY=:$free|||no X server answers at DISPLAY=:$free"
  "no X server over TCP|DISPLAY=localhost:$free|||no X server answers at DISPLAY=localhost:$free"
  "a TCP host no resolver knows|DISPLAY=nohost.invalid:0|||no X server answers at DISPLAY=nohost.invalid:0"
  "no X server at Qt's -display||-display :$free||no X server answers at -display :$free"
  "an X server that refuses|DISPLAY=:$refusing XAUTHORITY=$work/no-cookie|||the X server at DISPLAY=:$refusing refused the connection"
  "no local sockets|DISPLAY=$x LD_PRELOAD=$no_local_sockets ASAN_OPTIONS=verify_asan_link_order=0|||no X server answers at DISPLAY=$x"
  "the system's file table full|DISPLAY=$x LD_PRELOAD=$no_local_sockets NO_LOCAL_SOCKETS=ENFILE ASAN_OPTIONS=verify_asan_link_order=0|||out of file descriptors"
  "no local sockets, Wayland|WAYLAND_DISPLAY=compositor XDG_RUNTIME_DIR=$compositor LD_PRELOAD=$no_local_sockets ASAN_OPTIONS=verify_asan_link_order=0|||no Wayland compositor answers at WAYLAND_DISPLAY=compositor; DISPLAY is not set"
  "no such screen|DISPLAY=$x.5|||the X server at DISPLAY=$x.5 has no screen 5"
  "an empty -platform|DISPLAY=$x|-platform ''||-platform '' names no platform"
  "a platform Qt has not|QT_QPA_PLATFORM=no-such-platform|||Qt has no platform plugin named \"no-such-platform\""
  "linuxfb, no framebuffer|QT_QPA_PLATFORM=linuxfb:fb=$work/no-fb|||Qt's linuxfb platform plugin found no screen"
  "linuxfb, warnings fatal|QT_QPA_PLATFORM=linuxfb:fb=$work/no-fb QT_FATAL_WARNINGS=1|||cannot start: QT_FATAL_WARNINGS=1 makes Qt's message fatal: ?*"
  "warnings fatal, no X server|QT_FATAL_WARNINGS=1 DISPLAY=:$free|||no X server answers at DISPLAY=:$free"
  # Qt 6.4's linuxfb tells of the missing framebuffer as a critical, Qt 6.8's as a warning: the
  # critical made fatal is said so, the warning leaves the platform without a screen.
  "linuxfb, criticals fatal|QT_QPA_PLATFORM=linuxfb:fb=$work/no-fb QT_FATAL_CRITICALS=1|||cannot start: QT_FATAL_CRITICALS=1 makes Qt's message fatal: ?* || Qt's linuxfb platform plugin found no screen"
  "offscreen, a screen of no size|QT_QPA_PLATFORM=offscreen:configfile=$work/no-size.json|||cannot start: Qt's offscreen platform plugin gives a screen of no usable size at a ratio of 0*"
  "no compositor|WAYLAND_DISPLAY=none-here|||no Wayland compositor answers at WAYLAND_DISPLAY=none-here; DISPLAY is not set"
  "few descriptors free|DISPLAY=$x||ulimit -n 12; exec GAME|cannot start: out of file descriptors: 9 free, 12 needed"
  "one descriptor free|DISPLAY=$x||ulimit -n 4; exec GAME|cannot start: out of file descriptors: 1 free, 12 needed"
  "few descriptors free for Wayland|WAYLAND_DISPLAY=compositor XDG_RUNTIME_DIR=$compositor||ulimit -n 24; exec GAME|cannot start: out of file descriptors: 21 free, 30 needed"
  "standard error closed, no display|||exec GAME 2>&-|status 1"
  "on X|DISPLAY=$x|||window on x"
  "on X, standard error closed|DISPLAY=$x||exec GAME 2>&-|window on x"
  "on X, standard error closed, a warning to write|DISPLAY=$x QT_STYLE_OVERRIDE=no-such-style||exec GAME 2>&-|window on x"
  "on X, standard error closed, no /dev/null, a warning to write|DISPLAY=$x QT_STYLE_OVERRIDE=no-such-style LD_PRELOAD=$no_dev_null ASAN_OPTIONS=verify_asan_link_order=0||exec GAME 2>&-|window on x"
  "on X, descriptors 0-2 closed|DISPLAY=$x||exec GAME 0<&- 1>&- 2>&-|window on x"
  "on X, warnings fatal|DISPLAY=$x QT_FATAL_WARNINGS=1|||window on x"
  "on X, a start-up warning made fatal|DISPLAY=$x QT_STYLE_OVERRIDE=no-such-style QT_FATAL_WARNINGS=1|||cannot start: QT_FATAL_WARNINGS=1 makes Qt's message fatal: QApplication: invalid style override 'no-such-style' passed*"
  "on X, the second warning fatal, one at start-up|DISPLAY=$x QT_STYLE_OVERRIDE=no-such-style QT_FATAL_WARNINGS=2|||window on x"
  "on X, enough descriptors|DISPLAY=$x||ulimit -n 15; exec GAME|window on x"
  "on X, scale factor 0|DISPLAY=$x QT_SCALE_FACTOR=0|||cannot start: QT_SCALE_FACTOR=0 is not a scale the window can be drawn at"
  "on X, scale factor nan|DISPLAY=$x QT_SCALE_FACTOR=nan|||cannot start: QT_SCALE_FACTOR=nan is not a scale the window can be drawn at"
  "on X, scale factor inf|DISPLAY=$x QT_SCALE_FACTOR=inf|||cannot start: QT_SCALE_FACTOR=inf is not a scale the window can be drawn at"
  "on X, scale factor below 0|DISPLAY=$x QT_SCALE_FACTOR=-2|||cannot start: QT_SCALE_FACTOR=-2 is not a scale the window can be drawn at"
  "on X, scale factor near 0|DISPLAY=$x QT_SCALE_FACTOR=1e-9|||cannot start: QT_SCALE_FACTOR=1e-9 is not a scale the window can be drawn at"
  "on X, scale factor 0.75|DISPLAY=$x QT_SCALE_FACTOR=0.75|||cannot start: QT_SCALE_FACTOR=0.75 is not a scale the window can be drawn at: below 1, Qt draws no window's controls"
  "on X, scale factor 0.01|DISPLAY=$x QT_SCALE_FACTOR=0.01|||cannot start: QT_SCALE_FACTOR=0.01 is not a scale the window can be drawn at: below 1, Qt draws no window's controls"
  # A screen's own factor is named as the variable that gave it. (Qt 6.4 draws a screen factor
  # below 1 as given; Qt 6.8 and later draw it at 1, so a large one is the row every Qt refuses.)
  "on X, one screen's factor 150|DISPLAY=$x QT_SCREEN_SCALE_FACTORS=150|||cannot start: QT_SCREEN_SCALE_FACTORS=150 is not a scale the window can be drawn at: it leaves the screen 9 x 7 of the window's pixels, fewer than its smallest, 64 x 42"
  "on X, scale factor 150 (a percentage)|DISPLAY=$x QT_SCALE_FACTOR=150|||cannot start: QT_SCALE_FACTOR=150 is not a scale the window can be drawn at: it leaves the screen 9 x 7 of the window's pixels, fewer than its smallest, 64 x 42"
  "on X, scale factor 1000|DISPLAY=$x QT_SCALE_FACTOR=1000|||cannot start: QT_SCALE_FACTOR=1000 is not a scale the window can be drawn at: it leaves the screen 1 x 1 of the window's pixels, fewer than its smallest, 64 x 42"
  "on X, scale factor 20, the largest for its screen|DISPLAY=$x QT_SCALE_FACTOR=20|||window on x"
  "on X, scale factor 1|DISPLAY=$x QT_SCALE_FACTOR=1|||window on x"
  "on X, scale factor 3|DISPLAY=$x QT_SCALE_FACTOR=3|||window on x"
  "on Wayland, scale factor 0|WAYLAND_DISPLAY=compositor XDG_RUNTIME_DIR=$compositor QT_SCALE_FACTOR=0|||cannot start: QT_SCALE_FACTOR=0 is not a scale the window can be drawn at"
  "on Wayland, scale factor nan|WAYLAND_DISPLAY=compositor XDG_RUNTIME_DIR=$compositor QT_SCALE_FACTOR=nan|||cannot start: QT_SCALE_FACTOR=nan is not a scale the window can be drawn at"
  "on Wayland, scale factor 100|WAYLAND_DISPLAY=compositor XDG_RUNTIME_DIR=$compositor QT_SCALE_FACTOR=100|||cannot start: QT_SCALE_FACTOR=100 is not a scale the window can be drawn at: it leaves the screen 13 x 10 of the window's pixels, fewer than its smallest, 64 x 42"
  "on Wayland, no X|WAYLAND_DISPLAY=compositor XDG_RUNTIME_DIR=$compositor|||window on wayland"
  "Wayland before X|WAYLAND_DISPLAY=compositor XDG_RUNTIME_DIR=$compositor DISPLAY=$x|||window on wayland"
  "Wayland asked for, compositor at wayland-0|QT_QPA_PLATFORM=wayland XDG_RUNTIME_DIR=$compositor|||window on wayland"
  "Wayland session, compositor at wayland-0|XDG_SESSION_TYPE=wayland XDG_RUNTIME_DIR=$compositor|||window on wayland"
  "on Wayland, enough descriptors|WAYLAND_DISPLAY=compositor XDG_RUNTIME_DIR=$compositor||ulimit -n 33; exec GAME|window on wayland"
  "on Wayland, descriptors 0-2 closed|WAYLAND_DISPLAY=compositor XDG_RUNTIME_DIR=$compositor||exec GAME 0<&- 1>&- 2>&-|window on wayland"
)

# Whether the process shows a window within 10 s: on X one that carries its process id, on
# Wayland a top-level surface that weston's scene graph gives to it.
window_shown() {
  local pid=$1 on=$2
  for ((i = 0; i < 100; i++)); do
    kill -0 "$pid" 2>/dev/null || return 1
    if [ "$on" = x ]; then
      xdotool search --onlyvisible --pid "$pid" >/dev/null 2>&1 && return 0
    else
      weston-debug scene-graph 2>/dev/null | grep -q "role xdg_toplevel, PID $pid," && return 0
    fi
    sleep 0.1
  done
  return 1
}

passed=0
failed=0
for c in "${cases[@]}"; do
  IFS='|' read -r name vars args how expected <<<"$c"
  read -ra assignments <<<"$vars"
  arguments=()
  eval "arguments=($args)"
  how=${how:-$start}
  # Descriptors the test itself holds are closed first, so that the count of free ones is the
  # limit less the three standard ones.
  # shellcheck disable=SC2016 # the inner shell expands it
  script='for fd in $(ls /proc/$$/fd); do [ "$fd" -gt 2 ] && eval "exec $fd>&-"; done; '
  script+=${how//GAME/\"\$0\" \"\$@\"}
  (
    cd "$work" || exit
    exec env -i PATH="$PATH" HOME="$work" XDG_RUNTIME_DIR="$empty" "${assignments[@]}" \
      bash -c "$script" "$game" "${arguments[@]}" >"$work/out" 2>"$work/err"
  ) &
  pid=$!
  problems=()
  case "$expected" in
    "window on "*)
      if window_shown "$pid" "${expected#window on }"; then
        # A standard descriptor closed at the start is /dev/null (the root directory where there
        # is no /dev/null to open), never the display's connection or another file.
        placeholder=/dev/null
        [[ $vars == *"LD_PRELOAD=$no_dev_null"* ]] && placeholder=/
        for fd in 0 1 2; do
          [[ $how == *"$fd"?"&-"* ]] || continue
          link=$(readlink "/proc/$pid/fd/$fd")
          [ "$link" = "$placeholder" ] || problems+=("descriptor $fd, closed at the start, is $link, not $placeholder")
        done
      else
        problems+=("no window on ${expected#window on }")
      fi
      kill "$pid" 2>/dev/null
      wait "$pid"
      ;;
    *)
      # A start that fails ends at once; 20 s is the bound.
      for ((i = 0; i < 200; i++)); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
      kill -0 "$pid" 2>/dev/null && { problems+=("still running after 20 s"); kill -9 "$pid"; }
      wait "$pid"
      status=$?
      [ "$status" -eq 1 ] || problems+=("exit status $status, not 1")
      if [ "$expected" = "status 1" ]; then
        [ ! -s "$work/err" ] || problems+=("stderr is not empty")
      else
        # One line, or either of two where the expected text gives another after " || ".
        lines=()
        while [ -n "$expected" ]; do
          one=${expected%% || *}
          [ "$one" = "$expected" ] && expected= || expected=${expected#* || }
          if [[ $one == "cannot start: "* ]]; then
            lines+=("tessaloop: cannot start (${one#cannot start: })")
          else
            lines+=("tessaloop: cannot open a display ($one)")
          fi
        done
        [ "$(wc -l <"$work/err")" -eq 1 ] || problems+=("$(wc -l <"$work/err") lines on stderr, not 1")
        said=$(head -n 1 "$work/err") matched=0
        for line in "${lines[@]}"; do
          # shellcheck disable=SC2053 # the expected line is a pattern
          [[ $said == $line ]] && matched=1
        done
        [ "$matched" -eq 1 ] || problems+=("stderr is not: $(printf '%s\n  or: ' "${lines[@]}")")
      fi
      ;;
  esac
  [ ! -s "$work/out" ] || problems+=("stdout is not empty")
  compgen -G "$work/core*" >/dev/null && problems+=("a core file was left")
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
