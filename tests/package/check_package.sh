#!/usr/bin/env bash
# tests/package/check_package.sh DEB: the Debian package holds the program, its keeper, the
# desktop entry, the icons, the metainfo and the manual page where Debian puts them; the desktop
# entry and the metainfo validate; lintian finds no error.
set -euo pipefail
deb=$1
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
dpkg-deb -x "$deb" "$work/root"
for path in usr/bin/quillmoor usr/libexec/quillmoor/quillmoor-clipboard \
    usr/share/applications/quillmoor.desktop usr/share/icons/hicolor/scalable/apps/quillmoor.svg \
    usr/share/icons/hicolor/48x48/apps/quillmoor.png usr/share/icons/hicolor/256x256/apps/quillmoor.png \
    usr/share/metainfo/io.github.quillmoor.Quillmoor.metainfo.xml usr/share/man/man1/quillmoor.1.gz \
    usr/share/doc/quillmoor/copyright; do
    [ -e "$work/root/$path" ] || fail "the package lacks /$path"
done
desktop-file-validate "$work/root/usr/share/applications/quillmoor.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$work/root/usr/share/metainfo/io.github.quillmoor.Quillmoor.metainfo.xml" \
    >"$work/appstream" 2>&1 || { cat "$work/appstream" >&2; fail "appstreamcli validate"; }
depends=$(dpkg-deb -f "$deb" Depends)
for needed in qt6-wayland fonts-comic-neue libqt6widgets6 libsodium23; do
    grep -q "$needed" <<<"$depends" || fail "Depends lacks $needed: $depends"
done
lintian --no-tag-display-limit "$deb" >"$work/lintian" 2>&1 || true
if grep -q '^E:' "$work/lintian"; then
    cat "$work/lintian" >&2
    fail "lintian reports errors"
fi
echo "$(basename "$deb"): $(stat -c %s "$deb") bytes; Depends: $depends"
echo "lintian: no errors, $(grep -c '^W:' "$work/lintian" || true) warnings"
