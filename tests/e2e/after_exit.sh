#!/usr/bin/env bash
# tests/e2e/after_exit.sh BUILD_DIR ENVELOPE_TOOL: the program as installed (cmake --install into
# a fresh prefix: the program in bin, its clipboard keeper in libexec/quillmoor) on a bare X
# server with no clipboard manager. A message sealed with Code 1 stays on the clipboard after
# "Exit To Windows" and after SIGTERM; a program just started ends on its first SIGTERM; the keeper that serves it holds none of the descriptors
# the program was started with; without its keeper the program says so in one line and ends.
set -euo pipefail
build=$1
envelope_tool=$2
here=$(dirname "${BASH_SOURCE[0]}")
source "$here/xvfb.sh"
source "$here/program.sh"
require_tools Xvfb xdotool xclip cmake
make_work_folder xclip_pid

prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >"$work/install.log" || fail "cmake --install failed"
program=$prefix/bin/quillmoor
keeper=$prefix/libexec/quillmoor/quillmoor-clipboard
keeper_to_stop=$keeper
[ -x "$program" ] && [ -x "$keeper" ] || fail "the installed layout lacks bin/quillmoor or libexec/quillmoor/quillmoor-clipboard"
[ ! -e "$prefix/bin/quillmoor-clipboard" ] || fail "the keeper was installed beside the program"
start_xvfb

password='Mill42'
message='Meet me by the old mill at noon. Bring the map.'
printf '%s' "$message" | "$envelope_tool" seal "$password" >"$work/expected"

# start_program: the installed program, with the write end of a pipe as its descriptor 7, as a
# launcher might leave one; $work/eof appears once every copy of that end is closed.
start_program() {
    rm -f "$work/eof"
    "$program" >"$work/log" 2>&1 7> >(cat >/dev/null; touch "$work/eof") &
    pid=$!
    menu=$(wait_for_window "$menu_caption" 10) || fail "the main menu never appeared"
}

# Seals the message with Code 1 and leaves the "Successful Encryption" box up.
seal() {
    open_compose 100
    xdotool type --delay 50 "$message"
    click_twips "$form2" "${encrypt_code1[@]}"
    box=$(wait_for_window '^Successful Encryption$' 5) || fail "no \"Successful Encryption\" box"
}

# close_and_exit SECONDS: the box and the compose window closed, "Exit To Windows" ends the
# program within SECONDS.
close_and_exit() {
    xdotool windowfocus --sync "$box" key Return
    wait_until_hidden "$box" 5 || fail "the box did not close"
    click_twips "$form2" "${compose_return[@]}"
    wait_until_hidden "$form2" 5 || fail "Return To Main Menu left the compose window open"
    click_twips "$menu" "${exit_to_windows[@]}"
    expect_end "$1"
}

# The envelope is on the clipboard exactly, served by this display's keeper.
expect_envelope_kept() {
    xclip -selection clipboard -o >"$work/pasted" 2>/dev/null || fail "the clipboard was empty after the program ended ($1)"
    cmp -s "$work/pasted" "$work/expected" ||
        fail "after $1 the clipboard holds $(xxd -p "$work/pasted" | head -c 200), not the envelope"
    keeper_pid=$(keepers_here "$keeper")
    [ -n "$keeper_pid" ] || fail "no keeper from libexec/quillmoor serves the clipboard after $1"
    echo "envelope still on the clipboard after $1, served by the installed keeper"
}

take_clipboard() {
    printf 'something else' | xclip -selection clipboard -i -quiet 2>/dev/null &
    xclip_pid=$!
    expect_keeper_gone "$keeper"
    kill "$xclip_pid" 2>/dev/null || true
    xclip_pid=""
}

# 1. Exit To Windows.
start_program
seal
close_and_exit 10
expect_envelope_kept "Exit To Windows"

# The keeper holds its standard input, output and error, its X connection and Qt's own
# descriptors, nothing inherited: the pipe given to the program as descriptor 7 reaches its end
# while the keeper still runs, and no descriptor leads to a terminal or a file.
until_true 5 test -e "$work/eof" ||
    fail "the pipe the program was started with stays open in the keeper"
ls -l "/proc/$keeper_pid/fd" | awk 'NR > 1 {print $NF}' >"$work/keeper-fds"
unexpected=$(grep -v -E '^(socket|pipe|anon_inode):|^/dev/null$' "$work/keeper-fds" || true)
[ -z "$unexpected" ] || fail "the keeper holds $(echo "$unexpected" | tr '\n' ' ')"
[ "$(readlink "/proc/$keeper_pid/cwd")" = / ] || fail "the keeper holds a working folder"
echo "the keeper holds only $(sort "$work/keeper-fds" | sed 's/:.*//' | uniq -c | tr -s ' \n' ' ')"
take_clipboard

# 2. SIGTERM while the "Successful Encryption" box is still up: the same end.
start_program
seal
kill -TERM "$pid"
expect_end 10
expect_envelope_kept "SIGTERM"
take_clipboard

# 3. A keeper that is not there: one line on standard error, and the program ends at once.
rm "$keeper"
start_program
seal
close_and_exit 5
grep -v -E '^(QStandardPaths|This plugin does not support)' "$work/log" >"$work/said" || true
[ "$(wc -l <"$work/said")" -eq 1 ] && grep -q 'quillmoor-clipboard' "$work/said" ||
    fail "without its keeper the program said: $(cat "$work/said")"
echo "without its keeper: $(cat "$work/said")"
# 4. A first SIGTERM early in the program's life ends it as Exit does, status 0: one its
# launcher held blocked until the program could take it (it arrives while the splash is being
# shown, before the event loop runs), one at the splash, one at the main menu.
splash=(264 195 233 162)
launch_blocked() {
    python3 -c 'import os, signal, sys
signal.pthread_sigmask(signal.SIG_BLOCK, [signal.SIGTERM])
os.execv(sys.argv[1], sys.argv[1:])' "$program" >"$work/log" 2>&1 &
    pid=$!
    # The signal must be sent to the program itself, not to the launcher before its exec.
    xvfb_wait_until "the program never started" runs_program || fail "the program never started"
}
runs_program() { [ "$(readlink "/proc/$pid/exe")" = "$program" ]; }
for moment in launch splash menu; do
    if [ "$moment" = launch ]; then
        launch_blocked
    else
        "$program" >"$work/log" 2>&1 &
        pid=$!
    fi
    case $moment in
        splash) wait_for_window_at "${splash[@]}" 10 >/dev/null || fail "the splash never appeared" ;;
        menu) wait_for_window "$menu_caption" 10 >/dev/null || fail "the main menu never appeared" ;;
    esac
    kill -TERM "$pid"
    expect_end 30
    echo "one SIGTERM at the $moment ended the program"
done
echo "PASS"
