#!/usr/bin/env bash
# Builds the libFuzzer harnesses of fuzz/ with clang (AddressSanitizer and UndefinedBehaviorSanitizer
# as well) and runs each for SECONDS (default 60), two at a time, on a working copy of its seed corpus.
# Exits non-zero when a harness finds a crash (the input is kept in build/fuzz/findings/). Without
# clang or libFuzzer it says so on one line and exits 0: fuzzing is optional, the game builds with g++.
# Names after SECONDS run only those harnesses. FUZZ_JOBS sets how many run at once, FUZZ_BUILD_JOBS
# the build's jobs (default: every core).
#   bash tools/fuzz.sh 600
#   FUZZ_JOBS=1 bash tools/fuzz.sh 120 attribution other_games
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
jobs=${FUZZ_JOBS:-2}
harnesses=(save_file prefs remote_settings command_line attribution other_games)
if [ $# -gt 1 ]; then
  harnesses=("${@:2}")
fi

cxx=$(command -v clang++-14 || command -v clang++ || true)
cc=$(command -v clang-14 || command -v clang || true)
if [ -z "$cxx" ] || [ -z "$cc" ]; then
  echo "fuzz: skipped (clang is not installed; tools/install-deps.sh installs it)"
  exit 0
fi
if ! echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' |
    "$cxx" -x c++ -fsanitize=fuzzer -o /dev/null - 2>/dev/null; then
  echo "fuzz: skipped (clang has no libFuzzer; install libclang-rt-14-dev)"
  exit 0
fi

cmake -S . -B build/fuzz -DCMAKE_C_COMPILER="$cc" -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_BUILD_TYPE=Debug \
  -DHEARTS_FUZZ=ON -DHEARTS_SANITIZE=ON -DHEARTS_TESTS=OFF >/dev/null
cmake --build build/fuzz -j"${FUZZ_BUILD_JOBS:-$(nproc)}" --target "${harnesses[@]/#/fuzz_}" >/dev/null

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
mkdir -p build/fuzz/findings
status=0
run() {
  local name=$1 work=build/fuzz/corpus/$1
  mkdir -p "$work"
  if build/fuzz/fuzz/fuzz_"$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -max_len=65536 -print_final_stats=1 -artifact_prefix=build/fuzz/findings/"$name"- "$work" fuzz/corpus/"$name" \
      >build/fuzz/"$name".log 2>&1; then
    echo "fuzz: $name: nothing found in ${seconds}s ($(grep -o 'stat::number_of_executed_units: [0-9]*' build/fuzz/"$name".log | grep -o '[0-9]*$' || echo '?') runs)"
  else
    echo "fuzz: $name: FOUND A CRASH, see build/fuzz/$name.log and build/fuzz/findings/" >&2
    return 1
  fi
}
pids=()
for name in "${harnesses[@]}"; do
  run "$name" & pids+=($!)
  if [ ${#pids[@]} -ge "$jobs" ]; then
    wait "${pids[0]}" || status=1
    pids=("${pids[@]:1}")
  fi
done
for pid in "${pids[@]}"; do
  wait "$pid" || status=1
done
exit $status
