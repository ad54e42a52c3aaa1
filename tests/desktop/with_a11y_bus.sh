#!/usr/bin/env bash
# Runs a command under a D-Bus session of its own with its accessibility bus up, as a desktop
# with a screen reader has it, in a runtime directory of its own so that runs side by side never
# share a bus. The X server is with_xvfb.sh's.
set -uo pipefail
runtime=$(mktemp -d)
chmod 700 "$runtime"
trap 'rm -rf "$runtime"' EXIT
# The toolkit's bridge joins the accessibility bus only once the bus has been started: asking for
# its address starts it.
XDG_RUNTIME_DIR=$runtime dbus-run-session -- bash -c '
  dbus-send --session --print-reply --reply-timeout=30000 --dest=org.a11y.Bus /org/a11y/bus \
    org.a11y.Bus.GetAddress >/dev/null || { echo "with_a11y_bus: no accessibility bus" >&2; exit 1; }
  exec "$@"' with_a11y_bus "$@"
