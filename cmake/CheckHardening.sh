#!/usr/bin/env bash
# Fails unless a binary was built with the hardening flags: full RELRO (a
# RELRO segment and bind now), the stack protector and FORTIFY's checked
# functions. Usage: CheckHardening.sh readelf binary...
set -euo pipefail
readelf="$1"
shift
status=0
for binary in "$@"; do
  dynamic="$("$readelf" -dW "$binary")"
  segments="$("$readelf" -lW "$binary")"
  symbols="$("$readelf" -sW --dyn-syms "$binary")"
  missing=()
  grep -q 'GNU_RELRO' <<<"$segments" || missing+=("RELRO")
  grep -qE '\(FLAGS\).*BIND_NOW|\(FLAGS_1\).*NOW' <<<"$dynamic" || missing+=("bind now")
  grep -q '__stack_chk_fail' <<<"$symbols" || missing+=("stack protector")
  grep -qE '__[a-z0-9_]+_chk\b' <<<"$(grep -v __stack_chk_fail <<<"$symbols")" || missing+=("FORTIFY")
  if [ "${#missing[@]}" -eq 0 ]; then
    echo "$binary: full RELRO, stack protector, FORTIFY"
  else
    echo "$binary: no ${missing[*]}"
    status=1
  fi
done
exit "$status"
