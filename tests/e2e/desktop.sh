# Helpers for scripts that run the program on a desktop of Debian's own parts: a private session
# bus, a window manager and a clipboard manager, each as the desktop starts them. With xvfb.sh
# and program.sh.

# start_session_bus: a D-Bus session bus of the script's own, stopped at exit with the rest.
start_session_bus() {
    local answer
    answer=$(dbus-daemon --session --fork --print-address=1 --print-pid=1 | paste -sd ' ')
    DBUS_SESSION_BUS_ADDRESS=${answer% *}
    bus_pid=${answer##* }
    export DBUS_SESSION_BUS_ADDRESS
}

wm_runs() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }

# start_openbox: a real window manager, which frames, places and focuses the windows.
start_openbox() {
    openbox --sm-disable >"$work/openbox.log" 2>&1 &
    openbox_pid=$!
    until_true 10 wm_runs || fail "openbox did not start: $(cat "$work/openbox.log")"
}

# start_clipboard_manager NAME: one of the clipboard managers Debian packages, with its history
# in the script's own home folder (or "none"). Returns once it watches the clipboard.
start_clipboard_manager() {
    manager=$1
    case $manager in
        none) return 0 ;;
        copyq)
            copyq >"$work/manager.log" 2>&1 &
            manager_pid=$!
            until_true 20 copyq count || fail "CopyQ did not start: $(cat "$work/manager.log")"
            ;;
        parcellite)
            parcellite -n >"$work/manager.log" 2>&1 &
            manager_pid=$!
            ;;
        clipit)
            # Debian's clipit only says that Diodon replaces it, and turns itself off for good.
            clipit.real --no-icon >"$work/manager.log" 2>&1 &
            manager_pid=$!
            ;;
        diodon)
            zeitgeist-daemon >"$work/zeitgeist.log" 2>&1 &
            helper_pid=$!
            diodon >"$work/manager.log" 2>&1 &
            manager_pid=$!
            ;;
        xfce4-clipman)
            /usr/lib/x86_64-linux-gnu/xfce4/xfconf/xfconfd >"$work/xfconfd.log" 2>&1 &
            helper_pid=$!
            xfce4-clipman >"$work/manager.log" 2>&1 &
            manager_pid=$!
            # It takes over what programs hand it as they end, not what xclip left.
            until_true 20 xdotool search --class xfce4-clipman ||
                fail "xfce4-clipman did not start: $(cat "$work/manager.log")"
            sleep 1
            return 0
            ;;
        *) fail "no clipboard manager $manager" ;;
    esac
    [ "$manager" != copyq ] || return 0
    # The others say nothing when they are ready: one has taken a text that another program
    # offered once it serves that text after the program has ended.
    printf 'warm-up %s' "$manager" >"$work/warm-up"
    until_true 20 manager_took "$work/warm-up" || fail "$manager never watched the clipboard"
}

# manager_took FILE: the file's text, offered for a moment and withdrawn, is still on the
# clipboard: the manager has it.
manager_took() {
    local offer
    xclip -selection clipboard -i -quiet "$1" 2>/dev/null &
    offer=$!
    sleep 1.5
    kill "$offer" 2>/dev/null
    wait "$offer" 2>/dev/null
    sleep 0.5
    xclip -selection clipboard -o 2>/dev/null | cmp -s - "$1"
}
