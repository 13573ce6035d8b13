#!/usr/bin/env bash
# The display benchmarks under Xvfb (no window manager):
#  - start-up: Zelmo against a bare QWidget program and a QLabel window,
#    taking turns over the rounds, timed by the X server's map and damage
#    events (zelmo_startup_bench);
#  - views: jumps between windows and Enter in a text box through the real
#    program on the display, to the last repaint (zelmo_display_bench).
#   [ZELMO_EARLIER=earlier zelmo] bench/startup.sh [build-dir] [start-up rounds] [view rounds]
#   (defaults: build/default, 15, 5)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/default}"
rounds="${2:-15}"
scripts/deps.sh xvfb dbus-daemon
# A session bus of our own, as on a learner's desktop: without one, the first
# accessible name a program sets has Qt start dbus-launch and wait for it.
if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ]; then
  exec dbus-run-session -- "$0" "$@" 2> >(grep -v 'Failed to set fd limit' >&2)
fi
for f in src/app/zelmo bench/zelmo_minimal_qt bench/zelmo_label_qt bench/zelmo_startup_bench \
         bench/zelmo_display_bench; do
  [ -x "$build/$f" ] || { echo "startup.sh: $build/$f is not built (cmake --build --preset default)" >&2; exit 1; }
done

# A display of our own, a number the X server picks as free.
# -br: a black root, so that a window's first pixels other than black are its own.
work="$(mktemp -d)"
exec 4< <(Xvfb -displayfd 5 -screen 0 1280x1024x24 -br -nolisten tcp 5>&1 2>"$work/xvfb.log" & echo "$!")
read -r xvfb_pid <&4
read -r number <&4 || { echo "startup.sh: Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }
display=":$number"
cleanup() {
  kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
export DISPLAY="$display"
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY

# ZELMO_EARLIER=PATH: an earlier build of the program, in the same rounds.
menu="  Zelmo!   ---   8. lecke"
earlier=()
[ -n "${ZELMO_EARLIER:-}" ] && earlier=("earlier=$ZELMO_EARLIER@$menu")
"$build/bench/zelmo_startup_bench" -n "$rounds" \
  "zelmo=$build/src/app/zelmo@$menu" \
  "QWidget=$build/bench/zelmo_minimal_qt" \
  "QLabel=$build/bench/zelmo_label_qt" "${earlier[@]}"
echo
"$build/bench/zelmo_display_bench" "${3:-5}"
