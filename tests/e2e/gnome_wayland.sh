#!/usr/bin/env bash
# tests/e2e/gnome_wayland.sh PROGRAM: the real program on Qt's wayland platform under a headless
# mutter, GNOME's compositor, driven by keyboard alone. mutter refuses a selection that a client
# sets while another window has the keyboard focus: a message sealed with Code 2 while the user
# has moved to another program is put on the clipboard once the compose window is back in front,
# and is there after "Exit To Windows", for age to open; the process that serves it ends once
# the next run's decrypt window takes the clipboard. A decrypted message copied out of the
# decrypt window reaches other programs and is gone from the clipboard at "Return To Main Menu"
# and after Exit.
set -euo pipefail
program=$1
here=$(dirname "${BASH_SOURCE[0]}")
source "$here/xvfb.sh"
source "$here/program.sh"
source "$here/mutter.sh"
require_tools mutter dbus-daemon zenity wl-paste age expect
# As on sway: what LeakSanitizer would report of Qt's Wayland platform is Qt's.
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"
make_work_folder other_pid first_pid
start_mutter

password='Qu1ll!'
message='Meet me at the mill at 5.'
# The program's own steps, which mutter cannot be asked about: the splash's two seconds, a
# window coming up, and Code 2's key derivation with room to spare on a busy machine.
starting=4
step=1.5
deriving=10

selection_holds_message() { wl-paste -n 2>/dev/null | grep -qF "$message"; }
selection_lacks_message() { ! selection_holds_message; }

runs=0
start_program() {
    runs=$((runs + 1))
    [ ! -e "$work/log" ] || mv "$work/log" "$work/log-$runs"
    "$program" >"$work/log" 2>&1 &
    pid=$!
    sleep "$starting"
    kill -0 "$pid" 2>/dev/null || fail "the program did not start"
}

# Run 1: Code 2, and the user moves to another program while the message is sealed.
start_program
keys key Return
sleep "$step"
keys type "$password"
keys key Return
sleep "$step"
keys type "$message"
keys key Tab Tab space
zenity --info --text 'Another program' >/dev/null 2>&1 &
other_pid=$!
sleep "$deriving"
kill -0 "$other_pid" 2>/dev/null || fail "the other program's window did not stay"
# Back to the compose window: the other program closes, and mutter gives the focus back.
kill "$other_pid"
other_pid=""
sleep "$step"
keys key Return
sleep "$step"
keys key Escape
sleep "$step"
# The main menu comes back with the focus on "Encrypt", three Tabs before "Exit To Windows".
keys key Tab Tab Tab Return
sleep "$step"
kill -0 "$pid" 2>/dev/null || fail "the program ended while it should serve the sealed message"
first_pid=$pid
pid=""
wl-paste -n >"$work/pasted" 2>"$work/paste-error" ||
    fail "nothing on the clipboard after Exit: $(cat "$work/paste-error")"
run_age "$password" "age --decrypt -o $work/opened $work/pasted" ||
    fail "age could not open what the clipboard holds: $(head -c 200 "$work/pasted")"
[ "$(cat "$work/opened")" = "$message" ] || fail "age opened $(head -c 200 "$work/opened")"
echo "sealed while another program was in front: on the clipboard after Exit, and age opens it"

# Run 2: the recipient opens it, copies the message out of the window, returns and ends.
start_program
keys key Tab Return
sleep "$step"
keys type "$password"
keys key Return
# Code 2 opens, and the decrypt window hands the received text back: the first run, which
# served it with no window left, has lost the selection and ends.
sleep "$deriving"
until_true 3 has_ended "$first_pid" ||
    fail "the first run still serves the clipboard after the decrypt window took it"
first_pid=""
echo "the first run ended once the decrypt window took the clipboard"
# The decoded message takes the focus once it is shown.
keys ctrl a
keys ctrl c
until_true 10 selection_holds_message || fail "the copy of the message never reached other programs"
echo "the decrypted copy reaches other programs"
keys key Escape
sleep "$step"
until_true 5 selection_lacks_message || fail "the decrypted copy stayed on the clipboard at Return To Main Menu"
echo "the decrypted copy is gone at Return To Main Menu"
keys key Tab Tab Return
start=$(date +%s%N)
status=0
wait_for_exit "$pid" 10 || status=$?
[ "$status" -eq 0 ] || fail "Exit ended the program with status $status"
pid=""
echo "Exit took $((($(date +%s%N) - start) / 1000000)) ms"
selection_lacks_message || fail "the decrypted copy is on the clipboard after Exit"
echo "the decrypted copy is gone after Exit"
echo "PASS"
