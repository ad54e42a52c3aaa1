#!/usr/bin/env bash
# The game's resident memory once its window is up on Wayland and on Xvfb with openbox, which
# maximizes the window as the Wayland compositors do, so that each is the same window at the same
# size; how many libraries of a GL driver (Mesa's EGL, its DRI or gallium driver, LLVM) it maps on
# each; how much of it is the window's buffers in shared memory, and how many window-sized buffers
# it keeps. On Wayland: on weston (headless) with its pixman renderer, as the tests run it, which
# reads the window's buffer in place and holds it until the next one comes, so that Qt draws into a
# second; with weston's GL renderer (Mesa's llvmpipe), which copies the buffer into a texture at its
# next repaint and then releases it; on mutter (GNOME's compositor, headless), which copies it as
# the window commits it and releases it at once, as the desktops' compositors do; and on weston
# with the title bar turned off (QT_WAYLAND_DISABLE_WINDOWDECORATION=1), which shows what Qt's
# Wayland title bar costs. "name value" lines for table.awk.
# Usage: display_memory.sh GAME [RUNS]. Needs weston, Xvfb and openbox, as scripts/setup.sh test
# installs them, and prints nothing where one is missing; the GL renderer's figures where weston's
# GL renderer starts (Mesa's EGL and DRI drivers), mutter's where mutter and dbus-run-session are
# installed (a GNOME desktop has them).
set -uo pipefail
game=$1
runs=${2:-3}
here=$(cd "$(dirname "$0")" && pwd)
desktop="$here/../tests/desktop"
command -v weston >/dev/null && command -v Xvfb >/dev/null && command -v openbox >/dev/null || exit 0
names=(weston weston_gl weston_plain x)
command -v mutter >/dev/null && command -v dbus-run-session >/dev/null && names+=(mutter)

# One run on the display the caller set up: the game started, its resident memory read once it
# has held still for half a second (its window shown and painted), then it is ended. Prints the
# resident KiB, the GL driver libraries mapped, the resident KiB of its shared writable mappings
# (the window's buffers: Wayland's wl_shm pools, one a buffer; X's MIT-SHM segment) and how many of
# those are as large as the largest (the window-sized buffers, leaving out a cursor's).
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
    local gl shared buffers
    gl=$(grep -oE '/[^ ]*/(libEGL_mesa[^/ ]*|[^/ ]*_dri\.so|libLLVM[^/ ]*|libgallium[^/ ]*)$' \
        "/proc/$pid/maps" 2>/dev/null | sort -u | wc -l)
    shared=$(awk '/^[0-9a-f]+-[0-9a-f]+ / { s = ($2 ~ /^rw.s/) } s && /^Rss:/ { k += $2 }
        END { print k + 0 }' "/proc/$pid/smaps" 2>/dev/null)
    local range perms rest size top=0 sizes=()
    buffers=0
    while read -r range perms rest; do
        [[ $perms == rw?s ]] || continue
        size=$((0x${range#*-} - 0x${range%-*}))
        sizes+=("$size")
        ((size > top)) && top=$size
    done < <(cat "/proc/$pid/maps" 2>/dev/null)
    for size in "${sizes[@]}"; do ((size == top)) && ((buffers++)); done
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    echo "$rss ${gl:-0} ${shared:-0} ${buffers:-0}"
}
export -f measure

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

declare -A values
for ((r = 0; r < runs; r++)); do
    for name in "${names[@]}"; do
        case $name in
            weston) line=$(QT_QPA_PLATFORM=wayland bash "$desktop/with_weston.sh" \
                bash -c 'measure "$@"' measure "$game") ;;
            weston_gl) line=$(QT_QPA_PLATFORM=wayland bash "$desktop/with_weston.sh" --renderer gl \
                bash -c 'measure "$@"' measure "$game" 2>/dev/null) ;;
            mutter) line=$(QT_QPA_PLATFORM=wayland bash "$here/with_mutter.sh" \
                bash -c 'measure "$@"' measure "$game" 2>/dev/null) ;;
            weston_plain) line=$(QT_QPA_PLATFORM=wayland bash "$desktop/with_weston.sh" \
                bash -c 'measure "$@"' measure QT_WAYLAND_DISABLE_WINDOWDECORATION=1 "$game") ;;
            x) line=$(QT_QPA_PLATFORM=xcb XVFB_WM=openbox bash "$desktop/with_xvfb.sh" \
                bash -c 'measure "$@"' measure "$game") ;;
        esac
        # A compositor that did not start (weston without a GL driver) leaves no figure.
        [ -n "$line" ] || continue
        read -r rss gl shared buffers <<<"$line"
        values[$name.rss]+="${rss:-0} " values[$name.gl]+="${gl:-0} "
        values[$name.shared]+="${shared:-0} " values[$name.buffers]+="${buffers:-0} "
        [ "${buffers:-0}" -gt 1 ] || values[$name.rss_one]+="${rss:-0} "
    done
done
for name in "${names[@]}"; do
    [ -n "${values[$name.rss]:-}" ] || continue
    echo "display.${name}_rss_kib $(printf '%s\n' ${values[$name.rss]} | median)"
    echo "display.${name}_gl_maps $(printf '%s\n' ${values[$name.gl]} | median)"
    echo "display.${name}_shared_kib $(printf '%s\n' ${values[$name.shared]} | median)"
    echo "display.${name}_buffers $(printf '%s\n' ${values[$name.buffers]} | median)"
    # Runs that kept more than one window-sized buffer, of all runs: where Qt's second paint (as
    # the compositor tells the window, just shown, that it is on its output and active) comes
    # before the compositor releases the first buffer, Qt draws into a second and keeps both.
    echo "display.${name}_runs $(printf '%s\n' ${values[$name.buffers]} | wc -l)"
    echo "display.${name}_runs_two $(printf '%s\n' ${values[$name.buffers]} | awk '$1 > 1' | wc -l)"
    # The resident memory of the runs that kept one buffer: what the window costs where the
    # compositor released the first buffer before Qt's second paint.
    [ -z "${values[$name.rss_one]:-}" ] ||
        echo "display.${name}_rss_one_kib $(printf '%s\n' ${values[$name.rss_one]} | median)"
done
