#!/usr/bin/env bash
# tests/platform/end_while_busy_test.sh BUSY_PROGRAM: SIGTERM, SIGHUP and SIGINT end a program
# whose event loop is held by a ten-second step, without waiting for the step: status 0. The
# time is printed; the bound of five seconds only tells a wait from an end.
set -euo pipefail
program=$1
export QT_QPA_PLATFORM=offscreen
runtime=$(mktemp -d)
log=$(mktemp)
trap 'rm -rf "$runtime" "$log"' EXIT
export XDG_RUNTIME_DIR=$runtime
for signal in TERM HUP INT; do
    # Emptied here, not by the child's redirection: until the child has opened the log, the
    # last run's "busy" would send the signal before this run held it.
    : >"$log"
    "$program" >"$log" 2>&1 &
    pid=$!
    for _ in $(seq 200); do
        grep -q busy "$log" && break
        sleep 0.05
    done
    grep -q busy "$log" || { echo "FAIL: the program never got busy" >&2; exit 1; }
    sent=$(date +%s%N)
    kill "-$signal" "$pid"
    for _ in $(seq 100); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.05
    done
    if kill -0 "$pid" 2>/dev/null; then
        kill -KILL "$pid"
        echo "FAIL: SIG$signal waited for the busy step" >&2
        exit 1
    fi
    status=0
    wait "$pid" || status=$?
    [ "$status" -eq 0 ] || { echo "FAIL: SIG$signal: status $status" >&2; cat "$log" >&2; exit 1; }
    echo "SIG$signal while busy: ended in $((($(date +%s%N) - sent) / 1000000)) ms"
done
echo PASS
