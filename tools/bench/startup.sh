#!/usr/bin/env bash
# Start-up of the real application in a window (under a virtual display when there is no other): seconds from
# launching the process to its first picture and to the first usable screen, on a first launch and on a later
# one with the same data folder. The budgets are 0.25 s and, on a later launch, 1.5 s.
set -euo pipefail
# Without a display, the whole measurement runs under a virtual one.
if [ -z "${DISPLAY:-}" ]; then exec xvfb-run -a -s "-screen 0 1280x1280x24" "$0" "$@"; fi
bin="$(cd "$(dirname "$0")/../.." && pwd)/build/release/bin"
runs="${STARTUP_RUNS:-3}"
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT

# One launch: prints "<first picture> <first screen>" in seconds, or "- -" when a mark never came.
launch() {
  local log="$home/log" start picture="-" screen="-" now
  : >"$log"
  start=$(date +%s.%N)
  RONDIX_LOG=info "$bin/rondix" --home "$home" --screen 540x1080 "$@" 2>"$log" &
  local pid=$!
  for _ in $(seq 1 300); do
    now=$(date +%s.%N)
    if [ "$picture" = "-" ] && grep -q "First picture" "$log"; then picture=$(echo "$now - $start" | bc); fi
    if [ "$screen" = "-" ] && grep -q "First screen shown" "$log"; then screen=$(echo "$now - $start" | bc); fi
    [ "$screen" != "-" ] && break
    sleep 0.01
  done
  # The kernel's own count for the first picture, when the program reported it.
  local exact
  exact=$(sed -n 's/.*First picture \([0-9.]*\) s after start.*/\1/p' "$log" | head -1)
  [ -n "$exact" ] && picture="$exact"
  kill -TERM "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  printf '%.3f %.3f\n' "$picture" "$screen"
}

echo "start-up (seconds)    first picture  usable screen"
printf '%-22s%-15s%s\n' "first launch" $(launch)
for i in $(seq 1 "$runs"); do printf '%-22s%-15s%s\n' "later launch $i" $(launch); done

# Idle and memory on a later launch after the onboarding, seeded by rondix-drive: it opens on the catalogue
# (whose banner turns by itself); its current-pack bar, clicked as a person would, leads to the pads. Idle is
# the share of one core the process used over ten seconds on each screen once it was up; memory is its
# resident size on the pads, with their pack loaded.
seeded="$home/seeded"
build="$(dirname "$bin")"
# shellcheck source=../ci/drive-lib.sh
source "$(dirname "$0")/../ci/drive-lib.sh"
trap 'rm -rf "$home" "$work"' EXIT
first_launch "$seeded"
printf 'until PadPlayer 30\nwait 1\ndump %s\n' "$home/catalogue.json" >"$home/catalogue.drive"
"$bin/rondix-drive" --home "$seeded" "$home/catalogue.drive" >/dev/null 2>&1
bar=$(python3 -c "
import json, sys
r = next(n['rect'] for n in json.load(open(sys.argv[1])) if n['name'] == 'PadPlayer')
print(r['x'] + r['width'] // 2, r['y'] + r['height'] // 2)" "$home/catalogue.json")
"$bin/rondix" --home "$seeded" --screen 540x1080 2>/dev/null &
pid=$!
ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
hz=$(getconf CLK_TCK)
idle() {
  local before after
  before=$(ticks)
  sleep 10
  after=$(ticks)
  echo "scale=2; ($after - $before) * 100 / ($hz * 10)" | bc
}
sleep 6
printf '%-22s%s %% of a core (budget 2 %%)\n' "idle on the catalogue" "$(idle)"
# shellcheck disable=SC2086 # the bar's centre is two words
xdotool mousemove --window "$(xdotool search --pid "$pid" | head -1)" $bar click 1
sleep 3
printf '%-22s%s %% of a core (budget 2 %%)\n' "idle on the pads" "$(idle)"
rss=$(awk '/VmRSS/ {print $2}' "/proc/$pid/status")
kill -TERM "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
printf '%-22s%s MB with a pack loaded (budget 150 MB)\n' "memory" "$((rss / 1024))"
