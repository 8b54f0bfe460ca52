# What the scripts that run rondix-drive over one data folder share; sourced, never run. Sets `drive` and
# `work` (a temporary folder removed on exit, read-only parts included) and writes the drive scripts they all
# start from:
#   $work/onboarding.drive  a first launch: through the onboarding to the pads
#   $work/setup.drive       the same, and the lesson offer declined
#   $work/check.drive       a later launch: it opens on the catalogue, whose current-pack bar leads to the pads
# and starts and stops local services for scripts that serve their own (`start_services`, `stop_services`).
# A script whose backends may be slow sets `onboarding_seconds` before sourcing this.
# shellcheck shell=bash
build=${build:-build/release}
bin="$build/bin"
drive="$bin/rondix-drive"
work=$(mktemp -d)
services_pid=
trap '[[ -n $services_pid ]] && kill -9 "$services_pid" 2>/dev/null; chmod -R u+w "$work" 2>/dev/null || true; rm -rf "$work"' EXIT

cat >"$work/onboarding.drive" <<SCRIPT
until OnboardingContinue ${onboarding_seconds:-40}
tap OnboardingContinue
wait 1
tap OnboardingContinue
wait 1
tap OnboardingContinue
gone OnboardingContinue 5
until PadScreen 30
SCRIPT
{
  cat "$work/onboarding.drive"
  printf '%s\n' "until NotNowButton 10" "wait 1" "tap NotNowButton" "gone NotNowButton 3" \
    "until TutorialBackground 5" "tap TutorialBackground" "gone TutorialBackground 2"
} >"$work/setup.drive"
cat >"$work/check.drive" <<'SCRIPT'
until PadPlayer 30
wait 1
tap PadPlayer
until PadScreen 10
wait 1
tap Pad36
wait 1
SCRIPT

# first_launch HOME [OPTION...]: seeds a data folder as a newcomer would; fails the caller when it cannot.
first_launch() {
  "$drive" --home "$@" "$work/setup.drive" >"$work/first.log" 2>&1 || {
    echo "the first launch did not reach the pads:" >&2
    grep -v '^@' "$work/first.log" | tail -5 >&2
    exit 1
  }
}

# saved_records HOME: one line "<id> <name>" for each record in the data folder that reads as JSON and names
# an audio file that is there and not empty; a record that does not is reported and fails the caller.
saved_records() {
  python3 - "$1/data/records" <<'PY'
import json, os, sys
folder = sys.argv[1]
bad = 0
for entry in sorted(os.listdir(folder)) if os.path.isdir(folder) else []:
    if not entry.endswith(".json"):
        continue
    try:
        record = json.load(open(os.path.join(folder, entry)))
        path = record.get("AudioFilePath") or ""
        if not (path and os.path.getsize(path) > 0):
            raise ValueError("no audio")
        print(entry[:-5], record.get("DisplayName", ""))
    except Exception as e:
        print(f"damaged record {entry}: {e}", file=sys.stderr)
        bad += 1
sys.exit(1 if bad else 0)
PY
}

# start_services [OPTION...]: local services on a port of their own; sets services_pid and origin, and keeps
# their log in $work/services.log.
start_services() {
  rm -f "$work/origin"
  "$bin/rondix-services" --port 0 "$@" >"$work/origin" 2>"$work/services.log" &
  services_pid=$!
  for _ in $(seq 100); do [[ -s $work/origin ]] && break; sleep 0.1; done
  origin=$(head -n 1 "$work/origin")
}
# A server still writing a hostile answer to a client gone may not heed the first signal.
stop_services() {
  kill "$services_pid" 2>/dev/null || true
  for _ in $(seq 30); do kill -0 "$services_pid" 2>/dev/null || break; sleep 0.1; done
  kill -9 "$services_pid" 2>/dev/null || true
  wait "$services_pid" 2>/dev/null || true
  services_pid=
}
