#!/usr/bin/env bash
# Lays out the C++ sources with clang-format (.clang-format):
#   tools/format.sh          rewrites every source that differs
#   tools/format.sh --check  lists those that differ and fails if any does
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t sources < <(git ls-files '*.cpp' '*.hpp' 2>/dev/null || find src tests bench fuzz tools -name '*.[ch]pp')
if [ "${1:-}" = --check ]; then
  clang-format --dry-run --Werror "${sources[@]}"
else
  clang-format -i "${sources[@]}"
fi
