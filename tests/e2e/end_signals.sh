#!/usr/bin/env bash
# tests/e2e/end_signals.sh PROGRAM ENVELOPE_TOOL AGE_TOOL: every way the program can be ended
# from outside ends it cleanly. Each of SIGTERM, SIGHUP and SIGINT, sent while each modal box is
# up and while a key derivation runs, ends it with status 0 and no report from the sanitizers;
# during a derivation the end does not wait for it (the time from the signal to the process gone
# is printed: the goal is one second, the bound here only guards against a hang). Last, the X
# server goes away under the program: one line on standard error, status 1.
set -euo pipefail
program=$1
envelope_tool=$2
age_tool=$3
here=$(dirname "${BASH_SOURCE[0]}")
source "$here/xvfb.sh"
source "$here/program.sh"
require_tools Xvfb xdotool xclip
start_xvfb

make_work_folder clipboard_pid
keeper_to_stop="$(dirname "$program")/quillmoor-clipboard"

password='Qu1ll!'
printf 'To be sealed.' >"$work/message"
"$envelope_tool" seal "$password" <"$work/message" >"$work/code1"
export AGE_TOOL_PASSPHRASE=$password
"$age_tool" encrypt 10 <"$work/message" >"$work/code2"
# A character no armour holds, in the middle of the block's only body line.
sed '2s/^\(.\{20\}\)./\1*/' "$work/code2" >"$work/damaged"
# Some seconds of derivation, measured below.
"$age_tool" encrypt 20 <"$work/message" >"$work/slow"
unset AGE_TOOL_PASSPHRASE

wait_for_box() { wait_for_window "^$1\$" 10 >/dev/null || fail "no \"$1\" box"; }

# open_decrypt FILE PASSWORD: FILE on the clipboard, Decrypt, PASSWORD typed, "Decrypt Message".
open_decrypt() {
    offer_on_clipboard "$1" || fail "xclip never put $1 on the clipboard"
    click_twips "$menu" "${decrypt[@]}"
    form3=$(wait_for_window "$decrypt_caption" 10) || fail "Decrypt opened no decrypt window"
    xdotool type --delay 30 "$2"
    click_twips "$form3" "${decrypt_message[@]}"
}

# The states a signal is sent in: each leads from the main menu to one modal box, or into a
# key derivation.
to_invalid_password_length() {
    click_twips "$menu" "${encrypt[@]}"
    form4=$(wait_for_window "$password_caption" 10) ||
        fail "Encrypt opened no password window"
    xdotool type --delay 30 'abc'
    click_twips "$form4" "${ok[@]}"
    wait_for_box "Invalid Password Length"
}
to_successful_encryption() {
    open_compose 30
    xdotool type --delay 30 'hello'
    click_twips "$form2" "${encrypt_code1[@]}"
    wait_for_box "Successful Encryption"
}
to_invalid_password() {
    open_decrypt "$work/code1" 'wrong!'
    wait_for_box "Invalid Password"
}
to_damaged_message() {
    open_decrypt "$work/damaged" "$password"
    wait_for_box "Damaged Message"
}
# A wrong password, so that a derivation that has ended shows in a box.
to_derivation() {
    open_decrypt "$work/slow" 'wrong!'
    sleep 0.5
    [ -z "$(xdotool search --onlyvisible --name '^Invalid Password$' 2>/dev/null)" ] ||
        fail "the derivation ended before the signal"
}

sanitizer_report() { grep -E 'ERROR: (Address|Leak)Sanitizer|runtime error:|SUMMARY: ' "$work/log"; }

# How long one derivation of the slow block takes here, from the press to its answer: an end
# that waited for the derivation would take about as long.
start_program
open_decrypt "$work/slow" 'wrong!'
pressed=$(now_ms)
wait_for_window '^Invalid Password$' 60 >/dev/null || fail "no answer to the slow block"
derivation_ms=$(($(now_ms) - pressed))
kill "$pid"
wait_for_exit "$pid" 20 || fail "the program did not end"
pid=""
[ -z "$clipboard_pid" ] || kill "$clipboard_pid" 2>/dev/null || true
echo "one derivation of the slow block: $derivation_ms ms"

slowest=0
for state in invalid_password_length successful_encryption invalid_password damaged_message \
    derivation; do
    for signal in TERM HUP INT; do
        start_program
        "to_$state"
        sent=$(now_ms)
        kill "-$signal" "$pid"
        status=0
        wait_for_exit "$pid" 20 || status=$?
        took=$(($(now_ms) - sent))
        [ "$status" -ne 124 ] || fail "SIG$signal during $state: still running after 20 s"
        [ "$status" -eq 0 ] || fail "SIG$signal during $state: ended with status $status"
        ! sanitizer_report >/dev/null || fail "SIG$signal during $state: $(sanitizer_report | head -n 3)"
        pid=""
        echo "SIG$signal during $state: ended cleanly in $took ms"
        if [ "$state" = derivation ]; then
            ((took < derivation_ms / 2)) || fail "SIG$signal during a derivation: $took ms, as if waiting for it"
            ((took < slowest)) || slowest=$took
        fi
        [ -z "$clipboard_pid" ] || kill "$clipboard_pid" 2>/dev/null || true
        stop_keepers_here "$keeper_to_stop"
    done
done
echo "signal during a derivation to process gone: at most $slowest ms"

# The X server goes away while a box is up.
start_program
to_successful_encryption
stop_xvfb
expect_display_lost "X server" 'X11 connection broke'
echo "PASS"
