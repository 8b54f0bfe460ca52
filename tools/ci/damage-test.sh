#!/usr/bin/env bash
# Damages each stored file in turn (truncated, garbled, missing), wipes the cache and makes the data folder
# read-only; after each, the application must still start and reach the pads with no error escaping.
#   tools/ci/damage-test.sh [BUILD_DIR] [quick]      (default build/release; quick: garbled files only)
set -euo pipefail
build=${1:-build/release}
modes="truncated garbled missing"
[[ ${2:-} == quick ]] && modes="garbled"
drive="$build/bin/rondix-drive"
work=$(mktemp -d)
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT

cat >"$work/use.drive" <<'SCRIPT'
until PadPlayer 30
tap PadPlayer
until PadScreen 10
wait 1
tap Pad36
wait 2
SCRIPT
# A later launch opens on the catalogue; a damaged file may bring back the pads or the onboarding of a first one.
cat >"$work/check.drive" <<'SCRIPT'
until PadPlayer 30
tap PadPlayer
until PadScreen 10
wait 1
tap Pad36
wait 1
SCRIPT
cat >"$work/check-pads.drive" <<'SCRIPT'
until PadScreen 30
tap Pad36
wait 1
SCRIPT
# What a damaged file may bring back: the onboarding of a first launch, through to the pads.
cat >"$work/check-onboarding.drive" <<'SCRIPT'
until OnboardingContinue 40
tap OnboardingContinue
wait 1
tap OnboardingContinue
wait 1
tap OnboardingContinue
gone OnboardingContinue 5
until PadScreen 30
SCRIPT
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

"$drive" --home "$work/base" "$work/setup.drive" >/dev/null 2>&1
"$drive" --home "$work/base" "$work/use.drive" >/dev/null 2>&1  # a second start writes what the first deferred

failures=0
attempt() {
  local what=$1 home=$2
  cp -a "$home" "$home.copy"
  cp -a "$home" "$home.copy2"
  if ! "$drive" --home "$home" "$work/check.drive" >"$work/log" 2>&1 &&
    ! "$drive" --home "$home.copy" "$work/check-pads.drive" >>"$work/log" 2>&1 &&
    ! "$drive" --home "$home.copy2" "$work/check-onboarding.drive" >>"$work/log" 2>&1; then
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

echo "damage test: $checked damaged files, the cache wiped and a read-only folder; $failures failures"
((failures == 0))
