#!/usr/bin/env bash
# Writes the screenshots of every window as a window manager frames them:
#   tools/screens.sh [build folder] [output folder]
# Starts its own Xvfb with openbox.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/default}"
out="${2:-docs/screens}"
scripts/deps.sh xvfb openbox imagemagick xdotool x11-utils
# A display number the X server picks as free, and its window manager.
exec 4< <(Xvfb -displayfd 5 -screen 0 1024x768x24 -nolisten tcp 5>&1 2>/dev/null & echo "$!")
read -r xvfb <&4
read -r number <&4
display=":$number"
wm=""
trap 'kill $wm $xvfb 2>/dev/null || true' EXIT
DISPLAY="$display" openbox --sm-disable >/dev/null 2>&1 &
wm=$!
until DISPLAY="$display" xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q WINDOW; do
  sleep 0.1
done
DISPLAY="$display" QT_QPA_PLATFORM=xcb "$build/tools/zelmo_screenshots" "$out"
# The main menu over the backdrop, the whole screen.
DISPLAY="$display" "$build/src/app/zelmo" &
zelmo=$!
DISPLAY="$display" timeout 20 xdotool search --sync --onlyvisible --name "8\. lecke$" >/dev/null
sleep 0.5  # its first paint
DISPLAY="$display" import -window root "$out/desktop.png"
kill "$zelmo"
