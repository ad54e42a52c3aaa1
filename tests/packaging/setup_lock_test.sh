#!/usr/bin/env bash
# scripts/setup.sh where another package manager holds its lock, as on a new machine's first
# boot: it waits for the lock, within its bound, and then installs; past the bound, or on any
# other failure of apt, it stops with apt's status and builds nothing. apt, dpkg, sudo and the
# build are stand-ins on PATH that log their calls; the script is a copy in a tree of its own.
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=common.sh
source "$(dirname "$0")/common.sh"

[ $# -eq 0 ] || fail "usage: $0"
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/tree/scripts" "$work/bin"
cp "$source_dir/scripts/setup.sh" "$work/tree/scripts/"

stand_in() {
    printf '#!/usr/bin/env bash\n%s\n' "$2" >"$work/bin/$1"
    chmod +x "$work/bin/$1"
}
# Nothing is installed; the build and the tests succeed.
stand_in dpkg-query 'exit 1'
stand_in sudo 'exec "$@"'
stand_in cmake 'echo "cmake $*" >>"$CALLS"'
stand_in ctest 'echo "ctest $*" >>"$CALLS"'
stand_in sleep 'exec /bin/sleep 1'
# apt-get: for the first LOCKED calls the lock is held (update's lists lock, or dpkg's), then
# it does as FAILURE says: nothing ("") or fail as apt does when a package is unknown.
stand_in apt-get '
echo "apt-get $*" >>"$CALLS"
n=$(grep -c "^apt-get" "$CALLS")
if [ "$n" -le "$LOCKED" ]; then
    echo "E: Could not get lock /var/lib/apt/lists/lock. It is held by process 4242 (apt-get)"
    echo "E: Unable to lock directory /var/lib/apt/lists/"
    exit 100
fi
if [ -n "$FAILURE" ]; then echo "E: Unable to locate package $FAILURE"; exit 100; fi'

failed=0
# name | lock held for that many apt calls | FAILURE | TESSALOOP_APT_LOCK_WAIT | status |
# apt-get calls | build commands
cases=(
    "lock free|0||900|0|2|6"
    "lock held for two tries|2||900|0|4|6"
    "lock held past the bound|1000||2|100|-|0"
    "another failure|0|nosuchpackage|900|100|1|0"
)
for c in "${cases[@]}"; do
    IFS='|' read -r name locked failure bound want_status want_apt want_build <<<"$c"
    calls=$work/calls
    : >"$calls"
    status=0
    # Its output into a file, as a CI log takes it: every line of it stays there.
    (cd / && env -u TESSALOOP_TEST_PASSES PATH="$work/bin:$PATH" CALLS="$calls" LOCKED="$locked" FAILURE="$failure" \
         TESSALOOP_APT_LOCK_WAIT="$bound" timeout 60 bash "$work/tree/scripts/setup.sh" test \
         >"$work/out" 2>&1) || status=$?
    log=$(cat "$work/out")
    apt=$(grep -c '^apt-get' "$calls" || true)
    build=$(grep -c '^c\(make\|test\)' "$calls" || true)
    problems=()
    [ "$status" -eq "$want_status" ] || problems+=("status $status, not $want_status")
    [ "$want_apt" = - ] || [ "$apt" -eq "$want_apt" ] || problems+=("$apt apt-get calls, not $want_apt")
    [ "$build" -eq "$want_build" ] || problems+=("$build build commands, not $want_build")
    grep -q '^Installing: ' <<<"$log" || problems+=("its output lost the line naming the packages")
    if [ "$locked" -gt 0 ]; then
        grep -q "^Waiting for the package manager's lock" <<<"$log" || problems+=("no word of the wait")
    fi
    # Every apt-get call waits for dpkg's lock itself, as long as the bound.
    if grep '^apt-get' "$calls" | grep -qv -- "-o DPkg::Lock::Timeout=$bound "; then
        problems+=("an apt-get call without DPkg::Lock::Timeout=$bound")
    fi
    if [ "${#problems[@]}" -eq 0 ]; then
        echo "ok: $name: status $status, $apt apt-get calls, $build build commands"
    else
        echo "FAILED: $name: ${problems[*]}"$'\n'"$log"
        failed=$((failed + 1))
    fi
done
[ "$failed" -eq 0 ] || fail "$failed of ${#cases[@]} cases"
