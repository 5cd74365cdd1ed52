#!/usr/bin/env bash
# tests/e2e/keyboard_road.sh PROGRAM ENVELOPE_TOOL CODE: one message from the splash to the
# decoded text with Code 1 or Code 2, by keyboard alone, as a user who cannot use a mouse: keys
# and typing only, no pointer event at all. The message is typed and partly pasted with Ctrl+V;
# the envelope is read from the clipboard with xclip and checked from outside (the cipher's own
# envelope for Code 1, the age tool for Code 2); then it is offered on the clipboard by another
# program, as a mail program would, decrypted, and the decoded text copied out of its view with
# Ctrl+A Ctrl+C.
set -euo pipefail
program=$1
envelope_tool=$2
code=$3
here=$(dirname "${BASH_SOURCE[0]}")
source "$here/xvfb.sh"
source "$here/keyboard.sh"
source "$here/program.sh"
require_tools Xvfb xdotool xclip import age expect
start_xvfb

make_work_folder clipboard_pid
keeper_to_stop="$(dirname "$program")/quillmoor-clipboard"
fail() {
    echo "FAIL (Code $code): $*" >&2
    screenshot "keyboard-code$code"
    echo "--- the program's output:" >&2
    tail -n 40 "$work/log" >&2 || true
    exit 1
}

# Code 2 derives its key at the full work factor, some seconds on a loaded machine.
case $code in
    1) slow=20 ;;
    2) slow=120 ;;
    *) echo "usage: keyboard_road.sh PROGRAM ENVELOPE_TOOL 1|2" >&2; exit 2 ;;
esac

password='Qu1ll!'
line1='Dear Ann,'
line2='Meet me at the café at 5.'
printf '%s' "$line2" >"$work/pasted"
printf '%s\r\n%s' "$line1" "$line2" >"$work/message"

# window CAPTION SECONDS: the window once it is shown and holds the keyboard focus.
window() {
    local id
    id=$(wait_for_window "$1" "$2") || fail "no window \"$1\""
    wait_for_focus "$id" 10 || fail "the window \"$1\" never got the keyboard focus"
    echo "$id"
}

# answer_box TITLE SECONDS: Return closes the message box with this title.
answer_box() {
    local box
    box=$(window "^$1\$" "$2")
    xdotool key Return
    wait_until_hidden "$box" 10 || fail "Return did not close the \"$1\" box"
}

"$program" >"$work/log" 2>&1 &
pid=$!
menu=$(window "$menu_caption" 20)

# Encrypt: the menu opens with the focus on its first button.
xdotool key Return
form4=$(window '^Recipient Will Need This Password To Access Document$' 10)
xdotool type --delay 50 "$password"
xdotool key Return
wait_until_hidden "$form4" 10 || { no_box "Invalid Password Length"; fail "Return left the password window open"; }
form2=$(window '^Type Text In Text Box And Then Choose Encryption Code$' 10)

offer_on_clipboard "$work/pasted" || fail "xclip could not offer the second line"
xdotool type --delay 50 "$line1"
xdotool key Return ctrl+v
# From the message, Tab goes to the first encrypt button.
if [ "$code" = 1 ]; then
    xdotool key Tab Return
else
    xdotool key Tab Tab space
fi
answer_box "Successful Encryption" "$slow"
xdotool key Escape
wait_until_hidden "$form2" 10 || fail "Escape left the compose window open"
wait_for_focus "$menu" 10 || fail "Escape did not bring back the main menu"

xclip -selection clipboard -o >"$work/envelope" 2>/dev/null || fail "nothing on the clipboard"
if [ "$code" = 1 ]; then
    expect_envelope "$work/envelope" "$work/message"
    "$envelope_tool" open <"$work/envelope" >"$work/decoded"
    printf '%s\r\n%s%22s<<<Ref Code >>> ' "$line1" "$line2" "" >"$work/marked"
    cmp -s <(head -c "$(wc -c <"$work/marked")" "$work/decoded") "$work/marked" ||
        fail "the envelope opens to $(xxd -p "$work/decoded" | head -c 200), not the marked message"
else
    expect_age_armour "$work/envelope" "$work/message"
    # The work factor sealed at, from the scrypt stanza of the header inside the armour: the
    # age tool opens any factor up to its own cap, so its opening does not show a cheap one.
    work_factor=$(tr -d '\r' <"$work/envelope" | sed '1d;/^-----END/,$d' | base64 -d |
        grep -a -m1 '^-> scrypt ' | cut -d' ' -f4) || true
    [ "$work_factor" = 18 ] || fail "the windows sealed at work factor ${work_factor:-none}, not 18"
    echo "Code 2: sealed at work factor $work_factor"
    cp "$work/message" "$work/decoded"
fi
echo "Code $code: the clipboard holds the envelope of the typed and pasted message"

# The recipient copies the envelope from the mail: another program now owns the clipboard, and
# leaves it when the decrypt window puts the received text back there on success.
offer_on_clipboard "$work/envelope" || fail "xclip could not offer the envelope"
xdotool key Tab Return
form3=$(window '^Enter Decryption Password And Press "Decrypt Message" Button$' 10)
xdotool type --delay 50 "$password"
xdotool key Return
until_true "$slow" has_ended "$clipboard_pid" || {
    no_box "Invalid Password"
    fail "Return in the password entry decrypted nothing"
}
clipboard_pid=""
no_box "Invalid Password"

# The decoded message takes the focus once it is shown.
xdotool key ctrl+a ctrl+c
wait_for_clipboard "$work/decoded" 10 ||
    fail "Ctrl+A Ctrl+C gave $(xclip -selection clipboard -o 2>/dev/null | xxd -p | head -c 200), not $(xxd -p "$work/decoded" | head -c 200)"
echo "Code $code: decrypted, and copied out of the window exactly: $(tr '\r\n' '||' <"$work/decoded" | head -c 60)"

close_decrypt_and_exit
echo "PASS"
