# Shared by the packaging tests: the files an install must hold, and failing with a reason.
# shellcheck shell=bash

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# The icon sizes the hicolor theme gets; 32 is the window icon's own design.
icon_sizes=(32 64 128 256)

# Every file an install holds, relative to its prefix, sorted.
expected_files() {
    local id=$1 size
    {
        echo "bin/tessaloop"
        echo "share/applications/$id.desktop"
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
