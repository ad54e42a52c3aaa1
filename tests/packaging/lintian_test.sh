#!/usr/bin/env bash
# Builds the .deb with cpack and runs lintian on it, pedantic and informational tags included:
# any tag fails but the one below, judged harmless, with its reason.
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=common.sh
source "$(dirname "$0")/common.sh"

[ $# -eq 1 ] || fail "usage: $0 BUILD_DIR"
build=$1
command -v lintian >/dev/null || fail "lintian is not installed (bash scripts/setup.sh test installs it)"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
deb=$(make_deb "$build" "$work") || exit 1

# hardening-no-fortify-functions (info) is the false positive lintian's own explanation names: the
# program is compiled with _FORTIFY_SOURCE=2, but it calls no libc function of the printf family
# and the compiler proves every other call that could be checked (memcpy into a socket address,
# read into a buffer of known size) within bounds, so the binary links no checked variant for
# lintian to see. That it is compiled so is checked here instead, where the build tree tells.
suppressed=hardening-no-fortify-functions
if [ -f "$build/build.ninja" ]; then
    compiles=$(ninja -C "$build" -t commands tessaloop | grep -E ' -c [^ ]+\.cpp$') ||
        fail "ninja names no compile command of tessaloop"
    unfortified=$(grep -v -- '-D_FORTIFY_SOURCE=2' <<<"$compiles" | awk '{ print $NF }' || true)
    [ -z "$unfortified" ] || fail "compiled without _FORTIFY_SOURCE=2:"$'\n'"$unfortified"
fi

# Levels: E error, W warning, I info, P pedantic, X experimental; O would be an override.
status=0
out=$(lintian --display-level '>=pedantic' --display-experimental --show-overrides --color never \
          --suppress-tags "$suppressed" \
          --fail-on error,warning,info,pedantic,experimental "$deb" 2>&1) || status=$?
# As root lintian says so on its standard error; that is no finding. Where the package holds
# lintian's overrides (packaging/lintian-overrides, with their reasons), each shows as used.
findings=$(grep -v '^running with root privileges is not recommended!$' <<<"$out" || true)
overrides=$(sed -n 's/^TESSALOOP_LINTIAN_OVERRIDES:INTERNAL=//p' "$build/CMakeCache.txt")
if [ "${overrides:-OFF}" != OFF ]; then
    expected=$(grep -v '^#' "$(dirname "$0")/../../packaging/lintian-overrides" | sed 's/^/O: /')
    used=$(grep '^O: ' <<<"$findings" || true)
    [ "$used" = "$expected" ] ||
        fail "lintian shows the overrides as:"$'\n'"${used:-(none)}"$'\n'"not as:"$'\n'"$expected"
    echo "lintian $(lintian --print-version) uses the package's overrides:"$'\n'"$used"
    # Lintian shows an override's comment with it, as notes.
    findings=$(grep -v '^[ON]: ' <<<"$findings" || true)
fi
echo "lintian $(lintian --print-version) on $(basename "$deb"), $suppressed not shown:"
echo "${findings:-(nothing)}"
[ -z "$findings" ] || fail "lintian has findings"
[ "$status" -eq 0 ] || fail "lintian ended with status $status"
