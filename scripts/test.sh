#!/usr/bin/env bash
# Installs what is missing, builds Korvan twice (plain, and with AddressSanitizer
# and UBSan) and runs the whole test suite in both builds; in the plain build
# ctest runs the Python module's pytest suites too (tests/python, examples/python).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
# The sources keep the layout of .clang-format (scripts/format.sh applies it).
scripts/format.sh --check >/dev/null || { scripts/format.sh --check; exit 1; }
jobs=$(nproc 2>/dev/null || echo 2)

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORVAN_WERROR=ON >/dev/null
cmake --build build -j"$jobs"
(cd build && ctest --output-on-failure -j"$jobs")

cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DKORVAN_SANITIZE=ON -DKORVAN_BENCH=OFF -DKORVAN_WERROR=ON >/dev/null
cmake --build build-asan -j"$jobs"
(cd build-asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j"$jobs")
