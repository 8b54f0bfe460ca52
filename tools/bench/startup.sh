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

