#!/usr/bin/env bash
# zelmo_lesson_form, as the build runs it: a lesson with an error stops the
# build with the checker's lines and leaves no source behind; a good lesson
# gives one.
set -uo pipefail
maker="$1"
source_dir="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL $*"; failures=$((failures + 1)); }

printf 'format = 1\n' >"$work/bad.toml"
out="$("$maker" "$work/bad.toml" "$work/bad.cpp" BadForm 2>&1)"
code=$?
[ "$code" = 1 ] || fail "a lesson with an error: exit $code, wanted 1"
case "$out" in
  "$work/bad.toml:1:1: the file has no [lesson] table"*) ;;
  *) fail "a lesson with an error: said '$out'" ;;
esac
[ ! -e "$work/bad.cpp" ] || fail "a lesson with an error: a source was written"

"$maker" "$work/none.toml" "$work/none.cpp" NoForm 2>/dev/null
code=$?
[ "$code" = 1 ] || fail "a missing file: exit $code, wanted 1"

if "$maker" "$source_dir/docs/examples/lesson09.toml" "$work/good.cpp" Lesson09Form; then
  grep -q '^Lesson Lesson09Form() {$' "$work/good.cpp" || fail "the good lesson's source has no Lesson09Form"
else
  fail "the example lesson: exit $?"
fi
[ "$failures" = 0 ] && echo "all passed"
exit "$failures"
