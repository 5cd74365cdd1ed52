#!/usr/bin/env bash
# Under a bare X server with no clipboard manager: the text a program handed out is still on the
# clipboard after it ends, and the process serving it ends once another program takes over; a
# text the user copied out of a window (it may be a decrypted message) is not kept; a text cut
# short on its way to the keeper is not served.
set -euo pipefail
owner=$1
keeper=$2
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/xvfb.sh"
require_tools Xvfb xdotool xclip
xclip_pid=
cleanup_also() {
  if [ -n "$xclip_pid" ]; then kill "$xclip_pid" 2>/dev/null || true; fi
  stop_keepers_here "$keeper"
}
start_xvfb

# A program that dies while handing its text over leaves the keeper less than the length it
# announced: the keeper serves nothing rather than a cut envelope.
status=0
printf '40\n-----BEGIN AGE ENCRYPTED FILE-----' | timeout 10 "$keeper" -platform xcb >/dev/null || status=$?
[ "$status" -ne 0 ] || { echo "FAIL: the keeper accepted a cut text"; exit 1; }
[ -z "$(keepers_here "$keeper")" ] || { echo "FAIL: a keeper serves a cut text"; exit 1; }
cut=$(xclip -selection clipboard -o 2>/dev/null || true)
[ -z "$cut" ] || { echo "FAIL: the clipboard holds '$cut' from a cut hand-over"; exit 1; }
echo "a cut hand-over is not served"

text='Envelope: Ä ö € “quoted” with trailing spaces   '
"$owner" "$text"
echo "program ended with status 0"

got=$(xclip -selection clipboard -o)
[ "$got" = "$text" ] || { echo "FAIL: clipboard after exit was '$got'"; exit 1; }
[ -n "$(keepers_here "$keeper")" ] || { echo "FAIL: no process serves the clipboard"; exit 1; }
echo "clipboard still holds the text after the program ended"

printf 'something else' | xclip -selection clipboard -i -quiet &
xclip_pid=$!
for _ in $(seq 50); do [ -n "$(keepers_here "$keeper")" ] || break; sleep 0.1; done
if [ -n "$(keepers_here "$keeper")" ]; then echo "FAIL: keeper still runs after another program took the clipboard"; exit 1; fi
[ "$(xclip -selection clipboard -o)" = "something else" ] || { echo "FAIL: new clipboard text lost"; exit 1; }
echo "keeper ended when another program took the clipboard"

"$owner" copy "the decrypted message"
sleep 0.3
if [ -n "$(keepers_here "$keeper")" ]; then echo "FAIL: a user's copy is kept after the program ended"; exit 1; fi
after=$(xclip -selection clipboard -o 2>/dev/null || true)
[ "$after" != "the decrypted message" ] || { echo "FAIL: a user's copy outlived the program"; exit 1; }
echo "a user's copy ended with the program"
