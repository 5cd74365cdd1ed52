#!/usr/bin/env bash
# tests/e2e/screen_reader.sh PROGRAM ENVELOPE_TOOL: the real program read over AT-SPI, as the
# Orca screen reader reads it, on a private D-Bus session: its windows by role and caption, the
# decrypt window's Tab chain holding only the controls a user can use, the refusal of a wrong
# password announced as an alert whose text is given once, a Code 1 envelope decrypted by
# keyboard and the decoded message taking the focus, read back exactly through the text
# interface and announced as it is set; a Code 2 seal telling that its window is busy, then
# done; the context menus of the password entry (Qt's own) and of the compose window's editor,
# by the Menu key, and of the decoded message, by Shift+F10, read item by item as they open on
# their first usable item, each named without its shortcut and given it as its key binding, in
# the form Orca reads, with the editor's Ctrl+Z still undoing one step once the menu is closed;
# the help reached by Tab and read whole; and no password, neither the reference one the window
# keeps hidden nor one the user typed, anywhere in the tree or in anything announced.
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

make_work_folder clipboard_pid watch_pid launcher_pid bus_pid menu_pid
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
# at-spi2-core names this role "push button" up to 2.46 (Debian 12) and "button" from 2.56 (13).
grep -qF -e '{"role": "push button", "name": "Decrypt Message",' \
    -e '{"role": "button", "name": "Decrypt Message",' "$work/before" ||
    fail "no Decrypt Message button in: $(head -c 2000 "$work/before")"
nowhere "$work/before" "$password"
# No unnamed wrapper between the window and its fields, and no field without a name (the spare
# box under the logo is not in the tree at all).
if grep -E '"role": "(filler|text|password text)", "name": ""' "$work/before"; then
    fail "an unnamed filler or field in the decrypt window"
fi
echo "decrypt window read: $(wc -l <"$work/before") objects, the reference password in none"

# focus_events_since LINE: the names of the controls that took the focus after that line of the
# event log, one a line.
focus_events_since() {
    tail -n +"$(($1 + 1))" "$work/events" | grep -F '"type": "focus:"' |
        sed -E 's/.*"name": "([^"]*)".*/\1/'
}

# read_menu CONTROL KEY...: the keys open the focused control's context menu; what the reader
# reads of its items goes to $work/menu, and Escape closes it, giving the control the focus back.
read_menu() {
    local control=$1
    shift
    reader menu 20 >"$work/menu" 2>&1 &
    menu_pid=$!
    until_true 20 grep -qx listening "$work/menu" || fail "the menu reader never started: $(cat "$work/menu")"
    xdotool key "$@"
    wait "$menu_pid" || fail "$* opened no menu that could be read: $(cat "$work/menu")"
    menu_pid=""
    sed -i 1d "$work/menu"
    xdotool key Escape
    reader focused "$pid" 10 "$control" >/dev/null ||
        fail "Escape did not give $control the focus back from its menu"
}

# menu_items: the items read, as "name keys|" each.
menu_items() { sed -E 's/.*"name": "([^"]*)", "keys": "?([^"]*)"?\}/\1 \2/' "$work/menu" | tr '\n' '|'; }

# The editing menu, both of the program's own editor and of Qt's line edit, as Orca reads it: the
# key binding's third field is what it speaks as the item's shortcut.
cat >"$work/editing_menu" <<'EOF'
{"role": "menu item", "name": "Undo", "keys": "u;;<Control>z"}
{"role": "menu item", "name": "Redo", "keys": "r;;<Shift><Control>z"}
{"role": "separator", "name": "", "keys": null}
{"role": "menu item", "name": "Cut", "keys": "t;;<Control>x"}
{"role": "menu item", "name": "Copy", "keys": "c;;<Control>c"}
{"role": "menu item", "name": "Paste", "keys": "p;;<Control>v"}
{"role": "menu item", "name": "Delete", "keys": ""}
{"role": "separator", "name": "", "keys": null}
{"role": "menu item", "name": "Select All", "keys": ";;<Control>a"}
EOF

# The Tab chain, round from the password entry: the controls a user can use, each named, and
# never the spare box under the logo.
mark=$(wc -l <"$work/events")
xdotool key --delay 150 Tab Tab Tab Tab
until_true 10 test "$(focus_events_since "$mark" | wc -l)" -ge 4 ||
    fail "Tab moved the focus $(focus_events_since "$mark" | wc -l) times, not 4"
chain=$(focus_events_since "$mark" | tr '\n' '|')
[ "$chain" = "Decrypt Message|Return To Main Menu|Received text|Enter Password|" ] ||
    fail "the Tab chain is $chain"
echo "Tab chain: $chain"

# The password entry's menu, Qt's own, by the Menu key: the same items, the shortcuts Qt writes
# into their labels given apart.
read_menu "Enter Password" Menu
diff -u "$work/editing_menu" "$work/menu" >&2 || fail "the password entry's menu reads otherwise"
echo "password entry's menu read: $(menu_items)"

# box_text_once TITLE TEXT: while the box is up, its text is given exactly once in the tree
# (not as the alert's description as well as by its label), and the box activated once.
box_text_once() {
    local title=$1 text=$2 count
    reader dump "$pid" >"$work/box" || fail "the reader could not walk the tree with the box up"
    count=$(grep -oF -- "$text" "$work/box" | wc -l)
    [ "$count" -eq 1 ] || fail "the box's text is given $count times: $(grep -F -- "$text" "$work/box")"
    count=$(grep -cF "\"type\": \"window:activate\", \"role\": \"alert\", \"name\": \"$title\"" "$work/events")
    [ "$count" -eq 1 ] || fail "the box \"$title\" was activated $count times"
    has "$work/box" "{\"role\": \"image\", \"name\": \"Information\"," "named box icon"
}

# A wrong password first: the refusal is announced, and what was typed stays unread.
xdotool type --delay 50 "$wrong"
xdotool key Return
box=$(wait_for_window '^Invalid Password$' 10) || fail "a wrong password was not refused"
reader windows "$pid" 60 "Invalid Password" >"$work/windows" || fail "the reader found no box"
has "$work/windows" '{"role": "alert", "name": "Invalid Password", "description": "",' \
    "alert named by its title"
wait_for_focus "$box" 10 || fail "the box never got the keyboard focus"
until_true 10 grep -qF '"type": "window:activate", "role": "alert", "name": "Invalid Password"' "$work/events" ||
    fail "the box was never activated"
box_text_once "Invalid Password" "You Are Not Authorised To View This File "
xdotool key Return
wait_until_hidden "$box" 10 || fail "Return did not close the box"
wait_for_focus "$form3" 10 || fail "the decrypt window did not get the focus back"

# The right password typed over the wrong one.
xdotool key ctrl+a
xdotool type --delay 50 "$password"
xdotool key Return
until_true 20 has_ended "$clipboard_pid" || fail "Return in the password entry decrypted nothing"
clipboard_pid=""

# The answer takes the focus, so that a screen reader reads it out at once.
reader focused "$pid" 60 "Decoded message" >"$work/read" || fail "the decoded message never took the focus"
cmp -s "$work/read" "$work/decoded" ||
    fail "the reader read $(xxd -p "$work/read" | head -c 200), not $(xxd -p "$work/decoded" | head -c 200)"
has "$work/events" '"type": "focus:", "role": "text", "name": "Decoded message",' "focus on the decoded message"
echo "decoded message focused and read exactly: $(tr '\r\n' '||' <"$work/read")"

# Its context menu: Orca speaks the key binding's third field as the item's shortcut.
read_menu "Decoded message" shift+F10
diff -u - "$work/menu" >&2 <<'EOF' || fail "the decoded message's menu reads otherwise"
{"role": "menu item", "name": "Copy", "keys": "c;;<Control>c"}
{"role": "menu item", "name": "Select All", "keys": "a;;<Control>a"}
EOF
echo "decoded message's menu read: $(menu_items)"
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

# A Code 2 seal takes about a second: the compose window says it is busy, then done.
xdotool key Escape
wait_until_hidden "$form3" 10 || fail "Escape left the decrypt window open"
wait_for_focus "$menu" 10 || fail "Escape did not bring back the main menu"
xdotool key shift+Tab Return
form4=$(wait_for_window '^Recipient Will Need This Password To Access Document$' 10) ||
    fail "Encrypt opened no password window"
wait_for_focus "$form4" 10 || fail "the password window never got the keyboard focus"
xdotool type --delay 50 "$password"
xdotool key Return
compose_caption='Type Text In Text Box And Then Choose Encryption Code'
form2=$(wait_for_window "^$compose_caption\$" 10) || fail "Ok opened no compose window"
wait_for_focus "$form2" 10 || fail "the compose window never got the keyboard focus"
# Two steps to undo, the typing and the one key typed over it, then the editor's menu, which
# names Ctrl+Z as Undo's shortcut.
xdotool type --delay 50 "Hello"
xdotool key ctrl+a
xdotool type "x"
message() { reader text "$pid" 5 Message; }
message_is() { [ "$(message)" = "$1" ]; }
until_true 10 message_is x || fail "the message is \"$(message)\", not \"x\""
read_menu Message Menu
diff -u "$work/editing_menu" "$work/menu" >&2 || fail "the editor's menu reads otherwise"
echo "editor's menu read: $(menu_items)"
# The shortcut the menu names still undoes exactly one step, and is nobody else's.
xdotool key ctrl+z
until_true 10 eval '! message_is x' || fail "Ctrl+Z undid nothing"
[ "$(message)" = Hello ] || fail "Ctrl+Z left \"$(message)\", not \"Hello\""
if grep -i ambiguous "$work/log"; then
    fail "a shortcut is ambiguous"
fi
echo "Ctrl+Z undid one step"
xdotool key Tab Tab space
box=$(wait_for_window '^Successful Encryption$' 60) || fail "Code 2 sealed nothing"
busy="{\"type\": \"object:state-changed:busy\", \"role\": \"frame\", \"name\": \"$compose_caption\""
until_true 10 grep -qF "$busy, \"detail1\": 0" "$work/events" || fail "the compose window was never told done"
[ "$(grep -F "$busy" "$work/events" | sed -E 's/.*"detail1": ([01]).*/\1/' | tr -d '\n')" = 10 ] ||
    fail "busy, then done, was not told once each: $(grep -F "$busy" "$work/events")"
wait_for_focus "$box" 10 || fail "the box never got the keyboard focus"
until_true 10 grep -qF '"type": "window:activate", "role": "alert", "name": "Successful Encryption"' "$work/events" ||
    fail "the box was never activated"
box_text_once "Successful Encryption" "Message encrypted and copied to windows clipboard"
xdotool key Return
wait_until_hidden "$box" 10 || fail "Return did not close the box"
echo "Code 2 seal told busy, then done; its box's text given once"

# The help, from the main menu: its text has the focus when it opens, is reached again by Tab
# and is read whole.
xdotool key Escape
wait_for_focus "$menu" 10 || fail "Escape did not bring back the main menu"
xdotool key Tab Tab Return
form6=$(wait_for_window '^Help and Info' 10) || fail "Help opened no help window"
wait_for_focus "$form6" 10 || fail "the help window never got the keyboard focus"
reader focused "$pid" 10 "Help" >/dev/null || fail "the help window opened with its text unfocused"
mark=$(wc -l <"$work/events")
xdotool key --delay 150 Tab Tab
until_true 10 test "$(focus_events_since "$mark" | wc -l)" -ge 2 || fail "Tab went nowhere in the help"
chain=$(focus_events_since "$mark" | tr '\n' '|')
[ "$chain" = "Return To Program|Help|" ] && reader focused "$pid" 10 "Help" >"$work/help" ||
    fail "Tab in the help went through $chain"
for words in "Encrypting Text - After entering password in initial screen" \
    "Decrypting Text - the user should  highlight the text" "Encrypt Using Code 2 - seals the message"; do
    grep -qF -- "$words" "$work/help" || fail "the help read is missing \"$words\": $(head -c 300 "$work/help")"
done
echo "help reached by Tab and read: $(wc -c <"$work/help") bytes"
xdotool key Escape
wait_for_focus "$menu" 10 || fail "Escape did not bring back the main menu from the help"
xdotool key Tab Return
wait_for_exit "$pid" 20 || fail "Exit To Windows did not end the program"
pid=""
echo "PASS"
