#!/usr/bin/env bash
# tests/e2e/clipboard_manager.sh PROGRAM MANAGER: with a clipboard manager running (the
# save-on-exit protocol of desktop clipboard managers), the envelope the program sealed is handed
# to the manager when the program ends, and a decrypted message the user copied out of the
# decrypt window never is, though the user is told that it may be; selecting decrypted text does
# not publish it as the PRIMARY selection.
set -euo pipefail
program=$1
manager=$2
here=$(dirname "${BASH_SOURCE[0]}")
source "$here/xvfb.sh"
source "$here/program.sh"
require_tools Xvfb xdotool xclip
start_xvfb

make_work_folder manager_pid clipboard_pid

password='Qu1ll!'
message='The secret is under the third stone'
# The decoded text's first line, from its left edge to well past the message's end.
text_line_start=($((120 + 1200 + 120 + 120 + 30)) $((120 + 1200 + 120 + 150)))

"$manager" "$work" >"$work/manager-out" &
manager_pid=$!
xvfb_wait_until "the clipboard manager did not start" grep -q ready "$work/manager-out"

# First run: seal, then Exit. The manager takes the envelope.
start_program
open_compose 80
xdotool type --delay 50 "$message"
click_twips "$form2" "${encrypt_code1[@]}"
answer_box "Successful Encryption"
xclip -selection clipboard -o >"$work/envelope" || fail "nothing on the clipboard"
click_twips "$form2" "${compose_return[@]}"
end_program 15
[ -f "$work/saved-1" ] || fail "the clipboard manager was given nothing at Exit"
cmp -s "$work/saved-1" "$work/envelope" || fail "the manager was given $(head -c 80 "$work/saved-1")"
! grep -qx 'x-kde-passwordManagerHint' "$work/saved-1.targets" ||
    fail "the envelope was marked secret, so a manager would drop it"
echo "the envelope was handed to the clipboard manager at Exit"

# Second run: the recipient decrypts and copies the message out of the window.
offer_on_clipboard "$work/envelope" || fail "xclip never put the envelope on the clipboard"
start_program
open_decrypted 80

printf 'not from Quillmoor' | xclip -selection primary -i
read -r left top < <(geometry_of "$form3" | tr ',x' '  ' | awk '{print $1, $2}')
x=$((left + text_line_start[0] / 15))
y=$((top + text_line_start[1] / 15))
xdotool mousemove "$x" "$y" mousedown 1 mousemove $((x + 300)) "$y" mouseup 1
sleep 0.3
[ "$(xclip -selection primary -o)" = 'not from Quillmoor' ] ||
    fail "selecting decrypted text published it as the PRIMARY selection"
echo "a selection in the decrypted text stays out of PRIMARY"

xdotool key ctrl+a ctrl+c
# A manager owns CLIPBOARD_MANAGER: the first copy of the run says it may keep a copy.
answer_box "Clipboard Manager"
copy_holds_message() { xclip -selection clipboard -o 2>/dev/null | grep -q "^$message"; }
until_true 10 copy_holds_message || true
xclip -selection clipboard -o >"$work/copied" || fail "nothing copied from the decoded text"
grep -q "^$message" "$work/copied" || fail "the copy is not the decrypted message"
xclip -selection clipboard -t TARGETS -o | grep -qx 'x-kde-passwordManagerHint' ||
    fail "the copy is not marked secret for clipboard managers"
[ "$(xclip -selection clipboard -t x-kde-passwordManagerHint -o)" = secret ] ||
    fail "the copy's password-manager hint is not \"secret\""
click_twips "$form3" "${decrypt_return[@]}"
wait_until_hidden "$form3" 5 || fail "Return To Main Menu left the decrypt window open"
end_program 15
if grep -rlq "$message" "$work"/saved-*; then
    fail "the clipboard manager was given the decrypted message"
fi
after=$(xclip -selection clipboard -o 2>/dev/null || true)
[[ "$after" != *"$message"* ]] || fail "the decrypted copy outlived the program"
echo "the decrypted copy was cleared at Exit, never handed over"
echo "PASS"
