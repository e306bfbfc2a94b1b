#!/bin/sh
# Measures the editor window's cost on a host's message thread: each scenario opens
# the built plug-in's editor in a host window on a virtual display with a window
# manager and prints the thread's share of one core. Arguments: the build folder
# that holds orb_window_benchmark (default build-bench), then the seconds to
# measure each scenario (default 20).
set -eu
cd "$(dirname "$0")/.."
build="${1:-build-bench}"
seconds="${2:-20}"
program="$build/benchmarks/orb_window_benchmark"
[ -x "$program" ] || { echo "build $program first (see README)" >&2; exit 1; }

xvfb-run -a -s "-screen 0 1280x1024x24" sh -c '
  openbox >/dev/null 2>&1 &
  wm=$!
  sleep 1
  status=0
  for scenario in host idle meters bypassed panel; do
    "'"$program"'" "$scenario" "'"$seconds"'" || status=$?
  done
  kill $wm 2>/dev/null || true
  exit $status'
