#!/usr/bin/env bash
# `zelmo --check-lesson`: what a teacher runs. The example lesson passes with
# no warning; a misspelt word is a warning (where hunspell and its Hungarian
# dictionary are installed) and the lesson still passes; an unknown picture
# fails with its place; a wrong call says how to call it.
set -uo pipefail
zelmo="$1"
source_dir="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
expect() {  # name, wanted exit status, wanted output, command...
  local name="$1" status="$2" wanted="$3"
  shift 3
  local out code
  out="$("$@" 2>&1)"
  code=$?
  if [ "$code" != "$status" ] || [ "$out" != "$wanted" ]; then
    echo "FAIL $name: exit $code (wanted $status), output:"
    printf '%s\n' "$out"
    echo "wanted:"
    printf '%s\n' "$wanted"
    failures=$((failures + 1))
  else
    echo "ok   $name"
  fi
}

example="$source_dir/docs/examples/lesson09.toml"
expect "the example lesson" 0 "$example: no problems found" "$zelmo" --check-lesson "$example"
expect "lesson 8" 0 "$source_dir/lessons/lesson08.toml: no problems found" \
  "$zelmo" --check-lesson "$source_dir/lessons/lesson08.toml"

line=$(grep -n '"reggel"' "$example" | cut -d: -f1)
sed 's/"reggel"/"regel"/' "$example" >"$work/misspelt.toml"
if [ -x /usr/bin/hunspell ] && [ -r /usr/share/hunspell/hu_HU.dic ]; then
  expect "a misspelt word" 0 \
    "$work/misspelt.toml:$line:3: warning: \"regel\" is not in the Hungarian dictionary" \
    "$zelmo" --check-lesson "$work/misspelt.toml"
else
  echo "skip a misspelt word: hunspell or hunspell-hu is not installed"
fi

line=$(grep -n 'picture = "person12"' "$example" | cut -d: -f1)
sed 's/picture = "person12"/picture = "person99"/' "$example" >"$work/picture.toml"
expect "an unknown picture" 1 \
  "$work/picture.toml:$line:3: the task names the picture \"person99\", which the program does not have" \
  "$zelmo" --check-lesson "$work/picture.toml"
# Warnings come with the errors, in the order of the file.
if [ -x /usr/bin/hunspell ] && [ -r /usr/share/hunspell/hu_HU.dic ]; then
  sed 's/"reggel"/"regel"/' "$work/picture.toml" >"$work/both.toml"
  spelt=$(grep -n '"regel"' "$work/both.toml" | cut -d: -f1)
  expect "an error and a warning" 1 \
    "$work/both.toml:$line:3: the task names the picture \"person99\", which the program does not have
$work/both.toml:$spelt:3: warning: \"regel\" is not in the Hungarian dictionary" \
    "$zelmo" --check-lesson "$work/both.toml"
fi
expect "no file named" 2 "usage: zelmo --check-lesson FILE" "$zelmo" --check-lesson

# `zelmo --lesson FILE` refuses a bad lesson with the checker's messages,
# before it looks for a display.
expect "a bad lesson is not opened" 1 \
  "$work/picture.toml:$line:3: the task names the picture \"person99\", which the program does not have" \
  env -u DISPLAY -u WAYLAND_DISPLAY "$zelmo" --lesson "$work/picture.toml"
expect "a missing lesson is not opened" 1 "$work/none.toml: cannot be opened" \
  env -u DISPLAY -u WAYLAND_DISPLAY "$zelmo" --lesson "$work/none.toml"
expect "no lesson named" 2 "usage: zelmo --lesson FILE" "$zelmo" --lesson
exit "$failures"
