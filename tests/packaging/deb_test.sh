#!/usr/bin/env bash
# Builds the .deb with cpack into a scratch directory and checks its control fields and files:
# the game in /usr/games and the desktop entry that starts it there, Debian's copyright file and
# changelog, no made-up address anywhere; and that cpack refuses to make a package without a
# maintainer.
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=common.sh
source "$(dirname "$0")/common.sh"

begin_build_tree_test "$@"
deb=$(make_deb "$build" "$work/deb") || exit 1

arch=$(dpkg --print-architecture)
[ "$(basename "$deb")" = "tessaloop_${version}_${arch}.deb" ] ||
    fail "package file name: $(basename "$deb")"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = tessaloop ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version), not $version"
[ "$(field Architecture)" = "$arch" ] || fail "Architecture: $(field Architecture)"
[ "$(field Section)" = games ] || fail "Section: $(field Section)"
[ "$(field Maintainer)" = "$test_maintainer" ] || fail "Maintainer: '$(field Maintainer)'"
if [ -n "$homepage" ]; then
    [ "$(field Homepage)" = "$homepage" ] ||
        fail "Homepage: '$(field Homepage)', but the build tree's is '$homepage'"
else
    ! dpkg-deb -f "$deb" | grep -q '^Homepage:' || fail "a Homepage field, though none is configured"
fi
description=$(field Description)
[ "$(head -n 1 <<<"$description")" = "Colour puzzle of five concentric rings" ] ||
    fail "Description: the summary line is '$(head -n 1 <<<"$description")'"
[ "$(wc -l <<<"$description")" -gt 1 ] || fail "Description: no long description"
# dpkg-shlibdeps must have found the libraries the program links, by the names of this release's
# packages: Debian 13 renamed some for the 64-bit time_t (libqt6core6t64), Debian 12 did not.
# Each package it names is one installed here, where the program was linked.
depends=$(field Depends)
for lib in libqt6widgets6 libqt6gui6 libqt6core6 libc6 'libstdc\+\+6'; do
    grep -Eq "(^|, )$lib(t64)?( \(|,|$)" <<<"$depends" || fail "Depends lacks $lib: '$depends'"
done
while read -r package; do
    dpkg-query -W -f '${db:Status-Status}' "$package" 2>/dev/null | grep -qx installed ||
        fail "Depends names $package, which is not installed here: '$depends'"
done < <(tr ',|' '\n\n' <<<"$depends" | sed -e 's/(.*)//' -e 's/:any//' -e 's/[[:space:]]//g' | grep .)

# Qt's Wayland plugin, and Qt's own translations for the game's languages, come with the game
# wherever recommended packages are installed.
[ "$(field Recommends)" = "qt6-wayland, qt6-translations-l10n" ] ||
    fail "Recommends: '$(field Recommends)', not qt6-wayland, qt6-translations-l10n"

# dpkg-deb -c lists "./usr/games/tessaloop" in its last column; directories end in a slash.
check_file_list "package" "$(expected_files deb "$id" | sed 's|^|usr/|')" \
    "$(dpkg-deb -c "$deb" | awk '{ print $NF }' | grep -v '/$' | sed 's|^\./||' | LC_ALL=C sort)"

root=$work/root
dpkg-deb -x "$deb" "$root"
game=$root/usr/games/tessaloop
file -b "$game" | grep -q '^ELF .*executable' || fail "usr/games/tessaloop: $(file -b "$game")"
# The packaged program must not look for libraries in the build tree, and is stripped as
# Debian strips: no symbols, no compiler identification.
if readelf -d "$game" | grep -Eq 'RPATH|RUNPATH'; then
    fail "usr/games/tessaloop keeps a library path: $(readelf -d "$game" | grep -E 'RPATH|RUNPATH')"
fi
sections=$(readelf -SW "$game")
for section in .symtab .comment .note; do
    ! grep -q " \\$section " <<<"$sections" || fail "usr/games/tessaloop keeps its $section section"
done

# The desktop entry, and each of its actions, starts the game where the package puts it.
desktop=$root/usr/share/applications/$id.desktop
if ! out=$(desktop-file-validate "$desktop" 2>&1) || [ -n "$out" ]; then
    fail "desktop-file-validate: $out"
fi
execs=$(grep '^Exec=' "$desktop")
[ -n "$execs" ] || fail "desktop entry: no Exec"
while IFS= read -r line; do
    [[ $line == "Exec=/usr/games/tessaloop" || $line == "Exec=/usr/games/tessaloop "* ]] ||
        fail "packaged desktop entry: $line"
done <<<"$execs"

mapfile -t languages < <(launcher_languages "$source_dir")
check_launcher_translations "$desktop" "$root/usr/share/metainfo/$id.metainfo.xml" "${languages[@]}"
# The game's own translations are built into it: the packaged program speaks German by itself.
usage=$(env -u DISPLAY -u WAYLAND_DISPLAY -u LANGUAGE -u LC_ALL -u LC_MESSAGES LANG=de_DE.UTF-8 \
            "$game" --help | sed -n 2p)
[ "$usage" = "Tessaloop, ein Farbpuzzle aus fünf ineinanderliegenden Ringen." ] ||
    fail "the packaged game's --help under LANG=de_DE.UTF-8: '$usage'"

# Debian's machine-readable copyright file, and in it the licence of the source tree.
copyright=$root/usr/share/doc/tessaloop/copyright
[ "$(head -n 1 "$copyright")" = \
  "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ] ||
    fail "copyright: not in Debian's machine-readable format: $(head -n 1 "$copyright")"
grep -qx 'Copyright: 2026 The Tessaloop developers' "$copyright" || fail "copyright: no holder"
grep -qx 'License: Expat' "$copyright" || fail "copyright: Files * are not under Expat (MIT)"
# The stand-alone License paragraph, its lines unindented and "." read as empty, is the
# permission text of LICENSE, from "Permission is hereby granted" on.
licence_text=$(awk '/^License: Expat$/ { n++; next } n == 2 && /^ / { print } n == 2 && !/^ / { exit }' \
                   "$copyright" | sed -e 's/^ //' -e 's/^\.$//')
[ "$licence_text" = "$(sed -n '/^Permission is hereby granted/,$p' "$source_dir/LICENSE")" ] ||
    fail "copyright: the Expat text is not LICENSE's"

# Debian's changelog of a native package, for this version, signed by the maintainer.
zcat "$root/usr/share/doc/tessaloop/changelog.gz" >"$work/changelog"
for f in Source:tessaloop "Version:$version" "Maintainer:$test_maintainer"; do
    got=$(dpkg-parsechangelog -l "$work/changelog" -S "${f%%:*}")
    [ "$got" = "${f#*:}" ] || fail "changelog: ${f%%:*} is '$got', not '${f#*:}'"
done

# A checkout made under umask 002 has a group-writable changelog; the package still gives it
# Debian's mode for a document.
cp "$source_dir/packaging/changelog" "$work/changelog-0664"
chmod 0664 "$work/changelog-0664"
umask_deb=$(make_deb "$build" "$work/umask002" -D "CPACK_TESSALOOP_CHANGELOG=$work/changelog-0664") ||
    exit 1
mode=$(dpkg-deb -c "$umask_deb" | awk '$6 ~ /changelog\.gz$/ { print $1 }')
[ "$mode" = "-rw-r--r--" ] ||
    fail "changelog.gz from a group-writable changelog: mode '$mode', not -rw-r--r--"

# The web and mail addresses in the package: Debian's format, the maintainer and the configured
# web page, nothing made up.
allowed=("share/doc/tessaloop/copyright: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"
         "share/doc/tessaloop/changelog.gz: ${test_maintainer#*<}")
allowed[1]=${allowed[1]%>}
[ -z "$homepage" ] || allowed+=("share/metainfo/$id.metainfo.xml: ${homepage//&/&amp;}")
unexpected=$(addresses_in "$root/usr" | grep -vxF -f <(printf '%s\n' "${allowed[@]}") || true)
[ -z "$unexpected" ] || fail "addresses in the package:"$'\n'"$unexpected"

# No package without a maintainer: cpack stops and says how to give one.
if log=$(cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/none" \
             -D CPACK_DEBIAN_PACKAGE_MAINTAINER= 2>&1); then
    fail "cpack made a package without a maintainer"
fi
grep -qF -- '-DTESSALOOP_MAINTAINER="Your Name <you@your.domain>"' <<<"$log" ||
    fail "cpack without a maintainer did not say how to give one: $log"
! ls "$work/none"/*.deb >/dev/null 2>&1 || fail "cpack left a .deb without a maintainer"

echo "deb: $(basename "$deb")"
echo "Depends: $depends"
echo "Recommends: $(field Recommends)"
