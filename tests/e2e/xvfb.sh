# Helpers for scripts that drive the program on a private Xvfb with xdotool. Mostly no window
# manager runs there, so windows stand exactly where the program puts them; the helpers that
# find and click windows work under a window manager's frames as well.

# Stops the script unless every named tool is installed (tools/ensure-packages installs them).
require_tools() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed" >&2; exit 1; }
    done
}

# wait_while_alive PID TRIES COMMAND...: runs COMMAND until it succeeds, at most TRIES times more
# 0.05 seconds apart, and only while the process PID lives. (Its locals are not named pid: a
# COMMAND may read the script's $pid.)
wait_while_alive() {
    local watched=$1 tries=$2
    shift 2
    until "$@" >/dev/null 2>&1; do
        tries=$((tries - 1))
        if ((tries < 0)) || ! kill -0 "$watched" 2>/dev/null; then
            return 1
        fi
        sleep 0.05
    done
}

# xvfb_wait_until MESSAGE COMMAND...: runs COMMAND until it succeeds, for about five seconds
# and while the server lives; otherwise says MESSAGE and fails.
xvfb_wait_until() {
    local message=$1
    shift
    wait_while_alive "$xvfb_pid" 100 "$@" || {
        echo "$message; the server said:" >&2
        cat "$xvfb_log" >&2
        return 1
    }
}

# start_xvfb [WIDTHxHEIGHT]: starts Xvfb, 1280x1024 unless told, on a display number it picks
# itself and exports DISPLAY; stops it on exit.
start_xvfb() {
    local numbers size=${1:-1280x1024}
    numbers=$(mktemp)
    xvfb_log=$(mktemp)
    # An X server resets when its last client leaves, and drops every client that connects
    # while it resets: the program started just after the readiness probe below (or a reader
    # started just after the program ended) was refused now and then. -noreset keeps one
    # server generation for the whole script.
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset 3>"$numbers" 2>"$xvfb_log" &
    xvfb_pid=$!
    runtime_dir=""
    trap 'cleanup_also 2>/dev/null; kill "$xvfb_pid" 2>/dev/null; rm -rf "$runtime_dir" "$xvfb_log"' EXIT
    xvfb_wait_until "Xvfb did not start" test -s "$numbers" || return 1
    export DISPLAY=":$(head -n1 "$numbers")"
    rm -f "$numbers"
    # The number comes when the server listens; on a loaded machine the first connection can
    # still fail, so wait until a client really gets through.
    xvfb_wait_until "Xvfb on $DISPLAY takes no connections" \
        xdotool getdisplaygeometry || return 1
    runtime_dir=$(mktemp -d)
    export XDG_RUNTIME_DIR=$runtime_dir
    export QT_QPA_PLATFORM=xcb
}

cleanup_also() { :; }

# stop_xvfb: the X server goes away under the program; the end of the script has only the rest
# to clear.
stop_xvfb() {
    kill "$xvfb_pid"
    wait "$xvfb_pid" || true
    trap 'cleanup_also 2>/dev/null; rm -rf "$runtime_dir" "$xvfb_log"' EXIT
}

# The id of the visible window whose title matches the pattern, once there is one.
wait_for_window() {
    local pattern=$1 seconds=$2 deadline id
    deadline=$(($(date +%s) + seconds))
    while (($(date +%s) <= deadline)); do
        id=$(xdotool search --onlyvisible --name "$pattern" 2>/dev/null | head -n1 || true)
        if [ -n "$id" ]; then
            echo "$id"
            return 0
        fi
        sleep 0.02
    done
    return 1
}

# A window is on the screen while its top-level window is viewable: the window itself, or the
# frame a window manager put around it. A frame left standing after its window was withdrawn
# still covers that part of the screen, so a window counts as gone only once its frame is too.
is_visible() {
    local id=$1 tree parent root
    while tree=$(xwininfo -tree -id "$id" 2>/dev/null); do
        root=$(sed -n 's/^ *Root window id: \(0x[0-9a-f]*\).*/\1/p' <<<"$tree")
        parent=$(sed -n 's/^ *Parent window id: \(0x[0-9a-f]*\).*/\1/p' <<<"$tree")
        if [ -z "$parent" ] || [ "$parent" = "$root" ]; then
            xwininfo -id "$id" 2>/dev/null | grep -q 'Map State: IsViewable'
            return
        fi
        id=$parent
    done
    return 1
}

wait_until_hidden() {
    local id=$1 seconds=$2 deadline
    deadline=$(($(date +%s) + seconds))
    while (($(date +%s) <= deadline)); do
        is_visible "$id" || return 0
        sleep 0.02
    done
    return 1
}

# The visible top-level window with exactly this place and size, if any.
visible_window_at() {
    local want="$1,$2 $3x$4" id
    for id in $(xdotool search --onlyvisible --name '' 2>/dev/null); do
        if [ "$(geometry_of "$id")" = "$want" ]; then
            echo "$id"
        fi
    done
}

wait_for_window_at() {
    local seconds=$5 deadline id
    deadline=$(($(date +%s) + seconds))
    while (($(date +%s) <= deadline)); do
        id=$(visible_window_at "$1" "$2" "$3" "$4" | head -n1)
        if [ -n "$id" ]; then
            echo "$id"
            return 0
        fi
        sleep 0.02
    done
    return 1
}

# "X,Y WxH" of a window's own area on the screen, inside any frame a window manager drew
# around it (xdotool's position counts a frame's offset twice).
geometry_of() {
    xwininfo -id "$1" | awk '/Absolute upper-left X:/ {x = $NF} /Absolute upper-left Y:/ {y = $NF}
        /^ *Width:/ {w = $NF} /^ *Height:/ {h = $NF} END {print x "," y " " w "x" h}'
}

expect_geometry() {
    local id=$1 got want="$2,$3 $4x$5"
    got=$(geometry_of "$id")
    if [ "$got" != "$want" ]; then
        echo "FAIL: window $id at $got, expected $want" >&2
        exit 1
    fi
}

# Clicks a point given in twips inside a window.
click_twips() {
    local id=$1 x=$2 y=$3 left top
    read -r left top < <(geometry_of "$id" | tr ',x' '  ' | awk '{print $1, $2}')
    xdotool mousemove $((left + x / 15)) $((top + y / 15)) click 1
}

# Waits for a child process to end; returns its status, or 124 if it is still running.
wait_for_exit() {
    local pid=$1 seconds=$2 deadline
    deadline=$(($(date +%s) + seconds))
    while kill -0 "$pid" 2>/dev/null; do
        if (($(date +%s) > deadline)); then
            return 124
        fi
        sleep 0.05
    done
    wait "$pid"
}

# The clipboard keepers (processes of this executable) serving this script's display: other
# scripts running at the same time have keepers of their own, which are none of its business.
keepers_here() {
    local keeper=$1 pid
    for pid in $(pgrep -f "^$keeper( |$)" || true); do
        if tr '\0' '\n' 2>/dev/null <"/proc/$pid/environ" | grep -qxF "DISPLAY=$DISPLAY"; then
            echo "$pid"
        fi
    done
}

stop_keepers_here() {
    local pid
    for pid in $(keepers_here "$1"); do
        kill "$pid" 2>/dev/null || true
    done
}
