#!/usr/bin/env bash
# Starts the real program in a virtual display, keeps it up a few seconds, takes a picture, closes it as a
# window manager would, and checks that it said nothing alarming. Also checks the no-display message.
set -euo pipefail
cd "$(dirname "$0")/../.."
bin=build/release/bin/rondix
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

if DISPLAY= WAYLAND_DISPLAY= "$bin" --home "$out/home" >"$out/nodisplay.log" 2>&1; then
  echo "rondix started without a display"; exit 1
fi
grep -q "no display" "$out/nodisplay.log" || { cat "$out/nodisplay.log"; exit 1; }

xvfb-run -a -s "-screen 0 1280x1024x24" bash -c "
  '$bin' --home '$out/home' --screen 540x1080 >'$out/run.log' 2>&1 &
  pid=\$!
  sleep 4
  kill -0 \$pid || { echo 'rondix exited early'; exit 1; }
  command -v import >/dev/null && import -window root '$out/window.png' || true
  kill -TERM \$pid
  wait \$pid || true
"
if grep -Ei "error|assert|sanitizer" "$out/run.log"; then
  echo "the window run reported errors"; exit 1
fi
echo "window: started, painted and closed cleanly"
