#!/usr/bin/env bash
# tests/e2e/kde_wayland.sh PROGRAM ENVELOPE_TOOL PASTE_TOOL: the real program on Qt's wayland
# platform under kwin_wayland, KDE Plasma's compositor, in a window of a private Xvfb, from
# which kwin takes the keys xdotool types. A message sealed with Code 1 is on the clipboard after
# "Exit To Windows", and the process that serves it ends once the next run's decrypt window
# takes the clipboard; a decrypted message copied out of the decrypt window reaches other
# programs, is gone at "Return To Main Menu" and after Exit; a process serving an envelope ends
# as soon as wl-copy takes the selection (the time is printed; the goal is one second, the bound
# is looser for a loaded machine).
# Debian installs kwin_wayland with a file capability (cap_sys_resource) that an unprivileged
# container refuses to grant: the script runs a copy of it without one, as kwin allows.
# The clipboard is read with PASTE_TOOL (wayland_paste.cpp), not wl-paste: kwin 5.27 names the
# selection to a reader only when there is one, and wl-paste waits for ever for the news that
# there is none.
set -euo pipefail
program=$1
envelope_tool=$2
paste_tool=$3
here=$(dirname "${BASH_SOURCE[0]}")
source "$here/xvfb.sh"
source "$here/program.sh"
source "$here/desktop.sh"
require_tools Xvfb xdotool kwin_wayland wl-copy dbus-daemon
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"
start_xvfb
make_work_folder bus_pid kwin_pid first copy_pid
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

selection() { "$paste_tool" 2>/dev/null; }
selection_holds_message() { selection | grep -qF "$message"; }
# The reader answered, with a text or with none, and the message is not in it.
selection_lacks_message() {
    local text
    if ! text=$("$paste_tool" 2>"$work/paste-error"); then
        grep -q '^No selection' "$work/paste-error" ||
            fail "the clipboard could not be read: $(cat "$work/paste-error")"
    fi
    [[ "$text" != *"$message"* ]]
}

# Seals with Code 1 by keyboard and leaves by "Exit To Windows": the process stays, serving the
# envelope, which a reader gets exactly. The main menu comes back with the focus on "Encrypt",
# three Tabs before "Exit To Windows".
seal_and_exit() {
    start_program
    keys Return
    typed "$password"
    keys Return
    typed "$message"
    keys Tab Return
    keys Return
    keys Escape
    keys Tab Tab Tab Return
    kill -0 "$pid" 2>/dev/null || fail "the program ended while it should serve the sealed message"
    selection >"$work/pasted" || fail "nothing on the clipboard after Exit"
    cmp -s "$work/pasted" "$work/expected" ||
        fail "the clipboard holds $(head -c 100 "$work/pasted")"
}

printf '%s' "$message" | "$envelope_tool" seal "$password" >"$work/expected"
# Run 1: Code 1 by keyboard, Exit, paste.
seal_and_exit
first=$pid
pid=""
echo "the envelope is on the clipboard after Exit"

# Run 2: decrypt, copy, Return, Exit.
start_program
keys Tab Return
typed "$password"
keys Return
# The decrypt window hands the received text back: the first run, which served it with no
# window left, has lost the selection and ends.
until_true 10 has_ended "$first" ||
    fail "the first run still serves the clipboard after the decrypt window took it"
first=""
echo "the first run ended once the decrypt window took the clipboard"
# The decoded message takes the focus once it is shown.
keys ctrl+a ctrl+c
until_true 10 selection_holds_message || fail "the copy never reached other programs"
echo "the decrypted copy reaches other programs"
keys Escape
selection_lacks_message || fail "the decrypted copy stayed at Return To Main Menu"
echo "the decrypted copy is gone at Return To Main Menu"
keys Tab Tab Return
status=0
wait_for_exit "$pid" 10 || status=$?
[ "$status" -eq 0 ] || fail "Exit ended the program with status $status"
pid=""
selection_lacks_message || fail "the decrypted copy is on the clipboard after Exit"
echo "the decrypted copy is gone after Exit"

# Run 3: another client takes the selection from the process serving an envelope.
seal_and_exit
taken=$(now_ms)
wl-copy --foreground 'something else' &
copy_pid=$!
expect_gone_since "$taken" "selection taken while serving" 3000
echo "PASS"
