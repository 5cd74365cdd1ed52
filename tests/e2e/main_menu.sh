#!/usr/bin/env bash
# tests/e2e/main_menu.sh PROGRAM: the real program on its own X server with no window manager.
# The splash gives way to the main menu after about two seconds, at the menu's place; "Help"
# opens the help window, "Return To Program" closes it, "Exit To Windows" ends the process
# with status 0.
set -euo pipefail
program=$1
here=$(dirname "${BASH_SOURCE[0]}")
source "$here/xvfb.sh"
require_tools Xvfb xdotool
start_xvfb

log=$(mktemp)
fail() {
    echo "FAIL: $*" >&2
    echo "--- the program's output:" >&2
    tail -n 40 "$log" >&2
    exit 1
}

launched=$(date +%s%N)
"$program" >"$log" 2>&1 &
pid=$!
cleanup_also() {
    kill "$pid" 2>/dev/null || true
    rm -f "$log"
}

wait_for_window_at 264 195 233 162 5 >/dev/null || fail "the splash never appeared at its place"
menu=$(wait_for_window '^Quillmoor Encryption 2\.0$' 10) || fail "the main menu never appeared"
after_ms=$((($(date +%s%N) - launched) / 1000000))
echo "main menu after $after_ms ms"
# Two ticks of one second; a start-up of well under a second on top.
((after_ms >= 1800 && after_ms <= 6000)) || fail "main menu after $after_ms ms, not about 2 s"
[ -z "$(visible_window_at 264 195 233 162)" ] || fail "the splash is still on screen"
expect_geometry "$menu" 263 194 234 280
# A crash must not write a decrypted message to disk: the program allows itself no core file.
grep -Eq '^Max core file size +0 +0 ' "/proc/$pid/limits" || fail "the program may dump core"

# The controls' places, in twips inside the window, halved to hit their middles.
click_twips "$menu" $((120 + 120 + 120 + 735 / 2)) $((120 + 3240 + 120 + 375 / 2))  # Help
help=$(wait_for_window '^Help and Info\.{16}$' 5) || fail "Help opened no help window"
expect_geometry "$help" 178 53 426 510
is_visible "$menu" || fail "the main menu went away behind the help window"

click_twips "$help" $((3960 + 120 + 120 + 1935 / 2)) $((6600 + 120 + 120 + 495 / 2))  # Return
wait_until_hidden "$help" 5 || fail "Return To Program left the help window open"
is_visible "$menu" || fail "the main menu is not on screen after Return To Program"

click_twips "$menu" $((120 + 120 + 960 + 1935 / 2)) $((120 + 3240 + 120 + 375 / 2))  # Exit
status=0
wait_for_exit "$pid" 10 || status=$?
[ "$status" -eq 0 ] || fail "the program ended with status $status"
echo "PASS"
