#!/usr/bin/env bash
# A translation is a catalogue file: a complete one builds into the core's
# table and the page's module; one that lacks a text, adds one the program
# does not have, drops a {n} or gives a text that is no string is refused,
# naming the id.
set -uo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
english="$root/src/core/texts/en.json"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failed=0

# catalogue NAME PYTHON: a copy of the English catalogue changed by PYTHON (on `t`).
catalogue() {
  python3 - "$english" "$work/$1.json" "$2" <<'PY'
import json, sys
t = json.load(open(sys.argv[1], encoding="utf-8"))
exec(sys.argv[3])
json.dump(t, open(sys.argv[2], "w", encoding="utf-8"), ensure_ascii=False)
PY
}
generate() {  # NAME: the generator's output; its status
  mkdir -p "$work/$1.out"
  cmake -DENGLISH="$english" -DTEXTS="$work/$1.json" -DOUT_DIR="$work/$1.out" \
        -P "$root/cmake/TextCatalogue.cmake" 2>&1
}

catalogue complete 't.update({k: "Ω " + v for k, v in t.items() if not k.startswith("_")})'
if ! out="$(generate complete)"; then
  echo "a complete translation was refused: $out"; failed=1
elif ! grep -qF 'ZELMO_TEXT(WrongAnswer, "Ω Sorry, it'"'"'s wrong.' "$work/complete.out/TextCatalogue.inc" ||
     ! grep -qF '"WrongAnswer": "Ω Sorry' "$work/complete.out/texts.js" ||
     ! grep -qF 'ZELMO_TEXT(ExerciseDone, "Ω This exercise has been accomplished. If you want to restart it, click on the \"Restart\" button.")' \
         "$work/complete.out/TextCatalogue.inc"; then
  echo "the translation's texts are not in the generated table and module"; failed=1
fi

refused() {  # NAME PYTHON WORDS: the generator refuses the changed copy, saying WORDS
  catalogue "$1" "$2"
  if out="$(generate "$1")"; then
    echo "$1: accepted"; failed=1
  elif ! grep -qF "$3" <<<"$out"; then
    echo "$1: refused without saying \"$3\": $out"; failed=1
  fi
}
refused missing 'del t["WrongAnswer"]' 'no text for "WrongAnswer"'
refused extra 't["Unknown"] = "x"' '"Unknown" is no text of the program'
refused places 't["TaskOf"] = "Task {1}"' '"TaskOf" must hold {1} {2}, as the English'
refused number 't["Next"] = 3' 'the text of "Next" is not a string'
exit "$failed"
