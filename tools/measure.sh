#!/usr/bin/env bash
# Repeats the speed and memory measurements quoted in the project notes: the benchmark programs, and
# whole headless runs timed from outside. Builds a release tree with the benchmarks first.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
cmake -S . -B build/measure -DCMAKE_BUILD_TYPE=Release -DHEARTS_TESTS=OFF -DHEARTS_BENCH=ON >/dev/null
cmake --build build/measure -j"$(nproc)" >/dev/null
for b in build/measure/bench/*_bench; do
  "$b" --benchmark_min_time=0.2 2>/dev/null | grep -E '^BM_'
done
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
run() { /usr/bin/time -f "  %e s wall, %M KB resident" "$@" --data-dir "$data/$RANDOM" >/dev/null; }
echo "100 matches, headless, South autoplayed through the screen:"
run build/measure/app/hearts --headless --autoplay --matches 100 --seed 1
echo "first drawn frame of the table (offscreen, including the PNG of it):"
run build/measure/app/hearts --headless --phone --frames 1 --screenshot "$data/first.png"
