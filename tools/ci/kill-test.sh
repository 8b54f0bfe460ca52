#!/usr/bin/env bash
# Kills the application at random moments while it records, saves and downloads, then starts it again: every
# next start must reach the pads, and no saved recording may be lost or left half-written.
#   tools/ci/kill-test.sh [KILLS] [BUILD_DIR]      (default 5 kills, build/release)
set -euo pipefail
kills=${1:-5}
build=${2:-build/release}
drive="$build/bin/rondix-drive"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
home="$work/home"
mkdir -p "$home"

cat >"$work/use.drive" <<'SCRIPT'
until PadPlayer 30
tap PadPlayer
until PadScreen 10
wait 1
tap Pad36
tap Pad40
tap RecordButton
wait 2
tap Pad52
wait 2
tap RecordButton
wait 3
tap RecordButton
wait 1
tap RecordButton
wait 4
SCRIPT
# A later launch opens on the catalogue, and its current-pack bar leads back to the pads.
cat >"$work/check.drive" <<'SCRIPT'
until PadPlayer 30
tap PadPlayer
until PadScreen 10
wait 1
SCRIPT
# The first launch: through the onboarding, the lesson offer declined.
cat >"$work/setup.drive" <<'SCRIPT'
until OnboardingContinue 40
tap OnboardingContinue
wait 1
tap OnboardingContinue
wait 1
tap OnboardingContinue
gone OnboardingContinue 5
until PadScreen 30
until NotNowButton 10
wait 1
tap NotNowButton
gone NotNowButton 3
SCRIPT

# Every record file reads as JSON and names an audio file that is there.
check_records() {
  local folder="$home/data/records" count=0
  [[ -d $folder ]] || { echo 0; return; }
  for record in "$folder"/*.json; do
    [[ -e $record ]] || continue
    python3 - "$record" <<'PY' || { echo "damaged record: $record" >&2; exit 1; }
import json, os, sys
r = json.load(open(sys.argv[1]))
path = r.get("AudioFilePath") or ""
sys.exit(0 if path and os.path.getsize(path) > 0 else 1)
PY
    count=$((count + 1))
  done
  echo "$count"
}

"$drive" --home "$home" "$work/setup.drive" >/dev/null 2>&1 || { echo "the first launch did not reach the pads" >&2; exit 1; }
saved=0
for ((i = 1; i <= kills; i++)); do
  "$drive" --home "$home" "$work/use.drive" >/dev/null 2>&1 &
  pid=$!
  sleep "$(python3 -c "import random; print(round(random.uniform(0.3, 4.0), 2))")"
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  if ! "$drive" --home "$home" "$work/check.drive" >"$work/check.log" 2>&1; then
    echo "kill $i: the next start did not reach a usable screen" >&2
    cat "$work/check.log" >&2
    exit 1
  fi
  now=$(check_records)
  if ((now < saved)); then
    echo "kill $i: $((saved - now)) saved recordings are gone" >&2
    exit 1
  fi
  saved=$now
done
echo "kill test: $kills kills, every start reached the catalogue and the pads, $saved recordings kept"
