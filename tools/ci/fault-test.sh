#!/usr/bin/env bash
# Each backend in turn stalls, hangs up mid-answer, fails and answers garbage, and the default pack's archive
# is missing from the backend; the application must still reach the pads from a first start, with no error
# escaping, and no line of its log may carry a token or a password.
#   tools/ci/fault-test.sh [BUILD_DIR] [quick]      (default build/release; quick: fail and garbage only)
set -euo pipefail
build=${1:-build/release}
modes="stall cut fail garbage"
[[ ${2:-} == quick ]] && modes="fail garbage"
# Faults make the screen configuration arrive late: the onboarding is waited for longer.
onboarding_seconds=90
source "$(dirname "$0")/drive-lib.sh"

# A first launch: through the onboarding when the screen configuration arrives, else straight to the pads.
cat "$work/onboarding.drive" - >"$work/first.drive" <<'SCRIPT'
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

# A secret in a log line is a leak whatever the server sent: a JSON member or a header that carries one.
leaks() {
  grep -Ei '"(access_token|refresh_token|anonymous_password|password)"[[:space:]]*:[[:space:]]*"[^"]+' "$1" ||
    grep -Ei 'Authorization:[[:space:]]*[^[:space:]]' "$1"
}

# The events, the session ping, remote configuration, A/B tests, file addresses and bytes, users, the screen
# configuration and the trackers.
paths=(/ev /ping /remote-config '/v1$' /v1/file /bytes /user /token /dynamic-configuration /performance-tracking
  /event /mediation)
failures=0
runs=0
for path in "${paths[@]}"; do
  for mode in $modes; do
    start_services --content "$build/content" --fault "$path=$mode"
    if ! "$bin/rondix-drive" --home "$work/home-$runs" --services "$origin" "$work/first.drive" >"$work/log" 2>&1 &&
      ! "$bin/rondix-drive" --home "$work/pads-$runs" --services "$origin" "$work/check-pads.drive" >>"$work/log" 2>&1; then
      echo "FAILED with $path $mode:" >&2
      grep -v '^@' "$work/log" | tail -4 >&2
      failures=$((failures + 1))
    fi
    if leaks "$work/log" >&2; then
      echo "FAILED with $path $mode: the lines above carry a secret" >&2
      failures=$((failures + 1))
    fi
    stop_services
    runs=$((runs + 1))
  done
done
# The backend's catalogue names a default pack whose archive it does not have: the first start plays the
# embedded one, and once the archive is there a later start fetches it. The copy of the content links its
# files, so it lies beside them.
content=$(mktemp -d -p "$build" fault-content.XXXXXX)
trap 'stop_services; chmod -R u+w "$work" 2>/dev/null || true; rm -rf "$work" "$content"' EXIT
cp -al "$build/content/." "$content/" 2>/dev/null || cp -a "$build/content/." "$content/"
archive=$(python3 - "$content" <<'PY'
import json, os, sys
root = sys.argv[1]
config = json.load(open(os.path.join(root, "remote-config.json")))
catalogue = json.load(open(os.path.join(root, "files", config["catalog_file_id"])))
for pack in catalogue["packs"]:
    if pack["id"] == "city_trap":
        print(pack["opus_file_quv_id"])
        pack["opus_file_quv_id"] = pack["mp3_file_quv_id"] = "city-trap-elsewhere"
        pack["embedded"] = False
os.remove(os.path.join(root, "remote-config.json"))
json.dump(catalogue, open(os.path.join(root, "files", "catalogue-elsewhere"), "w"))
json.dump({"catalog_file_id": "catalogue-elsewhere"}, open(os.path.join(root, "remote-config.json"), "w"))
PY
)
start_services --content "$content" --verbose
if ! "$bin/rondix-drive" --home "$work/elsewhere" --services "$origin" "$work/first.drive" >"$work/log" 2>&1; then
  echo "FAILED with the default pack's archive missing:" >&2
  grep -v '^@' "$work/log" | tail -4 >&2
  failures=$((failures + 1))
fi
stop_services
cp "$build/content/files/$archive" "$content/files/city-trap-elsewhere"
start_services --content "$content" --verbose
if ! "$bin/rondix-drive" --home "$work/elsewhere" --services "$origin" "$work/check-pads.drive" >"$work/log" 2>&1 ||
  ! grep -q 'GET /v1/file/city-trap-elsewhere/redirect .* -> 302' "$work/services.log"; then
  echo "FAILED: a later start did not fetch the default pack's archive once it was there:" >&2
  grep -v '^@' "$work/log" | tail -4 >&2
  failures=$((failures + 1))
fi
stop_services
runs=$((runs + 2))

echo "fault test: $runs runs over ${#paths[@]} backends and a missing default pack; $failures failures"
((failures == 0))
