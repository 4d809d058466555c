#!/bin/sh
# Builds the program with profile-guided optimisation, in a folder of its
# own (build-pgo/ unless given): an instrumented build, training runs in
# batch mode on the benchmark programs (plain steps, timers and interrupts,
# armed points, stimulus and ARCNET events, serial output, a trace), then
# the optimised build from their profile. The normal build is untouched.
# Usage: scripts/pgo.sh [build-folder]
set -eu

here=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$here/build-pgo}
profile=$out/profile
jobs=$(nproc)
bench=$here/bench

configure() {  # extra flags
  cmake -S "$here" -B "$out" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORVAN_BENCH=OFF "-DCMAKE_CXX_FLAGS=$1" >/dev/null
}

rm -rf "$profile"
configure "-fprofile-generate=$profile -fprofile-update=prefer-atomic"
cmake --build "$out" -j "$jobs" --target korvan

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM
korvan=$out/app/korvan
# Points armed on bytes the loop leaves alone, and the two event files.
{
  printf '\n\n\n'
  i=0; while [ $i -lt 16 ]; do printf 'F0%02X FF\n' $i; i=$((i + 1)); done
  for base in 0070 00F8 8000 9000 0074 00FC 8004 9004; do
    for k in 0 1 2 3; do printf '%04X FF\n' $((0x$base + k)); done
  done
  printf '00'
} > "$work/armed.env"
awk 'BEGIN { for (i = 0; i < 500000; i++) printf "1,%08X,%02X,%02X\n", i * 4, 0x30 + i % 16, i % 256 }' > "$work/stim.inp"
awk 'BEGIN { for (t = 32; t < 4000000; t += 32) printf "1,%08X,%02X,%02X,00,00,00,00,00,00,00,00,00,00,00\n", t, (t / 32) % 2, (t / 32) % 256 }' \
  > "$work/arcnet.inp"

echo "training"
run() { "$korvan" --batch "$@" > /dev/null; }
run "-h$bench/batch/djnz_loop.hex" --steps=20000000
run "-h$bench/periph/step_loop.hex" --steps=10000000
run "-e$work/armed.env" "-h$bench/batch/djnz_loop.hex" --steps=10000000
run "-h$bench/batch/djnz_loop.hex" --steps=1000000 "-i$work/stim.inp"
run "-h$bench/batch/arcnet_loop.hex" --steps=2000000 "--arcnet-input=$work/arcnet.inp"
run "-h$bench/batch/serial_loop.hex" --steps=20000000 --serial-clock=overflow "--serial-out=$work/serial.out"
run "-h$bench/batch/djnz_loop.hex" --steps=500000 --trace

configure "-fprofile-use=$profile -fprofile-partial-training -Wno-missing-profile"
cmake --build "$out" -j "$jobs" --target korvan
echo "built $korvan"
