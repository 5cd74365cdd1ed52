#!/usr/bin/env bash
# tests/e2e/scaled_screens.sh PROGRAM SCALE WIDTHxHEIGHT [FOLDER]: the real program scaled by
# SCALE on a screen of that size. Every window, opened by keyboard, lies wholly on the screen;
# one that would reach past it is moved up and left, and one larger than the screen is made to
# fit and scrolls: Tab still reaches its last button, which is then in sight and works. With
# FOLDER, a picture of the screen with each window is kept there.
set -euo pipefail
program=$1
scale=$2
size=$3
shots=${4:-}
here=$(dirname "${BASH_SOURCE[0]}")
source "$here/xvfb.sh"
source "$here/keyboard.sh"
source "$here/program.sh"
require_tools Xvfb xdotool xwininfo import
start_xvfb "$size"
screen_width=${size%x*}
screen_height=${size#*x}

log=$(mktemp)
pid=""
cleanup_also() {
    [ -z "$pid" ] || kill "$pid" 2>/dev/null || true
    rm -f "$log"
}
fail() {
    echo "FAIL (scale $scale on $size): $*" >&2
    echo "--- the program's output:" >&2
    tail -n 40 "$log" >&2
    exit 1
}

# on_screen ID NAME: the window, frame and all, lies within the screen; prints its geometry.
on_screen() {
    local x y w h
    read -r x y w h < <(geometry_of "$1" | tr ',x' '  ')
    ((x >= 0 && y >= 0 && x + w <= screen_width && y + h <= screen_height)) ||
        fail "$2 at $x,$y ${w}x$h reaches past the ${size} screen"
    echo "$2: $x,$y ${w}x$h"
}

shoot() {
    [ -n "$shots" ] || return 0
    sleep 0.5  # let the window finish painting
    import -window root "$shots/scale-$scale-$size-$1.png"
}

# The first window of the program on screen: the splash, which has no title.
first_window() { xdotool search --onlyvisible --class quillmoor 2>/dev/null | head -n1; }
has_window() { [ -n "$(first_window)" ]; }

QT_SCALE_FACTOR=$scale "$program" >"$log" 2>&1 &
pid=$!
until_true 10 has_window || fail "no splash"
on_screen "$(first_window)" "splash"
shoot splash
menu=$(wait_for_window '^Quillmoor Encryption 2\.0$' 20) || fail "no main menu"
wait_for_focus "$menu" 10 || fail "the main menu never got the keyboard focus"
on_screen "$menu" "main menu"
shoot main-menu

xdotool key Return  # "Encrypt"
form4=$(wait_for_window '^Recipient Will Need This Password To Access Document$' 10) ||
    fail "Encrypt opened no password window"
wait_for_focus "$form4" 10 || fail "the password window never got the keyboard focus"
on_screen "$form4" "password window"
shoot password
xdotool type --delay 50 'Mill42'
xdotool key Return
form2=$(wait_for_window '^Type Text In Text Box And Then Choose Encryption Code$' 10) ||
    fail "Ok opened no compose window"
wait_for_focus "$form2" 10 || fail "the compose window never got the keyboard focus"
on_screen "$form2" "compose window"
xdotool type --delay 30 'Meet me by the old mill at noon.'
# The last stop of the window, "Return To Main Menu", in sight once it has the focus.
xdotool key Tab Tab Tab
shoot compose
xdotool key Return
wait_until_hidden "$form2" 10 || fail "Return To Main Menu, reached by Tab, left the compose window open"
wait_for_focus "$menu" 10 || fail "the main menu did not get the focus back"

xdotool key Tab Return  # "Decrypt"
form3=$(wait_for_window '^Enter Decryption Password And Press "Decrypt Message" Button$' 10) ||
    fail "Decrypt opened no decrypt window"
wait_for_focus "$form3" 10 || fail "the decrypt window never got the keyboard focus"
on_screen "$form3" "decrypt window"
shoot decrypt
xdotool key Escape
wait_until_hidden "$form3" 10 || fail "Escape left the decrypt window open"
wait_for_focus "$menu" 10 || fail "the main menu did not get the focus back"

xdotool key Tab Return  # "Help"
form6=$(wait_for_window '^Help and Info\.{16}$' 10) || fail "Help opened no help window"
wait_for_focus "$form6" 10 || fail "the help window never got the keyboard focus"
on_screen "$form6" "help window"
shoot help
xdotool key Tab
shoot help-return
xdotool key Return
wait_until_hidden "$form6" 10 || fail "Return To Program, reached by Tab, left the help window open"
wait_for_focus "$menu" 10 || fail "the main menu did not get the focus back"

xdotool key Tab Return  # "Exit To Windows"
wait_for_exit "$pid" 20 || fail "Exit To Windows did not end the program"
pid=""
echo PASS
