#!/usr/bin/env bash
# Runs the checks of .clang-tidy on the C++ files a change touches and fails on any warning.
#
#   tools/ci/tidy-changed.sh BUILD_DIR [BASE]
#
# The change is the working tree against BASE: by default the merge base with main, or the previous commit when
# the branch is main itself. A clone without that history checks every source file, so that a shallow checkout
# is slower rather than silently checked for nothing. A changed header is checked through the source file named
# after it, or else through one translation unit that includes it (from the build's own dependency records): the
# header filter of .clang-tidy reports its warnings there. BUILD_DIR must have been built, since the records and
# the generated headers come from the build.
set -euo pipefail
cd "$(dirname "$(readlink -f "$0")")/../.."

usage="usage: tools/ci/tidy-changed.sh BUILD_DIR [BASE]"
build="${1:?$usage}"
base="${2:-}"
[ -f "$build/compile_commands.json" ] || { echo "$build has no compile_commands.json: build it first" >&2; exit 2; }
[ -f "$build/build.ninja" ] || { echo "$build is not a Ninja build folder" >&2; exit 2; }

if [ -z "$base" ]; then
  head=$(git rev-parse HEAD)
  merge_base=$(git merge-base main HEAD 2>/dev/null || git merge-base origin/main HEAD 2>/dev/null || true)
  if [ -n "$merge_base" ] && [ "$merge_base" != "$head" ]; then
    base="$merge_base"
  elif git rev-parse -q --verify 'HEAD~1^{commit}' >/dev/null; then
    base="HEAD~1"
  fi
elif ! git rev-parse -q --verify "$base^{commit}" >/dev/null; then
  echo "$base is not a commit" >&2
  exit 2
fi

if [ -n "$base" ]; then
  changed=$({
    git diff --name-only --diff-filter=d "$base" -- '*.cpp' '*.h'
    git ls-files --others --exclude-standard -- '*.cpp' '*.h'
  } | sort -u)
  what="changed since $(git rev-parse --short "$base")"
else
  # Every source file; the headers come with the files that include them.
  changed=$(git ls-files -- '*.cpp')
  what="in the tree (no base to compare with)"
fi

units=$(ninja -C "$build" -t deps 2>/dev/null | python3 -c '
import json, os, shlex, sys

build, changed = sys.argv[1], [f for f in sys.argv[2].split("\n") if f]
entries = json.load(open(os.path.join(build, "compile_commands.json")))
sources, by_object = set(), {}
for e in entries:
    source = os.path.realpath(os.path.join(e["directory"], e["file"]))
    sources.add(source)
    args = shlex.split(e["command"])
    if "-o" in args:
        by_object[os.path.normpath(args[args.index("-o") + 1])] = source

# `ninja -t deps`: an object line, then the files it read, indented, until a blank line.
includers, obj = {}, None
for line in sys.stdin:
    if not line.strip():
        obj = None
    elif not line[0].isspace():
        obj = os.path.normpath(line.split(":", 1)[0])
    elif obj in by_object:
        header = os.path.realpath(os.path.join(build, line.strip()))
        includers.setdefault(header, []).append(by_object[obj])

units, unchecked = set(), []
for f in changed:
    path = os.path.realpath(f)
    if f.endswith(".cpp"):
        (units.add(path) if path in sources else unchecked.append(f))
        continue
    sibling = os.path.splitext(path)[0] + ".cpp"
    if sibling in sources:
        units.add(sibling)
    elif path in includers:
        units.add(min(includers[path]))
    else:
        unchecked.append(f)
for f in unchecked:
    print(f"not built here, not checked: {f}", file=sys.stderr)
print("\n".join(sorted(units)))
' "$build" "$changed")

count=$(printf '%s' "$units" | grep -c . || true)
echo "clang-tidy on $count translation units for the C++ files $what" >&2
if [ "$count" -eq 0 ]; then
  # The whole tree yet nothing built: BUILD_DIR is not a build of this checkout.
  [ -z "$base" ] && { echo "$build holds no build of these files" >&2; exit 2; }
  exit 0
fi

log=$(mktemp)
trap 'rm -f "$log"' EXIT
status=0
printf '%s\n' "$units" | xargs -r -P "${RONDIX_JOBS:-$(nproc)}" -n 1 \
  clang-tidy-19 -p "$build" --quiet --warnings-as-errors='*' >"$log" 2>&1 || status=$?
grep -v -E '^[0-9]+ warnings? (and [0-9]+ errors? )?generated\.$|^Suppressed [0-9]+ warnings|^Use -header-filter' "$log" || true
if [ "$status" -ne 0 ]; then
  echo "clang-tidy found $(grep -c -E ': (warning|error): ' "$log" || true) warnings" >&2
  exit 1
fi
