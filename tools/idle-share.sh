#!/usr/bin/env bash
# The share of one core a window uses while the player does nothing, read from the kernel's own
# accounting of the process (all its threads) over a stretch of waiting that starts once the screen
# has settled, so start-up and the deal are not in it.
#
#   tools/idle-share.sh HEARTS STATE [SECONDS] [game options...]
#
# STATE: start     a first launch, the start panel open
#        table     a first launch, the start panel answered (OK): the deal done, waiting for South
#        settings  the same, with the settings panel open (a click on the gear)
#        rate      a second launch, the rate prompt open over the dealt table
# Needs a display (DISPLAY) and, but for "start" and "rate", xdotool. Prints "<share>% of one core".
set -euo pipefail
hearts=$1
state=$2
shift 2
seconds=20
if [[ ${1:-} =~ ^[0-9]+$ ]]; then
  seconds=$1
  shift
fi
settle=6 # seconds for start-up, the deal and any panel's opening to finish

data=$(mktemp -d)
pid=
cleanup() {
  if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; fi
  rm -rf "$data"
}
trap cleanup EXIT
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
if [ "$state" = rate ]; then
  "$hearts" --headless --frames 1 --data-dir "$data" >/dev/null 2>&1 # the first launch
fi
"$hearts" --data-dir "$data" "$@" >/dev/null 2>&1 &
pid=$!
# A click at a share of the window's width and height (the window has the game's own aspect).
click() {
  local w h
  read -r w h < <(xdotool getwindowgeometry --shell "$window" | awk -F= '/WIDTH/{w=$2} /HEIGHT/{h=$2} END{print w, h}')
  xdotool mousemove --window "$window" $((w * $1 / 1000)) $((h * $2 / 1000)) click 1
}
tablet=0
case " $* " in *" --tablet "*) tablet=1 ;; esac
if [ "$state" = table ] || [ "$state" = settings ]; then
  window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Hearts$' | head -n 1)
  sleep 2
  if [ $tablet = 1 ]; then click 500 700; else click 500 742; fi # the start panel's OK
fi
if [ "$state" = settings ]; then
  sleep "$settle"
  if [ $tablet = 1 ]; then click 33 40; else click 78 33; fi # the gear, top left in both designs
fi
sleep "$settle"
ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
hz=$(getconf CLK_TCK)
before=$(ticks)
sleep "$seconds"
after=$(ticks)
kill -TERM "$pid"
wait "$pid" || true
pid=
awk -v d=$((after - before)) -v hz="$hz" -v s="$seconds" 'BEGIN { printf "%.2f%% of one core\n", 100 * d / hz / s }'
