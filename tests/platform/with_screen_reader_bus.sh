#!/usr/bin/env bash
# tests/platform/with_screen_reader_bus.sh TEST...: runs a widget test where Qt tells screen
# readers of changes: on a private X server and D-Bus session with the accessibility bus up,
# accessibility forced on. The offscreen platform has no accessibility at all, so widgets there
# tell nothing and a test of what they tell would see nothing.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/../e2e" && pwd)
source "$here/xvfb.sh"
require_tools Xvfb dbus-daemon dbus-send
start_xvfb
bus=$(mktemp)
dbus-daemon --session --fork --print-address=1 --print-pid=1 >"$bus"
{ read -r DBUS_SESSION_BUS_ADDRESS && read -r bus_pid; } <"$bus"
rm -f "$bus"
export DBUS_SESSION_BUS_ADDRESS
cleanup_also() { kill "$bus_pid" 2>/dev/null || true; }
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
    >/dev/null
QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$@"
