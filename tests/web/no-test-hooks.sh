#!/bin/sh
# The folder that is served holds nothing for the tests: neither the core's
# answers to their questions (TestHooks.cpp) nor the page's watch for them
# (testing.js: window.zelmo, window.zelmoEnded, the render counts). Each
# search must find its hook in the tests' copy, so a search that finds
# nothing anywhere fails too.
# Usage: no-test-hooks.sh SERVED-FOLDER TESTS-FOLDER
served="$1" testing="$2"
failed=0
for hook in ForTests window.zelmo zelmoEnded .renders testing.js; do
  if ! grep -rqF -- "$hook" "$testing"; then
    echo "not in the tests' copy either (the search is out of date): $hook"
    failed=1
  fi
  if grep -rlF -- "$hook" "$served"; then
    echo "in the served folder: $hook"
    failed=1
  fi
done
exit "$failed"
