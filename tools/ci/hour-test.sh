#!/usr/bin/env bash
# An hour of play on the simulated clock: pads struck in rhythm, effects steered with drags, packs changed
# through the catalogue (downloaded the first time), takes recorded and their pop-up closed, lessons won now
# and then. The resident memory of the program is sampled every simulated minute. After a warm-up in which
# every pack has been played, no later sample may pass the warm-up's peak by more than the allowance, the
# larger of 10 MB and 5 % of that peak: the packs differ in size, so the peak, not one sample, is what a
# later pack may reach again, and allocator slack moves a few megabytes either way. A leak of a megabyte a
# minute passes it within the hour.
#   tools/ci/hour-test.sh [BUILD_DIR] [long]      (default build/release; long: 60 minutes, else 7)
set -euo pipefail
build=${1:-build/release}
# Memory is noted as each minute begins, so the warm-up ends after the first sample taken once every pack
# had been played (a pack a minute, four of them).
minutes=7 warmup=5
[[ ${2:-} == long ]] && minutes=60 warmup=10
source "$(dirname "$0")/drive-lib.sh"
home="$work/home"
# Without interstitials, whose timing would make the script's steps uncertain.
options=(--no-ads --home "$home")
first_launch "$home" --no-ads

# The script of the whole run: one block of at least a simulated minute each, the memory noted as each begins.
python3 - "$minutes" >"$work/hour.drive" <<'PY'
import sys
minutes = int(sys.argv[1])
packs = ["neon_skyline", "midnight_drive", "city_trap", "rainy_lofi"]
out = ["until PadPlayer 30", "wait 1", "tap PadPlayer", "until PadScreen 10", "wait 1"]
def say(*lines): out.extend(lines)
for m in range(minutes):
    say(f"# minute {m}", "memory")
    # A pack a minute until each was played, then one every third minute.
    if m < len(packs) or m % 3 == 0:
        say("tap CatalogueButton", f"until Pack:{packs[m % len(packs)]} 20", "wait 1",
            f"tap Pack:{packs[m % len(packs)]}", "until RecordButton 60", "wait 2")
    for k in range(16):  # a bar of eighths at 120 beats a minute, twice
        say(f"tap Pad{36 + (k * 5 + m) % 24}", "wait 0.47")
    say("tap FxButton", "until FxTouchZone 5", "wait 0.5",
        "drag FxTouchZone 0.1 0.9 0.9 0.1 1.5", "drag FxTouchZone 0.5 0.5 0.2 0.8 1", "tap FxNext",
        "drag FxTouchZone 0.9 0.5 0.1 0.5 2", "tap FxButton", "wait 1")
    if m % 2 == 0:
        say("tap DeckButton", "wait 1", "tap Pad64", "wait 2", "tap DeckButton", "wait 1")
    if m % 3 == 1:
        say("tap RecordButton", "tap Pad44", "wait 1", "tap Pad49", "wait 3", "tap RecordButton",
            "until SavedPerformanceScreen 10", "wait 1", "tap CloseButton", "gone SavedPerformanceScreen 5")
    say("tap StopAllButton", "wait 3")
    if m % 5 == 2:
        say("tap LessonsButton", "until Lesson:1 10", "tap Lesson:1", "gone LessonListScreen 5",
            'until "Start" 5', 'tap "Start"', 'until "Wait" 3', 'until "Tap" 10', 'tap "Tap"', 'until "Tap" 10',
            'tap "Tap"', "until LessonResultScreenBehaviour 20", "wait 1", "tap LessonListButton",
            "until PadButton 5", "wait 0.5", "tap PadButton", "until RecordButton 5")
    say("wait 34")
say("memory")
print("\n".join(out))
PY

started=$(date +%s)
if ! "$drive" "${options[@]}" "$work/hour.drive" >"$work/hour.log" 2>&1; then
  echo "the hour of play stopped:" >&2
  grep -v '^@' "$work/hour.log" | tail -5 >&2
  exit 1
fi
# "@N memory" then "memory K kB": the simulated minute (N audio frames at 48 kHz) and its resident size.
python3 - "$work/hour.log" "$warmup" "$(($(date +%s) - started))" <<'PY'
import sys
lines = open(sys.argv[1]).read().splitlines()
warmup, real = int(sys.argv[2]), int(sys.argv[3])
samples = []
for at, line in zip(lines, lines[1:]):
    if at.endswith(" memory") and line.startswith("memory "):
        samples.append((int(at[1:].split()[0]) / 48000 / 60, int(line.split()[1]) / 1024))
early = [mb for minute, mb in samples if minute < warmup]
late = [(minute, mb) for minute, mb in samples if minute >= warmup]
if not early or not late:
    sys.exit(f"hour test: too few memory samples ({len(samples)})")
peak = max(early)
bound = peak + max(10, 0.05 * peak)
print(f"hour test: {samples[-1][0]:.1f} simulated minutes in {real} s; resident memory {samples[0][1]:.0f} MB at"
      f" the start, {peak:.0f} MB at most in the first {warmup} minutes, {samples[-1][1]:.0f} MB at the end"
      f" (later samples {min(mb for _, mb in late):.0f} to {max(mb for _, mb in late):.0f} MB; bound {bound:.0f} MB)")
over = [(minute, mb) for minute, mb in late if mb > bound]
for minute, mb in over:
    print(f"  minute {minute:.1f}: {mb:.0f} MB", file=sys.stderr)
sys.exit(1 if over else 0)
PY
