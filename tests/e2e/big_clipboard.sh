#!/usr/bin/env bash
# tests/e2e/big_clipboard.sh PROGRAM AGE_TOOL OWNER: a message whose sealed text is nearly 64 MiB
# goes out of the program and back in through the X clipboard. It is pasted into the compose
# window and sealed with Code 2, read from outside, left to the keeper at "Exit To Windows", and
# opened by a second run from the keeper's incremental transfer. Then a clipboard whose owner
# never answers, and one that offers 1 GiB, each get a box of their own: neither is taken for
# an empty clipboard and answered "Invalid Password".
set -euo pipefail
program=$1
age_tool=$2
owner=$3
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/xvfb.sh"
source "$here/keyboard.sh"
source "$here/program.sh"
require_tools Xvfb xdotool xclip
start_xvfb

make_work_folder clipboard_pid owner_pid
keeper="$(dirname "$program")/quillmoor-clipboard"
keeper_to_stop=$keeper
password='Qu1ll!'
decrypt_caption='^Enter Decryption Password And Press "Decrypt Message" Button$'

# window CAPTION SECONDS: the window once it is shown and holds the keyboard focus. On a loaded
# server the program's own request for the focus can come too late and be ignored; a click on
# the window's top left corner (a logo or an icon) gives it the focus as a user would.
window() {
    local id
    id=$(wait_for_window "$1" "$2") || fail "no window \"$1\""
    wait_for_focus "$id" "$2" || { click_twips "$id" 300 300 && wait_for_focus "$id" 10; } ||
        fail "the window \"$1\" never got the keyboard focus"
    echo "$id"
}

# answer_box TITLE SECONDS: the box with this title comes, and Return closes it.
answer_box() {
    local box
    box=$(window "^$1\$" "$2")
    xdotool key Return
    wait_until_hidden "$box" 10 || fail "Return did not close the \"$1\" box"
}

# 48.7 MB of lines, CR LF as the window keeps them: sealed and armoured, just under 64 MiB.
head -c 48700000 < <(yes $'Meet me by the old mill at nine, and bring the map of the valley.\r') \
    >"$work/message"

"$program" >"$work/log" 2>&1 &
pid=$!
menu=$(window "$menu_caption" 20)
xdotool key Return
window '^Recipient Will Need This Password To Access Document$' 10 >/dev/null
xdotool type --delay 50 "$password"
xdotool key Return
form2=$(window '^Type Text In Text Box And Then Choose Encryption Code$' 10)
offer_on_clipboard "$work/message" || fail "xclip could not offer the message"
xdotool key ctrl+v Tab Tab space
answer_box "Successful Encryption" 300
xclip -selection clipboard -o >"$work/sealed" || fail "nothing on the clipboard"
size=$(wc -c <"$work/sealed")
((size > 60 << 20 && size <= 64 << 20)) || fail "the sealed text is $size bytes"
AGE_TOOL_PASSPHRASE=$password "$age_tool" decrypt <"$work/sealed" | cmp -s - "$work/message" ||
    fail "the sealed text does not open to the pasted message"
echo "sent: $size bytes of armour on the clipboard, opening to the pasted message"

xdotool key Escape
wait_until_hidden "$form2" 10 || fail "Escape left the compose window open"
click_twips "$menu" "${exit_to_windows[@]}"
expect_end 60
xclip -selection clipboard -o | cmp -s - "$work/sealed" ||
    fail "the keeper does not serve the sealed text after the program ended"
echo "kept: the keeper serves the sealed text after \"Exit To Windows\""

# The keeper's text comes to the second run in parts; the window takes the clipboard back on
# success, which ends the keeper.
start_program
click_twips "$menu" "${decrypt[@]}"
form3=$(window "$decrypt_caption" 60)
xdotool type --delay 50 "$password"
xdotool key Return
until_true 300 no_keepers_here "$keeper" || {
    no_box "Invalid Password"
    no_box "Damaged Message"
    fail "the sealed text from the keeper was not opened"
}
no_box "Invalid Password"
echo "received: opened in a second run from the keeper's transfer"
xdotool key Escape
wait_until_hidden "$form3" 10 || fail "Escape left the decrypt window open"

# start_owner MODE ARGUMENT...: another program owns the clipboard and answers so.
start_owner() {
    "$owner" "$@" >"$work/owner" &
    owner_pid=$!
    until_true 10 grep -qx owner "$work/owner" || fail "the clipboard owner did not start"
}

# decrypt_box TITLE: "Decrypt" on the main menu, the password, Return: the box with this title.
decrypt_box() {
    click_twips "$menu" "${decrypt[@]}"
    form3=$(window "$decrypt_caption" 60)
    xdotool type --delay 50 "$password"
    xdotool key Return
    answer_box "$1" 30
    no_box "Invalid Password"
    xdotool key Escape
    wait_until_hidden "$form3" 10 || fail "Escape left the decrypt window open"
    kill "$owner_pid" 2>/dev/null || true
    owner_pid=""
}

start_owner silent
decrypt_box "Clipboard Could Not Be Read"
echo "an owner that never answers: \"Clipboard Could Not Be Read\""
start_owner announce 1073741824
decrypt_box "Too Much Text On The Clipboard"
echo "an owner that offers 1 GiB: \"Too Much Text On The Clipboard\""

click_twips "$menu" "${exit_to_windows[@]}"
expect_end 20
echo "PASS"
