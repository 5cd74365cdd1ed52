#!/usr/bin/env bash
# tests/e2e/end_wayland.sh PROGRAM AGE_TOOL POINTER_TOOL: the ends of the program on Qt's wayland
# platform under a headless sway. The process that stays to serve a sealed text after "Exit To
# Windows" ends as soon as another client takes the selection, and at SIGTERM; SIGTERM during a
# key derivation ends the program without waiting for it; and when the compositor goes away the
# program says so in one line and ends with status 1. The times from each cause to the process
# gone are printed (the goal is one second; the bounds here only guard against a hang).
set -euo pipefail
program=$1
age_tool=$2
pointer_tool=$3
here=$(dirname "${BASH_SOURCE[0]}")
source "$here/xvfb.sh"
source "$here/program.sh"
source "$here/sway.sh"
start_sway "$pointer_tool"

make_work_folder copy_pid

password='Qu1ll!'
printf 'To be sealed.' >"$work/message"
AGE_TOOL_PASSPHRASE=$password "$age_tool" encrypt 20 <"$work/message" >"$work/slow"

# Seals with Code 1 and leaves by "Exit To Windows": the process stays, serving the envelope.
seal_and_exit() {
    sway_start_program
    sway_click "$menu_caption" "${encrypt[@]}"
    sway_window "$password_caption" 5
    wtype -s 300 "$password"
    sway_click "$password_caption" "${ok[@]}"
    sway_window "$compose_caption" 5
    wtype -s 300 'hello'
    sway_click "$compose_caption" "${encrypt_code1[@]}"
    sway_answer_box "Successful Encryption" 5
    sway_click "$compose_caption" "${compose_return[@]}"
    sway_window "$menu_caption" 5
    sway_click "$menu_caption" "${exit_to_windows[@]}"
    sway_wait_until_gone "$menu_caption" 5 || fail "Exit To Windows left the main menu open"
    until_true 5 wl-paste -n || fail "nothing on the clipboard after Exit To Windows"
    kill -0 "$pid" 2>/dev/null || fail "the program ended while it still held the clipboard"
}

seal_and_exit
taken=$(now_ms)
wl-copy --foreground 'something else' &
copy_pid=$!
expect_gone_since "$taken" "selection taken while serving"
kill "$copy_pid"
copy_pid=""

seal_and_exit
sent=$(now_ms)
kill -TERM "$pid"
expect_gone_since "$sent" "SIGTERM while serving"

wl-copy --foreground <"$work/slow" &
copy_pid=$!
until_true 10 wl-paste -n || fail "wl-copy never set the block"

# press PASSWORD: the slow block opened with PASSWORD typed.
press() {
    sway_start_program
    sway_click "$menu_caption" "${decrypt[@]}"
    sway_window "$decrypt_caption" 5
    wtype -s 300 "$1"
    sway_click "$decrypt_caption" "${decrypt_message[@]}"
    pressed=$(now_ms)
}

# How long one derivation takes here: an end that waited for it would take about as long.
press 'wrong!'
sway_window '^Invalid Password$' 60
derivation_ms=$(($(now_ms) - pressed))
kill -TERM "$pid"
expect_gone_since "$(now_ms)" "SIGTERM at a box"
echo "one derivation of the slow block: $derivation_ms ms"

# A wrong password again, so that a derivation that has ended shows in a box.
press 'wrong!'
sleep 0.5
sway_lacks_window '^Invalid Password$' || fail "the derivation ended before the signal"
sent=$(now_ms)
kill -TERM "$pid"
expect_gone_since "$sent" "SIGTERM during a derivation"
((gone_ms < derivation_ms / 2)) || fail "SIGTERM during a derivation: $gone_ms ms, as if waiting for it"
kill "$copy_pid"
copy_pid=""

# compose PASSWORD: Encrypt on the main menu, the password, OK, and a message typed.
compose() {
    sway_click "$menu_caption" "${encrypt[@]}"
    sway_window "$password_caption" 5
    wtype -s 300 "$1"
    sway_click "$password_caption" "${ok[@]}"
    sway_window "$compose_caption" 5
    wtype -s 300 'hello'
}

# SIGTERM while Code 2 seals, a Code 1 envelope handed out before: the process stays to serve
# the envelope, and the abandoned seal, once its derivation ends, neither replaces the envelope
# nor shows a box.
sway_start_program
compose "$password"
sway_click "$compose_caption" "${encrypt_code1[@]}"
sway_answer_box "Successful Encryption" 5
wl-paste -n >"$work/envelope" || fail "no envelope on the clipboard"
sway_click "$compose_caption" "${compose_return[@]}"
sway_window "$menu_caption" 5
compose 'Other1'
sway_click "$compose_caption" "${encrypt_code2[@]}"
sleep 0.1
sway_lacks_window '^Successful Encryption$' || fail "Code 2 sealed before the signal"
kill -TERM "$pid"
sleep $((derivation_ms / 1000 + 2))
kill -0 "$pid" 2>/dev/null || fail "SIGTERM while sealing: the program did not stay to serve the envelope"
[ -z "$(sway_window_titles)" ] ||
    fail "SIGTERM while sealing: windows shown after the end: $(sway_window_titles | paste -sd '|')"
wl-paste -n | cmp -s - "$work/envelope" || fail "SIGTERM while sealing: the envelope was replaced"
echo "SIGTERM while sealing with an envelope handed out: the envelope still served, no box"
sent=$(now_ms)
kill -TERM "$pid"
expect_gone_since "$sent" "a second SIGTERM while serving"

# Only this run's output is looked at: the runs before it have ended.
: >"$work/log"
sway_start_program
stop_sway
expect_display_lost compositor 'Wayland connection'
echo "PASS"
