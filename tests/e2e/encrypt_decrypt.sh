#!/usr/bin/env bash
# tests/e2e/encrypt_decrypt.sh PROGRAM ENVELOPE_TOOL: a message goes from one run of the real
# program to another through the X clipboard, typed and clicked as a user would. The first run
# encrypts a two-line message; the envelope is read from outside with xclip and checked against
# the cipher's own; the second run finds it on the clipboard, decrypts it with the password, and
# the text the window shows is copied out of it and checked.
set -euo pipefail
program=$1
envelope_tool=$2
here=$(dirname "${BASH_SOURCE[0]}")
source "$here/xvfb.sh"
source "$here/program.sh"
require_tools Xvfb xdotool xclip
start_xvfb

make_work_folder clipboard_pid

password='Qu1ll!'
line1='Dear Ann,'
line2='Meet me at the café at 5.'
printf '%s\r\n%s' "$line1" "$line2" >"$work/message"

# First run: encrypt.
start_program
open_compose 100
xdotool type --delay 100 "$line1"
xdotool key Return
xdotool type --delay 100 "$line2"
click_twips "$form2" "${encrypt_code1[@]}"
answer_box "Successful Encryption"

# Read while the program still owns the clipboard.
xclip -selection clipboard -o >"$work/envelope" || fail "nothing on the clipboard"
expect_envelope "$work/envelope" "$work/message"
echo "envelope on the clipboard: $(wc -c <"$work/envelope") bytes, as the cipher makes it"

click_twips "$form2" "${compose_return[@]}"
wait_until_hidden "$form2" 5 || fail "Return To Main Menu left the compose window open"
end_program 10

# No clipboard manager runs here: the envelope outlives the program that put it there, served
# by its keeper until another program takes the clipboard.
keeper="$(dirname "$program")/quillmoor-clipboard"
xclip -selection clipboard -o >"$work/after-exit" 2>/dev/null ||
    fail "the clipboard was empty once the program had ended"
cmp -s "$work/after-exit" "$work/envelope" || fail "the clipboard changed when the program ended"
echo "envelope still on the clipboard after the program ended"

# Second run: the recipient copies the envelope and decrypts it.
offer_on_clipboard "$work/envelope" || fail "xclip never put the envelope on the clipboard"
expect_keeper_gone "$keeper"
start_program
open_decrypted 100

# What is copied out of the window is the decoded text exactly, its CR LF included, though the
# window shows the line breaks as lines.
"$envelope_tool" open <"$work/envelope" >"$work/shown"
click_twips "$form3" "${decoded_text[@]}"
xdotool key ctrl+a ctrl+c
wait_for_clipboard "$work/shown" 10 || true
xclip -selection clipboard -o >"$work/copied" || fail "nothing copied from the decoded text"
cmp -s "$work/copied" "$work/shown" ||
    fail "the window gave \"$(xxd -p "$work/copied" | head -c 200)\", not \"$(xxd -p "$work/shown" | head -c 200)\""
tr -d '\r' <"$work/copied" >"$work/lines"
grep -q "^$line1\$" "$work/lines" && grep -q "^$line2 \{22\}<<<Ref Code >>> " "$work/lines" &&
    grep -q "^$line1"$'\r$' "$work/copied" ||
    fail "the decoded text is not the message, its CR LF kept, followed by the marker"
echo "decoded in the second run: $(head -c 60 "$work/lines" | tr '\n' '|')..."

click_twips "$form3" "${decrypt_return[@]}"
wait_until_hidden "$form3" 5 || fail "Return To Main Menu left the decrypt window open"
end_program 10
echo "PASS"
