#!/bin/sh
# Builds ORB with its tests and runs every test; windows open on a virtual display.
# The build folders go into the folder given as the argument (default: here).
set -eu
cd "$(dirname "$0")/.."
out="${1:-.}"
scripts/install-deps.sh --tests

export CCACHE_SLOPPINESS=time_macros
jobs="$(nproc)"

cmake -S . -B "$out/build-tests" -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache
cmake --build "$out/build-tests" -j "$jobs"

# The tests labelled "sanitize" run again under AddressSanitizer and UBSan.
cmake -S . -B "$out/build-sanitize" -DCMAKE_BUILD_TYPE=Debug -DORB_SANITIZE=ON -DORB_BUILD_BENCHMARKS=OFF \
  -DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache
cmake --build "$out/build-sanitize" -j "$jobs"

# The tests labelled "release" (the signal chain's) run again in an optimised build.
cmake -S . -B "$out/build-release-tests" -DCMAKE_BUILD_TYPE=Release -DORB_BUILD_BENCHMARKS=OFF \
  -DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache
cmake --build "$out/build-release-tests" -j "$jobs" --target orb_chain_tests orb_saturation_tests

# JUCE windows need a window manager's atoms, so openbox runs on the virtual display.
xvfb-run -a -s "-screen 0 1280x1024x24" sh -c '
  openbox >/dev/null 2>&1 &
  wm=$!
  sleep 1
  status=0
  ctest --test-dir "'"$out"'/build-tests" --output-on-failure -j "'"$jobs"'" || status=$?
  ctest --test-dir "'"$out"'/build-sanitize" --output-on-failure -j "'"$jobs"'" -L sanitize || status=$?
  ctest --test-dir "'"$out"'/build-release-tests" --output-on-failure -j "'"$jobs"'" -L release || status=$?
  kill $wm 2>/dev/null || true
  exit $status'
