#!/usr/bin/env bash
# Runs the README's test command (bash scripts/setup.sh test) in a fresh Debian root of any
# release: debootstrap makes a minimal root (--variant=minbase), this checkout's commit is cloned
# into it, and the command runs there as root under chroot, with the kernel's file systems
# mounted and nothing else of this machine. Its status is the command's.
#
# Usage: sudo bash scripts/debian_root.sh [--plain] [--desktop] [--keep] [--dir DIR] [--mirror URL] RELEASE
#   RELEASE   a Debian release by its name: bookworm (12), trixie (13), forky (testing), sid
#   --plain   the plain test pass alone, without the second pass under the sanitizers
#   --desktop a desktop machine's packages first: Noto fonts (the desktops' sans-serif) and
#             Mesa's GL and EGL drivers
#   --dir     where to make the root (default: a new directory under /var/tmp); it must not exist
#   --keep    keep the root afterwards (the build tree is in it, at /root/tessaloop/build)
#   --mirror  the package mirror (default: TESSALOOP_DEBIAN_MIRROR, else deb.debian.org)
# The clone is of the commit checked out here (HEAD): commit what the root should test.
set -euo pipefail

usage() {
    sed -n 's/^# \{0,1\}//; /^Usage:/,/^The clone/p' "$0" >&2
    exit 2
}
arguments=("$@")
plain=0 desktop=0 keep=0 dir= mirror=${TESSALOOP_DEBIAN_MIRROR:-http://deb.debian.org/debian} release=
while [ $# -gt 0 ]; do
    case $1 in
        --plain) plain=1 ;;
        --desktop) desktop=1 ;;
        --keep) keep=1 ;;
        --dir) [ $# -ge 2 ] || usage; dir=$2; shift ;;
        --mirror) [ $# -ge 2 ] || usage; mirror=$2; shift ;;
        -*) usage ;;
        *) [ -z "$release" ] || usage; release=$1 ;;
    esac
    shift
done
[ -n "$release" ] || usage
source_dir=$(cd "$(dirname "$0")/.." && pwd)
phase() { printf '[debian_root %s %4d s] %s\n' "$release" "$SECONDS" "$*"; }
die() {
    echo "debian_root: $*" >&2
    exit 1
}

[ "$(id -u)" -eq 0 ] || die "making and entering a Debian root needs root (debootstrap, chroot, mount)"
for tool in debootstrap chroot mount umount unshare git; do
    command -v "$tool" >/dev/null || die "$tool is missing (apt-get install debootstrap git)"
done

# A mount namespace of its own: whatever becomes of this script, its mounts end with it; the
# cleanup below unmounts them before the root is removed all the same.
if [ -z "${TESSALOOP_DEBIAN_ROOT_NAMESPACE:-}" ]; then
    exec env TESSALOOP_DEBIAN_ROOT_NAMESPACE=1 unshare --mount --propagation private \
        bash "$0" "${arguments[@]}"
fi

if [ -z "$dir" ]; then
    dir=$(mktemp -d "/var/tmp/debian-root-$release.XXXXXX")
else
    [ ! -e "$dir" ] || die "$dir exists already: give a new directory"
    mkdir -p "$dir"
fi
root=$(realpath "$dir")
mounted=()
cleanup() {
    local status=$? i
    for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
        umount "${mounted[i]}" 2>/dev/null || umount -l "${mounted[i]}" 2>/dev/null || true
    done
    if [ "$keep" -eq 1 ]; then
        phase "kept the root: $root"
    elif [ -n "$(awk -v r="$root" 'index($2, r) == 1' /proc/self/mounts)" ]; then
        echo "debian_root: something is still mounted in $root; left in place" >&2
    else
        # Never into another file system, such as a mount still there.
        rm -rf --one-file-system "$root"
    fi
    exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# The release's own debootstrap script, or sid's for a release newer than this debootstrap.
script=
[ -e "/usr/share/debootstrap/scripts/$release" ] || script=/usr/share/debootstrap/scripts/sid
phase "debootstrap --variant=minbase $release from $mirror"
# shellcheck disable=SC2086 # no script: no argument
if ! debootstrap --variant=minbase "$release" "$root" "$mirror" $script >"$root.debootstrap.log" 2>&1; then
    tail -n 20 "$root.debootstrap.log" >&2
    die "debootstrap failed; its log is $root.debootstrap.log"
fi
rm -f "$root.debootstrap.log" "$root/var/cache/apt/archives/"*.deb
# A release still in the making (testing, unstable) signs its package lists as valid for a week
# only; a mirror's copy may be older. This root lives for one run.
echo 'Acquire::Check-Valid-Until "false";' >"$root/etc/apt/apt.conf.d/99tessaloop-root"
# No service of a package is started in the root.
printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"
chmod 755 "$root/usr/sbin/policy-rc.d"
cp -L /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null || true
phase "made the root: $(. "$root/etc/os-release" && echo "$PRETTY_NAME")"

commit=$(git -C "$source_dir" rev-parse HEAD)
git clone --quiet --no-hardlinks "$source_dir" "$root/root/tessaloop"
git -C "$root/root/tessaloop" checkout --quiet --detach "$commit"
phase "cloned $(git -C "$source_dir" log -1 --format='%h %s' "$commit")"

bind() {
    mount "$@"
    mounted+=("${!#}")
}
# The root a mount point of its own: a mount namespace made inside it (the clean-root test's)
# can then make its mounts private.
bind --bind "$root" "$root"
bind -t proc proc "$root/proc"
bind -t sysfs sysfs "$root/sys"
bind --bind /dev "$root/dev"
bind --bind /dev/pts "$root/dev/pts"
bind -t tmpfs -o mode=1777,nosuid,nodev tmpfs "$root/dev/shm"
bind -t tmpfs -o mode=1777,nosuid,nodev tmpfs "$root/tmp"

in_root() {
    chroot "$root" env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
        HOME=/root TERM="${TERM:-dumb}" ${CI:+CI="$CI"} ${OMP_NUM_THREADS:+OMP_NUM_THREADS="$OMP_NUM_THREADS"} \
        "$@"
}
if [ "$desktop" -eq 1 ]; then
    desktop_packages=(fonts-noto-core libegl-mesa0 libgl1-mesa-dri)
    phase "a desktop machine's packages: ${desktop_packages[*]}"
    in_root bash -c 'apt-get update -qq && DEBIAN_FRONTEND=noninteractive \
        apt-get install -y -qq --no-install-recommends "$@" >/dev/null' - "${desktop_packages[@]}" ||
        die "could not install ${desktop_packages[*]}"
fi

passes=all
[ "$plain" -eq 0 ] || passes=plain
phase "bash scripts/setup.sh test (passes: $passes)"
status=0
in_root TESSALOOP_TEST_PASSES=$passes bash -c 'cd /root/tessaloop && exec bash scripts/setup.sh test' ||
    status=$?
phase "bash scripts/setup.sh test ended with status $status"
exit "$status"
