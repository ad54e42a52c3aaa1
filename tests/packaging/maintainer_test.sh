#!/usr/bin/env bash
# Configures fresh build trees of the source tree and checks the package maintainer each one
# starts with: the one given, or the one DEBEMAIL and DEBFULLNAME name, as Debian's own tools
# take it, or none at all, never a made-up one.
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=common.sh
source "$(dirname "$0")/common.sh"

[ $# -eq 0 ] || fail "usage: $0"
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# name | environment | cmake arguments | the maintainer the tree starts with
cases=(
    "nothing set|||"
    "DEBEMAIL with the name|DEBEMAIL=Ann Example <ann@example.net>||Ann Example <ann@example.net>"
    "DEBEMAIL and DEBFULLNAME|DEBEMAIL=ann@example.net;DEBFULLNAME=Ann Example||Ann Example <ann@example.net>"
    "DEBEMAIL without a name|DEBEMAIL=ann@example.net||"
    "DEBFULLNAME alone|DEBFULLNAME=Ann Example||"
    "given|DEBEMAIL=Ann Example <ann@example.net>|-DTESSALOOP_MAINTAINER=Bo Example <bo@example.net>|Bo Example <bo@example.net>"
)
failed=0
n=0
for c in "${cases[@]}"; do
    IFS='|' read -r name vars args expected <<<"$c"
    IFS=';' read -ra assignments <<<"$vars"
    tree=$work/$((n += 1))
    arguments=()
    [ -z "$args" ] || arguments=("$args")
    if ! log=$(env -u DEBEMAIL -u DEBFULLNAME "${assignments[@]}" \
                   cmake -S "$source_dir" -B "$tree" -G Ninja -DTESSALOOP_TESTS=OFF \
                         -DTESSALOOP_BENCHMARKS=OFF "${arguments[@]}" 2>&1); then
        echo "FAILED: $name: cmake: $log"
        failed=$((failed + 1))
        continue
    fi
    got=$(sed -n 's/^TESSALOOP_MAINTAINER:STRING=//p' "$tree/CMakeCache.txt")
    if [ "$got" = "$expected" ]; then
        echo "ok: $name: '$got'"
    else
        echo "FAILED: $name: the maintainer is '$got', not '$expected'"
        failed=$((failed + 1))
    fi
done
[ "$failed" -eq 0 ] || fail "$failed of ${#cases[@]} cases"
