#!/usr/bin/env bash
# Builds the .deb with cpack and runs lintian on it, pedantic and informational tags included:
# any tag fails. A tag judged harmless would be named here with --suppress-tags and its reason.
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=common.sh
source "$(dirname "$0")/common.sh"

[ $# -eq 1 ] || fail "usage: $0 BUILD_DIR"
build=$1
command -v lintian >/dev/null || fail "lintian is not installed (bash scripts/setup.sh test installs it)"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
deb=$(make_deb "$build" "$work") || exit 1

# Levels: E error, W warning, I info, P pedantic, X experimental; O would be an override.
status=0
out=$(lintian --display-level '>=pedantic' --display-experimental --show-overrides --color never \
          --fail-on error,warning,info,pedantic,experimental "$deb" 2>&1) || status=$?
# As root lintian says so on its standard error; that is no finding.
findings=$(grep -v '^running with root privileges is not recommended!$' <<<"$out" || true)
echo "lintian $(lintian --print-version) on $(basename "$deb"):"
echo "${findings:-(nothing)}"
[ -z "$findings" ] || fail "lintian has findings"
[ "$status" -eq 0 ] || fail "lintian ended with status $status"
