#!/usr/bin/env bash
# Builds the Debian package from a build tree into a scratch folder and runs
# lintian on it; fails on any error or warning.
# Usage: lintian.sh lintian cpack build-dir
set -euo pipefail
lintian="$1"
cpack="$2"
build="$3"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
"$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1 || {
  cat "$out/cpack.log"
  exit 1
}
deb="$(find "$out" -maxdepth 1 -name '*.deb' | head -1)"
[ -n "$deb" ] || { echo "cpack wrote no package"; cat "$out/cpack.log"; exit 1; }
echo "lintian on $(basename "$deb"):"
"$lintian" --info --display-info --fail-on error,warning "$deb"
