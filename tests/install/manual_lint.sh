#!/usr/bin/env bash
# The manual page renders without a warning: groff with every warning on,
# man -l, and mandoc's linter where it is installed. Exit 77 (skipped) when
# none of them is there.
#   manual_lint.sh MANPAGE
set -uo pipefail
page=$1
status=0 ran=0
check() {  # NAME COMMAND...: the command must succeed and print nothing
  local name=$1 out
  shift
  ran=1
  if ! out=$("$@" 2>&1) || [ -n "$out" ]; then
    echo "$name:"; echo "$out"; status=1
  else
    echo "$name: clean"
  fi
}
if command -v groff >/dev/null; then
  check "groff -ww" groff -ww -z -t -man "$page"
fi
if command -v man >/dev/null && command -v groff >/dev/null; then
  # man prints the page on standard output; only its warnings matter here.
  check "man -l" sh -c 'LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$1" 2>&1 >/dev/null' sh "$page"
fi
if command -v mandoc >/dev/null; then
  check "mandoc -T lint" mandoc -T lint -W warning "$page"
fi
[ "$ran" -eq 1 ] || { echo "neither groff nor mandoc is installed"; exit 77; }
exit "$status"
