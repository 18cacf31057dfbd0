#!/usr/bin/env bash
# Repeats the speed and memory measurements quoted in the project notes: the benchmark programs, and
# whole runs timed from outside, headless and in a window. Builds a release tree with the benchmarks
# first. Window figures need a display; without one the script runs itself again under Xvfb.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ -z "${DISPLAY:-}" ] && [ -z "${HEARTS_MEASURE_NO_X:-}" ] && command -v xvfb-run >/dev/null; then
  exec env HEARTS_MEASURE_NO_X=1 xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp" bash "$0" "$@"
fi
bash tools/install-deps.sh
cmake -S . -B build/measure -DCMAKE_BUILD_TYPE=Release -DHEARTS_TESTS=OFF -DHEARTS_BENCH=ON >/dev/null
cmake --build build/measure -j"$(nproc)" >/dev/null
hearts=build/measure/app/hearts
export SDL_AUDIODRIVER=dummy
for b in build/measure/bench/*_bench; do
  "$b" --benchmark_min_time=0.2 2>/dev/null | grep -E '^BM_' || true
done
echo "(BM_WindowFrame: CPU of the whole process per frame in a window, phone preset; frames a second"
echo " at that cost = 1000 / ms. _software is our drawing, _gpu SDL's OpenGL renderer.)"

data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
run() { /usr/bin/time -f "  %e s wall, %U s user, %S s system, %M KB resident" "$@" --data-dir "$data/$RANDOM" >/dev/null; }

echo "headless, South autoplayed through the screen, 1 / 100 / 1000 matches (peak memory must stay flat):"
run $hearts --headless --autoplay --matches 1 --seed 1
run $hearts --headless --autoplay --matches 100 --seed 1
run $hearts --headless --autoplay --matches 1000 --seed 1
# The whole match, start-up included, shared out over the matches of a run; the frames the run went
# through and how many of them were quiet (nothing to do: left out) come from its log.
per_match() {
  local n=$1 out
  shift
  out=$( { /usr/bin/time -f "%e %U" $hearts --headless --autoplay --matches "$n" --seed 1 --data-dir "$data/pm$n$*" "$@" \
          >/dev/null; } 2>&1 | tail -1)
  echo "$out" | awk -v n="$n" -v what="${*:-quiet frames left out}" \
    '{ printf "  %d matches (%s): %.1f ms wall, %.1f ms user a match\n", n, what, 1000 * $1 / n, 1000 * $2 / n }'
  grep -h "of them quiet ones left out" "$data/pm$n$*/debug.log" | sed 's/^[^]]*] /    /'
}
echo "headless whole match, per match (20 and 100 seeded matches; every frame run, for comparison):"
per_match 20
per_match 100
per_match 20 --every-frame
echo "first drawn frame of the table (offscreen, including the PNG of it):"
run $hearts --headless --phone --frames 1 --screenshot "$data/first.png"
# Start-up of a returning player, to the first drawn frame of the game scene (window and headless).
echo "start-up of a returning player, to the first drawn frame of the game scene:"
bash tools/startup-time.sh $hearts

if [ -z "${DISPLAY:-}" ]; then
  echo "no display and no xvfb-run: window figures skipped"
  exit 0
fi
echo "window, start to first frame shown and quit (one frame), default drawing path / gpu:"
run $hearts --phone --frames 1
run $hearts --phone --frames 1 --renderer gpu
for preset in phone tablet; do
  for renderer in "" gpu; do
    echo "window, $preset, ${renderer:-default} drawing, 10 s of play (autoplay): resident memory"
    run $hearts --$preset --autoplay --seconds 10 ${renderer:+--renderer $renderer}
  done
done
echo "window, phone, default drawing, the first 20 s of a second launch (start-up, the deal, then the"
echo "rate prompt): share of one core used"
# A second launch: on the first the start panel holds the game clock, and --seconds would never end.
$hearts --headless --frames 1 --data-dir "$data/idle" >/dev/null
/usr/bin/time -f "  %e s wall, %U s user, %S s system -> %P of one core" \
  $hearts --phone --seconds 20 --data-dir "$data/idle" >/dev/null
echo "window, default drawing, left alone once the screen has settled: share of one core used"
idle() { printf '  %-8s %-22s %s\n' "$1" "$3" "$(bash tools/idle-share.sh $hearts "$1" "$2" $3)"; }
idle table 20 "--phone"
idle start 10 "--phone"
idle settings 10 "--phone"
idle rate 10 "--phone"
idle table 10 "--tablet"
idle table 10 "--phone --design old"
grep -h "drawing:" "$data"/*/debug.log | sed 's/^[^]]*] /  /' | sort | uniq -c
