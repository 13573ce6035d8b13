#!/usr/bin/env bash
# Installs the Debian packages Zelmo builds with, when any is missing.
set -euo pipefail

packages=(cmake g++ make pkg-config qt6-base-dev qt6-svg-dev libgl-dev libgtest-dev
          libbenchmark-dev libtomlplusplus-dev hunspell hunspell-hu libxcb1-dev libx11-dev libxdamage-dev libxtst-dev fonts-liberation
          desktop-file-utils appstream libcanberra0 sound-theme-freedesktop
          xvfb xauth openbox xdotool x11-utils dbus at-spi2-core python3-pyatspi python3-xlib)
[ "$#" -gt 0 ] && packages+=("$@")

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ "${#missing[@]}" -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  sudo=()
elif command -v sudo >/dev/null; then
  sudo=(sudo)
else
  echo "These Debian packages are missing and there is no sudo to install them with." >&2
  echo "As root, run:  apt-get install --no-install-recommends ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive

# apt-get, waiting (up to ten minutes) while another apt or dpkg holds its lock.
apt() {
  local out tries=0
  while :; do
    if out="$("${sudo[@]}" apt-get -o DPkg::Lock::Timeout=60 "$@" 2>&1)"; then
      return 0
    fi
    if ! grep -qi "could not get lock\|is held by process\|unable to lock" <<<"$out" ||
       [ "$tries" -ge 10 ]; then
      printf '%s\n' "$out" >&2
      return 1
    fi
    tries=$((tries + 1))
    echo "Waiting for another package manager to finish..."
  done
}
apt update -qq
apt install -y -qq --no-install-recommends "${missing[@]}"
