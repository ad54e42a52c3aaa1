#!/usr/bin/env bash
# The game's resident memory once its window is up, on weston (headless, as the tests run it) and
# on Xvfb, and how many libraries of a GL driver (Mesa's DRI driver, its EGL, LLVM) it maps on each: "name value" lines for
# table.awk. Usage: display_memory.sh GAME [RUNS]. Needs weston and Xvfb, as scripts/setup.sh test
# installs them; prints nothing where either is missing.
set -uo pipefail
game=$1
runs=${2:-3}
here=$(cd "$(dirname "$0")" && pwd)
desktop="$here/../tests/desktop"
command -v weston >/dev/null && command -v Xvfb >/dev/null || exit 0

# One run on the display the caller set up: the game started, its resident memory read once it
# has held still for half a second (its window shown and painted), then it is ended.
measure() {
    "$1" >/dev/null 2>&1 &
    local pid=$! last=0 rss=0 i
    for ((i = 0; i < 100; i++)); do # 10 s at most
        sleep 0.1
        rss=$(awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status" 2>/dev/null) || break
        [ -n "$rss" ] || break
        if [ "$rss" = "$last" ] && [ "$i" -ge 10 ]; then break; fi
        last=$rss
    done
    local gl
    gl=$(grep -oE '/[^ ]*(_dri\.so|libLLVM[^ ]*|libEGL_mesa[^ ]*)$' "/proc/$pid/maps" 2>/dev/null |
        sort -u | wc -l)
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    echo "$rss ${gl:-0}"
}
export -f measure

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

weston_rss=() weston_gl=() x_rss=() x_gl=()
for ((r = 0; r < runs; r++)); do
    read -r rss gl < <(QT_QPA_PLATFORM=wayland bash "$desktop/with_weston.sh" \
        bash -c 'measure "$0"' "$game")
    weston_rss+=("$rss") weston_gl+=("$gl")
    read -r rss gl < <(QT_QPA_PLATFORM=xcb bash "$desktop/with_xvfb.sh" bash -c 'measure "$0"' "$game")
    x_rss+=("$rss") x_gl+=("$gl")
done
echo "display.weston_rss_kib $(printf '%s\n' "${weston_rss[@]}" | median)"
echo "display.weston_gl_maps $(printf '%s\n' "${weston_gl[@]}" | median)"
echo "display.x_rss_kib $(printf '%s\n' "${x_rss[@]}" | median)"
echo "display.x_gl_maps $(printf '%s\n' "${x_gl[@]}" | median)"
