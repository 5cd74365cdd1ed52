#!/usr/bin/env bash
# tests/e2e/wayland_big_clipboard.sh PROGRAM AGE_TOOL POINTER_TOOL: on Qt's wayland platform under
# a headless sway, a message whose sealed text is nearly 64 MiB goes out and back in through the
# Wayland clipboard: pasted into the compose window and sealed with Code 2, read from outside,
# served by the ending program after "Exit To Windows", and opened by a second run from it.
set -euo pipefail
program=$1
age_tool=$2
pointer_tool=$3
here=$(dirname "${BASH_SOURCE[0]}")
source "$here/xvfb.sh"
source "$here/program.sh"
source "$here/sway.sh"
start_sway "$pointer_tool"

make_work_folder copy_pid first_pid

password='Qu1ll!'

# 48.7 MB of lines, CR LF as the window keeps them: sealed and armoured, just under 64 MiB.
head -c 48700000 < <(yes $'Meet me by the old mill at nine, and bring the map of the valley.\r') \
    >"$work/message"
wl-copy --foreground <"$work/message" &
copy_pid=$!

sway_start_program
sway_click "$menu_caption" "${encrypt[@]}"
sway_window "$password_caption" 5
wtype -s 300 "$password"
sway_click "$password_caption" "${ok[@]}"
sway_window "$compose_caption" 5
wtype -s 300 -M ctrl v -m ctrl
sleep 2
sway_click "$compose_caption" "${encrypt_code2[@]}"
sway_answer_box "Successful Encryption" 300
wait_for_exit "$copy_pid" 10 >/dev/null || fail "sealing did not take the selection from wl-copy"
copy_pid=""
wl-paste -n >"$work/sealed" || fail "wl-paste found nothing"
size=$(wc -c <"$work/sealed")
((size > 60 << 20 && size <= 64 << 20)) || fail "the sealed text is $size bytes"
AGE_TOOL_PASSPHRASE=$password "$age_tool" decrypt <"$work/sealed" | cmp -s - "$work/message" ||
    fail "the sealed text does not open to the pasted message"
echo "sent: $size bytes of armour on the Wayland clipboard, opening to the pasted message"

sway_click "$compose_caption" "${compose_return[@]}"
sway_wait_until_gone "$compose_caption" 5 || fail "Return To Main Menu left the compose window open"
sway_window "$menu_caption" 10
sway_click "$menu_caption" "${exit_to_windows[@]}"
sway_wait_until_gone "$menu_caption" 5 || fail "Exit To Windows left the main menu open"
first_pid=$pid
pid=""

# The second run reads what the first, its windows gone, still serves; opening takes the
# selection back, which ends the first.
sway_start_program
sway_click "$menu_caption" "${decrypt[@]}"
sway_window "$decrypt_caption" 60
wtype -s 300 "$password"
sway_click "$decrypt_caption" "${decrypt_message[@]}"
status=0
wait_for_exit "$first_pid" 300 || status=$?
[ "$status" -eq 0 ] || fail "the first run did not end with status 0 ($status) once the second opened"
first_pid=""
sway_lacks_window '^Invalid Password$' || fail "the password was refused"
sway_lacks_window '^Clipboard Could Not Be Read$' || fail "the clipboard could not be read"
echo "received: the second run opened it from the first"

sway_click "$decrypt_caption" "${decrypt_return[@]}"
sway_wait_until_gone "$decrypt_caption" 5 || fail "Return To Main Menu left the decrypt window open"
sway_window "$menu_caption" 10
sway_click "$menu_caption" "${exit_to_windows[@]}"
sway_wait_until_gone "$menu_caption" 5 || fail "Exit To Windows left the main menu open"
kill "$pid" 2>/dev/null || true
pid=""
echo "PASS"
