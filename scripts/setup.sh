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
# TESSALOOP_TEST_PASSES=plain: the test pass without the sanitizers alone (scripts/debian_root.sh).
passes=${TESSALOOP_TEST_PASSES:-all}
case "$passes" in
  all | plain) ;;
  *) echo "TESSALOOP_TEST_PASSES: all or plain, not '$passes'" >&2; exit 2 ;;
esac
stage() { echo "[setup.sh $SECONDS s] $*"; }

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
  # Where another package manager holds its lock (a new machine's first unattended upgrade), wait
  # for it, at most TESSALOOP_APT_LOCK_WAIT seconds (15 minutes unless given): apt waits for
  # dpkg's lock itself; apt-get update, for its lists, does not, so it is tried again.
  wait_s=${TESSALOOP_APT_LOCK_WAIT:-900}
  apt_log=$(mktemp)
  trap 'rm -f "$apt_log"' EXIT
  apt_get() {
    local deadline=$((SECONDS + wait_s)) status
    while :; do
      status=0
      "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
        apt-get -o "DPkg::Lock::Timeout=$wait_s" "$@" 2>&1 | tee "$apt_log" || status=$?
      [ "$status" -ne 0 ] && grep -q '^E: Could not get lock' "$apt_log" && [ "$SECONDS" -lt "$deadline" ] ||
        return "$status"
      echo "Waiting for the package manager's lock (at most $((deadline - SECONDS)) s more)" >&2
      sleep 5
    done
  }
  echo "Installing: ${missing[*]}"
  apt_get update
  apt_get install -y --no-install-recommends "${missing[@]}"
fi

jobs=$(nproc 2>/dev/null || echo 2)
# Tests run two to a processor: most of them wait on an X server, a compositor or the screen
# reader, and one to a processor leaves the processors idle two thirds of the time. Each test
# holds under that load (the Orca and window-manager tests were proven under busier machines).
test_jobs=$((jobs * 2))
if [ "$mode" = run ]; then
  cmake -S . -B build -G Ninja -DTESSALOOP_TESTS=OFF -DTESSALOOP_BENCHMARKS=OFF
  cmake --build build --parallel "$jobs" --target tessaloop
  exec build/tessaloop
fi

stage "build"
cmake -S . -B build -G Ninja -DTESSALOOP_TESTS=ON -DTESSALOOP_BENCHMARKS=ON
cmake --build build --parallel "$jobs"
stage "tests"
# Label platform-fault: reproductions of the platform's own faults, run on purpose (ctest -L).
ctest --test-dir build --output-on-failure --parallel "$test_jobs" -LE platform-fault

[ "$passes" = all ] || { stage "done"; exit 0; }

# Every test once more, built with AddressSanitizer and UndefinedBehaviorSanitizer: the first report
# of either ends its process with an error, so any report fails the run. LeakSanitizer is on; the
# toolkit's own lasting allocations are named, with the reason, in tests/storm/lsan.supp.
stage "sanitizer build"
cmake -S . -B build-asan -G Ninja -DTESSALOOP_TESTS=ON -DTESSALOOP_SANITIZE=ON -DTESSALOOP_BENCHMARKS=OFF
cmake --build build-asan --parallel "$jobs"
ASAN_OPTIONS=halt_on_error=1:abort_on_error=0:detect_leaks=1:detect_stack_use_after_return=1 \
LSAN_OPTIONS="suppressions=$PWD/tests/storm/lsan.supp:print_suppressions=0" \
UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure --parallel "$test_jobs" -LE platform-fault
stage "done"
