#!/usr/bin/env bash
# Installs the .deb into a clean root of the Debian release it was built on (debootstrap
# --variant=minbase; Debian 12 where this machine names none) with apt, which
# must bring in runtime packages only; starts the installed game as a user of that root from its
# desktop entry's Exec, under LANG=de_DE.UTF-8, on the X server that with_xvfb.sh started on the
# host, sees level 1's board on the screen and ends the game with the German Exit caption's access
# key; then removes and purges the
# package and finds nothing of it left. The game reaches the host's X server by its abstract
# socket, which a chroot shares, so nothing of the host but /proc is mounted into the root and
# nothing is installed there but the package and what apt brings for it: no test tool.
#
# Usage, under tests/desktop/with_xvfb.sh: clean_root_test.sh BUILD_DIR APP_ID CACHE_DIR
# Exit status 77 (skipped) where it cannot run: not root, no mount namespace, or the package
# mirror cannot be reached. The mirror is TESSALOOP_DEBIAN_MIRROR, else the one apt on this
# machine uses for that release, else deb.debian.org. CACHE_DIR keeps the minbase root for a week,
# and the packages that apt fetched into it.
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=common.sh
source "$(dirname "$0")/common.sh"

[ $# -eq 3 ] || fail "usage: $0 BUILD_DIR APP_ID CACHE_DIR"
build=$(realpath "$1") id=$2 cache=$(realpath -m "$3")
# The package's Depends name this release's packages (Debian 13's libqt6core6t64, 12's libqt6core6).
suite=$(. /etc/os-release 2>/dev/null && echo "${VERSION_CODENAME:-}")
suite=${suite:-bookworm}

skip() {
    echo "SKIPPED: $*"
    exit 77
}
phase() { printf '[%4d s] %s\n' "$SECONDS" "$*"; }

[ "$(id -u)" -eq 0 ] ||
    skip "making and entering a Debian root needs root (debootstrap, chroot, mount): run the tests as root or with sudo"
[ -n "${DISPLAY:-}" ] || fail "DISPLAY is not set: run this under tests/desktop/with_xvfb.sh"
for tool in debootstrap wget unshare chroot flock xdotool import convert; do
    command -v "$tool" >/dev/null || fail "$tool is missing (bash scripts/setup.sh test installs it)"
done

# The test runs in a mount namespace of its own, so that its mounts go away with it however it
# ends.
if [ -z "${TESSALOOP_CLEAN_ROOT_NAMESPACE:-}" ]; then
    unshare --mount --propagation private true 2>/dev/null ||
        skip "no mount namespace can be made here (is CAP_SYS_ADMIN missing?)"
    exec env TESSALOOP_CLEAN_ROOT_NAMESPACE=1 unshare --mount --propagation private \
        bash "$0" "$@"
fi

mirror=${TESSALOOP_DEBIAN_MIRROR:-}
if [ -z "$mirror" ]; then
    mirror=$(apt-get indextargets --format '$(REPO_URI)' "Codename: $suite" 'Label: Debian' \
                 'Component: main' 'Created-By: Packages' 2>/dev/null | head -n 1 || true)
fi
mirror=${mirror:-http://deb.debian.org/debian}
mirror=${mirror%/}
wget -q -T 20 -t 2 -O /dev/null "$mirror/dists/$suite/InRelease" ||
    skip "the package mirror $mirror cannot be reached (TESSALOOP_DEBIAN_MIRROR names another)"
phase "mirror $mirror"

deb_dir=$(mktemp -d)
game_pid=
cleanup() {
    if [ -n "$game_pid" ] && kill -0 "$game_pid" 2>/dev/null; then
        kill "$game_pid" 2>/dev/null || true
        wait "$game_pid" 2>/dev/null || true
    fi
    if [ -n "${root:-}" ]; then
        umount "$root/proc" 2>/dev/null || true
        # Never into another file system, such as a /proc still mounted.
        rm -rf --one-file-system "$work"
    fi
    rm -rf "$deb_dir"
}
trap cleanup EXIT
deb=$(make_deb "$build" "$deb_dir") || exit 1
echo "Depends: $(dpkg-deb -f "$deb" Depends)"
echo "Recommends: $(dpkg-deb -f "$deb" Recommends)"
phase "built $(basename "$deb")"

# The minbase root: made once, renewed after a week. One test at a time uses the cache.
mkdir -p "$cache/archives"
exec 9>"$cache/lock"
flock 9
base=$cache/$suite-minbase
if [ ! -f "$base.made" ] || [ -n "$(find "$base.made" -mtime +6)" ]; then
    rm -rf --one-file-system "$base" "$base.new" "$base.made"
    # A release newer than this debootstrap is made as sid is.
    script=
    [ -e "/usr/share/debootstrap/scripts/$suite" ] || script=/usr/share/debootstrap/scripts/sid
    # shellcheck disable=SC2086 # no script: no argument
    if ! debootstrap --variant=minbase "$suite" "$base.new" "$mirror" $script \
             >"$cache/debootstrap.log" 2>&1; then
        tail -n 20 "$cache/debootstrap.log" >&2
        fail "debootstrap failed; its log is $cache/debootstrap.log"
    fi
    rm -f "$base.new/var/cache/apt/archives/"*.deb
    mv "$base.new" "$base"
    touch "$base.made"
    phase "debootstrap --variant=minbase $suite: made the root"
else
    phase "the root of $(date -r "$base.made" +%F) from the cache"
fi

work=$(mktemp -d "$cache/run.XXXXXX")
root=$work/root
cp -a "$base" "$root"
cp -L /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null || true
# A release still in the making (testing) signs its package lists as valid for a week only; a
# mirror's copy may be older. (No file here may be named after the package: see the purge.)
echo 'Acquire::Check-Valid-Until "false";' >"$root/etc/apt/apt.conf.d/99check-valid-until"
# No service of a package is started in the root.
printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"
chmod 755 "$root/usr/sbin/policy-rc.d"
mount -t proc proc "$root/proc"
# Packages fetched by an earlier run need no fetching again.
cp -l "$cache/archives/"*.deb "$root/var/cache/apt/archives/" 2>/dev/null || true

in_root() {
    chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LC_ALL=C.UTF-8 \
        DEBIAN_FRONTEND=noninteractive ${http_proxy:+"http_proxy=$http_proxy"} "$@"
}
installed() {
    in_root dpkg-query -W -f '${db:Status-Status} ${Package}\n' |
        awk '$1 == "installed" { print $2 }' | LC_ALL=C sort
}
# Every path of the root but the kernel's, the temporary ones and apt's and dpkg's own logs and
# caches.
paths() {
    (cd "$root" && find . -xdev \( -path ./proc -o -path ./dev -o -path ./tmp -o -path ./run \
        -o -path ./var/cache/apt -o -path ./var/lib/apt/lists -o -path ./var/log \) -prune \
        -o -print | sed 's|^\.||' | LC_ALL=C sort)
}

in_root useradd --create-home --shell /bin/sh player
uid=$(awk -F: '$1 == "player" { print $3 }' "$root/etc/passwd")
gid=$(awk -F: '$1 == "player" { print $4 }' "$root/etc/passwd")
mkdir -p "$root/run/user"
mkdir -m 700 "$root/run/user/$uid"
chown "$uid:$gid" "$root/run/user/$uid"
before=$(installed)

# The package and what it needs, with its recommendations, as apt installs it for a user.
cp "$deb" "$root/tmp/"
if ! log=$(in_root apt-get update -q 2>&1); then
    fail "apt-get update in the root: $log"
fi
if ! log=$(in_root apt-get install -y -q "/tmp/$(basename "$deb")" 2>&1); then
    fail "apt-get install in the root: $log"
fi
rm "$root/tmp/$(basename "$deb")"
grep -E '^(Need to get|After this operation)' <<<"$log" || true
added=$(LC_ALL=C comm -13 <(echo "$before") <(installed))
grep -qx tessaloop <<<"$added" || fail "tessaloop is not installed: $log"
echo "apt installed $(wc -l <<<"$added") packages: $(tr '\n' ' ' <<<"$added")"
development=$(grep -E -- '-(dev|dbg)$' <<<"$added" || true)
[ -z "$development" ] ||
    fail "apt brought in development packages with the game: $(tr '\n' ' ' <<<"$development")"
rm -f "$cache/archives/"*.deb
cp -l "$root/var/cache/apt/archives/"*.deb "$cache/archives/" 2>/dev/null || true
package_paths=$(in_root dpkg-query -L tessaloop)
phase "installed"

# The command of the desktop entry's own group, which holds no field codes.
entry=$root/usr/share/applications/$id.desktop
exec_line=$(awk '/^\[/ { group = $0; next }
                 group == "[Desktop Entry]" && /^Exec=/ { sub(/^Exec=/, ""); print; exit }' "$entry")
[ -n "$exec_line" ] || fail "the installed desktop entry has no Exec"
[[ $exec_line != *%* ]] || fail "Exec has field codes this test does not fill in: $exec_line"
read -ra command <<<"$exec_line"

# The player speaks German, and the root has no locale data for it: the game speaks it all the
# same, and Qt's own words come from qt6-translations-l10n, which the package recommends.
as_player() {
    chroot --userspec="$uid:$gid" --groups="$gid" "$root" env -i \
        PATH=/usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games HOME=/home/player \
        USER=player LOGNAME=player LANG=de_DE.UTF-8 DISPLAY="$DISPLAY" \
        XDG_RUNTIME_DIR="/run/user/$uid" "$@"
}
usage=$(as_player tessaloop --help 2>&1 | head -n 1)
[ "$usage" = "Aufruf: tessaloop [Optionen]" ] ||
    fail "tessaloop --help under LANG=de_DE.UTF-8 begins '$usage', not in German"
phase "--help in German, Qt's words and the game's"

touch "$work/started"
as_player "${command[@]}" >"$work/game.log" 2>&1 &
game_pid=$!

# Level 1 at start-up: rings 1 to 4 blue, the 2 x 2 centre white. The screen's blue cells and
# white cells are its connected areas of that exact colour the size of the largest blue one
# (text in those colours is far smaller); their places give the grid, and the map shows which
# cell has which colour: B blue, W white, . neither.
expected_map=$'BBBBBBBBBB\nBBBBBBBBBB\nBBBBBBBBBB\nBBBBBBBBBB\nBBBBWWBBBB\nBBBBWWBBBB\nBBBBBBBBBB\nBBBBBBBBBB\nBBBBBBBBBB\nBBBBBBBBBB'
areas_of() {
    convert "$1" -alpha off -fill black +opaque "$2" -fill white -opaque "$2" \
        -define connected-components:verbose=true -connected-components 4 null: |
        awk -v tag="$3" '$NF ~ /(255,255,255\)|gray\(255\))$/ {
            split($2, g, /[x+]/); print tag, g[1], g[2], g[3], g[4] }'
}
board_map() {
    { areas_of "$1" '#0000FF' B; areas_of "$1" '#FFFFFF' W; } | awk '
        { tag[NR] = $1; w[NR] = $2; h[NR] = $3; x[NR] = $4; y[NR] = $5
          if ($1 == "B" && $2 * $3 > big) { big = $2 * $3; bw = $2; bh = $3 } }
        END {
            if (!big) { print "no blue on the screen"; exit }
            for (i = 1; i <= NR; i++) {
                keep[i] = (w[i] >= bw - 2 && w[i] <= bw + 2 && h[i] >= bh - 2 && h[i] <= bh + 2)
                if (!keep[i]) continue
                if (!n++ || x[i] < x0) x0 = x[i]; if (n == 1 || y[i] < y0) y0 = y[i]
                if (x[i] + w[i] > x1) x1 = x[i] + w[i]; if (y[i] + h[i] > y1) y1 = y[i] + h[i]
            }
            px = (x1 - x0) / 10; py = (y1 - y0) / 10
            for (i = 1; i <= NR; i++) {
                if (!keep[i]) continue
                c = int((x[i] + w[i] / 2 - x0) / px); r = int((y[i] + h[i] / 2 - y0) / py)
                seen = ((r, c) in cell)
                cell[r, c] = seen ? "?" : tag[i]
            }
            for (r = 0; r < 10; r++) {
                line = ""
                for (c = 0; c < 10; c++) line = line (((r, c) in cell) ? cell[r, c] : ".")
                print line
            }
        }'
}

shown=
map=
deadline=$((SECONDS + 60))
while [ "$SECONDS" -lt "$deadline" ]; do
    kill -0 "$game_pid" 2>/dev/null || break
    if import -window root -depth 8 "png:$work/screen.png" 2>/dev/null; then
        map=$(board_map "$work/screen.png")
        if [ "$map" = "$expected_map" ]; then
            shown=yes
            break
        fi
    fi
    sleep 0.5
done
if [ -z "$shown" ]; then
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended before level 1 was seen: $(cat "$work/game.log")"
    fail "level 1's board was not seen within 60 s; the screen's map:"$'\n'"$map"$'\n'"the game said: $(cat "$work/game.log")"
fi
phase "level 1's board on the screen, from Exec=$exec_line"

window=$(xdotool search --onlyvisible --name '^ Tessaloop$' | head -n 1)
[ -n "$window" ] || fail "no window named ' Tessaloop' on the screen"
xdotool windowfocus --sync "$window"
# Alt+B is the access key of the German Exit button, "&Beenden": the English window has none.
xdotool key --clearmodifiers alt+b
deadline=$((SECONDS + 15))
while [ "$SECONDS" -lt "$deadline" ] && kill -0 "$game_pid" 2>/dev/null; do
    sleep 0.25
done
kill -0 "$game_pid" 2>/dev/null && fail "the game did not end at Alt+B (Beenden, the German Exit)"
status=0
wait "$game_pid" || status=$?
game_pid=
[ "$status" -eq 0 ] || fail "the game ended with status $status: $(cat "$work/game.log")"
written=$(cd "$root" && find . -xdev \( -path ./proc -prune \) -o -newer "$work/started" -print)
[ -z "$written" ] || fail "the game wrote into the root:"$'\n'"$written"
[ ! -s "$work/game.log" ] || echo "the game said: $(cat "$work/game.log")"
phase "ended by the German caption Beenden (Alt+B) with status 0, no file written"

# Remove, then purge: nothing of the package may be left, and nothing new may appear.
with_package=$(paths)
if ! log=$(in_root apt-get remove -y -q tessaloop 2>&1); then
    fail "apt-get remove: $log"
fi
[ ! -e "$root/usr/games/tessaloop" ] || fail "usr/games/tessaloop is left after apt-get remove"
# apt knows the package only while it is there (it came from a file), dpkg also after.
if ! log=$(in_root dpkg --purge tessaloop 2>&1); then
    fail "dpkg --purge: $log"
fi
state=$(in_root dpkg-query -W -f '${db:Status-Status}' tessaloop 2>/dev/null || true)
[ -z "$state" ] || [ "$state" = not-installed ] || fail "after the purge dpkg knows tessaloop as '$state'"
without=$(paths)
appeared=$(LC_ALL=C comm -13 <(echo "$with_package") <(echo "$without"))
[ -z "$appeared" ] || fail "files appeared when the package went:"$'\n'"$appeared"
named=$(grep -i tessaloop <<<"$without" || true)
[ -z "$named" ] || fail "left after the purge:"$'\n'"$named"
while IFS= read -r path; do
    [ -e "$root$path" ] || continue
    [ -d "$root$path" ] || fail "$path of the package is left after the purge"
    # A directory stays only for other files or another package.
    if [ -z "$(ls -A "$root$path")" ] && ! in_root dpkg-query -S "$path" >/dev/null 2>&1; then
        fail "the package's empty directory $path is left after the purge"
    fi
done <<<"$package_paths"
phase "removed and purged, nothing left"
echo "clean root: passed in $SECONDS s"
