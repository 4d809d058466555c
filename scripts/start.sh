#!/usr/bin/env bash
# Installs what is missing, builds Korvan (showing its progress) and starts it.
# Without arguments it opens the C example with its symbols and a desktop of
# code, Source, registers, stack and internal data windows; with arguments it
# passes them on, from the repository's folder.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
echo "Building Korvan into build/ (the first build takes a few minutes on a small machine)..."
scripts/build.sh
if (($#)); then exec build/app/korvan "$@"; fi
cd examples
exec ../build/app/korvan -hticker.ihx -d
