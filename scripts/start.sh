#!/usr/bin/env bash
# Installs what is missing, builds Korvan and starts it on the example program.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
scripts/build.sh >/dev/null
exec build/app/korvan -hexamples/counter.hex "$@"
