#!/usr/bin/env bash
# Stages an install of the build tree and checks its files, the desktop entry, the AppStream
# metainfo, the manual page, the licence and the theme icons.
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=common.sh
source "$(dirname "$0")/common.sh"

begin_build_tree_test "$@"
stage=$work
# Under usr/ so that appstreamcli validate-tree finds the tree where it looks for it.
prefix=$stage/usr
cmake --install "$build" --prefix "$prefix" >/dev/null

check_file_list "install" "$(expected_files prefix "$id")" \
    "$(cd "$prefix" && find . -type f -printf '%P\n' | LC_ALL=C sort)"
[ -x "$prefix/bin/tessaloop" ] || fail "bin/tessaloop is not executable"
file -b "$prefix/bin/tessaloop" | grep -q '^ELF .*executable' ||
    fail "bin/tessaloop is not an ELF program: $(file -b "$prefix/bin/tessaloop")"

desktop=$prefix/share/applications/$id.desktop
metainfo=$prefix/share/metainfo/$id.metainfo.xml

# desktop-file-validate prints errors, warnings and hints alike; any line fails the test.
if ! out=$(desktop-file-validate "$desktop" 2>&1) || [ -n "$out" ]; then
    fail "desktop-file-validate: $out"
fi
grep -qx 'Categories=Game;LogicGame;' "$desktop" || fail "desktop entry: Categories"
grep -qx "Icon=$id" "$desktop" || fail "desktop entry: the icon is not named $id"
# Installed into a prefix, the game is found on PATH, from the entry and from each of its actions.
execs=$(grep '^Exec=' "$desktop")
[ -n "$execs" ] || fail "desktop entry: no Exec"
while IFS= read -r line; do
    [[ $line == "Exec=tessaloop" || $line == "Exec=tessaloop "* ]] || fail "desktop entry: $line"
done <<<"$execs"

# Every issue fails, pedantic hints included, but these, each for its reason:
# - cid-contains-uppercase-letter: the id keeps its capital T because it is also the desktop file
#   name that the running window reports;
# - AppStream 1.0 and later, where no web page is configured: url-homepage-missing, a warning that
#   fails the validation: the project has no web page, and none is made up (the package tells
#   lintian so, packaging/lintian-overrides).
appstream_version=$(appstreamcli --version | sed -n 's/^AppStream version: //p')
accepted=': cid-contains-uppercase-letter '
if dpkg --compare-versions "$appstream_version" ge 1.0 && [ -z "$homepage" ]; then
    accepted+='|: url-homepage-missing$'
fi
check_appstream() {
    local out issues status=0
    out=$(appstreamcli "$@" 2>&1) || status=$?
    issues=$(grep -E '^ *[EWIP]: ' <<<"$out" | grep -Ev "$accepted" || true)
    [ -z "$issues" ] || fail "appstreamcli $*:"$'\n'"$issues"$'\n'"in:"$'\n'"$out"
    # It fails the validation for the missing web page alone, or passes.
    if [ "$status" -ne 0 ] || ! grep -q 'Validation was successful' <<<"$out"; then
        [[ $accepted == *url-homepage-missing* ]] &&
            grep -Eq '^ *W: .*: url-homepage-missing$' <<<"$out" &&
            grep -Eq '^.* Validation failed: warnings: 1(,|$)' <<<"$out" || fail "appstreamcli $*: $out"
    fi
}
check_appstream validate --no-net --pedantic --explain "$metainfo"
# The tree check also finds the desktop entry that the metainfo launches.
check_appstream validate-tree --no-net --pedantic --explain "$stage"

# The launcher and the software centre speak every language of po/.
mapfile -t languages < <(launcher_languages "$source_dir")
[ ${#languages[@]} -ge 3 ] || fail "po/LINGUAS names ${#languages[@]} languages"
check_launcher_translations "$desktop" "$metainfo" "${languages[@]}"
grep -qx 'GenericName\[de\]=Farbpuzzle' "$desktop" || fail "desktop entry: no German GenericName"

grep -q "<id>$id</id>" "$metainfo" || fail "metainfo: the id is not $id"
# The developer as this release's AppStream reads it (the validator above fails the other form).
if dpkg --compare-versions "$appstream_version" ge 1.0; then
    grep -q "<developer id=\"${id%.*}\">" "$metainfo" || fail "metainfo: no developer block of id ${id%.*}"
else
    grep -q "<developer_name>" "$metainfo" || fail "metainfo: no developer_name"
fi
grep -q '<project_license>MIT</project_license>' "$metainfo" || fail "metainfo: the licence is not MIT"
grep -q '<metadata_license>CC0-1.0</metadata_license>' "$metainfo" ||
    fail "metainfo: the metadata licence is not CC0-1.0"
# A web page only when one is configured: no address is made up.
homepage_xml=${homepage//&/&amp;}
if [ -n "$homepage" ]; then
    grep -qF "<url type=\"homepage\">$homepage_xml</url>" "$metainfo" || fail "metainfo: no homepage"
else
    ! grep -q '<url' "$metainfo" || fail "metainfo: a web address though none is configured"
fi
found=$(addresses_in "$prefix")
if [ -n "$homepage" ]; then
    found=$(grep -vxF "share/metainfo/$id.metainfo.xml: $homepage_xml" <<<"$found" || true)
fi
[ -z "$found" ] || fail "addresses in the installed files:"$'\n'"$found"

# The licence, as the source tree holds it.
cmp -s "$source_dir/LICENSE" "$prefix/share/doc/tessaloop/LICENSE" ||
    fail "share/doc/tessaloop/LICENSE is not the source tree's LICENSE"
head -n 3 "$source_dir/LICENSE" | grep -qx 'Copyright (c) 2026 The Tessaloop developers' ||
    fail "LICENSE: no copyright line"

# The manual page: man renders it without a warning, it names itself for whatis, and it tells what
# a player needs.
man=$prefix/share/man/man6/tessaloop.6.gz
if ! warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$man" 2>&1 >/dev/null) ||
   [ -n "$warnings" ]; then
    fail "man --warnings: $warnings"
fi
whatis=$(lexgrog "$man" 2>&1) || fail "lexgrog: $whatis"
[ "$whatis" = "$man: \"tessaloop - colour puzzle of five concentric rings\"" ] ||
    fail "whatis entry: $whatis"
# One line a paragraph, blanks squeezed.
text=$(LC_ALL=C.UTF-8 MANWIDTH=1000 man -l "$man" 2>/dev/null | col -bx | tr -s ' ')
# what | a line the page must hold (whole, or with "..." around it a part of one)
lines=(
    "its section|TESSALOOP(6) Games TESSALOOP(6)"
    "how to play|HOW TO PLAY"
    "the right press undoes|...A press of the right mouse button on the same button makes the exact inverse move, and so undoes the left click...."
    "the keyboard|...Space on a focused move button makes its left-click move, and the menu key or Shift+F10 its right-button move..."
    "the keys F1 and Ctrl+Q|...F1 opens How to Play, and Ctrl+Q ends the game as Exit does...."
    "option --color-marks| --color-marks"
    "option --help| -h, --help"
    "option --version| -v, --version"
    "that it writes no files|...Tessaloop reads and writes no files..."
    "its exit status|EXIT STATUS"
    "what the scale factor does|...Draws the whole window larger by this factor..."
    "the scale factors it draws at|...It can be from 1 up to the factor that leaves the screen 64 x 42 of the window's pixels..."
    "the scale factors it refuses|...Below 1 the toolkit draws the menu bar but none of the window's buttons; a larger factor, 0 or less, nan or inf leaves nothing that can be drawn either: the game says so and ends with status 1...."
    "the language variables|...LC_ALL, LC_MESSAGES, LANG..."
    "a failed write of --help or --version|...or the text of --help or --version could not be written; one line on the standard error says why...."
)
for entry in "${lines[@]}"; do
    what=${entry%%|*} line=${entry#*|}
    if [[ $line == ...*... ]]; then
        grep -qF -- "${line:3:${#line}-6}" <<<"$text" || fail "manual page, $what: no '$line'"
    else
        grep -qxF -- "$line" <<<"$text" || fail "manual page, $what: no line '$line'"
    fi
done
# Every option the installed game's --help names is one the page explains, and the page is of the
# version the game says it is.
help=$(env -u DISPLAY -u WAYLAND_DISPLAY "$prefix/bin/tessaloop" --help) || fail "tessaloop --help failed"
options=$(sed -n 's/^  \(-[^ ].*[^ ]\)  .*/\1/p; s/^  \(-[^ ]*\)$/\1/p' <<<"$help" | sed 's/ \{2,\}.*//')
[ -n "$options" ] || fail "tessaloop --help names no option: $help"
while IFS= read -r option; do
    grep -qxF -- " $option" <<<"$text" || fail "manual page: no entry for '$option' of tessaloop --help"
done <<<"$options"
said=$(env -u DISPLAY -u WAYLAND_DISPLAY "$prefix/bin/tessaloop" --version)
[[ $(tail -n 1 <<<"$text") == "$said "* ]] ||
    fail "manual page: its footer '$(tail -n 1 <<<"$text")' is not of '$said'"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
    fail "metainfo: it does not launch $id.desktop"
newest=$(grep -o '<release version="[^"]*"' "$metainfo" | head -n 1 | cut -d '"' -f 2)
[ "$newest" = "$version" ] ||
    fail "metainfo: the newest release is '$newest' but the project version is $version"

icons=$prefix/share/icons/hicolor
for size in "${icon_sizes[@]}"; do
    png=$icons/${size}x${size}/apps/$id.png
    got=$(identify -format '%m %w %h' "$png")
    [ "$got" = "PNG $size $size" ] || fail "icon ${size}: '$got', not a $size x $size PNG"
done

# The 32 x 32 design, pixel by pixel: bands of blue (4 pixels), red (3), yellow (3) and green (3)
# round a grey 6 x 6 centre.
icon32=$icons/32x32/apps/$id.png
wrong=$(convert "$icon32" -depth 8 txt:- | awk -F '[,: ]+' '
    NR == 1 { next }
    {
        x = $1; y = $2
        d = x; if (y < d) d = y; if (31 - x < d) d = 31 - x; if (31 - y < d) d = 31 - y
        if (d < 4) want = "#0000FF"
        else if (d < 7) want = "#FF0000"
        else if (d < 10) want = "#FFFF00"
        else if (d < 13) want = "#00FF00"
        else want = "#808080"
        got = ""
        for (i = 3; i <= NF; i++) if (substr($i, 1, 1) == "#") { got = toupper($i); break }
        seen++
        if (got != want) { bad++; if (bad <= 5) printf "(%d,%d) is %s, not %s; ", x, y, got, want }
    }
    END { if (seen != 1024) printf "%d pixels, not 1024", seen }')
[ -z "$wrong" ] || fail "32 px icon: $wrong"

# The larger icons are the same design: each equals the 32 px one with every pixel repeated.
for size in "${icon_sizes[@]}"; do
    [ "$size" -ne 32 ] || continue
    png=$icons/${size}x${size}/apps/$id.png
    if ! differ=$(convert "$icon32" -sample "${size}x${size}" png:- |
                  compare -metric AE "$png" - null: 2>&1); then
        fail "icon ${size}: $differ pixels differ from the 32 px design scaled up"
    fi
done

echo "install: $(expected_files prefix "$id" | wc -l) files; desktop entry, metainfo, manual page," \
    "licence and icons check out"
