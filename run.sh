#!/usr/bin/env bash
# Builds Zelmo and starts it.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh
log=build/run-build.log
mkdir -p build
echo "Building Zelmo..."
if ! { cmake --preset default && cmake --build --preset default -j"$(nproc)" --target zelmo; } >"$log" 2>&1; then
  cat "$log"
  echo "The build failed; the messages above say why." >&2
  exit 1
fi
exec build/default/src/app/zelmo
