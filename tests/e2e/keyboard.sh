# Helpers for scripts that drive the program from the keyboard alone, on top of xvfb.sh: they
# wait for the program to be ready for the next key instead of sleeping, and say what they were
# waiting for when it never comes.

has_focus() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]; }

# wait_for_focus WINDOW SECONDS: keys go where the X input focus is; the program moves it to
# each window it shows.
wait_for_focus() { until_true "$2" has_focus "$1"; }

# Escape closes the decrypt window ($form3); from "Decrypt", past "Help", to "Exit To Windows",
# which ends the program ($pid) with status 0.
close_decrypt_and_exit() {
    local status=0
    xdotool key Escape
    wait_until_hidden "$form3" 10 || fail "Escape left the decrypt window open"
    wait_for_focus "$menu" 10 || fail "Escape did not bring back the main menu"
    xdotool key Tab Tab Return
    wait_for_exit "$pid" 20 || status=$?
    pid=""
    [ "$status" -eq 0 ] || fail "the program ended with status $status"
}

# screenshot NAME: keeps a picture of the screen under /tmp and says where.
screenshot() {
    local file
    file=$(mktemp "/tmp/quillmoor-$1-XXXXXX.png")
    import -window root "$file" 2>/dev/null && echo "screen: $file" >&2
}
