#!/usr/bin/env bash
# Builds the fuzzers with clang (libFuzzer, ASan, UBSan) and runs each for the
# given number of seconds (default 60): the core's text path, the Qt side's
# conversions and the lesson file reader. Prints executions and crashes of
# each. A second argument runs only that one (text, qt or lesson).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
only="${2:-}"
out="${ZELMO_FUZZ_OUT:-build/fuzz/run}"
command -v clang++ >/dev/null || scripts/deps.sh clang libclang-rt-14-dev
# The fuzzers are built by CMake, in the fuzz preset: one build folder for
# every caller, so two runs at once (the test of two presets) take turns.
mkdir -p build
exec 9>build/fuzz.lock
flock 9
log="$(mktemp)"
if ! { cmake --preset fuzz && cmake --build --preset fuzz -j"$(nproc)"; } >"$log" 2>&1; then
  cat "$log"
  echo "fuzz: the build failed" >&2
  exit 1
fi
rm -f "$log"
bin=build/fuzz/fuzz

mkdir -p "$out/text/corpus" "$out/qt/corpus" "$out/lesson/corpus"
# Seed corpus: a few real answers.
printf '\x00\x00\x00bemegyek' > "$out/text/corpus/basic"
printf '\x02\x00\x00nem megyek el' > "$out/text/corpus/no-sign"
printf '\x03\x01\x00  Kilenckor ' > "$out/text/corpus/story3"
printf '\x04\x02\x00dolgozok ' > "$out/text/corpus/story4"
printf '\x03\x01\x06' > "$out/text/corpus/story3-special"
printf '\x09\x01\x06' > "$out/text/corpus/story4-hint"
printf '\x01\x33\x03x' > "$out/text/corpus/plus-end"
printf '\xEF\xBB\xBFKilenckor\r\n' > "$out/qt/corpus/bom"
cp lessons/lesson08.toml docs/examples/lesson09.toml "$out/lesson/corpus/"

status=0
for target in text qt lesson; do
  [ -n "$only" ] && [ "$only" != "$target" ] && continue
  name="zelmo_fuzz_text"
  max_len=4096
  [ "$target" = qt ] && name="zelmo_fuzz_qt_text"
  # A lesson file is larger than an answer: lesson 8 is some 30 KB.
  [ "$target" = lesson ] && name="zelmo_fuzz_lesson" && max_len=65536
  dir="$out/$target"
  rm -rf "$dir/crashes"
  mkdir -p "$dir/crashes"
  set +e
  "$bin/$name" -max_total_time="$seconds" -max_len="$max_len" -rss_limit_mb=4096 \
    -artifact_prefix="$dir/crashes/" "$dir/corpus" 2>"$dir/log.txt"
  code=$?
  set -e
  execs=$(grep -oE 'stat::number_of_executed_units: *[0-9]+' "$dir/log.txt" | grep -oE '[0-9]+$' || true)
  [ -z "$execs" ] && execs=$(grep -oE '^Done [0-9]+' "$dir/log.txt" | grep -oE '[0-9]+' || true)
  [ -z "$execs" ] && execs=$(grep -oE '#[0-9]+' "$dir/log.txt" | tail -1 | tr -d '#')
  crashes=$(find "$dir/crashes" -type f | wc -l)
  reached=$(grep -E '^reached:' "$dir/log.txt" | tail -1 || true)
  echo "fuzz $name: ${seconds}s, executions ${execs:-0}, crashes ${crashes}, exit ${code}${reached:+; $reached}"
  if [ "$crashes" -ne 0 ] || [ "$code" -ne 0 ]; then
    status=1
    tail -30 "$dir/log.txt"
  fi
done
exit "$status"
