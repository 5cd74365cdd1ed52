#!/usr/bin/env bash
# tests/windows/e2e_installed.sh MSI ENVELOPE_TOOL [OLDER_MSI]: the Windows installer under wine on
# a private Xvfb with a window manager, as a person on Windows meets it: installed without
# questions (over the older version, when given, which it replaces), the installed program
# started (nothing else on wine's search path), a message sealed with each code by typing,
# pasting and clicking, the block read from the X11 side and opened (the age tool for Code 2,
# the cipher's own for Code 1), "Exit To Windows", the block still on the clipboard after the
# program ended, and at last uninstalled. Needs a wine prefix (WINEPREFIX) to work in.
set -euo pipefail
msi=$1
envelope_tool=$2
older=${3:-}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/../e2e/xvfb.sh"
source "$here/../e2e/program.sh"
source "$here/../e2e/desktop.sh"
require_tools Xvfb xdotool xclip xprop age expect wine openbox
# Every wine process of the prefix must know this display: one started before it, and still
# running, would keep the server that hands its display to the rest.
timeout 60 wineserver -w || wineserver -k
start_xvfb
make_work_folder clipboard_pid keep_wine_pid openbox_pid
# A person on Windows always has a shell that owns the windows; here a window manager stands in
# for it. Wine's X11 driver needs one: it maps and withdraws a window only in steps that the
# window manager confirms (through the window's WM_STATE), and with none running, wine 10 never
# takes the next step, so a window the program hides stays on the screen (wine 8 took it after a
# timeout of its own). With the manager, a hidden window is gone as it is on Windows, and the
# checks below still ask whether it has left the screen, frame and all.
start_openbox
# At the end the prefix's wine processes go too, before the display they use.
eval "$(declare -f cleanup_also | sed '1s/cleanup_also/end_script_processes/')"
cleanup_also() {
    end_script_processes
    wineserver -k 2>/dev/null || true
}
unset WINEPATH

installed_entries() {
    wine reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' /s 2>/dev/null |
        tr -d '\r' | grep -A20 'DisplayName.*Quillmoor' | sed -nE 's/^ *DisplayVersion +REG_SZ +//p'
}
if [ -n "$older" ]; then
    wine msiexec /i "$(winepath -w "$older")" /qn || fail "msiexec could not install $older"
    [ "$(installed_entries)" = 1.9.0 ] || fail "the older version is not installed: $(installed_entries)"
fi
wine msiexec /i "$(winepath -w "$msi")" /qn || fail "msiexec could not install $msi"
[ "$(installed_entries)" = "$(msiinfo export "$msi" Property | tr -d '\r' | sed -nE 's/^ProductVersion\t//p')" ] ||
    fail "not exactly the new version among the installed programs: $(installed_entries | tr '\n' ' ')"
[ -z "$older" ] || echo "the new version replaced the older one in place"
installed=$(winepath -u 'C:\Program Files\Quillmoor\quillmoor.exe')
[ -f "$installed" ] || fail "nothing at $installed after the install"
[ -f "$(dirname "$installed")/platforms/qwindows.dll" ] || fail "the windows plugin was not installed"
# Per machine: the package says so; Windows then puts the Start-menu entry among every user's
# programs. Wine's installer puts it among the installing user's own even so (noted, not hidden).
msiinfo export "$msi" Property | tr -d '\r' | grep -qx $'ALLUSERS\t1' || fail "the package is not per machine"
shortcut=""
for programs in 'C:\ProgramData\Microsoft\Windows\Start Menu\Programs' \
                'C:\users\'"$(id -un)"'\AppData\Roaming\Microsoft\Windows\Start Menu\Programs'; do
    candidate="$(winepath -u "$programs")/Quillmoor.lnk"
    [ -f "$candidate" ] && shortcut=$candidate
done
[ -n "$shortcut" ] || fail "no Start-menu entry"
case $shortcut in
    */ProgramData/*) ;;
    *) echo "NOTE (wine): the per-machine Start-menu entry went to the user's own folder: $shortcut" ;;
esac
wine reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' /s 2>/dev/null |
    tr -d '\r' | grep -q 'DisplayName.*Quillmoor' || fail "no entry among the installed programs"
echo "installed: $installed, with its Start-menu entry and uninstall entry"

# Wine's clipboard lives in its own processes, which keep serving what a program flushed to the
# clipboard only while wine runs; this one keeps it running.
wine cmd /c "ping -n 600 127.0.0.1 >nul" >/dev/null 2>&1 &
keep_wine_pid=$!

start_installed() {
    wine "$installed" >"$work/log" 2>&1 &
    pid=$!
    menu=$(wait_for_window "$menu_caption" 60) || fail "the main menu never appeared"
}

line1='Dear Ann,'
line2='Meet me at the café at 5.'
printf '%s' "$line2" >"$work/pasted"
printf '%s\r\n%s' "$line1" "$line2" >"$work/message"
encrypt_code2=($((120 + 120 + 3120 + 2895 / 2)) $((120 + 4560 + 120 + 495 / 2)))

# seal CODE PASSWORD: one run of the program seals the message with that code and ends; the
# block it leaves on the clipboard is in $work/envelope.
seal() {
    local code=$1
    password=$2
    start_installed
    open_compose 100
    offer_on_clipboard "$work/pasted" || fail "xclip could not offer the second line"
    click_twips "$form2" 600 1800
    xdotool type --delay 100 "$line1"
    xdotool key Return ctrl+v
    if [ "$code" = 1 ]; then
        click_twips "$form2" "${encrypt_code1[@]}"
    else
        click_twips "$form2" "${encrypt_code2[@]}"
    fi
    local box
    box=$(wait_for_window '^Successful Encryption$' 60) || fail "no \"Successful Encryption\" box"
    xdotool windowactivate --sync "$box" key Return 2>/dev/null || xdotool key Return
    wait_until_hidden "$box" 10 || fail "the \"Successful Encryption\" box did not close"
    xclip -selection clipboard -o >"$work/envelope" 2>/dev/null || fail "nothing on the clipboard"
    click_twips "$form2" "${compose_return[@]}"
    wait_until_hidden "$form2" 10 || fail "Return To Main Menu left the compose window open"
    end_program 30
    xclip -selection clipboard -o >"$work/after-exit" 2>/dev/null ||
        fail "the clipboard was empty once the program had ended"
    cmp -s "$work/after-exit" "$work/envelope" || fail "the clipboard changed when the program ended"
    echo "Code $code: the block stayed on the clipboard after the program ended"
}

seal 1 'Qu1ll!'
expect_envelope "$work/envelope" "$work/message"
echo "Code 1: the clipboard held the envelope of the typed and pasted message"

seal 2 'Mo0r#2'
expect_age_armour "$work/envelope" "$work/message"
echo "Code 2: the age tool opened the armour to the message"

kill "$keep_wine_pid" 2>/dev/null || true
keep_wine_pid=""
wine msiexec /x "$(winepath -w "$msi")" /qn || fail "msiexec could not uninstall"
[ ! -e "$installed" ] || fail "$installed is still there after the uninstall"
[ ! -e "$shortcut" ] || fail "the Start-menu entry is still there"
[ -z "$(installed_entries)" ] || fail "still among the installed programs after the uninstall"
echo "uninstalled"
echo "PASS"
