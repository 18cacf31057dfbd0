#!/usr/bin/env bash
# Builds the game (release) and starts it; extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DHEARTS_TESTS=OFF >/dev/null
cmake --build build/release --target hearts -j"$(nproc)"
exec build/release/app/hearts "$@"
