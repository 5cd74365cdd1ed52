# Sourced by tools/fresh-machine-test and tools/package: a bare Debian root of one release, as a
# newcomer's machine has it, with this tree copied in, and a way to run commands in it.
#
# The bare root (debootstrap variant minbase: nothing but what apt needs) is made once per
# release and cached under ~/.cache/quillmoor-fresh-machine/SUITE, and never changed; each run
# works on a copy of it and removes the copy at the end (KEEP=1 keeps it). Needs root and
# network access to the Debian mirror.

bare_root_suites="bookworm trixie"
bare_root_mirror=${DEBIAN_MIRROR:-http://deb.debian.org/debian}
bare_root_cache=${XDG_CACHE_HOME:-$HOME/.cache}/quillmoor-fresh-machine

# bare_root_check SUITE: fails with a message unless SUITE is known and the tools are here.
bare_root_check() {
  [[ " $bare_root_suites " == *" $1 "* ]] ||
    { echo "unknown suite '$1' (known: $bare_root_suites)" >&2; return 1; }
  [ "$(id -u)" -eq 0 ] || { echo "a bare root needs root (debootstrap, chroot, mounts)" >&2; return 1; }
  local tool
  for tool in debootstrap unshare chroot; do
    command -v "$tool" >/dev/null || { echo "a bare root needs $tool (tools/packages)" >&2; return 1; }
  done
}

# bare_root_make SUITE: sets `root` to a fresh copy of the cached bare root of SUITE, with the
# release's updates and security fixes in its sources, as an installation of today has them.
bare_root_make() {
  local suite=$1 base=$bare_root_cache/$1
  bare_root_check "$suite" || return 1
  if [ ! -d "$base" ]; then
    echo "Making a minimal Debian root of $suite in $base (once)"
    mkdir -p "$bare_root_cache"
    rm -rf "$base.partial"
    debootstrap --variant=minbase "$suite" "$base.partial" "$bare_root_mirror" \
      >"$bare_root_cache/debootstrap-$suite.log" 2>&1 ||
      { tail -n 20 "$bare_root_cache/debootstrap-$suite.log" >&2; return 1; }
    mv "$base.partial" "$base"
  fi
  bare_root_work=$(mktemp -d /var/tmp/quillmoor-$suite.XXXXXX)
  trap bare_root_cleanup EXIT
  root=$bare_root_work/root
  cp -a "$base" "$root"
  cat >"$root/etc/apt/sources.list" <<SOURCES
deb $bare_root_mirror $suite main
deb $bare_root_mirror $suite-updates main
deb http://deb.debian.org/debian-security $suite-security main
SOURCES
  cp /etc/resolv.conf "$root/etc/resolv.conf"
}

bare_root_cleanup() {
  if [ "${KEEP:-0}" = 1 ]; then
    echo "kept $root"
  else
    rm -rf --one-file-system "$bare_root_work"
  fi
}

# bare_root_copy_tree TOP: copies the tree at TOP (its tracked and new files, no build folders)
# to /work/quillmoor in the root, and the shared folder beside it to /work/shared.
bare_root_copy_tree() {
  local top=$1 shared
  shared=$(cd "$top/.." && pwd)/shared
  [ -d "$shared" ] || { echo "no $shared beside the tree" >&2; return 1; }
  mkdir -p "$root/work/quillmoor"
  (cd "$top" && git ls-files -z --cached --others --exclude-standard |
    tar --null -T - -cf -) | tar -xf - -C "$root/work/quillmoor"
  cp -a "$shared" "$root/work/shared"
}

# in_root COMMAND: a shell line run in the root, with /proc, /sys, /dev and a fresh /tmp. The
# mounts live in a mount namespace of their own: they go with it, however the run ends.
in_root() {
  unshare --mount --propagation private -- bash -euc '
    mount -t proc proc "$1/proc"
    mount --rbind /sys "$1/sys"
    mount --rbind /dev "$1/dev"
    mount -t tmpfs tmpfs "$1/tmp"
    chroot "$1" /usr/bin/env -i HOME=/root LANG=C.UTF-8 TERM=dumb DEBIAN_FRONTEND=noninteractive \
      PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin bash -euc "$2"
  ' in_root "$root" "$1"
}
