#!/usr/bin/env bash
# tests/e2e/end_gnome_wayland.sh PROGRAM ENVELOPE_TOOL: under a headless mutter, GNOME's
# compositor, the process that stays to serve a sealed text after "Exit To Windows" hands it to
# wl-paste, and ends as soon as another client takes the selection, and at SIGTERM. The times
# from each cause to the process gone are printed (the goal is one second; the bound here is
# looser, for a loaded machine, and guards against a process that is never told).
set -euo pipefail
program=$1
envelope_tool=$2
here=$(dirname "${BASH_SOURCE[0]}")
source "$here/xvfb.sh"
source "$here/program.sh"
source "$here/mutter.sh"
require_tools mutter dbus-daemon wl-paste wl-copy
# As on sway: what LeakSanitizer would report of Qt's Wayland platform is Qt's.
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"
make_work_folder copy_pid
start_mutter

password='Qu1ll!'
message='Sealed before the end.'
printf '%s' "$message" | "$envelope_tool" seal "$password" >"$work/expected"
# mutter cannot be asked which window is open: the script waits for the program's own steps
# (the splash's two seconds, a window coming up).
starting=4
step=1.5
bound_ms=3000

# Seals with Code 1 by keyboard and leaves by "Exit To Windows": the process stays, serving the
# envelope, which wl-paste gets exactly. The main menu comes back with the focus on "Encrypt",
# three Tabs before "Exit To Windows".
seal_and_exit() {
    "$program" >"$work/log" 2>&1 &
    pid=$!
    sleep "$starting"
    kill -0 "$pid" 2>/dev/null || fail "the program did not start"
    keys key Return
    sleep "$step"
    keys type "$password"
    keys key Return
    sleep "$step"
    keys type "$message"
    keys key Tab Return
    sleep "$step"
    keys key Return
    sleep "$step"
    keys key Escape
    sleep "$step"
    keys key Tab Tab Tab Return
    sleep "$step"
    wl-paste -n >"$work/pasted" 2>"$work/paste-error" ||
        fail "nothing on the clipboard after Exit: $(cat "$work/paste-error")"
    cmp -s "$work/pasted" "$work/expected" ||
        fail "the clipboard holds $(head -c 100 "$work/pasted"), not the envelope"
    kill -0 "$pid" 2>/dev/null || fail "the program ended while it still held the clipboard"
}

seal_and_exit
echo "the envelope is on the clipboard after Exit"
taken=$(now_ms)
wl-copy --foreground 'something else' &
copy_pid=$!
expect_gone_since "$taken" "selection taken while serving" "$bound_ms"
[ "$(wl-paste -n)" = 'something else' ] || fail "the other client's text is not on the clipboard"
kill "$copy_pid"
copy_pid=""

# Had Exit left a window open, the signal would only close it, and the process would stay.
seal_and_exit
sent=$(now_ms)
kill -TERM "$pid"
expect_gone_since "$sent" "SIGTERM while serving" "$bound_ms"
echo "PASS"
