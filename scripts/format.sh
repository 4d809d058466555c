#!/usr/bin/env bash
# Formats the C++ sources with the repository's .clang-format, or with
# --check only reports the files it would change (exit 1 when there are
# any) and how many lines.
#   scripts/format.sh [--check] [PATH...]   (default: the whole tree)
set -euo pipefail
cd "$(dirname "$0")/.."
check=0
if [ "${1:-}" = "--check" ]; then
  check=1
  shift
fi
command -v clang-format >/dev/null || { echo "format.sh: clang-format is not installed (scripts/deps.sh)"; exit 2; }
mapfile -t files < <(git ls-files -- "${@:-.}" | grep -E '\.(cpp|h)$')
if [ "$check" -eq 0 ]; then
  clang-format -i --style=file "${files[@]}"
  exit 0
fi
changed=0 lines=0
for f in "${files[@]}"; do
  n=$(clang-format --style=file "$f" | diff "$f" - | grep -c '^[<>]' || true)
  if [ "$n" -ne 0 ]; then
    echo "$f: $n lines"
    changed=$((changed + 1)) lines=$((lines + n))
  fi
done
echo "$changed of ${#files[@]} files would change ($lines lines, old and new counted)"
[ "$changed" -eq 0 ]
