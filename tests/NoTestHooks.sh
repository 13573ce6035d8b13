#!/bin/sh
# The program holds nothing for the tests: neither the view's render counts
# (the tests' build of the view, ZELMO_TEST_HOOKS) nor the tests' conversion
# of a widget's text back into the core's. Each is looked for in the test
# binary that uses it, so a search that has gone out of date fails too.
# Usage: NoTestHooks.sh PROGRAM RENDER-COUNT-TEST ANSWER-BOX-TEST
program="$1" counting="$2" converting="$3"
failed=0
check() {  # NAME BINARY-THAT-HAS-IT
  if ! grep -aqF -- "$1" "$2"; then
    echo "not in $2 either (the search is out of date): $1"
    failed=1
  fi
  if grep -aqF -- "$1" "$program"; then
    echo "in the program: $1"
    failed=1
  fi
}
check FormView7Renders "$counting"
check ToCoreText "$converting"
exit "$failed"
