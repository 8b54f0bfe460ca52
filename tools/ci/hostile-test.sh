#!/usr/bin/env bash
# Each hostile answer the local services can give, in turn: a configuration of 5 million members, files of a
# 2 GiB length, a gzip bomb, a pack's archive that unpacks to 1.1 GiB, a pack of 48 samples at 1 Hz, and a
# catalogue whose lesson has 100,000 steps. From a first start, each must leave the application on its pads
# with a pad playing, within 2 s more main-thread time and 200 MB more peak memory than a run
# against good answers, with a warning in its log and nothing of the answer kept in its data or cache folders.
#   tools/ci/hostile-test.sh [BUILD_DIR] [quick]      (default build/release; quick: the bombs only)
set -euo pipefail
build=${1:-build/release}
source "$(dirname "$0")/drive-lib.sh"
served=
steps=
trap 'stop_services; rm -rf "$work" ${served:+"$served"} ${steps:+"$steps"}' EXIT

# The main thread's CPU time beyond what the frames themselves cost is what a hostile answer adds; the
# frames are the same in every run, so the baseline's figure is subtracted.
MaxExtraCpuSeconds=2
MaxExtraPeakKb=$((200 * 1000))
# A run that has not ended by then is stopped and fails: a hostile answer must not hang the test either.
MaxRunSeconds=150

# A first start to the pads, a pad tapped, and the memory in use once it plays.
cat "$work/setup.drive" - >"$work/first.drive" <<'SCRIPT'
wait 1
tap Pad36
wait 3
memory
SCRIPT

# run NAME: drives a first start in $work/home-NAME; sets cpu (main thread, seconds), peak (kB), rc. The
# main thread is the process's first, so its id is the process's.
run() {
  local home="$work/home-$1" ticks last_cpu=0 last_peak=0
  ticks=$(getconf CLK_TCK)
  "$bin/rondix-drive" --home "$home" --services "$origin" --audio-out "$work/$1.wav" "$work/first.drive" \
    >"$work/$1.log" 2>&1 &
  local pid=$! started=$SECONDS
  while kill -0 "$pid" 2>/dev/null; do
    if ((SECONDS - started > MaxRunSeconds)); then
      echo "rondix-drive: stopped after $MaxRunSeconds s" >>"$work/$1.log"
      kill "$pid" 2>/dev/null || true
      break
    fi
    local stat status peak_now
    stat=$(cat "/proc/$pid/task/$pid/stat" 2>/dev/null) || break
    status=$(cat "/proc/$pid/status" 2>/dev/null) || break
    # The fields after the command's closing parenthesis: utime and stime are the 12th and 13th.
    read -r -a fields <<<"${stat##*) }"
    last_cpu=$((fields[11] + fields[12]))
    # A process that has just ended no longer reports its memory.
    peak_now=$(awk '/^VmHWM:/ {print $2}' <<<"$status")
    [[ -z $peak_now ]] || last_peak=$peak_now
    sleep 0.05
  done
  rc=0
  wait "$pid" || rc=$?
  cpu=$(awk -v t="$last_cpu" -v hz="$ticks" 'BEGIN {printf "%.2f", t / hz}')
  peak=${last_peak:-0}
}

# sounding FILE.wav: whether its last second holds sound (the pad tapped before it).
sounding() {
  python3 - "$1" <<'PY'
import array, sys, wave
with wave.open(sys.argv[1]) as w:
    rate, channels = w.getframerate(), w.getnchannels()
    n = w.getnframes()
    w.setpos(max(0, n - rate))
    samples = array.array("h", w.readframes(rate))
peak = max((abs(s) for s in samples), default=0)
sys.exit(0 if peak > 300 else 1)
PY
}

# kept HOME MARKER: the files and folders under HOME named after MARKER, and for a MARKER of the form
# "bytes:TEXT", the files that hold TEXT.
kept() {
  if [[ $2 == bytes:* ]]; then
    grep -rlaF -- "${2#bytes:}" "$1" 2>/dev/null || true
  else
    find "$1" -name "*$2*" 2>/dev/null
  fi
}

# Copies of the content in which the default pack is not embedded, so that a first start fetches its
# archive: one as it is, and one whose catalogue gives that pack's first lesson 100,000 steps. The copies link
# the other files, so they lie beside them. Prints the default pack's archive id.
served=$(mktemp -d -p "$build" hostile-content.XXXXXX)
cp -al "$build/content/." "$served/" 2>/dev/null || cp -a "$build/content/." "$served/"
archive=$(python3 - "$served" <<'PY'
import copy, json, os, sys
root = sys.argv[1]
config = json.load(open(os.path.join(root, "remote-config.json")))
catalogue = json.load(open(os.path.join(root, "files", config["catalog_file_id"])))
pack = next(p for p in catalogue["packs"] if p["id"] == "city_trap")
# Under ids of their own: the application holds the embedded archive under the shipped ones.
for kind in ("opus", "mp3"):
    os.link(os.path.join(root, "files", pack[f"{kind}_file_quv_id"]), os.path.join(root, "files", f"city-trap-{kind}"))
    pack[f"{kind}_file_quv_id"] = f"city-trap-{kind}"
pack["embedded"] = False
print("city-trap-opus")
many = copy.deepcopy(catalogue)
lesson = next(p for p in many["packs"] if p["id"] == "city_trap")["lessons"][0]
lesson["steps"] = [{"input_infos": [{"midi_id": 36 + i % 48, "active_state": True}], "input_time": i * 0.25}
                   for i in range(100_000)]
lesson["total_time"] = 25_000.0
os.remove(os.path.join(root, "remote-config.json"))
for name, document in (("catalogue-served", catalogue), ("catalogue-of-many-steps", many)):
    json.dump(document, open(os.path.join(root, "files", name), "w"))
json.dump({"catalog_file_id": "catalogue-served"}, open(os.path.join(root, "remote-config.json"), "w"))
PY
)
# The second copy differs in its configuration alone.
steps=$(mktemp -d -p "$build" hostile-content.XXXXXX)
cp -al "$served/." "$steps/"
rm "$steps/remote-config.json"
echo '{"catalog_file_id": "catalogue-of-many-steps"}' >"$steps/remote-config.json"

start_services --content "$served"
run baseline
stop_services
if ((rc != 0)) || ! sounding "$work/baseline.wav"; then
  echo "FAILED: the baseline run did not play a pad:" >&2
  grep -v '^@' "$work/baseline.log" | tail -4 >&2
  exit 1
fi
base_cpu=$cpu
base_peak=$peak
base_memory=$(awk '/^memory/ {print $2}' "$work/baseline.log" | tail -n 1)
echo "baseline: main thread ${base_cpu} s, peak ${base_peak} kB, memory ${base_memory} kB"

# NAME|SERVICE OPTIONS|MARKER a kept copy would hold
cases=(
  "wide|--fault /remote-config=wide|bytes:\"m123456\":0"
  "long|--fault /bytes=long|bytes:$(printf '%*s' 4096 '')"
  "gzip-bomb|--fault /bytes=gzip-bomb|bytes:$(printf '%*s' 4096 '')"
  "zip-bomb|--fault /bytes/$archive\$=zip-bomb|$archive"
  "slow-rate|--fault /bytes/$archive\$=slow-rate|$archive"
  "steps|--content-copy|catalogue-of-many-steps"
)
[[ ${2:-} == quick ]] && cases=("${cases[2]}" "${cases[3]}" "${cases[4]}")
failures=0
for entry in "${cases[@]}"; do
  IFS='|' read -r name options marker <<<"$entry"
  if [[ $options == --content-copy ]]; then
    start_services --content "$steps"
  else
    # shellcheck disable=SC2086
    start_services --content "$served" $options
  fi
  run "$name"
  stop_services
  memory=$(awk '/^memory/ {print $2}' "$work/$name.log" | tail -n 1)
  extra_cpu=$(awk -v a="$cpu" -v b="$base_cpu" 'BEGIN {printf "%.2f", a - b}')
  echo "$name: main thread ${cpu} s (${extra_cpu} s over), peak ${peak} kB ($((peak - base_peak)) kB over)," \
    "memory ${memory:-?} kB"
  problems=()
  ((rc == 0)) || problems+=("the drive failed: $(grep -v '^@' "$work/$name.log" | grep -a rondix-drive | tail -n 1)")
  ((rc != 0)) || sounding "$work/$name.wav" || problems+=("the tapped pad made no sound")
  awk -v a="$extra_cpu" -v m="$MaxExtraCpuSeconds" 'BEGIN {exit !(a > m)}' &&
    problems+=("the main thread took ${extra_cpu} s more than the baseline")
  ((peak - base_peak <= MaxExtraPeakKb)) || problems+=("the peak memory was $((peak - base_peak)) kB over the baseline")
  [[ -z ${memory:-} ]] || ((memory - base_memory <= MaxExtraPeakKb)) ||
    problems+=("the memory at the end was $((memory - base_memory)) kB over the baseline")
  warning=$(grep -av '^@' "$work/$name.log" | grep -v '^memory ' | grep -aiE 'warn|error|refused' | head -n 1) ||
    problems+=("the log has no warning")
  [[ -z $warning ]] || echo "  ${warning:0:200}"
  found=$(kept "$work/home-$name" "$marker")
  [[ -z $found ]] || problems+=("kept: $(tr '\n' ' ' <<<"$found")")
  if ((${#problems[@]} > 0)); then
    failures=$((failures + 1))
    for p in "${problems[@]}"; do echo "FAILED with $name: $p" >&2; done
  fi
done
echo "hostile test: ${#cases[@]} hostile backends; $failures failures"
((failures == 0))
