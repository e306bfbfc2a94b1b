#!/bin/sh
# Builds ORB and runs every test the way scripts/test.sh does, inside a Debian 13
# root (JUCE 8) that this script makes with debootstrap from Debian's packages.
# The root lives in build-debian13/root and is reused by later runs; the build
# folders land beside it, so they never mix with the machine's own.
set -eu
cd "$(dirname "$0")/.."
src="$(pwd)"
work="$src/build-debian13"
root="$work/root"

if [ "$(id -u)" -ne 0 ]; then
  exec sudo "$0" "$@"
fi

if [ ! -x "$root/usr/bin/apt-get" ]; then
  command -v debootstrap >/dev/null 2>&1 || {
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends debootstrap
  }
  # A half-made root from an interrupted run is made again from scratch.
  rm -rf "$root.new"
  mkdir -p "$work"
  debootstrap --variant=minbase --include=ca-certificates trixie "$root.new"
  # Services that packages would start belong to the machine, not to the root.
  printf '#!/bin/sh\nexit 101\n' > "$root.new/usr/sbin/policy-rc.d"
  chmod +x "$root.new/usr/sbin/policy-rc.d"
  mv "$root.new" "$root"
fi
cp /etc/resolv.conf "$root/etc/resolv.conf"

mounted=""
cleanup() {
  for m in $mounted; do
    umount -R "$m" 2>/dev/null || umount -R -l "$m" || true
  done
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP

# Later mounts come first in $mounted, so they are undone first. Slave mounts, so
# undoing them never reaches the machine's own.
bind() {
  mkdir -p "$root$3"
  mount "$1" "$2" "$root$3"
  mount --make-rslave "$root$3"
  mounted="$root$3 $mounted"
}
mount -t proc proc "$root/proc"
mounted="$root/proc"
bind --rbind /sys /sys
bind --rbind /dev /dev
# The machine's /tmp, so a virtual display in the root never takes a display
# number that one outside it already uses.
bind --rbind /tmp /tmp
# The source tree without the mounts above, which lie inside it.
bind --bind "$src" /src

chroot "$root" /usr/bin/env -i \
  HOME=/root PATH=/usr/local/bin:/usr/bin:/bin:/usr/local/sbin:/usr/sbin:/sbin \
  LANG=C.UTF-8 TERM="${TERM:-dumb}" CI="${CI:-}" ${CCACHE_DISABLE:+CCACHE_DISABLE=1} \
  sh -c 'cd /src && scripts/test.sh build-debian13'
