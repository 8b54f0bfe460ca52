#!/usr/bin/env bash
# Damages each stored file in turn (truncated, garbled, missing), makes each state file the start writes
# unwritable in turn, wipes the cache, mounts the data and cache folders read-only and fills the disk; after
# each, the application must still start and reach the pads with no error escaping, and what was stored
# before must still be there. (The tests run as root, for whom permissions refuse nothing: read-only means a
# read-only mount here, and a first start's file that cannot be written is a folder in its place.)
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
# read_only PATH: mounts PATH over itself read-only; false where nothing can be mounted.
mounted=()
read_only() {
  mount --bind "$1" "$1" 2>/dev/null || return 1
  if ! mount -o remount,bind,ro "$1" 2>/dev/null; then
    umount "$1"
    return 1
  fi
  mounted+=("$1")
}
unmount_all() {
  local path
  for path in "${mounted[@]}"; do umount "$path" 2>/dev/null || true; done
  mounted=()
}
trap 'unmount_all; chmod -R u+w "$work" 2>/dev/null || true; rm -rf "$work"' EXIT
# note HOME PATH...: remembers the data folder's files, and the bytes of each PATH under it.
note() {
  local home=$1
  shift
  (cd "$home/data" && find . -type f ! -name '*.tmp*' | sort) >"$work/stored"
  (cd "$home/data" && find "$@" -type f -print0 | xargs -0 sha256sum) >"$work/before"
}
# kept HOME: every file noted is still there and not empty (a start rewrites some), and each PATH unchanged.
kept() {
  local file ok=0
  while read -r file; do [[ -s $1/data/$file ]] || { echo "$file was lost" >&2; ok=1; }; done <"$work/stored"
  (cd "$1/data" && sha256sum --quiet -c "$work/before") >&2 || ok=1
  return $ok
}
# first_start HOME: a first launch reaches the pads, through the onboarding when its screens arrive.
first_start() {
  cp -a "$1" "$1.copy"
  if ! "$drive" --home "$1" "$work/onboarding.drive" >"$work/log" 2>&1 &&
    ! "$drive" --home "$1.copy" "$work/check-pads.drive" >>"$work/log" 2>&1; then
    rm -rf "$1.copy"
    return 1
  fi
  rm -rf "$1.copy"
}

# Each state file the start writes, unwritable in turn: at a first start a folder stands in its place; at a
# later start the stored file is mounted read-only, and must be there unchanged afterwards.
state_files=(installation_id.dat Kit/QuvAccount/account ab-test-storage-file_v1 remote-config-storage-filev2
  catalogConfigStorage/catalogStorageFilev1 baseStatistics.dat)
unwritable=0
for rel in "${state_files[@]}"; do
  home="$work/first"; rm -rf "$home" "$home.copy"; mkdir -p "$home/data/$rel"
  if ! first_start "$home"; then
    echo "FAILED on a first start with $rel unwritable:" >&2
    grep -v '^@' "$work/log" | tail -5 >&2
    failures=$((failures + 1))
  fi
  home="$work/case"; rm -rf "$home"; cp -a "$work/base" "$home"
  if [[ ! -s $home/data/$rel ]]; then
    echo "FAILED: a start stored no $rel to try" >&2
    failures=$((failures + 1))
    continue
  fi
  note "$home" "$rel"
  if read_only "$home/data/$rel"; then
    attempt "$rel read-only at a later start" "$home"
    unmount_all
    kept "$home" || { echo "FAILED: stored files were lost with $rel read-only" >&2; failures=$((failures + 1)); }
  fi
  unwritable=$((unwritable + 1))
done

# The key that sealed the account lost: the start goes on without the account, which stays as it was, so the
# key coming back opens it again.
home="$work/case"; rm -rf "$home"; cp -a "$work/base" "$home"
if [[ -s $home/data/keys/account.key && -s $home/data/Kit/QuvAccount/account ]]; then
  rm -f "$home/data/keys/account.key"
  note "$home" Kit/QuvAccount/account
  attempt "the account's key lost" "$home"
  kept "$home" || { echo "FAILED: the account was replaced when its key was lost" >&2; failures=$((failures + 1)); }
else
  echo "FAILED: a start stored no sealed account and key to try" >&2
  failures=$((failures + 1))
fi

# The whole data folder read-only: the start goes on with what it holds, and changes none of it.
home="$work/case"; rm -rf "$home"; cp -a "$work/base" "$home"
note "$home" .
if read_only "$home/data"; then
  attempt "a read-only data folder" "$home"
  unmount_all
  kept "$home" || { echo "FAILED: the read-only data folder changed" >&2; failures=$((failures + 1)); }
else
  echo "damage test: nothing can be mounted here, so no folder was tried read-only" >&2
fi

# A first start whose cache is a read-only folder, and one on a disk with 1 MB free: no pack can be unpacked,
# yet the start ends on a screen that says so.
# (The screen configuration may not arrive there either: then the pads come first.)
cat >"$work/no-pack.drive" <<'SCRIPT'
until PadScreen 60
until "The sound pack download failed. Please try again" 10
SCRIPT
cat "$work/onboarding.drive" "$work/no-pack.drive" >"$work/no-pack-onboarding.drive"
# no_pack_start WHAT PREPARE: a first start in a home that PREPARE HOME sets up, through the onboarding or not.
no_pack_start() {
  local what=$1 prepare=$2 script home="$work/no-pack" ok=
  for script in no-pack-onboarding no-pack; do
    unmount_all
    rm -rf "$home" && mkdir -p "$home"
    "$prepare" "$home" || { echo "damage test: $what cannot be made here, so it was not tried" >&2; return; }
    if "$drive" --home "$home" "$work/$script.drive" >>"$work/log" 2>&1; then ok=1 && break; fi
  done
  unmount_all
  if [[ -z $ok ]]; then
    echo "FAILED on a first start with $what:" >&2
    grep -v '^@' "$work/log" | tail -5 >&2
    failures=$((failures + 1))
  fi
}
read_only_cache() { mkdir -p "$1/cache" && read_only "$1/cache"; }
small_disk() { mount -t tmpfs -o size=1m tmpfs "$1" 2>/dev/null && mounted+=("$1"); }
: >"$work/log"
no_pack_start "a read-only cache" read_only_cache
: >"$work/log"
no_pack_start "1 MB free" small_disk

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
trap 'unmount_all; umount "$full" 2>/dev/null || true; chmod -R u+w "$work" || true; rm -rf "$work"' EXIT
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

echo "damage test: $checked damaged files, $unwritable state files unwritable, the cache wiped, read-only folders," \
  "a small disk and a full disk; $failures failures"
((failures == 0))
