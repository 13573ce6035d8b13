#!/usr/bin/env bash
# The views keep no rule of their own about a learner's text or a window's
# geometry: each lives in the core, and a view that grows its own copy again
# fails here.
#   shared/Input.hpp      format characters, NFC, the program's letters, the
#                         length cut, line breaks (ShownText, SpokenName)
#   shared/ViewRules.hpp  twips to pixels, client size, one line high, tab
#                         order, where a message's addresses are
#   shared/Texts.hpp      the texts the program shows (src/core/texts/en.json;
#                         the page imports them as texts.js)
set -uo pipefail
root="$(dirname "$0")/.."
ui="$root/src/ui"
site="$root/src/web/site"
failed=0
check() {  # what, pattern, folders...
  local what="$1" pattern="$2"
  shift 2
  if grep -rnE --include='*.cpp' --include='*.hpp' --include='*.js' "$pattern" "$@"; then
    echo "a view keeps a rule of its own: $what"
    failed=1
  fi
}
check "Unicode normalisation" '\.normalize\(|normalized\(' "$ui" "$site"
check "format characters" '(0x|\\u\{?)(200[BbFf]|[Ff][Ee][Ff][Ff]|00[Aa][Dd])' "$ui" "$site"
check "the program's letters" '0x0?15[01]|\\u0?15[01]|[õûÕÛ]' "$ui" "$site"
check "the length cut" 'setMaxLength|maxLength|kTextBoxMaxLength' "$ui" "$site"
check "twips to pixels" 'kTwipsPerPixel|[*/=] *15\b' "$site"
check "twips to pixels" '[*/=] *15\b' "$ui"
check "the one-line rule" 'lineSpacing|1\.15' "$ui" "$site"
check "the address rule" 'https\?|QRegularExpression|matchAll' "$ui" "$site"
check "line breaks in the page" '\\r\\n' "$site"
check "line breaks in a screen reader's names" '\\r\\n|QChar\('"'"'\\n'"'"'\)' "$ui"
check "a text of its own" '(textContent|title) = "[A-Za-z]|(aria-label|aria-description)", "[A-Za-z]|say\("' "$site"
check "a text of its own" '(setText|setWindowTitle|setAccessibleName|setAccessibleDescription|setToolTip)\((QStringLiteral|tr)\(|Describe\([^;]*, "' "$ui"
exit "$failed"
