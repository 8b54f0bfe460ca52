#!/usr/bin/env bash
# Damages each stored file in turn (truncated, garbled, missing), wipes the cache, makes the data folder
# read-only and fills the disk; after each, the application must still start and reach the pads with no
# error escaping.
#   tools/ci/damage-test.sh [BUILD_DIR] [quick]      (default build/release; quick: garbled files only)
set -euo pipefail
build=${1:-build/release}
modes="truncated garbled missing"
[[ ${2:-} == quick ]] && modes="garbled"
source "$(dirname "$0")/drive-lib.sh"

# (The catalogue settles for a moment while the banner makes room, so taps on it wait a second.)
# A damaged file may bring back the pads of a first launch instead of the catalogue, or its onboarding.
cat >"$work/check-pads.drive" <<'SCRIPT'
until PadScreen 30
tap Pad36
wait 1
SCRIPT
first_launch "$work/base"
"$drive" --home "$work/base" "$work/check.drive" >/dev/null 2>&1  # a second start writes what the first deferred

failures=0
attempt() {
  local what=$1 home=$2
  cp -a "$home" "$home.copy"
  cp -a "$home" "$home.copy2"
  if ! "$drive" --home "$home" "$work/check.drive" >"$work/log" 2>&1 &&
    ! "$drive" --home "$home.copy" "$work/check-pads.drive" >>"$work/log" 2>&1 &&
    ! "$drive" --home "$home.copy2" "$work/onboarding.drive" >>"$work/log" 2>&1; then
    echo "FAILED after $what:" >&2
    grep -v '^@' "$work/log" | tail -5 >&2
    failures=$((failures + 1))
  fi
  rm -rf "$home.copy" "$home.copy2"
}

checked=0
while IFS= read -r -d '' file; do
  rel=${file#"$work/base/"}
  for mode in $modes; do
    home="$work/case"
    rm -rf "$home"
    cp -a "$work/base" "$home"
    target="$home/$rel"
    case $mode in
      truncated) truncate -s "$(($(stat -c %s "$target") / 2))" "$target" ;;
      garbled) python3 -c "import os,sys; p=sys.argv[1]; n=os.path.getsize(p); f=open(p,'r+b'); f.seek(n//3); f.write(os.urandom(max(1,n//3)))" "$target" ;;
      missing) rm -f "$target" ;;
    esac
    attempt "$rel $mode" "$home"
    checked=$((checked + 1))
  done
done < <(
  # The state files, the cache's indexes, and one file of each unpacked pack.
  find "$work/base/data" -type f -print0
  find "$work/base/cache" -type f \( -name '*.json' -o -name '*.dat' \) -not -path '*/sample_pack/*' -print0
  for pack in "$work/base/cache"/sample_pack/*/; do
    [[ -d $pack ]] && find "$pack" -type f -print0 | head -z -n 1
  done
)

home="$work/case"; rm -rf "$home"; cp -a "$work/base" "$home"; rm -rf "$home/cache"
attempt "the cache wiped" "$home"
home="$work/case"; rm -rf "$home"; cp -a "$work/base" "$home"; chmod -R a-w "$home/data"
attempt "a read-only data folder" "$home"
chmod -R u+w "$home"

# A full disk: a home with a take in it, on a file system with a few hundred kilobytes to spare. A pack's
# download and a new take fail there and say so; the take and the state files stored before must all be
# there after, and the next start, on the still full disk, must reach the pads.
cat >"$work/record.drive" <<'SCRIPT'
until PadPlayer 30
wait 1
tap PadPlayer
until PadScreen 10
wait 1
tap RecordButton
tap Pad36
wait 3
tap RecordButton
until SavedPerformanceScreen 10
wait 1
tap CloseButton
gone SavedPerformanceScreen 5
SCRIPT
cat >"$work/full.drive" <<'SCRIPT'
until Pack:neon_skyline 30
wait 1
tap Pack:neon_skyline
until "The sound pack download failed. Please try again" 60
until PadPlayer 10
wait 1
tap PadPlayer
until PadScreen 10
wait 1
tap RecordButton
tap Pad36
wait 1
tap Pad40
wait 4
tap RecordButton
until "An error occured when stopping a record, sorry for this inconvenience." 10
tap "OK"
gone "OK" 5
tap Pad36
wait 1
SCRIPT
full="$work/full"
rm -rf "$work/case" && cp -a "$work/base" "$work/case"
mkdir -p "$full"
trap 'umount "$full" 2>/dev/null || true; chmod -R u+w "$work" || true; rm -rf "$work"' EXIT
"$drive" --no-ads --home "$work/case" "$work/record.drive" >"$work/log" 2>&1 || {
  echo "the take before the full disk was not saved:" >&2
  grep -v '^@' "$work/log" | tail -5 >&2
  exit 1
}
if mount -t tmpfs -o size=$(($(du -sk "$work/case" | cut -f1) + 400))k tmpfs "$full" 2>/dev/null; then
  cp -a "$work/case/." "$full/"
  (cd "$full/data" && find . -type f ! -name '*.tmp*' | sort) >"$work/stored"
  takes=$(saved_records "$full")
  if ! "$drive" --no-ads --home "$full" "$work/full.drive" >"$work/log" 2>&1; then
    echo "FAILED on a full disk:" >&2
    grep -v '^@' "$work/log" | tail -5 >&2
    failures=$((failures + 1))
  fi
  while read -r file; do
    [[ -s $full/data/$file ]] || { echo "FAILED on a full disk: $file was lost" >&2; failures=$((failures + 1)); }
  done <"$work/stored"
  [[ $(saved_records "$full") == "$takes" ]] || { echo "FAILED on a full disk: the takes changed" >&2; failures=$((failures + 1)); }
  attempt "a full disk" "$full"
  umount "$full"
else
  echo "damage test: no file system can be mounted here, so the full disk was not tried" >&2
fi

echo "damage test: $checked damaged files, the cache wiped, a read-only folder and a full disk; $failures failures"
((failures == 0))
