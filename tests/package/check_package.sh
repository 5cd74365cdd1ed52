#!/usr/bin/env bash
# tests/package/check_package.sh DEB: the Debian package holds the program, its keeper, the
# desktop entry, the icons, the metainfo and the manual page where Debian puts them; the desktop
# entry and the metainfo validate; lintian finds no error. Its version and name say the Debian
# release it was built on (this machine's), and it depends on that release's packages of the Qt
# plugins the program loads.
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
# AppStream 1.0 (Debian 13) requires both; Debian 12's validator does not know the developer tag.
for tag in '<url type="homepage">https://' '<developer id="'; do
    grep -qF "$tag" "$work/root/usr/share/metainfo/io.github.quillmoor.Quillmoor.metainfo.xml" ||
        fail "the metainfo lacks $tag"
done
# Where each release keeps Qt's SVG image and icon plugins.
. /etc/os-release
case "${ID:-}${VERSION_ID:-}" in
debian12) svg_plugins=libqt6svg6 ;;
debian13) svg_plugins=qt6-svg-plugins ;;
*) fail "this check knows Debian 12 and 13, not ${PRETTY_NAME:-this system}" ;;
esac
version=$(dpkg-deb -f "$deb" Version)
[[ $version == *+deb$VERSION_ID ]] || fail "version $version does not end in +deb$VERSION_ID"
[ "$(basename "$deb")" = "quillmoor_${version}_amd64.deb" ] || fail "the package is named $(basename "$deb")"
depends=$(dpkg-deb -f "$deb" Depends)
for needed in qt6-wayland fonts-comic-neue libqt6widgets6 libsodium23 "$svg_plugins"; do
    grep -q "$needed" <<<"$depends" || fail "Depends lacks $needed: $depends"
done
lintian --no-tag-display-limit "$deb" >"$work/lintian" 2>&1 || true
if grep -q '^E:' "$work/lintian"; then
    cat "$work/lintian" >&2
    fail "lintian reports errors"
fi
echo "$(basename "$deb"): $(stat -c %s "$deb") bytes; Depends: $depends"
echo "lintian: no errors, $(grep -c '^W:' "$work/lintian" || true) warnings"
