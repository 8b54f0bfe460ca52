#!/usr/bin/env bash
# Runs a journey against local services of its own and checks, in their log of requests, that each given
# request was answered as expected, and that no request was refused for its keys.
#   tests/journeys/served.sh BIN_DIR CONTENT_DIR HOME JOURNEY 'PATTERN'...
# A PATTERN is an extended regular expression for a log line "METHOD PATH BYTES -> STATUS".
set -euo pipefail
bin=$1 content=$2 home=$3 journey=$4
shift 4
log=$(mktemp)
services_pid=
cleanup() {
  [[ -n $services_pid ]] && kill "$services_pid" 2>/dev/null || true
  [[ -n ${KEEP_LOG:-} ]] && cp "$log" "$KEEP_LOG"; rm -f "$log" "$log.origin"
}
trap cleanup EXIT
"$bin/rondix-services" --content "$content" --port 0 --verbose >"$log.origin" 2>"$log" &
services_pid=$!
for _ in $(seq 50); do [[ -s $log.origin ]] && break; sleep 0.1; done
origin=$(head -n 1 "$log.origin")
options=$(sed -n 's/^# options://p' "$journey")
rm -rf "$home"
# shellcheck disable=SC2086
"$bin/rondix-drive" --require-texts --home "$home" --services "$origin" $options "$journey"
kill "$services_pid"
wait "$services_pid" 2>/dev/null || true
services_pid=
failed=0
for pattern in "$@"; do
  grep -Eq "services: $pattern" "$log" || { echo "no request matched: $pattern" >&2; failed=1; }
done
if grep -E 'services: .* -> 40[13]' "$log" >&2; then
  echo "requests above were refused for their keys" >&2
  failed=1
fi
exit $failed
