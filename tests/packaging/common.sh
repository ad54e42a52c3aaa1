# Shared by the packaging tests: the files an install must hold, and failing with a reason.
# shellcheck shell=bash

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# The start of a test that reads a build tree, given BUILD_DIR APP_ID VERSION: sets build, id and
# version, source_dir, the homepage the tree is configured with (empty where none),
# lintian_overrides (ON where the package holds lintian's overrides), and work, a scratch
# directory removed when the test ends.
# shellcheck disable=SC2034 # read by the tests that call it
begin_build_tree_test() {
    [ $# -eq 3 ] || fail "usage: $0 BUILD_DIR APP_ID VERSION"
    build=$1 id=$2 version=$3
    source_dir=$(cd "$(dirname "$0")/../.." && pwd)
    homepage=$(sed -n 's/^TESSALOOP_HOMEPAGE:STRING=//p' "$build/CMakeCache.txt")
    lintian_overrides=$(sed -n 's/^TESSALOOP_LINTIAN_OVERRIDES:INTERNAL=//p' "$build/CMakeCache.txt")
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
}

# The icon sizes the hicolor theme gets; 32 is the window icon's own design.
icon_sizes=(32 64 128 256)

# Every file an install holds, relative to its prefix, sorted: "prefix" for cmake --install,
# "deb" for the package (relative to its /usr).
expected_files() {
    local kind=$1 id=$2 size
    {
        if [ "$kind" = deb ]; then
            echo "games/tessaloop"
            echo "share/doc/tessaloop/changelog.gz"
            echo "share/doc/tessaloop/copyright"
            [ "${lintian_overrides:-OFF}" = OFF ] || echo "share/lintian/overrides/tessaloop"
        else
            echo "bin/tessaloop"
            echo "share/doc/tessaloop/LICENSE"
        fi
        echo "share/applications/$id.desktop"
        echo "share/man/man6/tessaloop.6.gz"
        echo "share/metainfo/$id.metainfo.xml"
        for size in "${icon_sizes[@]}"; do
            echo "share/icons/hicolor/${size}x${size}/apps/$id.png"
        done
    } | LC_ALL=C sort
}

# Compares two sorted file lists and fails, showing the difference, unless they are the same.
check_file_list() {
    local what=$1 expected=$2 actual=$3
    if [ "$expected" != "$actual" ]; then
        diff <(echo "$expected") <(echo "$actual") >&2 || true
        fail "$what: the file list is not the expected one (- expected, + found)"
    fi
}

# The maintainer of the packages the tests build: a name, and an address under .invalid, the
# top-level name that is reserved never to exist (RFC 2606), since these packages go nowhere.
test_maintainer="Tessaloop Package Test <package-test@tessaloop.invalid>"

# Builds the .deb of a build tree into a directory with cpack and prints its path; further
# arguments go to cpack. Run it as deb=$(make_deb ...) || exit 1.
make_deb() {
    local build=$1 dir=$2 log debs
    shift 2
    if ! log=$(cpack -G DEB --config "$build/CPackConfig.cmake" -B "$dir" \
                   -D "CPACK_DEBIAN_PACKAGE_MAINTAINER=$test_maintainer" "$@" 2>&1); then
        fail "cpack: $log"
    fi
    debs=("$dir"/*.deb)
    if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then
        fail "cpack made no single .deb: $log"
    fi
    echo "${debs[0]}"
}

# Every web or mail address in the files below a directory, one "file: address" a line.
addresses_in() {
    local dir=$1 file
    while IFS= read -r -d '' file; do
        # A compressed file is read as what it holds.
        case $file in
            *.gz) zcat -- "$file" ;;
            *) cat -- "$file" ;;
        esac | grep -aoE '[a-z][a-z0-9+.-]*://[^][ "<>()]+|[A-Za-z0-9._%+-]+@[A-Za-z0-9-]+(\.[A-Za-z0-9-]+)+' |
            sed "s|^|${file#"$dir"/}: |" || true
    done < <(find "$dir" -type f -print0 | sort -z)
}

# The languages of po/LINGUAS: the desktop entry and the metainfo speak each of them.
launcher_languages() {
    local source_dir=$1
    grep -v '^#' "$source_dir/po/LINGUAS" | tr -s ' \n' '\n' | sed '/^$/d'
}

# Fails unless an installed desktop entry and metainfo carry every translated field in each of
# these languages, each different from the English where the English is not the game's name.
check_launcher_translations() {
    local desktop=$1 metainfo=$2 language key english translated
    shift 2
    for language in "$@"; do
        for key in Name GenericName Comment Keywords; do
            grep -q "^$key\[$language\]=" "$desktop" || fail "desktop entry: no ${key}[$language]"
            translated=$(grep -m1 "^$key\[$language\]=" "$desktop" | cut -d= -f2-)
            english=$(grep -m1 "^$key=" "$desktop" | cut -d= -f2-)
            [ -n "$translated" ] || fail "desktop entry: ${key}[$language] is empty"
            [ "$key" = Name ] || [ "$translated" != "$english" ] ||
                fail "desktop entry: ${key}[$language] is the English '$english'"
        done
        # The action's name, in its own group.
        awk -v key="Name[$language]=" '/^\[/ { group = $0; next }
            group == "[Desktop Action color-marks]" && index($0, key) == 1 { found = 1 }
            END { exit !found }' "$desktop" ||
            fail "desktop entry: the color-marks action has no Name[$language]"
        # AppStream 1.0's developer block, or the older developer_name.
        awk -v tag="<name xml:lang=\"$language\">" -v old="<developer_name xml:lang=\"$language\">" '
            /<developer[ >]/ { inside = 1 } inside && index($0, tag) { found = 1 }
            /<\/developer>/ { inside = 0 } index($0, old) { found = 1 }
            END { exit !found }' "$metainfo" || fail "metainfo: no developer name in $language"
        grep -q "<summary xml:lang=\"$language\">" "$metainfo" || fail "metainfo: no summary in $language"
        [ "$(grep -c "<p xml:lang=\"$language\">" "$metainfo")" -eq "$(grep -c '<p>' "$metainfo")" ] ||
            fail "metainfo: not every paragraph of the description is in $language"
        grep -q "<keyword xml:lang=\"$language\">" "$metainfo" || fail "metainfo: no keyword in $language"
    done
}
