#!/usr/bin/env bash
# Where no display can be used, the program says so in one line and exits
# with 1, whatever the environment names; Qt never aborts it.
# Usage: PlatformFailures.sh zelmo-binary
set -uo pipefail
zelmo="$1"
runtime="$(mktemp -d)"
trap 'rm -rf "$runtime"' EXIT
status=0
check() {
  local what="$1"
  shift
  local err code
  err="$(env -i PATH="$PATH" HOME="$runtime" XDG_RUNTIME_DIR="$runtime" "$@" timeout 20 "$zelmo" 2>&1 >/dev/null)"
  code=$?
  if [ "$code" -ne 1 ] || [ "$(printf '%s\n' "$err" | wc -l)" -ne 1 ] ||
     [ "$err" != "zelmo: no display to open a window on (is DISPLAY set?)" ]; then
    echo "FAIL $what: exit $code, stderr:"
    printf '%s\n' "$err"
    status=1
  else
    echo "ok   $what"
  fi
}
# Port 6000 + 59 on this host: nothing listens there.
check "TCP display nobody answers" DISPLAY=localhost:59
check "local display nobody answers" DISPLAY=:59
check "only WAYLAND_DISPLAY, no compositor" WAYLAND_DISPLAY=wayland-59
check "bogus QT_QPA_PLATFORM" QT_QPA_PLATFORM=bogus
check "bogus QT_QPA_PLATFORM and a dead display" QT_QPA_PLATFORM=bogus DISPLAY=:59
check "asked for X that is not there" QT_QPA_PLATFORM=xcb DISPLAY=:59
check "nothing set"
exit "$status"
