#!/usr/bin/env bash
# Fails when a binary's RUNPATH or RPATH has an entry that the loader would
# take relative to the current folder: an empty one, or one that is neither
# absolute nor starts with $ORIGIN. Usage: CheckRunpath.sh readelf binary...
set -euo pipefail
readelf="$1"
shift
status=0
for binary in "$@"; do
  if ! dynamic="$("$readelf" -d "$binary")"; then
    echo "$binary: not readable"
    status=1
    continue
  fi
  found=0
  while IFS= read -r line; do
    found=1
    path="${line#*\[}"
    path="${path%\]*}"
    IFS=':' read -r -a entries <<<"$path"
    # An empty path, a leading or trailing colon or two in a row give empty entries.
    if [ -z "$path" ] || [[ "$path" == :* ]] || [[ "$path" == *: ]] || [[ "$path" == *::* ]]; then
      echo "$binary: empty entry in [$path]"
      status=1
      continue
    fi
    for entry in "${entries[@]}"; do
      [ -z "$entry" ] && continue
      case "$entry" in
        /* | '$ORIGIN' | '$ORIGIN/'* | '${ORIGIN}' | '${ORIGIN}/'*) ;;
        *) echo "$binary: relative entry '$entry' in [$path]"; status=1 ;;
      esac
    done
  done < <(grep -E '\((RUNPATH|RPATH)\)' <<<"$dynamic" || true)
  [ "$found" -eq 0 ] && echo "$binary: no RUNPATH or RPATH"
done
exit "$status"
