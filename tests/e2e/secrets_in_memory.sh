#!/usr/bin/env bash
# tests/e2e/secrets_in_memory.sh PROGRAM MEMORY_COPIES POINTER_TOOL x11|wayland AGE_TOOL: the real
# program's memory, read through /proc/PID/mem, holds no copy (UTF-8 or UTF-16) of the typed
# password or of the message after "Return To Main Menu" from the compose and the decrypt
# windows, after "Exit To Windows" and after SIGTERM. On X11 the process ends and the clipboard
# keeper serves the sealed text, so the keeper is read; on Wayland the process itself stays,
# windowless, to serve it, and is read there, also after SIGTERM during a key derivation, which
# is abandoned: while it runs and once it has ended. The sealed text is the output: it may stay
# where the clipboard serves it. Each step prints its counts, "NAME UTF8 UTF16 (where)".
set -euo pipefail
program=$(realpath "$1")
memory_copies=$2
pointer_tool=$3
platform=${4:-}
age_tool=${5:-}
here=$(dirname "${BASH_SOURCE[0]}")
source "$here/xvfb.sh"
source "$here/program.sh"

password='Vq7kZ!'
message='Zephyr quartz mirrors ögle seven banjos at dusk by the Wexford mill.'
copies_found=0

# copies_in PID: "password U8 U16 ..." and "message U8 U16 ..." for the process.
copies_in() {
    printf 'password %s\nmessage %s\n' "$password" "$message" | "$memory_copies" "$1"
}

# measure STEP PID: prints the counts; any copy fails the run at its end.
measure() {
    local step=$1 target=$2 counts
    counts=$(copies_in "$target") || fail "could not read the memory of process $target"
    echo "$platform, $step:"
    sed 's/^/    /' <<<"$counts"
    if awk '$2 != 0 || $3 != 0 { found = 1 } END { exit !found }' <<<"$counts"; then
        copies_found=1
    fi
}

# measure_during_derivation PID: as measure, for a key derivation that still runs: it holds the
# one UTF-8 copy of the password it reads to its end, and nothing else may be left.
measure_during_derivation() {
    local counts
    counts=$(copies_in "$1") || fail "could not read the memory of process $1"
    echo "$platform, after SIGTERM during a key derivation, while it runs:"
    sed 's/^/    /' <<<"$counts"
    if awk '($1 == "password" && ($2 > 1 || $3 != 0)) || ($1 == "message" && ($2 != 0 || $3 != 0)) {
            found = 1 } END { exit !found }' <<<"$counts"; then
        copies_found=1
    fi
}

message_copies() { printf 'message %s\n' "$message" | "$memory_copies" "$1" | awk '{ print $2 + $3 }'; }

# holds_message PID BEFORE: the process holds more copies of the message than BEFORE, the count
# taken before "Decrypt Message": the decoded message is shown, so the decrypt has ended.
holds_message() { [ "$(message_copies "$1")" -gt "$2" ]; }

# never_decoded: fails naming the windows that are shown instead of the decoded message.
never_decoded() {
    fail "the message was never decoded; shown: $(xdotool search --onlyvisible --name . getwindowname %@ 2>/dev/null | tr '\n' '|')"
}

x11_run() {
    start_xvfb
    # A layout with the message's "ö" on a key of its own: xdotool types a character the layout
    # lacks by remapping a spare key for it, which on a busy machine the program may read after
    # the key itself, losing the character.
    setxkbmap de
    keeper_to_stop="$(dirname "$program")/quillmoor-clipboard"
    start_program
    open_compose 60
    xdotool type --delay 30 "$message"
    click_twips "$form2" "${encrypt_code2[@]}"
    box=$(wait_for_window '^Successful Encryption$' 120) || fail "Code 2 sealed nothing"
    xdotool windowfocus --sync "$box" key Return
    wait_until_hidden "$box" 5 || fail "the box did not close"
    click_twips "$form2" "${compose_return[@]}"
    wait_until_hidden "$form2" 5 || fail "Return To Main Menu left the compose window open"
    sleep 0.5
    measure "after Return from the compose window" "$pid"

    copies=$(message_copies "$pid")
    open_decrypted 60
    until_true 120 holds_message "$pid" "$copies" || never_decoded
    click_twips "$form3" "${decrypt_return[@]}"
    wait_until_hidden "$form3" 5 || fail "Return To Main Menu left the decrypt window open"
    sleep 0.5
    measure "after Return from the decrypt window" "$pid"

    click_twips "$menu" "${exit_to_windows[@]}"
    expect_end 20
    keeper=$(keepers_here "$keeper_to_stop")
    [ -n "$keeper" ] || fail "no keeper serves the sealed text after Exit To Windows"
    measure "after Exit To Windows, the keeper" "$keeper"

    # SIGTERM while the decoded message is shown; the keeper serves the received text since.
    start_program
    copies=$(message_copies "$pid")
    open_decrypted 60
    until_true 120 holds_message "$pid" "$copies" || never_decoded
    kill -TERM "$pid"
    expect_end 20
    sleep 0.5  # the keeper that served the first text ends once the program takes the clipboard
    keeper=$(keepers_here "$keeper_to_stop" | tail -n1)
    [ -n "$keeper" ] || fail "no keeper serves the received text after SIGTERM"
    measure "after SIGTERM with the message shown, the keeper" "$keeper"
}

wayland_run() {
    source "$here/sway.sh"
    start_sway "$pointer_tool"
    decrypt() {
        sway_click "$menu_caption" "${decrypt[@]}"
        sway_window "$decrypt_caption" 5
        wtype -s 100 "$password"
        local copies
        copies=$(message_copies "$pid")
        sway_click "$decrypt_caption" "${decrypt_message[@]}"
        until_true 120 holds_message "$pid" "$copies" || fail "the message was never decoded"
    }
    sway_start_program
    sway_click "$menu_caption" "${encrypt[@]}"
    sway_window "$password_caption" 5
    wtype -s 100 "$password"
    sway_click "$password_caption" "${ok[@]}"
    sway_window "$compose_caption" 5
    wtype -s 50 "$message"
    sway_click "$compose_caption" "${encrypt_code2[@]}"
    sway_answer_box "Successful Encryption" 120
    sway_click "$compose_caption" "${compose_return[@]}"
    sway_wait_until_gone "$compose_caption" 5 || fail "Return left the compose window open"
    sleep 0.5
    measure "after Return from the compose window" "$pid"

    decrypt
    sway_click "$decrypt_caption" "${decrypt_return[@]}"
    sway_wait_until_gone "$decrypt_caption" 5 || fail "Return left the decrypt window open"
    sleep 0.5
    measure "after Return from the decrypt window" "$pid"

    sway_click "$menu_caption" "${exit_to_windows[@]}"
    sway_wait_until_gone "$menu_caption" 5 || fail "Exit To Windows left the main menu open"
    sleep 0.5
    kill -0 "$pid" 2>/dev/null || fail "the program did not stay to serve the clipboard"
    measure "after Exit To Windows, the lingering process" "$pid"
    lingering=$pid

    # A second program opens what the first sealed and hands it back to the clipboard, which
    # ends the first; SIGTERM then comes while the second shows the message.
    sway_start_program
    wait_for_exit "$lingering" 10 >/dev/null || true
    decrypt
    kill -TERM "$pid"
    sleep 1
    kill -0 "$pid" 2>/dev/null || fail "after SIGTERM the program did not stay to serve the clipboard"
    measure "after SIGTERM with the message shown, the lingering process" "$pid"
    kill "$pid" 2>/dev/null || true
    wait_for_exit "$pid" 10 >/dev/null || true

    # A block whose key derivation takes seconds, opened once, so that its received text is
    # handed back and the process has something to stay for; SIGTERM comes during a second
    # derivation of it.
    printf '%s' "$message" | AGE_TOOL_PASSPHRASE=$password "$age_tool" encrypt 20 >"$work/slow"
    wl-copy --foreground <"$work/slow" &
    local copy_pid=$! started took
    until_true 10 wl-paste -n >/dev/null || fail "wl-copy never set the slow block"
    sway_start_program
    started=$(date +%s%N)
    decrypt
    took=$((($(date +%s%N) - started) / 1000000))
    wait_for_exit "$copy_pid" 10 >/dev/null || true  # opening took the selection from wl-copy
    sway_click "$decrypt_caption" "${decrypt_message[@]}"
    sleep 0.3
    kill -TERM "$pid"
    sleep 0.3
    kill -0 "$pid" 2>/dev/null || fail "after SIGTERM the program did not stay to serve the clipboard"
    echo "one open of the slow block: $took ms"
    measure_during_derivation "$pid"
    sleep $((took / 1000 + 2))
    measure "after SIGTERM during a key derivation, once it has ended" "$pid"
    kill "$pid" 2>/dev/null || true
}

# One display server a run: each sets the exit trap that stops it.
make_work_folder keeper
case $platform in
    x11) require_tools Xvfb xdotool xclip setxkbmap; x11_run ;;
    wayland) wayland_run ;;
    *) echo "usage: secrets_in_memory.sh PROGRAM MEMORY_COPIES POINTER_TOOL x11|wayland AGE_TOOL" >&2; exit 2 ;;
esac
[ "$copies_found" -eq 0 ] || fail "copies of the password or the message were left in memory"
echo "PASS"
