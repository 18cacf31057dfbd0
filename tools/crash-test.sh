#!/usr/bin/env bash
# Crash consistency: N headless games on one data folder, each killed with SIGKILL at a random moment
# (up to MAX_MS milliseconds in). After each kill the next start must find whole files, resume the
# stored match, leave no temporary files behind, and the statistics must never go down.
#   bash tools/crash-test.sh 300
# HEARTS_BIN picks the game binary (default: the sanitizer build, else the release build).
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-20}
max_ms=${MAX_MS:-1500}
bin=${HEARTS_BIN:-}
if [ -z "$bin" ]; then
  for candidate in build/sanitize/app/hearts build/release/app/hearts; do
    [ -x "$candidate" ] && bin=$candidate && break
  done
fi
[ -n "$bin" ] || { echo "crash-test: no game binary (build first, or set HEARTS_BIN)" >&2; exit 2; }
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

stat() { # the value of an int preference, 0 when missing
  grep -o "\"$1\":-\?[0-9]*" "$dir/prefs.json" 2>/dev/null | grep -o -- '-\?[0-9]*$' || echo 0
}
keys=(hands_played games_played launch_count)
declare -A last
for k in "${keys[@]}"; do last[$k]=0; done
fail() { echo "crash-test: run $1: $2" >&2; exit 1; }

for ((i = 1; i <= runs; i++)); do
  : >"$dir/debug.log"
  "$bin" --headless --autoplay --seed "$i" --frames 100000000 --data-dir "$dir" >/dev/null 2>&1 &
  pid=$!
  sleep "$(printf '0.%03d' $((RANDOM % max_ms % 1000)))"
  sleep $((RANDOM % max_ms / 1000))
  kill -9 "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true

  # The next start: whole files, the match resumed (when one was stored), no leftovers.
  had_save=0
  grep -q '"gamestate_data":{' "$dir/save.json" 2>/dev/null && had_save=1
  : >"$dir/debug.log"
  "$bin" --headless --frames 1 --data-dir "$dir" >/dev/null 2>&1 || fail "$i" "the restart failed"
  if grep -E "cannot be resumed|ignored|damaged|cannot be read|cannot be used" "$dir/debug.log"; then
    fail "$i" "a file was not whole after the kill"
  fi
  if [ $had_save -eq 1 ] && grep -q "nothing stored" "$dir/debug.log"; then
    fail "$i" "the stored match was not resumed"
  fi
  if ls -A "$dir" | grep -q '\.tmp-'; then
    fail "$i" "temporary files were left: $(ls -A "$dir" | tr '\n' ' ')"
  fi
  for k in "${keys[@]}"; do
    v=$(stat "$k")
    [ "$v" -ge "${last[$k]}" ] || fail "$i" "$k went down from ${last[$k]} to $v"
    last[$k]=$v
  done
done
echo "crash-test: $runs kills, nothing lost (hands played ${last[hands_played]}, games played ${last[games_played]})"
