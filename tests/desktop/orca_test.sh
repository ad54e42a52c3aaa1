#!/usr/bin/env bash
# Runs orca_test.py on the X server that with_xvfb.sh started (openbox on it), under a D-Bus
# session of its own, with a home, configuration and runtime directory of its own: Orca's and
# speech-dispatcher's settings, PulseAudio's socket and the accessibility bus all lie in it, so
# runs side by side never meet and nothing of the user's is read or written.
set -uo pipefail
here=$(dirname "$0")
: "${DISPLAY:?no X server}"
runtime=$(mktemp -d)
chmod 700 "$runtime"
# ORCA_TEST_KEEP=<directory> keeps Orca's debug file and the processes' output there.
keep() {
  [ -n "${ORCA_TEST_KEEP:-}" ] && cp "$runtime"/orca.debug "$runtime"/*.log "$ORCA_TEST_KEEP"/ 2>/dev/null
  rm -rf "$runtime"
}
trap keep EXIT
export XDG_RUNTIME_DIR=$runtime HOME=$runtime/home
export XDG_CONFIG_HOME=$HOME/.config XDG_DATA_HOME=$HOME/.local/share XDG_CACHE_HOME=$HOME/.cache
# Orca's own settings stay in memory: no dconf database is written.
export GSETTINGS_BACKEND=memory
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME"
dbus-run-session -- /usr/bin/python3 "$here/orca_test.py" "$@"
