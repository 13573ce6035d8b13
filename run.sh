#!/usr/bin/env bash
# Builds Zelmo and starts it.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh
cmake --preset default >/dev/null
cmake --build --preset default -j"$(nproc)" --target zelmo
exec build/default/src/app/zelmo
