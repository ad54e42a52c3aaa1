#!/usr/bin/env bash
# Builds the source tree's generated files with CMake's default generator (Unix Makefiles, what
# debhelper and most guides use), serially and in parallel, each in a fresh build tree: the
# commands that translate the desktop entry and the metainfo, compress the manual page and
# release the translations must make their outputs' folders themselves, as Ninja does for them.
# The compiled targets are the compiler's, the same under every generator.
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=common.sh
source "$(dirname "$0")/common.sh"

[ $# -eq 1 ] || fail "usage: $0 APP_ID"
id=$1
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

targets=(tessaloop_launcher tessaloop_man release_translations)
outputs=("packaging/$id.desktop" "packaging/deb/$id.desktop" "packaging/$id.metainfo.xml"
         packaging/tessaloop.6.gz)
for jobs in 1 4; do
    tree=$work/j$jobs
    if ! log=$(env -u CMAKE_GENERATOR cmake -S "$source_dir" -B "$tree" -DTESSALOOP_TESTS=OFF \
                   -DTESSALOOP_BENCHMARKS=OFF 2>&1); then
        fail "cmake: $log"
    fi
    grep -qx 'CMAKE_GENERATOR:INTERNAL=Unix Makefiles' "$tree/CMakeCache.txt" ||
        fail "the default generator is not Unix Makefiles: $(grep '^CMAKE_GENERATOR:' "$tree/CMakeCache.txt")"
    if ! log=$(cmake --build "$tree" --parallel "$jobs" --target "${targets[@]}" 2>&1); then
        fail "make -j$jobs ${targets[*]}:"$'\n'"$log"
    fi
    for f in "${outputs[@]}"; do
        [ -s "$tree/$f" ] || fail "make -j$jobs made no $f"
    done
    qm=$(find "$tree" -name 'tessaloop_*.qm' | wc -l)
    [ "$qm" -eq "$(find "$source_dir/translations" -name 'tessaloop_*.ts' | wc -l)" ] ||
        fail "make -j$jobs released $qm translations"
    echo "make -j$jobs: ${targets[*]}: ok"
done
