#!/usr/bin/env bash
# The game's resident memory once its window is up, on weston (headless, as the tests run it) and
# on Xvfb with openbox, which maximizes the window as weston does, so that both are the same
# window at the same size; how many libraries of a GL driver (Mesa's EGL, its DRI or gallium
# driver, LLVM) it maps on each; how much of it is the window's buffers in shared memory; and the
# same on weston with the title bar turned off (QT_WAYLAND_DISABLE_WINDOWDECORATION=1), which
# shows what Qt's Wayland title bar costs. "name value" lines for table.awk.
# Usage: display_memory.sh GAME [RUNS]. Needs weston, Xvfb and openbox, as scripts/setup.sh test
# installs them; prints nothing where one is missing.
set -uo pipefail
game=$1
runs=${2:-3}
here=$(cd "$(dirname "$0")" && pwd)
desktop="$here/../tests/desktop"
command -v weston >/dev/null && command -v Xvfb >/dev/null && command -v openbox >/dev/null || exit 0

# One run on the display the caller set up: the game started, its resident memory read once it
# has held still for half a second (its window shown and painted), then it is ended. Prints the
# resident KiB, the GL driver libraries mapped and the resident KiB of its shared writable
# mappings (the window's buffers: Wayland's wl_shm pools, X's MIT-SHM segment).
measure() {
    env "$@" >/dev/null 2>&1 &
    local pid=$! last=0 rss=0 i
    for ((i = 0; i < 100; i++)); do # 10 s at most
        sleep 0.1
        rss=$(awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status" 2>/dev/null) || break
        [ -n "$rss" ] || break
        if [ "$rss" = "$last" ] && [ "$i" -ge 10 ]; then break; fi
        last=$rss
    done
    local gl shared
    gl=$(grep -oE '/[^ ]*/(libEGL_mesa[^/ ]*|[^/ ]*_dri\.so|libLLVM[^/ ]*|libgallium[^/ ]*)$' \
        "/proc/$pid/maps" 2>/dev/null | sort -u | wc -l)
    shared=$(awk '/^[0-9a-f]+-[0-9a-f]+ / { s = ($2 ~ /^rw.s/) } s && /^Rss:/ { k += $2 }
        END { print k + 0 }' "/proc/$pid/smaps" 2>/dev/null)
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    echo "$rss ${gl:-0} ${shared:-0}"
}
export -f measure

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

names=(weston weston_plain x)
declare -A values
for ((r = 0; r < runs; r++)); do
    for name in "${names[@]}"; do
        case $name in
            weston) line=$(QT_QPA_PLATFORM=wayland bash "$desktop/with_weston.sh" \
                bash -c 'measure "$@"' measure "$game") ;;
            weston_plain) line=$(QT_QPA_PLATFORM=wayland bash "$desktop/with_weston.sh" \
                bash -c 'measure "$@"' measure QT_WAYLAND_DISABLE_WINDOWDECORATION=1 "$game") ;;
            x) line=$(QT_QPA_PLATFORM=xcb XVFB_WM=openbox bash "$desktop/with_xvfb.sh" \
                bash -c 'measure "$@"' measure "$game") ;;
        esac
        read -r rss gl shared <<<"$line"
        values[$name.rss]+="${rss:-0} " values[$name.gl]+="${gl:-0} "
        values[$name.shared]+="${shared:-0} "
    done
done
for name in "${names[@]}"; do
    echo "display.${name}_rss_kib $(printf '%s\n' ${values[$name.rss]} | median)"
    echo "display.${name}_gl_maps $(printf '%s\n' ${values[$name.gl]} | median)"
    echo "display.${name}_shared_kib $(printf '%s\n' ${values[$name.shared]} | median)"
done
