#!/usr/bin/env bash
# Builds Zelmo and runs every test. Optional argument: the preset
# (default, ci: warnings are errors, asan: AddressSanitizer + UBSan).
set -euo pipefail
cd "$(dirname "$0")"
preset="${1:-default}"
scripts/deps.sh
cmake --preset "$preset"
cmake --build --preset "$preset" -j"$(nproc)"
ctest --preset "$preset" -j"$(nproc)"
