#!/usr/bin/env bash
# tests/e2e/wayland_clipboard.sh PROGRAM ENVELOPE_TOOL POINTER_TOOL: the real program on Qt's wayland
# platform under a headless sway, typed into with wtype and clicked through sway's own pointer.
# A message sealed with Code 1 is still on the clipboard after "Exit To Windows", served by the
# ending program until another client takes the selection; a Code 2 block set from outside with
# wl-copy opens in the decrypt window, whose received text then stays on the clipboard in the
# same way; a copy the user makes of the decrypted message is not kept. A message sealed with
# Code 2 while the user has moved to another program's window reaches the clipboard too.
set -euo pipefail
program=$1
envelope_tool=$2
pointer_tool=$3
here=$(dirname "${BASH_SOURCE[0]}")
source "$here/xvfb.sh"
source "$here/sway.sh"
source "$here/program.sh"
require_tools sway swaymsg wtype wl-paste wl-copy jq age expect zenity
# Qt's Wayland platform leaves its protocol objects, with the clipboard data they refer to, for
# the process's end to free; what LeakSanitizer would report here is Qt's. The X11 runs of the
# same paths keep the leak check.
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"
start_sway "$pointer_tool"

make_work_folder copy_pid other_pid

password='Qu1ll!'
message='Meet me at the café at 5, by the mill.'

password_caption='^Recipient Will Need This Password To Access Document$'
compose_caption='^Type Text In Text Box And Then Choose Encryption Code$'
decrypt_caption='^Enter Decryption Password And Press "Decrypt Message" Button$'

# On sway: the program's windows are found through swaymsg.
start_program() {
    "$program" >"$work/log" 2>&1 &
    pid=$!
    sway_wait_for_window "$menu_caption" 15 || fail "the main menu never appeared"
}

# window CAPTION SECONDS: waits until the window is shown and holds the keyboard focus, so that
# what wtype types next reaches it.
window() {
    sway_wait_for_window "$1" "$2" || fail "no window \"$1\""
    sway_wait_for_focus "$1" "$2" || fail "the window \"$1\" never got the keyboard focus"
}

# click CAPTION X Y: clicks the point of the window with this caption, once it is there with the
# keyboard focus: a main menu shown again (after Return To Main Menu) or just started may not be
# mapped yet, and a click on a window sway has not yet placed is lost.
click() {
    sway_wait_for_window "$1" 5 && sway_wait_for_focus "$1" 5 &&
        sway_click_twips "$1" "$2" "$3" || fail_showing_windows "no window \"$1\" to click"
}

# fail_showing_windows MESSAGE: fails with the titles of the windows then open, which tell a box
# that came up instead of the step expected.
fail_showing_windows() {
    fail "$1; the windows open: $(sway_window_titles | paste -sd '|')"
}

selection_is() { wl-paste -n 2>/dev/null | cmp -s - "$1"; }

# Presses OK on the message box with this title, from the keyboard.
answer_box() {
    window "^$1\$" 5
    wtype -s 300 -k Return
    sway_wait_until_gone "^$1\$" 5 || fail "the \"$1\" box did not close"
}

# After "Exit To Windows" every window goes, but the process stays while it serves the text.
exit_to_windows() {
    click "$menu_caption" "${exit_to_windows[@]}"
    sway_wait_until_gone "$menu_caption" 5 || fail "Exit To Windows left the main menu open"
    sleep 0.5
    kill -0 "$pid" 2>/dev/null || fail "the program ended while it still held the clipboard"
}

# Another client takes the selection: the program has nothing left to serve and ends.
take_selection_and_expect_end() {
    local status=0
    wl-copy --foreground 'something else' &
    copy_pid=$!
    wait_for_exit "$pid" 10 || status=$?
    [ "$status" -eq 0 ] || fail "the program ended with status $status once the selection was taken"
    pid=""
    [ "$(wl-paste -n)" = 'something else' ] || fail "the new selection was lost"
    kill "$copy_pid"
    copy_pid=""
}

# compose_message: Encrypt on the main menu, the password, OK, and the message typed into the
# compose window.
compose_message() {
    window "$menu_caption" 10
    click "$menu_caption" "${encrypt[@]}"
    window "$password_caption" 5
    wtype -s 300 "$password"
    click "$password_caption" "${ok[@]}"
    window "$compose_caption" 5
    wtype -s 300 "$message"
}

# Code 1: seal, exit, paste.
start_program
compose_message
click "$compose_caption" "${encrypt_code1[@]}"
answer_box "Successful Encryption"
click "$compose_caption" "${compose_return[@]}"
sway_wait_until_gone "$compose_caption" 5 || fail "Return To Main Menu left the compose window open"
exit_to_windows

printf '%s' "$message" | "$envelope_tool" seal "$password" >"$work/expected"
wl-paste -n >"$work/pasted" || fail "wl-paste found nothing after the program's windows had gone"
cmp -s "$work/pasted" "$work/expected" ||
    fail "wl-paste gave $(xxd -p "$work/pasted" | head -c 200), not the envelope"
echo "envelope on the Wayland clipboard after Exit To Windows: $(wc -c <"$work/pasted") bytes"
take_selection_and_expect_end
echo "the program ended once another client took the selection"

# Code 2 from outside: age seals, wl-copy sets it, the decrypt window opens it.
printf '%s' "$message" >"$work/plain"
run_age "$password" "age -p -a -o $work/block $work/plain" || fail "age did not seal the message"
wl-copy --foreground <"$work/block" &
copy_pid=$!
# The decrypt window reads the clipboard as it opens: the block must be on it by then.
until_true 10 selection_is "$work/block" || fail "wl-copy never set the block as the selection"
start_program
click "$menu_caption" "${decrypt[@]}"
window "$decrypt_caption" 5
wtype -s 300 "$password"
click "$decrypt_caption" "${decrypt_message[@]}"
# Opening hands the received text back to the clipboard, which ends wl-copy's offer.
wait_for_exit "$copy_pid" 20 >/dev/null || fail_showing_windows "the decrypt window did not hand the received text back"
copy_pid=""
sway_lacks_window '^Invalid Password$' || fail "the password was refused"
wl-paste -n >"$work/handed-back" || fail "wl-paste found nothing"
cmp -s "$work/handed-back" "$work/block" ||
    fail "the clipboard holds $(head -c 200 "$work/handed-back"), not the block"
# What a recipient without Quillmoor does with it.
run_age "$password" "wl-paste | age -d -o $work/opened" ||
    fail "age could not open what wl-paste gives"
cmp -s "$work/opened" "$work/plain" || fail "age opened $(head -c 200 "$work/opened")"
echo "the received block handed back: wl-paste | age -d gives the message"

# The window shows the message itself: the user's own copy of it reads back exactly.
click "$decrypt_caption" "${decoded_text[@]}"
wtype -s 300 -M ctrl a c -m ctrl
printf '%s' "$message" >"$work/message"
until_true 10 selection_is "$work/message" ||
    fail "the window gave $(wl-paste -n 2>/dev/null | head -c 200), not the message"
echo "the decrypt window shows the message"

# A copy the user made of a decrypted message is not kept: the program ends with its windows.
click "$decrypt_caption" "${decrypt_return[@]}"
sway_wait_until_gone "$decrypt_caption" 5 || fail "Return To Main Menu left the decrypt window open"
click "$menu_caption" "${exit_to_windows[@]}"
status=0
wait_for_exit "$pid" 10 || status=$?
[ "$status" -eq 0 ] || fail "with only the user's copy on the clipboard the program ended with status $status"
pid=""

# Code 2, sealed while another program's window has the focus: sway takes the selection all the
# same, and the success box waits for nothing.
other_caption='^Another program$'
start_program
compose_message
click "$compose_caption" "${encrypt_code2[@]}"
zenity --info --title 'Another program' --text 'Another program' >/dev/null 2>&1 &
other_pid=$!
window "$other_caption" 10
# The key derivation takes seconds on a busy machine.
window '^Successful Encryption$' 60
wtype -s 300 -k Return
sway_wait_until_gone '^Successful Encryption$' 5 || fail "the \"Successful Encryption\" box did not close"
kill "$other_pid"
other_pid=""
sway_wait_until_gone "$other_caption" 5 || fail "the other program's window stayed"
window "$compose_caption" 5
click "$compose_caption" "${compose_return[@]}"
window "$menu_caption" 5
exit_to_windows
wl-paste -n >"$work/code2" || fail "wl-paste found nothing after Exit"
run_age "$password" "age --decrypt -o $work/code2-opened $work/code2" ||
    fail "age could not open $(head -c 200 "$work/code2")"
cmp -s "$work/code2-opened" "$work/plain" || fail "age opened $(head -c 200 "$work/code2-opened")"
echo "Code 2 sealed while another window had the focus: on the clipboard after Exit"
take_selection_and_expect_end
echo "PASS"
