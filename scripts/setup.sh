#!/usr/bin/env bash
# Installs what Tessaloop needs from Debian's packages (only what is missing), builds it into
# build/, then starts the game ("run") or runs every test ("test").
set -euo pipefail
cd "$(dirname "$0")/.."

mode=${1:-run}
case "$mode" in
  run | test) ;;
  *) echo "usage: $0 run|test" >&2; exit 2 ;;
esac

# qt6-wayland: the game runs natively in a Wayland session. qt6-tools-dev and qt6-l10n-tools:
# Qt's CMake support for translations and its lupdate and lrelease; gettext: msgfmt, which
# translates the desktop entry and the metainfo; qt6-translations-l10n: Qt's own words in the
# game's languages.
packages=(build-essential cmake ninja-build pkg-config qt6-base-dev libgl-dev libxcb1-dev
          qt6-tools-dev qt6-l10n-tools gettext qt6-translations-l10n
          qt6-wayland fonts-dejavu-core fonts-liberation2)
if [ "$mode" = test ]; then
  packages+=(libgtest-dev libgmock-dev libbenchmark-dev qt6-base-private-dev xvfb xauth xdotool imagemagick weston
             desktop-file-utils appstream valgrind dpkg-dev file
             dbus-daemon at-spi2-core gir1.2-atspi-2.0 python3-gi
             qt6-gtk-platformtheme gnome-themes-extra openbox x11-utils lintian man-db groff-base
             debootstrap clang-format
             orca speech-dispatcher speech-dispatcher-espeak-ng espeak-ng pulseaudio dbus-bin)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=()
  if [ "$(id -u)" -ne 0 ]; then sudo=(sudo); fi
  echo "Installing: ${missing[*]}"
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
fi

jobs=$(nproc 2>/dev/null || echo 2)
if [ "$mode" = run ]; then
  cmake -S . -B build -G Ninja -DTESSALOOP_TESTS=OFF -DTESSALOOP_BENCHMARKS=OFF
  cmake --build build --parallel "$jobs" --target tessaloop
  exec build/tessaloop
fi

cmake -S . -B build -G Ninja -DTESSALOOP_TESTS=ON -DTESSALOOP_BENCHMARKS=ON
cmake --build build --parallel "$jobs"
# Label platform-fault: reproductions of the platform's own faults, run on purpose (ctest -L).
ctest --test-dir build --output-on-failure --parallel "$jobs" -LE platform-fault

# Every test once more, built with AddressSanitizer and UndefinedBehaviorSanitizer: the first report
# of either ends its process with an error, so any report fails the run. LeakSanitizer is on; the
# toolkit's own lasting allocations are named, with the reason, in tests/storm/lsan.supp.
cmake -S . -B build-asan -G Ninja -DTESSALOOP_TESTS=ON -DTESSALOOP_SANITIZE=ON -DTESSALOOP_BENCHMARKS=OFF
cmake --build build-asan --parallel "$jobs"
ASAN_OPTIONS=halt_on_error=1:abort_on_error=0:detect_leaks=1:detect_stack_use_after_return=1 \
LSAN_OPTIONS="suppressions=$PWD/tests/storm/lsan.supp:print_suppressions=0" \
UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure --parallel "$jobs" -LE platform-fault
