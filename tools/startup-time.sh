#!/usr/bin/env bash
# Start-up of a returning player: milliseconds from launching the program to the first drawn frame of
# the game scene, through the start-up scene "Splash", as the program's debug log dates that frame.
# In a window (when there is a display; tools/measure.sh starts a virtual one when it can) and
# headless, where the start-up scene's share is the difference to opening the game scene directly.
#
# Usage: tools/startup-time.sh HEARTS_BINARY [RUNS]
set -euo pipefail
bin=$1
runs=${2:-9}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
player="$data/player"
# The first launch; every measured one is a returning player's.
"$bin" --headless --frames 30 --data-dir "$player" >/dev/null

# Prints the milliseconds to the first drawn frame of scene $1; the other arguments are the options.
to_first_frame() {
  local scene=$1
  shift
  : >"$player/debug.log"
  local start line
  start=$(date +%s%3N)
  "$bin" "$@" --data-dir "$player" >/dev/null 2>&1
  if ! line=$(grep -m1 "first frame of scene $scene drawn" "$player/debug.log"); then
    echo "no drawn frame of $scene in: $*" >&2
    return 1
  fi
  echo $(($(date -d "${line%% *}" +%s%3N) - start))
}

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# Prints the median of $runs runs; the arguments as for to_first_frame.
measure() {
  local times=()
  for ((i = 0; i < runs; ++i)); do
    times+=("$(to_first_frame "$@")")
  done
  printf '%s\n' "${times[@]}" | median
}

if [ -n "${DISPLAY:-}" ]; then
  window=$(measure Mint --frames 40)
  echo "  in a window (the display's size, as tools/play.sh opens it), through Splash: median ${window} ms" \
    "of ${runs} runs (goal: under 250 ms)"
else
  echo "  no display: the window figure is skipped"
fi
through=$(measure Mint --headless --frames 40)
direct=$(measure Mint --headless --frames 40 --scene Mint)
echo "  headless, through Splash: median ${through} ms; straight into the game scene: median ${direct} ms;" \
  "start-up adds $((through - direct)) ms (goal: under 20 ms)"
