# Helpers for scripts that drive the real program through its windows: a work folder that
# holds the program's output, failing with that output shown, the captions of its windows and
# the places of the controls the scripts click. With xvfb.sh for the X helpers.

menu_caption='^Quillmoor Encryption 2\.0$'
password_caption='^Recipient Will Need This Password To Access Document$'
compose_caption='^Type Text In Text Box And Then Choose Encryption Code$'
decrypt_caption='^Enter Decryption Password And Press "Decrypt Message" Button$'
# Places inside the windows, in twips, at the middles of the controls: each container's
# left and top edges added up, as the windows' tables give them.
encrypt=($((120 + 120 + 120 + 1215 / 2)) $((120 + 1200 + 1440 + 375 / 2)))
decrypt=($((120 + 1680 + 120 + 1215 / 2)) $((120 + 1200 + 1440 + 375 / 2)))
exit_to_windows=($((120 + 120 + 960 + 1935 / 2)) $((120 + 3240 + 120 + 375 / 2)))
ok=($((120 + 120 + 4920 + 735 / 2)) $((120 + 1200 + 240 + 435 / 2)))
encrypt_code1=($((120 + 120 + 120 + 2895 / 2)) $((120 + 4560 + 120 + 495 / 2)))
encrypt_code2=($((120 + 120 + 3120 + 2895 / 2)) $((120 + 4560 + 120 + 495 / 2)))
compose_return=($((120 + 120 + 6120 + 3015 / 2)) $((120 + 4560 + 120 + 495 / 2)))
decrypt_message=($((120 + 120 + 120 + 3015 / 2)) $((120 + 4560 + 120 + 495 / 2)))
decrypt_return=($((120 + 6120 + 120 + 3015 / 2)) $((120 + 4560 + 120 + 495 / 2)))
decoded_text=($((120 + 120 + 120 + 9015 / 2)) $((120 + 1200 + 120 + 3015 / 2)))

# make_work_folder VARIABLE...: $work, a folder of the script's own, removed at exit, when the
# processes whose ids $pid (the program's) and the named variables then hold are ended too, and
# the clipboard keepers of this display if $keeper_to_stop names their executable.
make_work_folder() {
    work=$(mktemp -d)
    pid=""
    ended_at_exit=(pid "$@")
    local name
    for name in "$@"; do
        printf -v "$name" '%s' ""
    done
}

cleanup_also() {
    local name
    for name in "${ended_at_exit[@]}"; do
        [ -z "${!name}" ] || kill "${!name}" 2>/dev/null || true
    done
    [ -z "${keeper_to_stop:-}" ] || stop_keepers_here "$keeper_to_stop"
    rm -rf "$work"
}

# until_true SECONDS COMMAND...: runs COMMAND until it succeeds; fails after SECONDS.
until_true() {
    local seconds=$1 deadline
    shift
    deadline=$(($(date +%s) + seconds))
    until "$@" >/dev/null 2>&1; do
        (($(date +%s) <= deadline)) || return 1
        sleep 0.05
    done
}

clipboard_holds() { xclip -selection clipboard -o 2>/dev/null | cmp -s - "$1"; }

# wait_for_clipboard FILE SECONDS: until the clipboard's text is the file's content exactly.
wait_for_clipboard() { until_true "$2" clipboard_holds "$1"; }

has_ended() { ! kill -0 "$1" 2>/dev/null; }

# offer_on_clipboard FILE: another program (xclip) takes the clipboard and offers the file, as a
# mail program does when the user copies a message. Sets clipboard_pid; that xclip ends as soon
# as someone else takes the clipboard. The program reads the clipboard as its windows open, so
# this returns only once the file is on it.
offer_on_clipboard() {
    xclip -selection clipboard -i -quiet "$1" 2>/dev/null &
    clipboard_pid=$!
    wait_for_clipboard "$1" 10
}

fail() {
    echo "FAIL: $*" >&2
    echo "--- the program's output:" >&2
    tail -n 40 "$work/log" >&2 || true
    exit 1
}

# Starts the program with its output in $work/log; sets menu once the main menu is up.
start_program() {
    "$program" >"$work/log" 2>&1 &
    pid=$!
    menu=$(wait_for_window "$menu_caption" 10) || fail "the main menu never appeared"
}

# expect_end SECONDS: the program ends with status 0 within SECONDS.
expect_end() {
    local status=0
    wait_for_exit "$pid" "$1" || status=$?
    [ "$status" -eq 0 ] || fail "the program ended with status $status"
    pid=""
}

now_ms() { echo $(($(date +%s%N) / 1000000)); }

# expect_gone_since MS WHAT [BOUND_MS]: the program ends with status 0 (within BOUND_MS, when
# given); prints the time since MS, which it leaves in gone_ms.
expect_gone_since() {
    local status=0
    wait_for_exit "$pid" 20 || status=$?
    [ "$status" -ne 124 ] || fail "$2: the program was still running 20 s later"
    [ "$status" -eq 0 ] || fail "$2: the program ended with status $status"
    pid=""
    gone_ms=$(($(now_ms) - $1))
    echo "$2: process gone in $gone_ms ms"
    [ -z "${3:-}" ] || ((gone_ms <= $3)) || fail "$2: $gone_ms ms, more than $3 ms"
}

# expect_display_lost SERVER MESSAGE: the display server (SERVER: "X server", "compositor") has
# gone away under the program, which ends with status 1 and says so in one line, matching MESSAGE.
expect_display_lost() {
    local status=0
    wait_for_exit "$pid" 20 || status=$?
    pid=""
    [ "$status" -eq 1 ] || fail "the $1 went away: status $status, not 1"
    [ "$(wc -l <"$work/log")" -eq 1 ] && grep -q "$2" "$work/log" ||
        fail "the $1 went away: not one line about it"
    echo "$1 gone: status 1, \"$(cat "$work/log")\""
}

# end_program SECONDS: "Exit To Windows" on the main menu ends the program.
end_program() {
    click_twips "$(wait_for_window "$menu_caption" 5)" "${exit_to_windows[@]}"
    expect_end "$1"
}

# open_compose DELAY: Encrypt on the main menu, the password typed with DELAY milliseconds
# between keys, OK; sets form4 and form2, the password and the compose window.
open_compose() {
    click_twips "$menu" "${encrypt[@]}"
    form4=$(wait_for_window "$password_caption" 5) ||
        fail "Encrypt opened no password window"
    xdotool type --delay "$1" "$password"
    click_twips "$form4" "${ok[@]}"
    form2=$(wait_for_window "$compose_caption" 5) ||
        fail "Ok opened no compose window"
}

# open_decrypted DELAY: Decrypt on the main menu, the password typed with DELAY milliseconds
# between keys, "Decrypt Message", and no refusal; sets form3, the decrypt window.
open_decrypted() {
    click_twips "$menu" "${decrypt[@]}"
    form3=$(wait_for_window "$decrypt_caption" 5) ||
        fail "Decrypt opened no decrypt window"
    # Shown is not yet focused: the window takes in the clipboard as it opens, a long text
    # longer, and keys typed before the window system gives it the focus are lost.
    xdotool windowfocus --sync "$form3"
    xdotool type --delay "$1" "$password"
    click_twips "$form3" "${decrypt_message[@]}"
    sleep 0.5
    ! xdotool search --onlyvisible --name '^Invalid Password$' >/dev/null 2>&1 ||
        fail "the password was refused"
}

# Presses OK on the message box with this title, from the keyboard.
answer_box() {
    local box
    box=$(wait_for_window "^$1\$" 5) || fail "no \"$1\" box"
    xdotool windowfocus --sync "$box" key Return
    wait_until_hidden "$box" 5 || fail "the \"$1\" box did not close"
}

# no_box TITLE: fails if a box with this title is shown.
no_box() {
    ! xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1 || fail "the \"$1\" box came up"
}

# expect_keeper_gone KEEPER: another program took the clipboard, so the keeper that served it
# ends.
expect_keeper_gone() {
    until_true 5 no_keepers_here "$1" ||
        fail "the keeper still runs after another program took the clipboard"
}

no_keepers_here() { [ -z "$(keepers_here "$1")" ]; }

# expect_envelope FILE MESSAGE: FILE holds the Code 1 envelope that sealing the file MESSAGE with
# $password gives.
expect_envelope() {
    "$envelope_tool" seal "$password" <"$2" >"$work/expected"
    cmp -s "$1" "$work/expected" ||
        fail "the clipboard holds $(xxd -p "$1" | head -c 200), not the envelope"
}

# expect_age_armour FILE MESSAGE: FILE holds age armour that the age tool opens with $password
# to the content of the file MESSAGE.
expect_age_armour() {
    head -n1 "$1" | tr -d '\r' | grep -qx -- '-----BEGIN AGE ENCRYPTED FILE-----' ||
        fail "the clipboard holds no age armour: $(head -c 100 "$1")"
    run_age "$password" "age --decrypt $1 >$work/by-age" ||
        fail "the age tool could not open the armour with the password"
    cmp -s "$work/by-age" "$2" ||
        fail "the age tool opened $(xxd -p "$work/by-age" | head -c 200), not the message"
}

# run_age PASSPHRASE COMMAND: runs a shell line in which the age tool asks for the passphrase,
# as often as it asks; age reads one only from its terminal, so expect types it.
run_age() {
    PASSPHRASE=$1 COMMAND=$2 expect -f - >/dev/null <<'EXPECT'
set timeout 120
log_user 0
spawn -noecho sh -c $env(COMMAND)
while 1 {
    expect {
        -re "passphrase.*:" { send -- "$env(PASSPHRASE)\r" }
        eof { break }
        timeout { exit 3 }
    }
}
lassign [wait] pid spawnid oserror status
exit $status
EXPECT
}
