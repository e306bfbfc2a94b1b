#!/bin/sh
# Installs what ORB needs to build (and, with --tests, to test) on Debian 12 or 13,
# then the pinned typefaces from the npm registry. Safe to run repeatedly.
set -eu
cd "$(dirname "$0")/.."

packages="cmake g++ make pkg-config ccache juce-modules-source \
  libasound2-dev libfreetype-dev libfontconfig1-dev libx11-dev libxrandr-dev libxinerama-dev \
  libxcursor-dev libxext-dev libpng-dev libjpeg-dev libflac-dev libvorbis-dev libogg-dev"
if [ "${1:-}" = "--tests" ]; then
  packages="$packages libgtest-dev libbenchmark-dev libxtst-dev libgtk-3-dev xvfb xauth openbox xdotool"
fi

# The lock file pins the fonts' versions and integrity hashes.
fonts_current() { [ -f node_modules/.package-lock.json ] && cmp -s package-lock.json node_modules/.orb-lock; }
fonts_current || command -v npm >/dev/null 2>&1 || packages="$packages nodejs npm"

missing=""
for p in $packages; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
  sudo_cmd=""
  [ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y --no-install-recommends $missing
  $sudo_cmd apt-get clean
fi

if ! fonts_current; then
  npm ci --no-audit --no-fund
  cp package-lock.json node_modules/.orb-lock
fi
