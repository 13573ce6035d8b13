#!/usr/bin/env bash
# Writes the screenshots of every window as a window manager frames them:
#   tools/screens.sh [build folder] [output folder]
# Starts its own Xvfb with openbox.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/default}"
out="${2:-docs/screens}"
scripts/deps.sh xvfb openbox imagemagick
display=":$((90 + RANDOM % 100))"
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $wm $xvfb 2>/dev/null || true' EXIT
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done
DISPLAY="$display" openbox >/dev/null 2>&1 &
wm=$!
sleep 1
DISPLAY="$display" QT_QPA_PLATFORM=xcb "$build/tools/zelmo_screenshots" "$out"
# The main menu over the backdrop, the whole screen.
DISPLAY="$display" "$build/src/app/zelmo" &
zelmo=$!
sleep 2.5
DISPLAY="$display" import -window root "$out/desktop.png"
kill "$zelmo"
