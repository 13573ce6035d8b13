#!/usr/bin/env bash
# Builds the text-path fuzzer with clang (libFuzzer, ASan, UBSan) and runs it
# for the given number of seconds (default 60). Prints executions and crashes.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
out="${ZELMO_FUZZ_OUT:-build/fuzz}"
mkdir -p "$out/corpus" "$out/crashes"
command -v clang++ >/dev/null || scripts/deps.sh clang libclang-rt-14-dev
mapfile -t sources < <(find src/core -name '*.cpp' | sort)
clang++ -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -Isrc/core "${sources[@]}" fuzz/TextFuzzer.cpp -o "$out/zelmo_fuzz_text"
# Seed corpus: a few real answers.
printf '\x00\x00bemegyek' > "$out/corpus/basic"
printf '\x02\x00nem megyek el' > "$out/corpus/no-sign"
printf '\x03\x01  Kilenckor ' > "$out/corpus/story3"
printf '\x04\x02dolgozok ' > "$out/corpus/story4"
set +e
"$out/zelmo_fuzz_text" -max_total_time="$seconds" -max_len=4096 -rss_limit_mb=4096 \
  -artifact_prefix="$out/crashes/" "$out/corpus" 2>"$out/log.txt"
status=$?
set -e
execs=$(grep -oE 'stat::number_of_executed_units: *[0-9]+' "$out/log.txt" | grep -oE '[0-9]+$' || true)
[ -z "$execs" ] && execs=$(grep -oE '#[0-9]+' "$out/log.txt" | tail -1 | tr -d '#')
crashes=$(find "$out/crashes" -type f | wc -l)
echo "fuzz: ${seconds}s, executions ${execs:-0}, crashes ${crashes}, exit ${status}"
[ "$crashes" -eq 0 ] && [ "$status" -eq 0 ]
