#!/usr/bin/env bash
# tests/e2e/message_box.sh PROGRAM ENVELOPE_TOOL: the compose window's message box under a
# keyboard layout with dead keys, and the X selection. An accent typed with a dead key goes in
# composed; a middle click pastes what another program selected; selecting in the box leaves
# that other program's selection alone, so nothing of the message is offered to others; and the
# sealed envelope holds exactly the message as typed.
set -euo pipefail
program=$1
envelope_tool=$2
here=$(dirname "${BASH_SOURCE[0]}")
source "$here/xvfb.sh"
source "$here/program.sh"
require_tools Xvfb xdotool xclip setxkbmap
start_xvfb

make_work_folder xclip_pid

password='Qu1ll!'
# Far right on the message's first row: the end of a one-line message.
first_row_end=($((120 + 120 + 120 + 8000)) $((120 + 1200 + 120 + 150)))

setxkbmap us -variant intl || fail "no US international layout"
start_program
open_compose 100
sleep 0.3

xdotool type --delay 100 'caf'
xdotool key --delay 100 dead_acute e
xdotool type --delay 100 ' & '

printf 'from elsewhere' | xclip -selection primary -i -quiet 2>/dev/null &
xclip_pid=$!
sleep 0.3
click_twips "$form2" "${first_row_end[@]}"
xdotool click 2
sleep 0.3
xdotool key shift+Home
sleep 0.3
[ "$(xclip -selection primary -o)" = 'from elsewhere' ] ||
    fail "selecting in the message box took the X selection"
xdotool key End

click_twips "$form2" "${encrypt_code1[@]}"
box=$(wait_for_window '^Successful Encryption$' 5) || fail "no \"Successful Encryption\" box"
xclip -selection clipboard -o >"$work/envelope" || fail "nothing on the clipboard"
printf 'café & from elsewhere' >"$work/message"
"$envelope_tool" seal "$password" <"$work/message" >"$work/expected"
"$envelope_tool" open <"$work/envelope" >"$work/opened" || true
cmp -s "$work/envelope" "$work/expected" ||
    fail "the envelope holds \"$(head -c 40 "$work/opened")\", not \"$(cat "$work/message")\""
xdotool windowfocus --sync "$box" key Return
echo "PASS"
