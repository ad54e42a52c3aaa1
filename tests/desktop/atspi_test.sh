#!/usr/bin/env bash
# Runs atspi_test.py on the X server that with_xvfb.sh started, under a D-Bus session of its own
# (the accessibility bus and registry start on it when first asked for). The buses are kept off
# the X server, so that their ending after it stops is quiet.
set -uo pipefail
here=$(dirname "$0")
export TESSALOOP_TEST_DISPLAY="${DISPLAY:?no X server}"
exec env -u DISPLAY dbus-run-session -- /usr/bin/python3 "$here/atspi_test.py" "$@"
