#!/bin/sh
# What ships holds nothing for the tests. Each hook is looked for in the
# tests' build that has it, so a search that has gone out of date fails too,
# and must not be in what ships (a file or a folder).
# Usage: NoTestHooks.sh SHIPPED HOOK=TESTS-BUILD...
shipped="$1"
shift
failed=0
for pair in "$@"; do
  hook="${pair%%=*}" tested="${pair#*=}"
  if ! grep -raqF -- "$hook" "$tested"; then
    echo "not in $tested either (the search is out of date): $hook"
    failed=1
  fi
  if grep -raqF -- "$hook" "$shipped"; then
    echo "in $shipped: $hook"
    failed=1
  fi
done
exit "$failed"
