#!/usr/bin/env bash
# Each backend in turn stalls, hangs up mid-answer, fails and answers garbage; the application must still
# reach the pads from a first start, with no error escaping.
#   tools/ci/fault-test.sh [BUILD_DIR] [quick]      (default build/release; quick: fail and garbage only)
set -euo pipefail
build=${1:-build/release}
modes="stall cut fail garbage"
[[ ${2:-} == quick ]] && modes="fail garbage"
bin="$build/bin"
work=$(mktemp -d)
services_pid=
cleanup() {
  [[ -n $services_pid ]] && kill "$services_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# A first launch: through the onboarding when the screen configuration arrives, else straight to the pads.
cat >"$work/check.drive" <<'SCRIPT'
until OnboardingContinue 90
tap OnboardingContinue
wait 1
tap OnboardingContinue
wait 1
tap OnboardingContinue
gone OnboardingContinue 5
until PadScreen 30
wait 1
tap Pad36
wait 1
SCRIPT
cat >"$work/check-pads.drive" <<'SCRIPT'
until PadScreen 90
wait 1
tap Pad36
wait 1
SCRIPT

# The events, the session ping, remote configuration, A/B tests, file addresses and bytes, users, the screen
# configuration and the trackers.
paths=(/ev /ping /remote-config '/v1$' /v1/file /bytes /user /token /dynamic-configuration /performance-tracking
  /event /mediation)
failures=0
runs=0
for path in "${paths[@]}"; do
  for mode in $modes; do
    "$bin/rondix-services" --content "$build/content" --port 0 --fault "$path=$mode" >"$work/origin" 2>/dev/null &
    services_pid=$!
    for _ in $(seq 50); do [[ -s $work/origin ]] && break; sleep 0.1; done
    origin=$(head -n 1 "$work/origin")
    if ! "$bin/rondix-drive" --home "$work/home-$runs" --services "$origin" "$work/check.drive" >"$work/log" 2>&1 &&
      ! "$bin/rondix-drive" --home "$work/pads-$runs" --services "$origin" "$work/check-pads.drive" >>"$work/log" 2>&1; then
      echo "FAILED with $path $mode:" >&2
      grep -v '^@' "$work/log" | tail -4 >&2
      failures=$((failures + 1))
    fi
    kill "$services_pid" 2>/dev/null || true
    wait "$services_pid" 2>/dev/null || true
    services_pid=
    runs=$((runs + 1))
  done
done
echo "fault test: $runs runs over ${#paths[@]} backends; $failures failures"
((failures == 0))
