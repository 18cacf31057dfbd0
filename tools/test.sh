#!/usr/bin/env bash
# Builds every test with AddressSanitizer and UndefinedBehaviorSanitizer and runs them all.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
cmake -S . -B build/sanitize -DCMAKE_BUILD_TYPE=Debug -DHEARTS_SANITIZE=ON -DHEARTS_TESTS=ON >/dev/null
cmake --build build/sanitize -j"$(nproc)"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
(cd build/sanitize && ctest --output-on-failure -j"$(nproc)" "$@")
if [ $# -eq 0 ]; then
  # Kills at random moments lose nothing; the readers of outside input survive a short fuzzing.
  bash tools/crash-test.sh 15
  bash tools/fuzz.sh 15
fi
