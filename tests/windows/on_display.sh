#!/usr/bin/env bash
# tests/windows/on_display.sh DIR: the Windows build's tests labelled display, on Qt's windows
# platform under wine on a private Xvfb. Every wine process of the prefix must know that
# display, so this waits until the prefix's wine server has ended (the tests before it done).
set -euo pipefail
dir=$1
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/../e2e/xvfb.sh"
timeout 60 wineserver -w || wineserver -k
start_xvfb
status=0
ctest --test-dir "$dir" --output-on-failure --no-tests=error -L display || status=$?
wineserver -k 2>/dev/null || true
exit "$status"
