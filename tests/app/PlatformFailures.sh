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
# A display number nobody uses on this host: no socket, no lock file, nothing
# listening on its TCP port.
free=100
while [ -e "/tmp/.X11-unix/X$free" ] || [ -e "/tmp/.X$free-lock" ] ||
      (exec 3<>"/dev/tcp/127.0.0.1/$((6000 + free))") 2>/dev/null; do
  free=$((free + 1))
done
check "TCP display nobody answers" DISPLAY=localhost:$free
check "local display nobody answers" DISPLAY=:$free
check "only WAYLAND_DISPLAY, no compositor" WAYLAND_DISPLAY=wayland-$free
check "bogus QT_QPA_PLATFORM" QT_QPA_PLATFORM=bogus
check "bogus QT_QPA_PLATFORM and a dead display" QT_QPA_PLATFORM=bogus DISPLAY=:$free
check "asked for X that is not there" QT_QPA_PLATFORM=xcb DISPLAY=:$free
for platform in eglfs linuxfb minimalegl vkkhrdisplay "eglfs;xcb"; do
  check "QT_QPA_PLATFORM=$platform without a display" QT_QPA_PLATFORM="$platform"
done
check "nothing set"

# With an X server of the test's own: a screen it does not have is no display;
# a platform that cannot show windows on a desktop gives way to X.
if command -v Xvfb >/dev/null && command -v xdotool >/dev/null; then
  exec 4< <(Xvfb -displayfd 5 -nolisten tcp -screen 0 1024x768x24 5>&1 2>/dev/null & echo "pid $!")
  read -r _ xvfb <&4
  read -r number <&4
  trap 'kill "$xvfb" 2>/dev/null; rm -rf "$runtime"' EXIT
  check "a screen the X server does not have" DISPLAY=":$number.1"
  for platform in eglfs linuxfb minimalegl vkkhrdisplay "eglfs;xcb"; do
    env -i PATH="$PATH" HOME="$runtime" XDG_RUNTIME_DIR="$runtime" DISPLAY=":$number" \
      QT_QPA_PLATFORM="$platform" "$zelmo" >/dev/null 2>&1 &
    pid=$!
    if timeout 20 env DISPLAY=":$number" xdotool search --sync --onlyvisible --name "8\. lecke" \
         >/dev/null 2>&1; then
      echo "ok   QT_QPA_PLATFORM=$platform with X: the program runs on X"
    else
      echo "FAIL QT_QPA_PLATFORM=$platform with X: no main menu on X"
      status=1
    fi
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
  done
else
  echo "skip the rows with an X server: Xvfb or xdotool missing"
fi
exit "$status"
