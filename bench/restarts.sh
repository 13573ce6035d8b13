#!/usr/bin/env bash
# Starts the program again and again on an Xvfb of its own, killing each one
# as soon as its first window shows, and counts the starts that never showed
# one (a refused X connection ends them):
#   bench/restarts.sh [zelmo binary] [starts]
set -uo pipefail
zelmo="${1:-build/default/src/app/zelmo}"
starts="${2:-40}"
exec 4< <(Xvfb -displayfd 5 -nolisten tcp -screen 0 1024x768x24 5>&1 2>/dev/null & echo "$!")
read -r xvfb <&4
read -r number <&4
trap 'kill "$xvfb" 2>/dev/null' EXIT
failed=0
for _ in $(seq "$starts"); do
  DISPLAY=":$number" "$zelmo" >/dev/null 2>&1 &
  pid=$!
  DISPLAY=":$number" timeout 10 xdotool search --sync --onlyvisible --name "About Zelmo" \
    >/dev/null 2>&1 || failed=$((failed + 1))
  kill -9 "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
done
echo "starts without a window: $failed of $starts"
