#!/bin/sh
# What a user pays for beyond the plain run, each as a ratio within one run
# of this script, pinned to one CPU (taskset; PIN=no: not), CPU seconds
# (user + system) as the best of REPEAT runs:
#   1. 16 breakpoints, 16 watchpoints and 16 logpoints armed on bytes the
#      DJNZ loop leaves alone: time against the plain loop;
#   2. a stimulus event file of EVENTS events (kind 1, one every 4 cycles):
#      the cost of an event, against a plain step's cost taken from the
#      plain loop; with BEFORE=old/korvan also the old binary's cost and
#      the ratio;
#   3. ARCNET-heavy firmware (arcnet_loop.hex, MOVX to the controller all
#      the time) with an ARCNET event file of an event every 32 cycles,
#      against s51 on the same firmware (simulated machine cycles per CPU
#      second; s51 from Debian's sdcc-ucsim); each timed command runs it
#      ARCNET_RUNS times (default 4), as the CPU time is counted in 10 ms
#      steps and one run takes well under 0.1 s;
#   4. serial-busy firmware (serial_loop.hex) with --serial-clock=overflow
#      and --serial-out to a file, against s51 the same way;
#   5. --trace to a file, a step's cost against a plain step's.
# With BEFORE=old/korvan every case is also run by the old binary, each
# right after the new one, and the ratio before / after is given; the
# serial output and the trace of both are compared byte for byte. CPU=N
# pins to CPU N (default: the last).
# Usage: [BEFORE=old/korvan] [CPU=N] bench/batch/measure_costs.sh [build-dir]
set -eu

here=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$here/build}
korvan=$build/app/korvan
before=${BEFORE:-}
REPEAT=${REPEAT:-5}
EVENTS=${EVENTS:-4000000}
ARCNET_RUNS=${ARCNET_RUNS:-4}
djnz=$here/bench/batch/djnz_loop.hex
arcnet=$here/bench/batch/arcnet_loop.hex
serial=$here/bench/batch/serial_loop.hex
DJNZ_INSTRUCTIONS=$((4 * 16777216 + 8 * 65536 + 8 * 256 + 9))
TRACE_STEPS=${TRACE_STEPS:-3000000}
SERIAL_STEPS=${SERIAL_STEPS:-30000000}

[ -x "$korvan" ] || { echo "no $korvan; build first" >&2; exit 1; }
[ -x /usr/bin/time ] || { echo "/usr/bin/time is needed (package time)" >&2; exit 1; }
command -v s51 >/dev/null || { echo "s51 is needed (package sdcc-ucsim)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM
pin=""
if [ "${PIN:-yes}" != no ] && command -v taskset >/dev/null; then pin="taskset -c ${CPU:-$(($(nproc) - 1))}"; fi

# best_of command...: the least CPU time of REPEAT runs, in seconds; the
# output of the last run in $work/out.
best_of() {
  best=""
  n=0
  while [ $n -lt "$REPEAT" ]; do
    rm -f "$work/serial.out" "$work/trace.txt"
    /usr/bin/time -f "%U %S" -o "$work/time" $pin sh -c '. "$1"; shift; "$@"' sh "$work/functions" "$@" \
      > "$work/out" 2>&1 || { cat "$work/out" >&2; exit 1; }
    best=$(awk -v best="$best" '{ t = $1 + $2; if (best == "" || t < best) best = t; printf "%.3f", best }' "$work/time")
    n=$((n + 1))
  done
  echo "$best"
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
# ns_per with steps plain n: the cost of each of n events in a run of that
# many steps, a plain step costing plain / DJNZ_INSTRUCTIONS.
ns_per() {
  awk -v with="$1" -v steps="$2" -v plain="$3" -v n="$4" -v all="$DJNZ_INSTRUCTIONS" \
    'BEGIN { printf "%.1f", (with - steps * plain / all) * 1e9 / n }'
}
step_ratio() { awk -v t="$1" -v steps="$2" -v plain="$3" -v all="$DJNZ_INSTRUCTIONS" 'BEGIN { printf "%.2f", (t / steps) / (plain / all) }'; }
# Simulated machine cycles of the last run: korvan's SC, or s51's ticks / 12.
korvan_cycles() { sed -n 's/^PC=[0-9A-F]* SC=\([0-9A-F]*\)$/\1/p' "$work/out" | { read -r sc; echo $((0x$sc)); }; }
s51_cycles() { sed -n 's/^Simulated \([0-9]*\) ticks.*/\1/p' "$work/out" | { read -r t; echo $((t / 12)); }; }
speed_ratio() { awk -v c1="$1" -v t1="$2" -v c2="$3" -v t2="$4" 'BEGIN { printf "%.1f", (c1 / t1) / (c2 / t2) }'; }

# 16 breakpoints never reached; watch- and logpoints on bytes the loop never
# writes, in each of the four spaces. No stop flag.
env=$work/armed.env
{
  printf '\n\n\n'
  i=0; while [ $i -lt 16 ]; do printf 'F0%02X FF\n' $i; i=$((i + 1)); done
  for base in 0070 00F8 8000 9000; do for k in 0 1 2 3; do printf '%04X FF\n' $((0x$base + k)); done; done
  for base in 0074 00FC 8004 9004; do for k in 0 1 2 3; do printf '%04X FF\n' $((0x$base + k)); done; done
  printf '00'
} > "$env"
awk -v n="$EVENTS" 'BEGIN { for (i = 0; i < n; i++) printf "1,%08X,%02X,%02X\n", i * 4, 0x30 + i % 16, i % 256 }' > "$work/stim.inp"
EVENT_STEPS=$((EVENTS * 2))  # the DJNZ loop's two cycles a step: every event is due within the run
awk 'BEGIN { for (t = 32; t < 13000000; t += 32) printf "1,%08X,%02X,%02X,00,00,00,00,00,00,00,00,00,00,00\n", t, (t / 32) % 2, (t / 32) % 256 }' \
  > "$work/arcnet.inp"

cat > "$work/functions" <<FUNCTIONS
djnz_run() { "\$1" --batch "-h$djnz" --until-pc=0010; }
armed_run() { "\$1" --batch "-e$env" "-h$djnz" --until-pc=0010; }
events_run() { "\$1" --batch "-h$djnz" "--steps=$EVENT_STEPS" "-i$work/stim.inp"; }
arcnet_run() { i=0; while [ \$i -lt $ARCNET_RUNS ]; do "\$1" --batch "-h$arcnet" --until-pc=0015 "--arcnet-input=$work/arcnet.inp" || return; i=\$((i + 1)); done; }
arcnet_s51() { i=0; while [ \$i -lt $ARCNET_RUNS ]; do printf 'break 0x15\\nrun\\nquit\\n' | s51 -t 8032 "$arcnet" || return; i=\$((i + 1)); done; }
serial_run() { "\$1" --batch "-h$serial" "--steps=$SERIAL_STEPS" --serial-clock=overflow "--serial-out=$work/serial.out"; }
serial_s51() { printf 'break 0x2A\\nrun\\nquit\\n' | s51 -t 8032 "$serial"; }
trace_run() { "\$1" --batch "-h$djnz" "--steps=$TRACE_STEPS" --trace > "$work/trace.txt"; }
FUNCTIONS

echo "machine: $(nproc) cpus, $(uname -m), load $(cut -d' ' -f1-3 /proc/loadavg); best of $REPEAT runs${pin:+, $pin}"

plain=$(best_of djnz_run "$korvan")
armed=$(best_of armed_run "$korvan")
echo "1. 16+16+16 armed: $armed s, plain $plain s: $(ratio "$armed" "$plain") x the plain run"
if [ -n "$before" ]; then
  b_plain=$(best_of djnz_run "$before")
  b_armed=$(best_of armed_run "$before")
  echo "   before: armed $b_armed s, plain $b_plain s: before / after $(ratio "$b_armed" "$armed") armed," \
    "$(ratio "$b_plain" "$plain") plain"
fi

with=$(best_of events_run "$korvan")
per=$(ns_per "$with" "$EVENT_STEPS" "$plain" "$EVENTS")
echo "2. $EVENTS stimulus events in $EVENT_STEPS steps: $with s: $per ns an event"
if [ -n "$before" ]; then
  b_with=$(best_of events_run "$before")
  b_per=$(ns_per "$b_with" "$EVENT_STEPS" "$b_plain" "$EVENTS")
  echo "   before: $b_with s (plain loop $b_plain s): $b_per ns an event; $(ratio "$b_per" "$per") x cheaper"
fi

a_k=$(best_of arcnet_run "$korvan"); a_kc=$(korvan_cycles)
a_s=$(best_of arcnet_s51); a_sc=$(s51_cycles)
echo "3. ARCNET firmware, $(wc -l < "$work/arcnet.inp") ARCNET events in the file, $ARCNET_RUNS runs a timing:" \
  "korvan $a_k s for $a_kc cycles a run, s51 $a_s s for $a_sc cycles a run: $(speed_ratio "$a_kc" "$a_k" "$a_sc" "$a_s") x s51"
if [ -n "$before" ]; then
  b_a=$(best_of arcnet_run "$before")
  echo "   before: $b_a s: before / after $(ratio "$b_a" "$a_k")"
fi

s_k=$(best_of serial_run "$korvan"); s_kc=$(korvan_cycles); s_bytes=$(wc -c < "$work/serial.out")
cp "$work/serial.out" "$work/serial.after"
s_s=$(best_of serial_s51); s_sc=$(s51_cycles)
echo "4. serial firmware, --serial-out to a file ($s_bytes bytes): korvan $s_k s for $s_kc cycles," \
  "s51 $s_s s for $s_sc cycles: $(speed_ratio "$s_kc" "$s_k" "$s_sc" "$s_s") x s51"
if [ -n "$before" ]; then
  b_s=$(best_of serial_run "$before")
  same="byte-identical"
  cmp -s "$work/serial.out" "$work/serial.after" || same="DIFFERENT"
  echo "   before: $b_s s: before / after $(ratio "$b_s" "$s_k"); serial output $same"
fi

t_trace=$(best_of trace_run "$korvan")
echo "5. --trace to a file, $TRACE_STEPS steps: $t_trace s: a step $(step_ratio "$t_trace" "$TRACE_STEPS" "$plain") x a plain step"
if [ -n "$before" ]; then
  cp "$work/trace.txt" "$work/trace.after"
  b_t=$(best_of trace_run "$before")
  same="byte-identical"
  cmp -s "$work/trace.txt" "$work/trace.after" || same="DIFFERENT"
  echo "   before: $b_t s: before / after $(ratio "$b_t" "$t_trace"); trace $same"
fi
