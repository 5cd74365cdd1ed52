#!/usr/bin/env bash
# tests/platform/display_gone_test.sh PROGRAM: a program whose X11 connection breaks says so in
# one line on standard error, Qt's own, and ends with status 1; nothing Qt complained of on the
# way (requests the broken connection could not take) is said before it.
set -euo pipefail
source "$(cd "$(dirname "${BASH_SOURCE[0]}")/../e2e" && pwd)/xvfb.sh"
require_tools Xvfb
start_xvfb
said=$(mktemp)
cleanup_also() { rm -f "$said"; }
status=0
"$1" -platform xcb 2>"$said" || status=$?
[ "$status" -eq 1 ] || { echo "FAIL: status $status" >&2; cat "$said" >&2; exit 1; }
lines=$(wc -l <"$said")
[ "$lines" -eq 1 ] && grep -q '^The X11 connection broke' "$said" ||
    { echo "FAIL: $lines lines on standard error:" >&2; cat "$said" >&2; exit 1; }
echo "PASS: $(cat "$said")"
