#!/bin/sh
# Batch-mode speed with the serial line and the waveform writer on, against
# the same run without them: the benchmark loop with timers, serial port and
# interrupts busy (bench/periph/step_loop.hex) and the echo example fed a
# long input, for STEPS steps each. Wall-clock seconds, best of REPEAT runs.
#
# Without the line the input comes as it would without it: an input event
# file that sets RXD at the very cycles the line set it (taken from a
# waveform of a run with the line), so both runs simulate the same work;
# the script checks they end at the same PC and clock.
# The outputs are removed before each run, outside the timing: replacing
# the last run's 100 MB waveform costs the file system tens of milliseconds
# in open and close, which is its work, not the run's. Runs are pinned to
# the last CPU when taskset is there (PIN=no: not), for steadier figures.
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

pin=""
if [ "${PIN:-yes}" != no ] && command -v taskset >/dev/null; then pin="taskset -c $(($(nproc) - 1))"; fi

now() { date +%s.%N; }
best_of() {
  best=""
  n=0
  while [ $n -lt "$REPEAT" ]; do
    rm -f "$work/run.vcd" "$work/serial.out"
    s=$(now)
    $pin "$@" > "$work/out" 2>&1 || { cat "$work/out" >&2; exit 1; }
    e=$(now)
    best=$(awk -v a="$s" -v b="$e" -v best="$best" 'BEGIN { t = b - a; if (best == "" || t < best) best = t; printf "%.3f", best }')
    n=$((n + 1))
  done
  echo "$best"
}
rate() { awk -v n="$1" -v t="$2" 'BEGIN { printf "%.1f", n / t / 1e6 }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.1f", 100 * a / b }'; }

# RXD's changes in a waveform file as input events (kind 3, P3 bit 0).
rxd_events() {
  awk '$1 == "$var" && $5 == "RXD" { id = $4 }
       /^#/ { t = substr($0, 2) }
       id != "" && length($0) == 1 + length(id) && substr($0, 2) == id && t != "" {
         printf "3,%08X,B0,0,%s\n", t, substr($0, 1, 1) }' "$1"
}

report() {
  name=$1; hex=$2
  set -- "$korvan" --batch "-h$hex" "--steps=$STEPS" "--serial-in=$work/in.txt" --serial-in-at=40000 \
    "--serial-out=$work/serial.out" "--vcd=$work/run.vcd"
  "$@" > "$work/on.txt"
  rxd_events "$work/run.vcd" > "$work/rxd.inp"
  "$korvan" --batch "-h$hex" "--steps=$STEPS" "-i$work/rxd.inp" > "$work/off.txt"
  same=""
  cmp -s "$work/on.txt" "$work/off.txt" || same=" -- the two runs end differently: $(tr '\n' ' ' < "$work/on.txt")/ $(tr '\n' ' ' < "$work/off.txt")"
  off=$(best_of "$korvan" --batch "-h$hex" "--steps=$STEPS" "-i$work/rxd.inp")
  on=$(best_of "$@")
  echo "$name, line and VCD off: $off s = $(rate "$STEPS" "$off") M steps/s ($(wc -l < "$work/rxd.inp") RXD events)"
  echo "$name, line and VCD on:  $on s = $(rate "$STEPS" "$on") M steps/s ($(ratio "$off" "$on") % of off;" \
    "VCD $(wc -c < "$work/run.vcd") bytes, $(wc -c < "$work/serial.out") bytes sent)$same"
}

echo "machine: $(nproc) cpus, $(uname -m), load $(cut -d' ' -f1-3 /proc/loadavg); best of $REPEAT runs, $STEPS steps${pin:+, $pin}"
report "busy loop" "$busy"
report "echo example" "$echo_hex"
