#!/usr/bin/env bash
# tests/e2e/kde_wayland.sh PROGRAM ENVELOPE_TOOL: the real program on Qt's wayland platform under
# kwin_wayland, KDE Plasma's compositor, in a window of a private Xvfb, from which kwin takes the
# keys xdotool types. A message sealed with Code 1 is on the clipboard after "Exit To Windows";
# a decrypted message copied out of the decrypt window reaches other programs, is gone at
# "Return To Main Menu", and after Exit the clipboard answers at once and without it.
# Debian installs kwin_wayland with a file capability (cap_sys_resource) that an unprivileged
# container refuses to grant: the script runs a copy of it without one, as kwin allows.
# Not run by ./test: with kwin 5.27.5 its last step fails, wl-paste waiting past its 5 s limit
# after Exit although the program withdrew its selection before it ended (and also once the
# first run, still serving, has been ended). wl-paste waits the same way in this setup before
# any client has run at all, so the wait may be wl-paste's own under kwin rather than the
# program's; kwin also aborted once as it started. Run it by hand (package kwin-wayland).
set -euo pipefail
program=$1
envelope_tool=$2
here=$(dirname "${BASH_SOURCE[0]}")
source "$here/xvfb.sh"
source "$here/program.sh"
source "$here/desktop.sh"
require_tools Xvfb xdotool kwin_wayland wl-paste dbus-daemon
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"
start_xvfb
make_work_folder bus_pid kwin_pid first
start_session_bus

cp "$(command -v kwin_wayland)" "$work/kwin_wayland"
"$work/kwin_wayland" --x11-display "$DISPLAY" --socket quillmoor-kwin --width 1280 \
    --height 1024 >"$work/kwin.log" 2>&1 &
kwin_pid=$!
until_true 20 test -S "$XDG_RUNTIME_DIR/quillmoor-kwin" ||
    fail "kwin_wayland did not start: $(tail -n 20 "$work/kwin.log")"
export WAYLAND_DISPLAY=quillmoor-kwin QT_QPA_PLATFORM=wayland

password='Qu1ll!'
message='Meet me at the mill at 5.'
# kwin cannot be asked which window is open: the script waits for the program's steps.
step=1.2

keys() {
    xdotool key --delay 80 "$@"
    sleep "$step"
}

typed() {
    xdotool type --delay 80 "$1"
    sleep 0.5
}

start_program() {
    "$program" >"$work/log" 2>&1 &
    pid=$!
    sleep 4
    kill -0 "$pid" 2>/dev/null || fail "the program did not start"
}

selection() { timeout 5 wl-paste -n 2>/dev/null; }
selection_holds_message() { selection | grep -qF "$message"; }

# Run 1: Code 1 by keyboard, Exit, paste.
start_program
keys Return
typed "$password"
keys Return
typed "$message"
keys Tab Return
keys Return
keys Escape
keys Tab Tab Return
kill -0 "$pid" 2>/dev/null || fail "the program ended while it should serve the sealed message"
first=$pid
pid=""
printf '%s' "$message" | "$envelope_tool" seal "$password" >"$work/expected"
selection >"$work/pasted" || fail "wl-paste found nothing after Exit"
cmp -s "$work/pasted" "$work/expected" || fail "the clipboard holds $(head -c 100 "$work/pasted")"
echo "the envelope is on the clipboard after Exit"

# Run 2: decrypt, copy, Return, Exit.
start_program
keys Tab Return
typed "$password"
keys Return
# (The first run, still serving the clipboard, is not told by kwin 5.27 that the decrypt window
# has since handed the received text back, as on mutter: it is left to the script's end.)
# The decoded message takes the focus once it is shown.
keys ctrl+a ctrl+c
until_true 10 selection_holds_message || fail "the copy never reached other programs"
echo "the decrypted copy reaches other programs"
keys Escape
selection_holds_message && fail "the decrypted copy stayed at Return To Main Menu"
echo "the decrypted copy is gone at Return To Main Menu"
keys Tab Tab Return
status=0
wait_for_exit "$pid" 10 || status=$?
[ "$status" -eq 0 ] || fail "Exit ended the program with status $status"
pid=""
start=$(date +%s%N)
after=$(selection) || after=""
answered=$((($(date +%s%N) - start) / 1000000))
((answered < 4000)) || fail "the clipboard did not answer after Exit ($answered ms)"
[[ "$after" != *"$message"* ]] || fail "the decrypted copy is on the clipboard after Exit"
echo "after Exit the clipboard answers in $answered ms, without the decrypted copy"
echo "PASS"
