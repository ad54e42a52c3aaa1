#!/usr/bin/env bash
# Runs atspi_test.py on the X server that with_xvfb.sh started, under a D-Bus session of its own
# (the accessibility bus and registry start on it when first asked for). The buses are kept off
# the X server, so that their ending after it stops is quiet, and in a runtime directory of their
# own, so that runs side by side never meet.
set -uo pipefail
here=$(dirname "$0")
export TESSALOOP_TEST_DISPLAY="${DISPLAY:?no X server}"
# A runtime directory of its own: the accessibility bus's socket lies in it, and without one it
# lies in ~/.cache/at-spi under the same name for every run, so two runs side by side would
# take each other's bus.
runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
XDG_RUNTIME_DIR=$runtime env -u DISPLAY dbus-run-session -- /usr/bin/python3 "$here/atspi_test.py" "$@"
