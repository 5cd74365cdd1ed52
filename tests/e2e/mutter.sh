# Helpers for scripts that drive the program under a headless mutter (GNOME's compositor) on
# Qt's wayland platform, with a D-Bus session of its own. Keys go in through mutter's
# remote-desktop API (tests/e2e/mutter_keyboard.py); wl-paste reads the selection from outside.
# mutter has no window list to ask, so the scripts wait for the program's own steps to finish
# and judge by what the clipboard holds. With program.sh.

# start_mutter: mutter with one virtual screen; exports WAYLAND_DISPLAY; stops it at exit.
start_mutter() {
    mutter_dir=$(mktemp -d)
    export XDG_RUNTIME_DIR=$mutter_dir/runtime
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    local answer
    answer=$(dbus-daemon --session --fork --print-address=1 --print-pid=1 | paste -sd ' ')
    export DBUS_SESSION_BUS_ADDRESS=${answer% *}
    bus_pid=${answer##* }
    mutter --headless --wayland --no-x11 --virtual-monitor 1280x1024 \
        --wayland-display quillmoor-test >"$mutter_dir/log" 2>&1 &
    mutter_pid=$!
    keyboard_pid=""
    # Each step may find its process already gone; none of that is the script's outcome.
    trap 'cleanup_also 2>/dev/null || true; exec 7>&- 2>/dev/null || true; kill $keyboard_pid "$mutter_pid" "$bus_pid" 2>/dev/null || true; wait "$mutter_pid" 2>/dev/null || true; rm -rf "$mutter_dir"' EXIT
    until_true 20 test -S "$XDG_RUNTIME_DIR/quillmoor-test" || {
        echo "mutter did not start; it said:" >&2
        cat "$mutter_dir/log" >&2
        return 1
    }
    export WAYLAND_DISPLAY=quillmoor-test
    export QT_QPA_PLATFORM=wayland
    export QT_WAYLAND_DISABLE_WINDOWDECORATION=1
    unset DISPLAY
    mkfifo "$mutter_dir/keys"
    /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/mutter_keyboard.py" "$mutter_dir/keys" \
        >"$mutter_dir/keyboard" 2>&1 &
    keyboard_pid=$!
    exec 7>"$mutter_dir/keys"
    keys_sent=0
    until_true 20 grep -q ready "$mutter_dir/keyboard" || {
        echo "no keyboard for mutter: $(cat "$mutter_dir/keyboard")" >&2
        return 1
    }
}

# keys COMMAND...: one command of mutter_keyboard.py ("key Return Tab", "type TEXT",
# "ctrl a"), once it has been typed.
keys() {
    echo "$*" >&7
    keys_sent=$((keys_sent + 1))
    until_true 20 keys_typed || fail "mutter's keyboard stopped: $(tail -n 5 "$mutter_dir/keyboard")"
}

keys_typed() { (($(grep -c '^done$' "$mutter_dir/keyboard") >= keys_sent)); }
