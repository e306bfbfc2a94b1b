#!/bin/sh
# Runs the on-screen tests (ctest label "gui") of a build folder again and again, to
# find the ones that depend on what ran before them or on a quiet machine:
#   scripts/stress-gui-tests.sh [--load] [BUILD_DIR] [ROUNDS]
# Each round runs every such test once, on its own, in a shuffled order, with the
# display's real pointer moved to a random spot before each test. --load keeps busy
# loops running on twice the machine's cores meanwhile. Each failure is printed with
# the order that led to it. Without a DISPLAY, the script brings its own virtual
# display and window manager, as scripts/test.sh does. Defaults: build-tests, 3.
set -eu

load=""
if [ "${1:-}" = "--load" ]; then
  load=1
  shift
fi
build="${1:-build-tests}"
rounds="${2:-3}"

if [ -z "${DISPLAY:-}" ]; then
  script="$(cd "$(dirname "$0")" && pwd)/$(basename "$0")"
  exec xvfb-run -a -s "-screen 0 1280x1024x24" sh -c '
    openbox >/dev/null 2>&1 &
    wm=$!
    sleep 1
    status=0
    "$0" "$@" || status=$?
    kill $wm 2>/dev/null || true
    exit $status' "$script" ${load:+--load} "$build" "$rounds"
fi

tests="$(ctest --test-dir "$build" -N -L gui 2>/dev/null | sed -n 's/^ *Test *#[0-9]*: //p')"
if [ -z "$tests" ]; then
  echo "No gui tests in $build" >&2
  exit 1
fi

busy=""
stop_load() {
  for pid in $busy; do
    kill "$pid" 2>/dev/null || true
  done
}
trap stop_load EXIT
trap 'exit 130' INT TERM HUP
if [ -n "$load" ]; then
  i=0
  while [ "$i" -lt $(( 2 * $(nproc) )) ]; do
    sh -c 'while :; do :; done' &
    busy="$busy $!"
    i=$((i + 1))
  done
fi

size="$(xdotool getdisplaygeometry)"
width="${size% *}"
height="${size#* }"
log="$(mktemp)"
runs=0
failures=0

round=1
while [ "$round" -le "$rounds" ]; do
  order=""
  for test in $(printf '%s\n' "$tests" | shuf); do
    x="$(shuf -i 0-$((width - 1)) -n 1)"
    y="$(shuf -i 0-$((height - 1)) -n 1)"
    xdotool mousemove "$x" "$y"
    order="$order
  $test (pointer at $x,$y)"
    runs=$((runs + 1))

    # The name as a regular expression that matches it alone.
    pattern="^$(printf '%s' "$test" | sed 's/[][\.*^$+?(){}|/]/\\&/g')\$"
    if ! ctest --test-dir "$build" -R "$pattern" --output-on-failure >"$log" 2>&1; then
      failures=$((failures + 1))
      echo "FAILED in round $round: $test, after this order:$order"
      sed -n '/Start/,$p' "$log"
      echo
    fi
  done
  echo "Round $round of $rounds done: $failures failure(s) so far in $runs runs"
  round=$((round + 1))
done

rm -f "$log"
echo "$rounds round(s) of $(printf '%s\n' "$tests" | wc -l) gui tests${load:+ under load}: $failures failure(s) in $runs runs"
[ "$failures" -eq 0 ]
