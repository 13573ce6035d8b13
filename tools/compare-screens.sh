#!/usr/bin/env bash
# Takes the pictures of every window, desktop (offscreen) and browser (fixed
# random seed), and compares them pixel by pixel with a reference set:
#   tools/compare-screens.sh [reference folder] [build folder] [web site folder]
#   (defaults: tests/screens, build/default, build/web/site-testing: the
#   tests' copy, whose answers the browser's pictures use)
# With ZELMO_WRITE_REFERENCE=1 it writes the reference set instead.
# The reference set was taken on Debian 12 with its fonts-liberation; pictures
# from another system's fonts or Qt differ without any fault in the program.
set -euo pipefail
cd "$(dirname "$0")/.."
ref="${1:-tests/screens}"
build="${2:-build/default}"
site="${3:-build/web/site-testing}"
scripts/deps.sh imagemagick
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

"$build/tools/zelmo_screenshots" "$work/desktop" >/dev/null 2>&1
ZELMO_SEED=2026 node tools/web-screens.mjs "$site" "$work/browser" >/dev/null
mkdir -p "$work/web"
mv "$work/browser/web/"*.png "$work/web/"

if [ "${ZELMO_WRITE_REFERENCE:-}" = 1 ]; then
  mkdir -p "$ref/desktop" "$ref/web"
  cp "$work/desktop/"*.png "$ref/desktop/"
  cp "$work/web/"*.png "$ref/web/"
  echo "reference pictures written to $ref"
  exit 0
fi

changed=0 count=0
for side in desktop web; do
  for want in "$ref/$side/"*.png; do
    name="$(basename "$want")"
    got="$work/$side/$name"
    count=$((count + 1))
    if [ ! -f "$got" ]; then
      echo "MISSING $side/$name"; changed=$((changed + 1)); continue
    fi
    # AE: the number of pixels that differ (a size change is an error).
    if ! diff="$(compare -metric AE "$want" "$got" null: 2>&1)" || [ "$diff" != 0 ]; then
      echo "CHANGED $side/$name: $diff"; changed=$((changed + 1))
    fi
  done
done
echo "$count pictures compared, $changed changed"
[ "$changed" -eq 0 ]
