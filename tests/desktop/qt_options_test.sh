#!/usr/bin/env bash
# Qt's own command-line options, each given to the built game on a real X server: the game must
# take every one and leave it to Qt, which shows that it got it (a title, a class, a geometry, an
# icon, a session, a visual, a direction, a style sheet, a theme, a plugin, or Qt's own line on
# stderr); the window then ends with Ctrl+Q and status 0, as without the option.
# Usage: with_xvfb.sh qt_options_test.sh path/to/tessaloop
set -uo pipefail
game=$(realpath "$1")
x=${DISPLAY:?run under with_xvfb.sh}
work=$(mktemp -d)
pid=
holder=
stop() {
  [ -z "$pid" ] || { kill "$pid" && wait "$pid"; } 2>/dev/null
  [ -z "$holder" ] || { kill "$holder" && wait "$holder"; } 2>/dev/null
  rm -rf "$work"
}
trap stop EXIT
# An X server resets itself when its last client leaves, and refuses connections meanwhile: one
# client stays for the whole run, as a desktop's window manager would, so that each game finds
# the server as the one before it left it.
xprop -root -spy >"$work/holder" 2>&1 &
holder=$!
# It prints the root window's properties once it is in.
for ((i = 0; i < 100; i++)); do [ -s "$work/holder" ] && break; sleep 0.1; done
mkdir -m 700 "$work/run" "$work/plugins"
# The sanitizers' settings are the only ones the game keeps of the test's environment.
sanitizers=()
for v in ASAN_OPTIONS LSAN_OPTIONS UBSAN_OPTIONS; do
  [ -z "${!v:-}" ] || sanitizers+=("$v=${!v}")
done
convert -size 16x16 xc:red "$work/red.png"
printf 'QMenuBar { background-color: #ff00ff; }\n' >"$work/magenta.qss"
# A TrueColor visual of the screen's that is not its default one.
visual=$(xdpyinfo | awk '/default visual id:/ { d = $4 } /visual id:/ && !/default/ { v = $3 }
  /class:/ && $2 == "TrueColor" && v != d && v != "" { print v; exit }')
[ -n "$visual" ] || { echo "the X server offers no second TrueColor visual" >&2; exit 1; }

# The GTK theme asks the desktop session's bus and portal for the desktop's settings, and from
# Qt 6.8 on says on stderr that it found none: a desktop's own, which a test machine has not. What
# the theme says of them is not read; what it does with the option is (dark-buttons).
theme_quiet='qt.qpa.theme.dbus=false;qt.qpa.theme.gnome=false'

# Qt's option and its value | environment besides PATH, HOME and XDG_RUNTIME_DIR | what shows
# that Qt got it:
#   title T, class C, geometry WxH+X+Y, icon WxH, session ID, visual ID: the window's, as X says;
#   menu-bar-at-right: the menu bar's captions begin past the window's middle;
#   menu-bar-colour R,G,B: the menu bar's colour near its right end;
#   dark-buttons: the Exit button's face darker than the window's grey;
#   offscreen: no window, with Qt's offscreen platform loaded (the game is stopped, not ended);
#   window: the window and nothing else;
# then, after any of these, "; stderr PATTERN": Qt's line on stderr (else it must stay empty;
# "any": what the platform says is not read).
cases=(
  "-platform xcb|WAYLAND_DISPLAY=none-here|window"
  "-platform offscreen|DISPLAY=|offscreen; stderr any"
  "-platformpluginpath $work/plugins|QT_DEBUG_PLUGINS=1|window; stderr *checking directory path \"$work/plugins\"*"
  "-platformtheme gtk3|GTK_THEME=Adwaita:dark QT_LOGGING_RULES=$theme_quiet|dark-buttons"
  "-plugin evdevmouse:/dev/no-such-mouse||window; stderr Cannot open mouse input device /dev/no-such-mouse *"
  "-qwindowgeometry 400x300+10+20||geometry 400x300+10+20"
  "-geometry 420x310+30+40||geometry 420x310+30+40"
  "-qwindowtitle Q Title||title Q Title"
  "-title X Title||title X Title"
  "-qwindowicon $work/red.png||icon 16x16"
  "-icon $work/red.png||icon 16x16"
  "-display $x|DISPLAY=|window"
  "-name a-name||class a-name"
  "--name two-dashes||class two-dashes"
  "-session abc_def||session abc"
  "-style no-such-style||window; stderr QApplication: invalid style override 'no-such-style' passed, ignoring it."
  "-style=no-such-style||window; stderr QApplication: invalid style override 'no-such-style' passed, ignoring it."
  "-stylesheet $work/magenta.qss||menu-bar-colour 255,0,255"
  "-stylesheet=$work/magenta.qss||menu-bar-colour 255,0,255"
  "-qmljsdebugger=port:3768||window"
  "-visual $visual||visual $visual"
  "-reverse||menu-bar-at-right"
  "-widgetcount||window; stderr Widgets left: 0    Max widgets: [1-9]*"
  "-nograb||window"
  "-dograb||window"
  "-sync||window"
  "-testability||window; stderr Library qttestability load failed*"
)

window_of() {
  for ((i = 0; i < 100; i++)); do
    kill -0 "$1" 2>/dev/null || return 1
    xdotool search --onlyvisible --pid "$1" 2>/dev/null | head -n 1 | grep . && return 0
    sleep 0.1
  done
  return 1
}

# What X and the screen say of the window, for one kind of check.
seen() {
  local id=$1 kind=$2
  case "$kind" in
    title) xdotool getwindowname "$id" ;;
    class) xprop -id "$id" WM_CLASS | sed -n 's/^WM_CLASS(STRING) = "\([^"]*\)".*/\1/p' ;;
    geometry)
      xwininfo -id "$id" | awk '/Absolute upper-left X/ { x = $NF }
        /Absolute upper-left Y/ { y = $NF } /Width:/ { w = $NF } /Height:/ { h = $NF }
        END { print w "x" h "+" x "+" y }' ;;
    icon)
      xprop -id "$id" _NET_WM_ICON | sed -n 's/.*Icon (\([0-9]*\) x \([0-9]*\)).*/\1x\2/p' |
        head -n 1 ;;
    session)
      local leader
      leader=$(xprop -id "$id" WM_CLIENT_LEADER | awk '{ print $NF }')
      xprop -id "$leader" SM_CLIENT_ID | sed -n 's/.* = "\(.*\)"$/\1/p' ;;
    visual) xwininfo -id "$id" | awk '/Visual:/ { print $NF }' ;;
    menu-bar-at-right | menu-bar-colour | dark-buttons)
      import -window "$id" "$work/shot.png" 2>/dev/null || return
      local width
      width=$(identify -format '%w' "$work/shot.png")
      case "$kind" in
        menu-bar-at-right)
          # Where the ink of the captions begins, in the top 20 rows.
          convert "$work/shot.png" -crop "${width}x20+0+0" +repage -fuzz 10% -trim \
            -format '%X' info: |
            awk -v w="$width" '{ print ($1 + 0 > w / 2) ? "yes" : "no, at " $1 }' ;;
        menu-bar-colour)
          local at="p{$((width - 6)),8}"
          convert "$work/shot.png" \
            -format "%[fx:int(255*$at.r)],%[fx:int(255*$at.g)],%[fx:int(255*$at.b)]" info: ;;
        dark-buttons)
          # Exit lies at the lower right: on the window's light grey, only its caption is dark,
          # unless its face is.
          convert "$work/shot.png" -gravity southeast -crop 25%x12%+0+0 +repage -colorspace gray \
            -threshold 35% -format '%[fx:1 - mean > 0.15 ? 1 : 0]' info: |
            sed 's/^1$/yes/; s/^0$/no/' ;;
      esac ;;
  esac
}

passed=0
failed=0
for c in "${cases[@]}"; do
  IFS='|' read -r args vars expected <<<"$c"
  read -ra assignments <<<"$vars"
  # The value may hold spaces (a title): the option is the first word, the rest its value.
  option=${args%% *}
  arguments=("$option")
  [ "$option" = "$args" ] || arguments+=("${args#* }")
  check=${expected%%; stderr *}
  err_pattern=
  [ "$check" = "$expected" ] || err_pattern=${expected#*; stderr }
  kind=${check%% *}
  want=
  [ "$kind" = "$check" ] || want=${check#* }
  problems=()
  (
    cd "$work" || exit
    exec env -i PATH="$PATH" HOME="$work" XDG_RUNTIME_DIR="$work/run" DISPLAY="$x" \
      "${sanitizers[@]}" "${assignments[@]}" "$game" "${arguments[@]}" >"$work/out" 2>"$work/err"
  ) &
  pid=$!
  if [ "$kind" = offscreen ]; then
    # Nothing to see on X: Qt's offscreen platform is loaded, and the game runs on.
    for ((i = 0; i < 100; i++)); do
      grep -q '/platforms/libqoffscreen\.so$' "/proc/$pid/maps" 2>/dev/null && break
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
    grep -q '/platforms/libqoffscreen\.so$' "/proc/$pid/maps" 2>/dev/null ||
      problems+=("Qt's offscreen platform was not loaded")
    [ -z "$(xdotool search --pid "$pid" 2>/dev/null)" ] || problems+=("a window on X")
    kill "$pid" 2>/dev/null
    wait "$pid"
  elif ! id=$(window_of "$pid"); then
    problems+=("no window")
    kill "$pid" 2>/dev/null
    wait "$pid"
    status=$?
    problems+=("ended with status $status")
  else
    if [ "$kind" != window ]; then
      [ "$kind" = menu-bar-at-right ] || [ "$kind" = dark-buttons ] && want=yes
      # Until the window is painted and X has heard it all, bounded.
      for ((i = 0; i < 50; i++)); do
        got=$(seen "$id" "$kind")
        [ "$got" = "$want" ] && break
        sleep 0.1
      done
      [ "$got" = "$want" ] || problems+=("$kind: '$got', not '$want'")
    fi
    xdotool windowfocus --sync "$id" key ctrl+q
    for ((i = 0; i < 100; i++)); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$pid" 2>/dev/null && { problems+=("still running 10 s after Ctrl+Q"); kill "$pid"; }
    wait "$pid"
    status=$?
    [ "$status" -eq 0 ] || problems+=("exit status $status after Ctrl+Q, not 0")
  fi
  pid=
  [ ! -s "$work/out" ] || problems+=("stdout is not empty")
  if [ "$err_pattern" = any ]; then
    :
  elif [ -n "$err_pattern" ]; then
    found=
    while IFS= read -r line; do
      # shellcheck disable=SC2053 # the expected line is a pattern
      [[ $line == $err_pattern ]] && found=1
    done <"$work/err"
    [ -n "$found" ] || problems+=("no line on stderr like: $err_pattern")
  else
    [ ! -s "$work/err" ] || problems+=("stderr is not empty")
  fi
  if [ ${#problems[@]} -eq 0 ]; then
    passed=$((passed + 1))
    echo "ok: $args"
  else
    failed=$((failed + 1))
    echo "FAILED: $args"
    printf '  %s\n' "${problems[@]}"
    head -n 5 "$work/err" | sed 's/^/  stderr: /'
  fi
done
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
