#!/usr/bin/env bash
# Installs the Debian packages Zelmo builds with, when any is missing.
set -euo pipefail

packages=(cmake g++ make pkg-config qt6-base-dev qt6-svg-dev libgl-dev libgtest-dev
          libbenchmark-dev libxcb1-dev libx11-dev libxdamage-dev libxtst-dev fonts-liberation
          desktop-file-utils appstream libcanberra-dev sound-theme-freedesktop
          xvfb xauth openbox xdotool x11-utils dbus at-spi2-core python3-pyatspi
          orca speech-dispatcher speech-dispatcher-audio-plugins libao4)
[ "$#" -gt 0 ] && packages+=("$@")

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ "${#missing[@]}" -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
