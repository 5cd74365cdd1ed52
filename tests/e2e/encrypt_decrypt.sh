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
require_tools Xvfb xdotool xclip
start_xvfb

work=$(mktemp -d)
pid=""
xclip_pid=""
cleanup_also() {
    [ -z "$pid" ] || kill "$pid" 2>/dev/null || true
    [ -z "$xclip_pid" ] || kill "$xclip_pid" 2>/dev/null || true
    rm -rf "$work"
}
fail() {
    echo "FAIL: $*" >&2
    echo "--- the program's output:" >&2
    tail -n 40 "$work/log" >&2 || true
    exit 1
}

password='Qu1ll!'
line1='Dear Ann,'
line2='Meet me at the café at 5.'
printf '%s\r\n%s' "$line1" "$line2" >"$work/message"

menu_caption='^Quillmoor Encryption 2\.0$'
# Places inside the windows, in twips, at the middles of the controls: each container's
# left and top edges added up, as the windows' tables give them.
encrypt=($((120 + 120 + 120 + 1215 / 2)) $((120 + 1200 + 1440 + 375 / 2)))
decrypt=($((120 + 1680 + 120 + 1215 / 2)) $((120 + 1200 + 1440 + 375 / 2)))
exit_to_windows=($((120 + 120 + 960 + 1935 / 2)) $((120 + 3240 + 120 + 375 / 2)))
ok=($((120 + 120 + 4920 + 735 / 2)) $((120 + 1200 + 240 + 435 / 2)))
encrypt_code1=($((120 + 120 + 120 + 2895 / 2)) $((120 + 4560 + 120 + 495 / 2)))
compose_return=($((120 + 120 + 6120 + 3015 / 2)) $((120 + 4560 + 120 + 495 / 2)))
decrypt_message=($((120 + 120 + 120 + 3015 / 2)) $((120 + 4560 + 120 + 495 / 2)))
decrypt_return=($((120 + 6120 + 120 + 3015 / 2)) $((120 + 4560 + 120 + 495 / 2)))
decoded_text=($((120 + 120 + 120 + 9015 / 2)) $((120 + 1200 + 120 + 3015 / 2)))

start_program() {
    "$program" >"$work/log" 2>&1 &
    pid=$!
    wait_for_window "$menu_caption" 10 >/dev/null || fail "the main menu never appeared"
}

end_program() {
    local menu=$1 status=0
    click_twips "$menu" "${exit_to_windows[@]}"
    wait_for_exit "$pid" 10 || status=$?
    [ "$status" -eq 0 ] || fail "the program ended with status $status"
    pid=""
}

# Presses OK on the message box with this title, from the keyboard.
answer_box() {
    local box
    box=$(wait_for_window "^$1\$" 5) || fail "no \"$1\" box"
    xdotool windowfocus --sync "$box" key Return
    wait_until_hidden "$box" 5 || fail "the \"$1\" box did not close"
}

# First run: encrypt.
start_program
menu=$(wait_for_window "$menu_caption" 1)
click_twips "$menu" "${encrypt[@]}"
form4=$(wait_for_window '^Recipient Will Need This Password To Access Document$' 5) ||
    fail "Encrypt opened no password window"
xdotool type --delay 100 "$password"
click_twips "$form4" "${ok[@]}"
form2=$(wait_for_window '^Type Text In Text Box And Then Choose Encryption Code$' 5) ||
    fail "Ok opened no compose window"
xdotool type --delay 100 "$line1"
xdotool key Return
xdotool type --delay 100 "$line2"
click_twips "$form2" "${encrypt_code1[@]}"
answer_box "Successful Encryption"

# Read while the program still owns the clipboard.
xclip -selection clipboard -o >"$work/envelope" || fail "nothing on the clipboard"
"$envelope_tool" seal "$password" <"$work/message" >"$work/expected"
cmp -s "$work/envelope" "$work/expected" ||
    fail "the clipboard holds $(xxd -p "$work/envelope" | head -c 200), not the envelope"
echo "envelope on the clipboard: $(wc -c <"$work/envelope") bytes, as the cipher makes it"

click_twips "$form2" "${compose_return[@]}"
wait_until_hidden "$form2" 5 || fail "Return To Main Menu left the compose window open"
end_program "$(wait_for_window "$menu_caption" 5)"

# No clipboard manager runs here: the envelope outlives the program that put it there, served
# by its keeper until another program takes the clipboard.
keeper="$(dirname "$program")/quillmoor-clipboard"
xclip -selection clipboard -o >"$work/after-exit" 2>/dev/null ||
    fail "the clipboard was empty once the program had ended"
cmp -s "$work/after-exit" "$work/envelope" || fail "the clipboard changed when the program ended"
echo "envelope still on the clipboard after the program ended"

# Second run: the recipient copies the envelope and decrypts it.
xclip -selection clipboard -i -quiet "$work/envelope" 2>/dev/null &
xclip_pid=$!
for _ in $(seq 50); do [ -n "$(keepers_here "$keeper")" ] || break; sleep 0.1; done
[ -z "$(keepers_here "$keeper")" ] || fail "the keeper still runs after another program took the clipboard"
start_program
menu=$(wait_for_window "$menu_caption" 1)
click_twips "$menu" "${decrypt[@]}"
form3=$(wait_for_window '^Enter Decryption Password And Press "Decrypt Message" Button$' 5) ||
    fail "Decrypt opened no decrypt window"
xdotool type --delay 100 "$password"
click_twips "$form3" "${decrypt_message[@]}"
sleep 0.5
if xdotool search --onlyvisible --name '^Invalid Password$' >/dev/null 2>&1; then
    fail "the password was refused"
fi

# What is copied out of the window is the decoded text exactly, its CR LF included, though the
# window shows the line breaks as lines.
"$envelope_tool" open <"$work/envelope" >"$work/shown"
click_twips "$form3" "${decoded_text[@]}"
xdotool key ctrl+a ctrl+c
sleep 0.3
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
end_program "$menu"
echo "PASS"
