#!/bin/sh
# Builds ORB in Release, installs ORB.vst3 into ~/.vst3 and starts the standalone window.
set -eu
cd "$(dirname "$0")/.."
scripts/install-deps.sh

export CCACHE_SLOPPINESS=time_macros
cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DORB_BUILD_TESTS=OFF -DORB_BUILD_BENCHMARKS=OFF \
  -DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache
cmake --build build-release --target ORB_VST3 ORB_Standalone -j "$(nproc)"

mkdir -p "$HOME/.vst3"
rm -rf "$HOME/.vst3/ORB.vst3"
cp -R build-release/ORB_artefacts/Release/VST3/ORB.vst3 "$HOME/.vst3/"
echo "Installed $HOME/.vst3/ORB.vst3"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No desktop display here: start build-release/ORB_artefacts/Release/Standalone/ORB from a desktop session." >&2
  exit 1
fi
exec build-release/ORB_artefacts/Release/Standalone/ORB
