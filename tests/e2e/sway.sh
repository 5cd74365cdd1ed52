# Helpers for scripts that drive the program under a headless sway (a wlroots Wayland
# compositor) on Qt's wayland platform: wtype types, swaymsg moves and presses the pointer,
# wl-paste and wl-copy read and set the selection from outside. With xvfb.sh (require_tools,
# wait_while_alive) and program.sh (until_true, fail, the captions and places of the controls).

# start_sway POINTER_TOOL: starts sway with no screen and no input devices, gives it a pointer
# device through POINTER_TOOL (tests/e2e/wayland_pointer), and exports WAYLAND_DISPLAY; stops it
# on exit. sway refuses to run as root, so under root it runs as nobody; root still reaches its
# socket.
start_sway() {
    local pointer_tool=$1
    require_tools sway swaymsg wtype wl-paste wl-copy jq
    # Qt's Wayland platform leaves its protocol objects, with the clipboard data they refer to,
    # for the process's end to free; what LeakSanitizer would report of the program here is Qt's.
    # The X11 runs of the same paths keep the leak check.
    export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"
    sway_dir=$(mktemp -d)
    local config=$sway_dir/config as_user=()
    # Every window floats at the size it asks for, with no border: the program's twips map to
    # pixels inside each window as on X11.
    cat >"$config" <<'CONFIG'
output HEADLESS-1 resolution 1280x1024 position 0 0
default_border none
default_floating_border none
for_window [title=".*"] floating enable
focus_follows_mouse no
CONFIG
    chmod 755 "$sway_dir"
    chmod 644 "$config"
    runtime_dir=$sway_dir/runtime
    mkdir -m 700 "$runtime_dir"
    if [ "$(id -u)" -eq 0 ]; then
        chown nobody "$runtime_dir"
        as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
    fi
    XDG_RUNTIME_DIR=$runtime_dir WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 \
        WLR_RENDERER=pixman "${as_user[@]}" sway -c "$config" >"$sway_dir/log" 2>&1 &
    sway_pid=$!
    pointer_pid=""
    trap 'cleanup_also 2>/dev/null; sway_died_report; kill $pointer_pid "$sway_pid" 2>/dev/null; wait "$sway_pid" 2>/dev/null; rm -rf "$sway_dir"' EXIT
    wait_while_alive "$sway_pid" 200 sway_answers || {
        echo "sway did not start; it said:" >&2
        cat "$sway_dir/log" >&2
        return 1
    }
    # The compositor's folder is not ours: clients get a folder of their own and the
    # compositor's socket by its full path.
    WAYLAND_DISPLAY=$(ls "$runtime_dir"/wayland-? | head -n1)
    export WAYLAND_DISPLAY
    export XDG_RUNTIME_DIR=$sway_dir/client-runtime
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    export QT_QPA_PLATFORM=wayland
    # Qt draws no frame of its own; the compositor is told to draw none either.
    export QT_WAYLAND_DISABLE_WINDOWDECORATION=1
    unset DISPLAY
    # With no pointer on the seat a client gets no pointer events, and sway's cursor commands
    # click nothing.
    "$pointer_tool" >"$sway_dir/pointer" 2>&1 &
    pointer_pid=$!
    wait_while_alive "$pointer_pid" 100 grep -q ready "$sway_dir/pointer" || {
        echo "no pointer device for sway: $(cat "$sway_dir/pointer")" >&2
        return 1
    }
}

# A compositor that ended while the script still needed it (sway 1.7 has crashed that way on a
# busy machine) is reported with its status and the end of its log, whatever the script said.
sway_died_report() {
    kill -0 "$sway_pid" 2>/dev/null && return 0
    local status=0
    wait "$sway_pid" 2>/dev/null || status=$?
    echo "sway ended during the test with status $status; the end of its log:" >&2
    tail -n 30 "$sway_dir/log" >&2
}

# sway_answers: sets sway_socket once sway answers on it and its Wayland socket is there.
sway_answers() {
    sway_socket=$(ls "$runtime_dir"/sway-ipc.*.sock 2>/dev/null) &&
        ls "$runtime_dir"/wayland-? >/dev/null 2>&1 && swaymsg -s "$sway_socket" -t get_version
}

# stop_sway: the compositor goes away under the program, and its pointer device with it; the
# end of the script has only sway's folder left to clear.
stop_sway() {
    kill "$sway_pid"
    wait "$sway_pid" || true
    kill "$pointer_pid" 2>/dev/null || true
    trap 'cleanup_also 2>/dev/null; rm -rf "$sway_dir"' EXIT
}

sway_msg() { swaymsg -s "$sway_socket" "$@"; }

# "X Y W H" of the window whose title matches the pattern (a jq regular expression).
sway_window_rect() {
    sway_msg -t get_tree -r 2>/dev/null | jq -r --arg title "$1" \
        '[.. | objects | select(.type? == "floating_con" or .type? == "con")
             | select((.name // "") | test($title))][0]
         | select(. != null) | "\(.rect.x) \(.rect.y) \(.rect.width) \(.rect.height)"'
}

# The titles of every window there, one to a line: what a failing script reports.
sway_window_titles() {
    sway_msg -t get_tree -r 2>/dev/null | jq -r '.. | objects | select(.type? == "floating_con" or .type? == "con")
        | select(.pid? != null) | "\(.name // "")\(if .focused then " (focused)" else "" end)"'
}

sway_has_window() { [ -n "$(sway_window_rect "$1")" ]; }
sway_lacks_window() { [ -z "$(sway_window_rect "$1")" ]; }

sway_has_focus() {
    local focused
    focused=$(sway_msg -t get_tree -r 2>/dev/null | jq -r --arg title "$1" \
        '[.. | objects | select(.focused? == true) | select((.name // "") | test($title))] | length')
    [ "$focused" = 1 ]
}

# Keys go to the window sway has focused; a window it has only just mapped may not have it yet.
sway_wait_for_focus() { until_true "$2" sway_has_focus "$1"; }

# sway_wait_for_window PATTERN SECONDS: until a window with this title is there.
sway_wait_for_window() { until_true "$2" sway_has_window "$1"; }

sway_wait_until_gone() { until_true "$2" sway_lacks_window "$1"; }

# sway_click_twips PATTERN X Y: clicks a point given in twips inside the window whose title
# matches. The window's place is read at the click: sway may still move a window it has just
# mapped.
sway_click_twips() {
    local rect left top again
    rect=$(sway_window_rect "$1")
    [ -n "$rect" ] || return 1
    # Until two reads 0.05 s apart agree, while the window may still be moving.
    for _ in $(seq 20); do
        sleep 0.05
        again=$(sway_window_rect "$1")
        [ "$again" = "$rect" ] && break
        rect=$again
    done
    [ -n "$rect" ] || return 1
    read -r left top _ <<<"$rect"
    sway_msg seat seat0 cursor set $((left + $2 / 15)) $((top + $3 / 15)) >/dev/null
    sway_msg seat seat0 cursor press button1 >/dev/null
    sway_msg seat seat0 cursor release button1 >/dev/null
}

# The program's helpers on sway, its windows found by caption through swaymsg.

# Starts the program with its output added to $work/log (a run started while an earlier one
# still serves the clipboard adds to what that one wrote); returns once the main menu is up.
sway_start_program() {
    "$program" >>"$work/log" 2>&1 &
    pid=$!
    sway_wait_for_window "$menu_caption" 15 || fail "the main menu never appeared"
}

# sway_window CAPTION SECONDS: waits until the window is shown and holds the keyboard focus, so
# that what wtype types next reaches it.
sway_window() {
    sway_wait_for_window "$1" "$2" || fail "no window \"$1\""
    sway_wait_for_focus "$1" "$2" || fail "the window \"$1\" never got the keyboard focus"
}

# sway_click CAPTION X Y: clicks the point of the window with this caption, once it is there with
# the keyboard focus: a main menu shown again (after Return To Main Menu) or just started may not
# be mapped yet, and a click on a window sway has not yet placed is lost.
sway_click() {
    sway_wait_for_window "$1" 5 && sway_wait_for_focus "$1" 5 &&
        sway_click_twips "$1" "$2" "$3" || sway_fail_showing_windows "no window \"$1\" to click"
}

# sway_fail_showing_windows MESSAGE: fails with the titles of the windows then open, which tell a
# box that came up instead of the step expected.
sway_fail_showing_windows() {
    fail "$1; the windows open: $(sway_window_titles | paste -sd '|')"
}

# sway_answer_box TITLE SECONDS: the message box with this title comes within SECONDS, and
# Return closes it.
sway_answer_box() {
    sway_window "^$1\$" "$2"
    wtype -s 300 -k Return
    sway_wait_until_gone "^$1\$" 10 || fail "the \"$1\" box did not close"
}
