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
source "$here/program.sh"
source "$here/sway.sh"
require_tools age expect zenity
start_sway "$pointer_tool"

make_work_folder copy_pid other_pid

password='Qu1ll!'
message='Meet me at the café at 5, by the mill.'

selection_is() { wl-paste -n 2>/dev/null | cmp -s - "$1"; }

# After "Exit To Windows" every window goes, but the process stays while it serves the text.
exit_to_windows() {
    sway_click "$menu_caption" "${exit_to_windows[@]}"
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
    sway_window "$menu_caption" 10
    sway_click "$menu_caption" "${encrypt[@]}"
    sway_window "$password_caption" 5
    wtype -s 300 "$password"
    sway_click "$password_caption" "${ok[@]}"
    sway_window "$compose_caption" 5
    wtype -s 300 "$message"
}

# Code 1: seal, exit, paste.
sway_start_program
compose_message
sway_click "$compose_caption" "${encrypt_code1[@]}"
sway_answer_box "Successful Encryption" 5
sway_click "$compose_caption" "${compose_return[@]}"
sway_wait_until_gone "$compose_caption" 5 || fail "Return To Main Menu left the compose window open"
exit_to_windows

printf '%s' "$message" | "$envelope_tool" seal "$password" >"$work/expected"
wl-paste -n >"$work/pasted" || fail "wl-paste found nothing after the program's windows had gone"
cmp -s "$work/pasted" "$work/expected" ||
    fail "wl-paste gave $(xxd -p "$work/pasted" | head -c 200), not the envelope"
echo "envelope on the Wayland clipboard after Exit To Windows: $(wc -c <"$work/pasted") bytes"
# Each text type the selection offers gives the same bytes, the envelope's non-ASCII too.
wl-paste --list-types >"$work/types"
for type in 'text/plain' 'text/plain;charset=utf-8'; do
    grep -qxF "$type" "$work/types" || fail "the selection does not offer $type: $(paste -sd ' ' "$work/types")"
done
while read -r type; do
    case $type in text/*) ;; *) continue ;; esac
    wl-paste -n -t "$type" | cmp -s - "$work/expected" ||
        fail "$type gave $(wl-paste -n -t "$type" | xxd -p | head -c 200), not the envelope"
done <"$work/types"
echo "every text type offered gives the envelope: $(paste -sd ' ' "$work/types")"
take_selection_and_expect_end
echo "the program ended once another client took the selection"

# Code 2 from outside: age seals, wl-copy sets it, the decrypt window opens it.
printf '%s' "$message" >"$work/plain"
run_age "$password" "age -p -a -o $work/block $work/plain" || fail "age did not seal the message"
wl-copy --foreground <"$work/block" &
copy_pid=$!
# The decrypt window reads the clipboard as it opens: the block must be on it by then.
until_true 10 selection_is "$work/block" || fail "wl-copy never set the block as the selection"
sway_start_program
sway_click "$menu_caption" "${decrypt[@]}"
sway_window "$decrypt_caption" 5
wtype -s 300 "$password"
sway_click "$decrypt_caption" "${decrypt_message[@]}"
# Opening hands the received text back to the clipboard, which ends wl-copy's offer.
wait_for_exit "$copy_pid" 20 >/dev/null || sway_fail_showing_windows "the decrypt window did not hand the received text back"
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
sway_click "$decrypt_caption" "${decoded_text[@]}"
wtype -s 300 -M ctrl a c -m ctrl
printf '%s' "$message" >"$work/message"
until_true 10 selection_is "$work/message" ||
    fail "the window gave $(wl-paste -n 2>/dev/null | head -c 200), not the message"
echo "the decrypt window shows the message"

# A copy the user made of a decrypted message is not kept: the program ends with its windows.
sway_click "$decrypt_caption" "${decrypt_return[@]}"
sway_wait_until_gone "$decrypt_caption" 5 || fail "Return To Main Menu left the decrypt window open"
sway_click "$menu_caption" "${exit_to_windows[@]}"
status=0
wait_for_exit "$pid" 10 || status=$?
[ "$status" -eq 0 ] || fail "with only the user's copy on the clipboard the program ended with status $status"
pid=""

# Code 2, sealed while another program's window has the focus: sway takes the selection all the
# same, and the success box waits for nothing.
other_caption='^Another program$'
sway_start_program
compose_message
sway_click "$compose_caption" "${encrypt_code2[@]}"
zenity --info --title 'Another program' --text 'Another program' >/dev/null 2>&1 &
other_pid=$!
sway_window "$other_caption" 10
# The key derivation takes seconds on a busy machine.
sway_answer_box "Successful Encryption" 60
kill "$other_pid"
other_pid=""
sway_wait_until_gone "$other_caption" 5 || fail "the other program's window stayed"
sway_window "$compose_caption" 5
sway_click "$compose_caption" "${compose_return[@]}"
sway_window "$menu_caption" 5
exit_to_windows
wl-paste -n >"$work/code2" || fail "wl-paste found nothing after Exit"
run_age "$password" "age --decrypt -o $work/code2-opened $work/code2" ||
    fail "age could not open $(head -c 200 "$work/code2")"
cmp -s "$work/code2-opened" "$work/plain" || fail "age opened $(head -c 200 "$work/code2-opened")"
echo "Code 2 sealed while another window had the focus: on the clipboard after Exit"
take_selection_and_expect_end
echo "PASS"
