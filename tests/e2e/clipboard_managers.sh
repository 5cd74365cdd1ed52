#!/usr/bin/env bash
# tests/e2e/clipboard_managers.sh PROGRAM ENVELOPE_TOOL MANAGER: the real program under openbox
# with one of the clipboard managers Debian packages running (copyq, parcellite, clipit, diodon,
# xfce4-clipman), or none. The envelope a run seals is still on the clipboard after
# "Exit To Windows"; a decrypted message the user copies out of the decrypt window can be pasted,
# but is gone from the clipboard, whoever serves it by then, at "Return To Main Menu", at Exit,
# at SIGTERM and 30 seconds after the copy; a manager that keeps such a copy all the same (in its
# history files) is named to the user in one box at the first copy of a run, and CopyQ, which
# honours the copy's hint, keeps nothing; Exit takes half a second at most.
set -euo pipefail
program=$1
envelope_tool=$2
manager_name=$3
here=$(dirname "${BASH_SOURCE[0]}")
source "$here/xvfb.sh"
source "$here/program.sh"
source "$here/desktop.sh"
require_tools Xvfb xdotool xclip xprop openbox dbus-daemon
start_xvfb

make_work_folder clipboard_pid bus_pid openbox_pid manager_pid helper_pid
export HOME=$work/home
mkdir -p "$HOME"
start_session_bus
start_openbox
start_clipboard_manager "$manager_name"

password='Qu1ll!'
message='The secret is under the third stone'
keeper_to_stop="$(dirname "$program")/quillmoor-clipboard"
# From the click to the process's end. The goal, half a second, is measured on the Release build
# (README, Desktops); here, in a sanitized build on a machine that may be busy, the bound only
# tells a quick end from Qt's five-second wait for a manager that does not answer.
exit_limit_ms=2500

# The decrypt window covers the main menu: the user brings the menu to the front first.
timed_exit() {
    local start end status=0 menu_now
    menu_now=$(wait_for_window "$menu_caption" 5) || fail "no main menu"
    xdotool windowactivate --sync "$menu_now"
    read -r left top < <(geometry_of "$menu_now" | tr ',x' '  ' | awk '{print $1, $2}')
    xdotool mousemove $((left + exit_to_windows[0] / 15)) $((top + exit_to_windows[1] / 15))
    start=$(date +%s%N)
    xdotool click 1
    wait_for_exit "$pid" 15 || status=$?
    end=$(date +%s%N)
    [ "$status" -eq 0 ] || fail "the program ended with status $status"
    pid=""
    exit_ms=$(((end - start) / 1000000))
    echo "Exit took $exit_ms ms"
    ((exit_ms <= exit_limit_ms)) || fail "Exit took $exit_ms ms under $manager_name"
}

copy_on_clipboard() { xclip -selection clipboard -o 2>/dev/null | grep -qF "$message"; }
copy_gone() { ! copy_on_clipboard; }

# expect_copy_gone WHEN: not now, and not a little later either, when a manager that puts back
# what it keeps would have put the copy back.
expect_copy_gone() {
    until_true 5 copy_gone || fail "the decrypted copy is still on the clipboard $1"
    sleep 2
    copy_gone || fail "the decrypted copy came back to the clipboard $1"
    echo "decrypted copy gone from the clipboard $1"
}

# The user's copy of the decrypted message, which reaches other programs; under a manager that
# ignores the copy's hints, the first copy of the run is followed by the box that says so.
copy_message() {
    click_twips "$form3" "${decoded_text[@]}"
    xdotool key ctrl+a ctrl+c
    if [ "$manager_name" = copyq ] || [ "$manager_name" = none ]; then
        until_true 5 copy_on_clipboard || fail "the copy never reached other programs"
        copied_at=$(date +%s)
        sleep 1.5
        ! xdotool search --onlyvisible --name '^Clipboard Manager$' >/dev/null 2>&1 ||
            fail "no manager keeps a copy here, yet the user was told one may"
    else
        answer_box "Clipboard Manager"
        until_true 5 copy_on_clipboard || fail "the copy never reached other programs"
        copied_at=$(date +%s)
    fi
}

decrypt_and_copy() {
    offer_on_clipboard "$work/envelope" || fail "xclip never put the envelope on the clipboard"
    start_program
    open_decrypted 80
    copy_message
}

# Run 1: seal, Exit; the envelope stays.
start_program
open_compose 80
xdotool type --delay 50 "$message"
click_twips "$form2" "${encrypt_code1[@]}"
answer_box "Successful Encryption"
printf '%s' "$message" | "$envelope_tool" seal "$password" >"$work/envelope"
wait_for_clipboard "$work/envelope" 5 || fail "the clipboard does not hold the envelope"
click_twips "$form2" "${compose_return[@]}"
wait_until_hidden "$form2" 5 || fail "Return To Main Menu left the compose window open"
timed_exit
sleep 1
wait_for_clipboard "$work/envelope" 5 || fail "the envelope was lost after Exit"
echo "envelope on the clipboard after Exit"

# Run 2: Return To Main Menu, then Exit.
decrypt_and_copy
click_twips "$form3" "${decrypt_return[@]}"
wait_until_hidden "$form3" 5 || fail "Return To Main Menu left the decrypt window open"
expect_copy_gone "at Return To Main Menu"
timed_exit
expect_copy_gone "after Exit"

# Run 3: Exit straight from the decrypt window's copy.
decrypt_and_copy
timed_exit
expect_copy_gone "at Exit"

# Run 4: SIGTERM.
decrypt_and_copy
kill -TERM "$pid"
expect_end 5
expect_copy_gone "after SIGTERM"

# Run 5: the program left alone for the 30 seconds after the copy, counted from when the copy
# was first seen on the clipboard (the checks after it take seconds on a busy machine).
decrypt_and_copy
until_true 40 copy_gone || fail "the decrypted copy was still on the clipboard 40 s after it was made"
waited=$(($(date +%s) - copied_at))
((waited >= 28)) || fail "the decrypted copy was cleared after $waited s, not 30"
sleep 2
copy_gone || fail "the decrypted copy came back after it was cleared"
echo "decrypted copy gone from the clipboard ${waited} s after it was made"
timed_exit

# The managers that ignore the hints keep the copy in their own files, which is what the user
# was told; one whose files lack it took nothing, and the runs above proved nothing about it.
case $manager_name in
    parcellite | clipit) history=$HOME/.local/share/$manager_name ;;
    diodon) history=$HOME/.local/share/zeitgeist ;;
    xfce4-clipman) history=$HOME/.cache/xfce4/clipman ;;
    *) history="" ;;
esac
if [ -n "$history" ]; then
    grep -rqaF "$message" "$history" ||
        fail "$manager_name kept no copy in $history, yet the user was told it may"
    echo "$manager_name kept the decrypted message in $history, as the user was told"
fi
if [ "$manager_name" = copyq ]; then
    for row in $(seq 0 $(($(copyq count) - 1))); do
        ! copyq read "$row" | grep -qF "$message" || fail "CopyQ kept the decrypted message"
    done
    ! grep -rqF "$message" "$HOME/.config/copyq" 2>/dev/null || fail "CopyQ wrote the message to disk"
    echo "CopyQ kept no copy: $(copyq count) items, none of them the message"
fi
echo "PASS"
