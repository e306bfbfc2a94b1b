#!/bin/sh
# Builds ORB with its tests and runs every test; windows open on a virtual display.
set -eu
cd "$(dirname "$0")/.."
scripts/install-deps.sh --tests

export CCACHE_SLOPPINESS=time_macros
jobs="$(nproc)"

cmake -S . -B build-tests -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache
cmake --build build-tests -j "$jobs"

# The tests labelled "sanitize" run again under AddressSanitizer and UBSan.
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DORB_SANITIZE=ON \
  -DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache
cmake --build build-sanitize -j "$jobs"

# The tests labelled "release" (the signal chain's) run again in an optimised build.
cmake -S . -B build-release-tests -DCMAKE_BUILD_TYPE=Release -DORB_BUILD_BENCHMARKS=OFF \
  -DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache
cmake --build build-release-tests -j "$jobs" --target orb_chain_tests orb_saturation_tests

# JUCE windows need a window manager's atoms, so openbox runs on the virtual display.
xvfb-run -a -s "-screen 0 1280x1024x24" sh -c '
  openbox >/dev/null 2>&1 &
  wm=$!
  sleep 1
  status=0
  ctest --test-dir build-tests --output-on-failure -j "'"$jobs"'" || status=$?
  ctest --test-dir build-sanitize --output-on-failure -j "'"$jobs"'" -L sanitize || status=$?
  ctest --test-dir build-release-tests --output-on-failure -j "'"$jobs"'" -L release || status=$?
  kill $wm 2>/dev/null || true
  exit $status'
