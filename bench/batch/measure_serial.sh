#!/bin/sh
# Batch-mode speed with the serial line and the waveform writer on, against
# the same run without them: the benchmark loop with timers, serial port and
# interrupts busy (bench/periph/step_loop.hex) and the echo example fed a
# long input, for STEPS steps each. Wall-clock seconds, best of REPEAT runs.
# Usage: bench/batch/measure_serial.sh [build-dir]
set -eu

here=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$here/build}
korvan=$build/app/korvan
REPEAT=${REPEAT:-5}
STEPS=${STEPS:-30000000}
busy=$here/bench/periph/step_loop.hex
echo_hex=$here/examples/echo.hex

[ -x "$korvan" ] || { echo "no $korvan; build first" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM
i=0; while [ $i -lt 2000 ]; do printf 'the quick brown fox %d\r' $i; i=$((i + 1)); done > "$work/in.txt"

now() { date +%s.%N; }
best_of() {
  best=""
  n=0
  while [ $n -lt "$REPEAT" ]; do
    s=$(now)
    "$@" > "$work/out" 2>&1 || { cat "$work/out" >&2; exit 1; }
    e=$(now)
    best=$(awk -v a="$s" -v b="$e" -v best="$best" 'BEGIN { t = b - a; if (best == "" || t < best) best = t; printf "%.3f", best }')
    n=$((n + 1))
  done
  echo "$best"
}
rate() { awk -v n="$1" -v t="$2" 'BEGIN { printf "%.1f", n / t / 1e6 }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.0f", 100 * a / b }'; }

report() {
  name=$1; hex=$2
  off=$(best_of "$korvan" --batch "-h$hex" "--steps=$STEPS")
  on=$(best_of "$korvan" --batch "-h$hex" "--steps=$STEPS" "--serial-in=$work/in.txt" --serial-in-at=40000 \
    "--serial-out=$work/serial.out" "--vcd=$work/run.vcd")
  echo "$name, line and VCD off: $off s = $(rate "$STEPS" "$off") M steps/s"
  echo "$name, line and VCD on:  $on s = $(rate "$STEPS" "$on") M steps/s ($(ratio "$off" "$on") % of off;" \
    "VCD $(wc -c < "$work/run.vcd") bytes, $(wc -c < "$work/serial.out") bytes sent)"
}

echo "machine: $(nproc) cpus, $(uname -m), load $(cut -d' ' -f1-3 /proc/loadavg); best of $REPEAT runs, $STEPS steps"
report "busy loop" "$busy"
report "echo example" "$echo_hex"
