#!/usr/bin/env bash
# tests/e2e/screen_reader.sh PROGRAM ENVELOPE_TOOL: the real program read over AT-SPI, as the
# Orca screen reader reads it, on a private D-Bus session: its windows by role and caption, the
# refusal of a wrong password announced as an alert, a Code 1 envelope decrypted by keyboard and
# the decoded message read back exactly through the text interface and announced as it is set;
# and no password, neither the reference one the window keeps hidden nor one the user typed,
# anywhere in the tree or in anything announced.
set -euo pipefail
program=$1
envelope_tool=$2
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/xvfb.sh"
source "$here/keyboard.sh"
source "$here/program.sh"
# Debian's own Python, which has pyatspi, whatever python3 comes first on the PATH.
python=/usr/bin/python3
reader() { "$python" "$here/screen_reader.py" "$@"; }
require_tools Xvfb xdotool xclip import dbus-daemon dbus-send "$python"
"$python" -c 'import pyatspi' 2>/dev/null || { echo "FAIL: pyatspi is not installed" >&2; exit 1; }
start_xvfb

make_work_folder clipboard_pid watch_pid launcher_pid bus_pid
keeper_to_stop="$(dirname "$program")/quillmoor-clipboard"
fail() {
    echo "FAIL: $*" >&2
    screenshot screen-reader
    echo "--- the program's output:" >&2
    tail -n 40 "$work/log" >&2 || true
    exit 1
}

# A session bus of our own: the accessibility bus and its registry start on it when first asked
# for, and end with it.
dbus-daemon --session --fork --print-address=1 --print-pid=1 >"$work/bus"
{ read -r DBUS_SESSION_BUS_ADDRESS && read -r bus_pid; } <"$work/bus"
export DBUS_SESSION_BUS_ADDRESS
[ -n "$bus_pid" ] || fail "no session bus"

# The listener first: the program learns at start which events someone wants.
"$python" "$here/screen_reader.py" watch >"$work/events" 2>&1 &
watch_pid=$!
until_true 60 grep -qx listening "$work/events" || fail "the event listener never started: $(cat "$work/events")"
launcher_pid=$(dbus-send --session --print-reply=literal --dest=org.freedesktop.DBus \
    /org/freedesktop/DBus org.freedesktop.DBus.GetConnectionUnixProcessID string:org.a11y.Bus |
    awk '{print $2}') || true

password='Qu1ll!'
wrong='Wr0ng?'
line1='Dear Ann,'
line2='Meet me at the café at 5.'
printf '%s\r\n%s' "$line1" "$line2" | "$envelope_tool" seal "$password" >"$work/envelope"
"$envelope_tool" open <"$work/envelope" >"$work/decoded"
printf '%s\r\n%s%22s<<<Ref Code >>> ' "$line1" "$line2" "" >"$work/marked"
cmp -s <(head -c "$(wc -c <"$work/marked")" "$work/decoded") "$work/marked" ||
    fail "envelope_tool opens its own envelope to something else than the marked message"
# What the hidden Label1 holds: the envelope's end, the encoded password.
tail=$(tail -c 6 "$work/envelope")
[[ $tail =~ ^[[:graph:]]{6}$ ]] || fail "the encoded password \"$tail\" is not six printable characters"
offer_on_clipboard "$work/envelope" || fail "xclip could not offer the envelope"

# nowhere FILE WHAT: the reader's output, one object or event a line, holds no WHAT.
nowhere() {
    local file=$1 what=$2 where
    where=$(grep -m 3 -F -- "$what" "$file") || return 0
    fail "\"$what\" can be read in: $where"
}

# has FILE JSON-FRAGMENT DESCRIPTION
has() { grep -qF -- "$2" "$1" || fail "no $3 in: $(head -c 2000 "$1")"; }

# A full unwind on each allocation, so that leak reports show the frames of Qt's bridge, whose
# key events held at the end are no leak of ours (tools/lsan.supp).
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}fast_unwind_on_malloc=0" \
    QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program" >"$work/log" 2>&1 &
pid=$!
menu_caption='Quillmoor Encryption 2.0'
menu=$(wait_for_window "^$menu_caption\$" 20) || fail "no main menu"
wait_for_focus "$menu" 10 || fail "the main menu never got the keyboard focus"
reader windows "$pid" 60 "$menu_caption" >"$work/windows" || fail "the reader found no main menu"
has "$work/windows" "{\"role\": \"frame\", \"name\": \"$menu_caption\"," "main menu frame"

decrypt_caption='Enter Decryption Password And Press "Decrypt Message" Button'
xdotool key Tab Return
form3=$(wait_for_window "^$decrypt_caption\$" 10) || fail "Decrypt opened no decrypt window"
wait_for_focus "$form3" 10 || fail "the decrypt window never got the keyboard focus"
reader windows "$pid" 60 "$decrypt_caption" >"$work/windows" || fail "the reader found no decrypt window"
has "$work/windows" '{"role": "frame", "name": "Enter Decryption Password And Press \"Decrypt Message\" Button",' \
    "decrypt window frame"
reader dump "$pid" >"$work/before" || fail "the reader could not walk the tree"
has "$work/before" '{"role": "password text", "name": "Enter Password",' "named password entry"
has "$work/before" '{"role": "text", "name": "Received text",' "received text"
has "$work/before" '{"role": "push button", "name": "Decrypt Message",' "Decrypt Message button"
nowhere "$work/before" "$password"
echo "decrypt window read: $(wc -l <"$work/before") objects, the reference password in none"

# A wrong password first: the refusal is announced, and what was typed stays unread.
xdotool type --delay 50 "$wrong"
xdotool key Return
box=$(wait_for_window '^Invalid Password$' 10) || fail "a wrong password was not refused"
reader windows "$pid" 60 "Invalid Password" >"$work/windows" || fail "the reader found no box"
has "$work/windows" \
    '{"role": "alert", "name": "Invalid Password", "description": "You Are Not Authorised To View This File ",' \
    "alert with the refusal"
wait_for_focus "$box" 10 || fail "the box never got the keyboard focus"
xdotool key Return
wait_until_hidden "$box" 10 || fail "Return did not close the box"
wait_for_focus "$form3" 10 || fail "the decrypt window did not get the focus back"

# The right password typed over the wrong one.
xdotool key ctrl+a
xdotool type --delay 50 "$password"
xdotool key Return
until_true 20 has_ended "$clipboard_pid" || fail "Return in the password entry decrypted nothing"
clipboard_pid=""

reader text "$pid" 60 "Decoded message" >"$work/read" || fail "the reader found no decoded message"
cmp -s "$work/read" "$work/decoded" ||
    fail "the reader read $(xxd -p "$work/read" | head -c 200), not $(xxd -p "$work/decoded" | head -c 200)"
echo "decoded message read exactly: $(tr '\r\n' '||' <"$work/read")"
reader dump "$pid" >"$work/after" || fail "the reader could not walk the tree"
for secret in "$password" "$wrong" "$tail"; do
    nowhere "$work/after" "$secret"
done
if grep -qF '"name": "Received text"' "$work/after"; then
    fail "the received text, now hidden, is still in the tree"
fi

until_true 20 reader announced "$work/events" "Decoded message" "$work/decoded" ||
    fail "$(reader announced "$work/events" "Decoded message" "$work/decoded" 2>&1)"
for secret in "$password" "$wrong"; do
    nowhere "$work/events" "$secret"
done
has "$work/events" '"type": "window:activate", "role": "alert", "name": "Invalid Password",' \
    "refusal announced"
has "$work/events" '"type": "object:text-changed:insert", "role": "password text", "name": "Enter Password", "detail1": 0, "detail2": 1, "text": "*"' \
    "typing announced as stars"
echo "decoded message announced as it was set; $(wc -l <"$work/events") events, no password in any"

close_decrypt_and_exit
echo "PASS"
