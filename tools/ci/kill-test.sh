#!/usr/bin/env bash
# Kills the application at random moments while it downloads a pack, records and saves a take, renames it
# and wins a lesson, then starts it again: every next start must reach the pads, with every recording saved
# before the kill there under its name (or the name the killed run was giving it) and no lesson progress lost.
# Every other kill falls inside the take, while its capture is written or encoded: the next start must save
# that take, listed and playable, and leave no capture behind.
#   tools/ci/kill-test.sh [KILLS] [BUILD_DIR]      (default 5 kills, build/release)
set -euo pipefail
kills=${1:-5}
build=${2:-build/release}
source "$(dirname "$0")/drive-lib.sh"
home="$work/home"
packs=(neon_skyline midnight_drive city_trap rainy_lofi)
# Without interstitials, whose timing would make the scenario's steps uncertain.
options=(--no-ads --home "$home")

# use_script PACK NAME: a later launch that changes to PACK, wins its first lesson, saves a take and
# renames the newest take NAME.
use_script() {
  cat <<SCRIPT
until Pack:$1 30
wait 1
tap Pack:$1
until PadScreen 60
wait 1
tap LessonsButton
until Lesson:1 10
tap Lesson:1
gone LessonListScreen 5
until "Start" 5
tap "Start"
until "Wait" 3
until "Tap" 10
tap "Tap"
until "Tap" 10
tap "Tap"
until LessonResultScreenBehaviour 20
wait 1
tap LessonListButton
until PadButton 5
wait 0.5
tap PadButton
until RecordButton 5
wait 1
tap RecordButton
tap Pad36
wait 1
tap Pad40
wait 2
tap RecordButton
until SavedPerformanceScreen 10
wait 1
tap CloseButton
gone SavedPerformanceScreen 5
tap CatalogueButton
until RecordsTab 5
wait 0.5
tap RecordsTab
until MoreButton 10
wait 1
tap MoreButton
until RenameButton 5
wait 0.5
tap RenameButton
until NameField 5
wait 0.5
tap ResetButton
tap NameField
type $2
wait 0.3
tap SaveButton
gone NameField 5
wait 1
SCRIPT
}

# The ids the list of takes names, one a line.
listed_ids() {
  python3 - "$home/data/performance-ids-storage.json" <<'PY'
import json, os, sys
if os.path.exists(sys.argv[1]):
    for i in json.load(open(sys.argv[1]))["availablePerformancesIds"]:
        print(i)
PY
}

# The progress of each pack's lessons, one "<pack> <lessons won>" a line.
progress() {
  python3 - "$home/data" <<'PY'
import glob, json, sys
for path in glob.glob(sys.argv[1] + "/lesson_score_*"):
    if not path.endswith(".tmp"):
        for pack, won in json.load(open(path)).items():
            print(pack, won)
PY
}

first_launch "$home" --no-ads
# One run to its end shows the scenario works before any kill, and how long it takes.
use_script "${packs[0]}" "Take 0" >"$work/use.drive"
started=$(date +%s.%N)
"$drive" "${options[@]}" "$work/use.drive" >"$work/use.log" 2>&1 || {
  echo "the scenario failed without a kill:" >&2
  grep -v '^@' "$work/use.log" | tail -5 >&2
  exit 1
}
length=$(echo "$(date +%s.%N) - $started" | bc)
saved=$(saved_records "$home")
won=$(progress)
grep -q "Take 0" <<<"$saved" || { echo "the rename before any kill was not kept" >&2; exit 1; }
[[ -n $won ]] || { echo "the lesson won before any kill was not kept" >&2; exit 1; }

capture="$home/data/records/record.quva"
inside=0
for ((i = 1; i <= kills; i++)); do
  pack=${packs[$((RANDOM % ${#packs[@]}))]}
  # Every third start finds the cache gone, as after a clean-up, so the pack is downloaded again.
  ((i % 3 == 0)) && rm -rf "$home/cache"
  use_script "$pack" "Take $i" >"$work/use.drive"
  "$drive" "${options[@]}" "$work/use.drive" >/dev/null 2>&1 &
  pid=$!
  if ((i % 2 == 1)); then
    # Inside the take: a moment after its capture began (a simulated take lasts a fraction of a real second).
    for ((t = 0; t < 6000; t++)); do
      [[ -s $capture ]] && break
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.01
    done
    sleep "$(python3 -c "import random; print(round(random.uniform(0, 0.08), 3))")"
  else
    sleep "$(python3 -c "import random; print(round(random.uniform(0.2, $length), 2))")"
  fi
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  cut_short=0
  [[ -s $capture ]] && cut_short=1 && ((++inside))
  before=$(saved_records "$home" | awk '{ print $1 }') || true
  if ! "$drive" "${options[@]}" "$work/check.drive" >"$work/check.log" 2>&1; then
    echo "kill $i: the next start did not reach a usable screen" >&2
    grep -v '^@' "$work/check.log" | tail -5 >&2
    exit 1
  fi
  now=$(saved_records "$home") || { echo "kill $i: a record was left damaged" >&2; exit 1; }
  if ((cut_short)); then
    # The take the kill cut short is saved at this start: a new record, in the list, its capture gone.
    recovered=$(comm -13 <(sort <<<"$before") <(awk '{ print $1 }' <<<"$now" | sort) | head -1)
    [[ -n $recovered ]] || { echo "kill $i: the take under way at the kill was not recovered" >&2; exit 1; }
    grep -qxF "$recovered" <(listed_ids) || { echo "kill $i: the recovered take $recovered is not listed" >&2; exit 1; }
    [[ ! -e $capture ]] || { echo "kill $i: the capture of the recovered take was left behind" >&2; exit 1; }
  fi
  # Each take saved before the kill is there, named as before or as the killed run was renaming it.
  while read -r id name; do
    [[ -z $id ]] && continue
    kept=$(awk -v id="$id" '$1 == id { $1 = ""; print substr($0, 2) }' <<<"$now")
    if [[ $kept != "$name" && $kept != "Take $i" ]]; then
      echo "kill $i: the take $id named \"$name\" is ${kept:-gone}" >&2
      exit 1
    fi
  done <<<"$saved"
  current=$(progress)
  while read -r pack count; do
    [[ -z $pack ]] && continue
    after=$(awk -v p="$pack" '$1 == p { print $2 }' <<<"$current")
    ((${after:-0} >= count)) || { echo "kill $i: $pack's lessons went from $count won to ${after:-none}" >&2; exit 1; }
  done <<<"$won"
  saved=$now
  won=$current
done
echo "kill test: $kills kills in a ${length%.*} s scenario, $inside of them inside a take and recovered;" \
  "every start reached the pads, takes kept under their names: $(grep -c . <<<"$saved"), packs with lessons won kept: $(grep -c . <<<"$won")"
