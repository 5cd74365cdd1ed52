#!/usr/bin/env bash
# tests/e2e/command_line.sh PROGRAM VERSION: --help and --version answer with no display at all;
# Qt's own options still start the program; anything else is refused in one line with status 2.
set -euo pipefail
program=$1
version=$2
here=$(dirname "${BASH_SOURCE[0]}")
source "$here/xvfb.sh"
require_tools Xvfb xdotool
work=$(mktemp -d)
pid=""
cleanup_also() {
    [ -z "$pid" ] || kill "$pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup_also EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

no_display=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM)
status=0
"${no_display[@]}" "$program" --version >"$work/out" 2>"$work/err" || status=$?
[ "$status" -eq 0 ] || fail "--version without a display ended with status $status: $(cat "$work/err")"
[ "$(cat "$work/out")" = "quillmoor $version" ] || fail "--version said: $(cat "$work/out")"
echo "--version: $(cat "$work/out")"
status=0
"${no_display[@]}" "$program" --help >"$work/out" 2>"$work/err" || status=$?
[ "$status" -eq 0 ] || fail "--help without a display ended with status $status: $(cat "$work/err")"
grep -q '^Usage: quillmoor' "$work/out" && grep -q -- '--version' "$work/out" ||
    fail "--help said: $(cat "$work/out")"
[ ! -s "$work/err" ] || fail "--help wrote to standard error: $(cat "$work/err")"

start_xvfb
for unknown in --frobnicate extra; do
    status=0
    "$program" "$unknown" >"$work/out" 2>"$work/err" || status=$?
    [ "$status" -eq 2 ] || fail "'$unknown' ended with status $status"
    grep -v '^QStandardPaths' "$work/err" >"$work/said" || true
    [ "$(wc -l <"$work/said")" -eq 1 ] && grep -qF "'$unknown'" "$work/said" ||
        fail "'$unknown' was refused with: $(cat "$work/err")"
done
echo "refused: $(cat "$work/said")"

# What a session manager adds when it restarts the program, and the display given by hand.
"$program" -session 1234abcd -display "$DISPLAY" >"$work/log" 2>&1 &
pid=$!
wait_for_window '^Quillmoor Encryption 2\.0$' 10 >/dev/null ||
    fail "with -session and -display the main menu never appeared: $(cat "$work/log")"
kill -TERM "$pid"
status=0
wait_for_exit "$pid" 10 || status=$?
[ "$status" -eq 0 ] || fail "SIGTERM ended the program with status $status"
pid=""
echo "PASS"
