#!/usr/bin/env bash
# Builds the .deb with cpack into a scratch directory and checks its control fields and files.
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=common.sh
source "$(dirname "$0")/common.sh"

[ $# -eq 3 ] || fail "usage: $0 BUILD_DIR APP_ID VERSION"
build=$1 id=$2 version=$3

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if ! log=$(cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work" 2>&1); then
    fail "cpack: $log"
fi
debs=("$work"/*.deb)
if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then
    fail "cpack made no single .deb: $log"
fi
deb=${debs[0]}

arch=$(dpkg --print-architecture)
[ "$(basename "$deb")" = "tessaloop_${version}_${arch}.deb" ] ||
    fail "package file name: $(basename "$deb")"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = tessaloop ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version), not $version"
[ "$(field Architecture)" = "$arch" ] || fail "Architecture: $(field Architecture)"
[ "$(field Section)" = games ] || fail "Section: $(field Section)"
# A name and an address in angle brackets, as Debian wants it.
field Maintainer | grep -Eq '^[^<]+ <[^<>@ ]+@[^<> ]+>$' || fail "Maintainer: '$(field Maintainer)'"
description=$(field Description)
[ "$(head -n 1 <<<"$description")" = "Colour puzzle of five concentric rings" ] ||
    fail "Description: the summary line is '$(head -n 1 <<<"$description")'"
[ "$(wc -l <<<"$description")" -gt 1 ] || fail "Description: no long description"
# dpkg-shlibdeps must have found the libraries the program links.
depends=$(field Depends)
for lib in libqt6widgets6 libqt6gui6 libqt6core6 libc6 'libstdc\+\+6'; do
    grep -Eq "(^|, )$lib( \(|,|$)" <<<"$depends" || fail "Depends lacks $lib: '$depends'"
done

# Qt's Wayland plugin comes with the game wherever recommended packages are installed.
[ "$(field Recommends)" = qt6-wayland ] || fail "Recommends: '$(field Recommends)', not qt6-wayland"

# dpkg-deb -c lists "./usr/bin/tessaloop" in its last column; directories end in a slash.
check_file_list "package" "$(expected_files "$id" | sed 's|^|usr/|')" \
    "$(dpkg-deb -c "$deb" | awk '{ print $NF }' | grep -v '/$' | sed 's|^\./||' | LC_ALL=C sort)"

# The packaged program must not look for libraries in the build tree.
dpkg-deb -x "$deb" "$work/root"
if readelf -d "$work/root/usr/bin/tessaloop" | grep -Eq 'RPATH|RUNPATH'; then
    fail "usr/bin/tessaloop keeps a library path: $(readelf -d "$work/root/usr/bin/tessaloop" |
        grep -E 'RPATH|RUNPATH')"
fi

echo "deb: $(basename "$deb"), Depends: $depends"
