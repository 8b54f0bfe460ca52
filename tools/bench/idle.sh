#!/usr/bin/env bash
# Idle of the real application in a window (under a virtual display when there is no other): the share of one
# core the process used over ten seconds on each screen at rest, and its wake-ups (context switches of all its
# threads) in that time. Screens: the onboarding of a first launch; then, on a later launch seeded by
# rondix-drive, the catalogue (whose banner turns by itself), the pads reached through its current-pack bar,
# and the pads with one loop playing. Last, the resident size with that pack loaded. Each click goes to the
# window as a person's would.
set -euo pipefail
if [ -z "${DISPLAY:-}" ]; then exec xvfb-run -a -s "-screen 0 1280x1280x24" "$0" "$@"; fi
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="$root/build/release"
seconds="${IDLE_SECONDS:-10}"
# shellcheck source=../ci/drive-lib.sh
source "$root/tools/ci/drive-lib.sh"
hz=$(getconf CLK_TCK)
pid=

ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
switches() { cat /proc/"$pid"/task/*/status 2>/dev/null | awk '/ctxt_switches/ {n += $2} END {print n}'; }
# rest NAME: one line of figures for the screen now shown.
rest() {
  local t0 s0 t1 s1
  t0=$(ticks) s0=$(switches)
  sleep "$seconds"
  t1=$(ticks) s1=$(switches)
  printf '%-32s%6s %% of a core  %6s wake-ups/s  (budget 1 %%)\n' "idle on $1" \
    "$(echo "scale=2; ($t1 - $t0) * 100 / ($hz * $seconds)" | bc)" "$(((s1 - s0) / seconds))"
}
launch() {
  "$bin/rondix" --home "$1" --screen 540x1080 2>/dev/null &
  pid=$!
  sleep 6
}
quit() {
  kill -TERM "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}
# centre FILE NAME: the centre of the named node in a dump, as "x y".
centre() {
  python3 -c "
import json, sys
r = next(n['rect'] for n in json.load(open(sys.argv[1])) if n['name'] == sys.argv[2])
print(r['x'] + r['width'] // 2, r['y'] + r['height'] // 2)" "$1" "$2"
}
click() {
  # shellcheck disable=SC2086 # the centre is two words
  xdotool mousemove --window "$(xdotool search --pid "$pid" | head -1)" $1 click 1
  sleep 3
}

launch "$work/fresh"
rest "the onboarding"
quit

seeded="$work/seeded"
first_launch "$seeded"
printf 'until PadPlayer 30\nwait 1\ndump %s\ntap PadPlayer\nuntil PadScreen 10\nwait 1\ndump %s\n' \
  "$work/catalogue.json" "$work/pads.json" >"$work/screens.drive"
"$drive" --home "$seeded" "$work/screens.drive" >/dev/null 2>&1
launch "$seeded"
rest "the catalogue"
click "$(centre "$work/catalogue.json" PadPlayer)"
rest "the pads"
click "$(centre "$work/pads.json" Pad36)"
rest "the pads, a loop playing"
rss=$(awk '/VmRSS/ {print $2}' "/proc/$pid/status")
quit
printf '%-32s%6s MB with a pack loaded (budget 150 MB)\n' "memory" "$((rss / 1024))"
