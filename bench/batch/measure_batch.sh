#!/bin/sh
# Batch-mode speed, before and after a change, in one run on one machine:
#   1. the DJNZ loop (djnz_loop.hex) to its end, in the batch mode of both
#      binaries and in s51 (Debian package sdcc-ucsim, installed here when
#      missing; it is never a test dependency);
#   2. the benchmark loop with timers 0, 1 and 2, the serial port and the
#      interrupts busy (bench/periph/step_loop.hex) for STEPS steps, in
#      both binaries and in s51;
#   3. the DJNZ loop with all 48 point records armed on bytes it leaves
#      alone, and both stop flags on.
# CPU seconds (user + system, from /usr/bin/time) per run, the best of
# REPEAT runs, so that other load on a shared machine counts as little as
# it can; speeds in million instructions per second; ratios against
# "before" and against s51.
# Usage: BEFORE=path/to/old/korvan bench/batch/measure_batch.sh [build-dir]
set -eu

here=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$here/build}
after=$build/app/korvan
before=${BEFORE:-}
REPEAT=${REPEAT:-3}
STEPS=${STEPS:-30000000}
djnz=$here/bench/batch/djnz_loop.hex
busy=$here/bench/periph/step_loop.hex
# The DJNZ loop executes 4*256^3 + 2*4*256^2 + 2*4*256 + 2*4 + 1 instructions.
DJNZ_INSTRUCTIONS=$((4 * 16777216 + 8 * 65536 + 8 * 256 + 9))

[ -x "$after" ] || { echo "no $after; build first" >&2; exit 1; }
if ! command -v s51 >/dev/null; then
  echo "installing sdcc-ucsim for s51" >&2
  sudo_cmd=""
  [ "$(id -u)" -eq 0 ] || sudo_cmd=sudo
  $sudo_cmd apt-get install -y -qq sdcc-ucsim >/dev/null
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM

# All 48 records armed: breakpoints never reached, watch- and logpoints on
# bytes the loop never writes, in each of the four spaces.
env=$work/armed.env
{
  printf '\n\n\n'
  i=0; while [ $i -lt 16 ]; do printf 'F0%02X FF\n' $i; i=$((i + 1)); done
  for base in 0070 00F8 8000 9000; do
    for k in 0 1 2 3; do printf '%04X FF\n' $((0x$base + k)); done
  done
  for base in 0074 00FC 8004 9004; do
    for k in 0 1 2 3; do printf '%04X FF\n' $((0x$base + k)); done
  done
  printf '00'
} > "$env"

[ -x /usr/bin/time ] || { echo "/usr/bin/time is needed (package time)" >&2; exit 1; }
# best_of function args...: the least CPU time of REPEAT runs, in seconds.
best_of() {
  best=""
  n=0
  while [ $n -lt "$REPEAT" ]; do
    /usr/bin/time -f "%U %S" -o "$work/time" sh -c '. "$1"; shift; "$@"' sh "$work/functions" "$@" \
      > "$work/out" 2>&1 || { cat "$work/out" >&2; exit 1; }
    best=$(awk -v best="$best" '{ t = $1 + $2; if (best == "" || t < best) best = t; printf "%.3f", best }' "$work/time")
    n=$((n + 1))
  done
  echo "$best"
}
rate() { awk -v n="$1" -v t="$2" 'BEGIN { printf "%.1f", n / t / 1e6 }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

# The runs, as functions the timed shell reads.
cat > "$work/functions" <<FUNCTIONS
djnz_run() { "\$1" --batch "-h$djnz" --until-pc=0010; }
busy_run() { "\$1" --batch "-h$busy" "--steps=$STEPS"; }
armed_run() { "\$1" --batch "-e$env" "-h$djnz" --until-pc=0010 --stop-at-nop --stop-at-stack-overflow; }
s51_run() { printf 'break 0x10\\nrun\\nquit\\n' | s51 -t 8032 "$djnz"; }
s51_busy_run() { printf 'step $STEPS\\nquit\\n' | s51 -t 8032 "$busy"; }
FUNCTIONS

echo "machine: $(nproc) cpus, $(uname -m), load $(cut -d' ' -f1-3 /proc/loadavg); best of $REPEAT runs"
t_after=$(best_of djnz_run "$after")
echo "DJNZ loop, after:   $t_after s = $(rate $DJNZ_INSTRUCTIONS "$t_after") M instructions/s"
t_s51=$(best_of s51_run)
echo "DJNZ loop, s51:     $t_s51 s = $(rate $DJNZ_INSTRUCTIONS "$t_s51") M instructions/s"
echo "  after / s51:      $(ratio "$t_s51" "$t_after")"
b_after=$(best_of busy_run "$after")
echo "busy loop, after:   $b_after s = $(rate "$STEPS" "$b_after") M steps/s"
b_s51=$(best_of s51_busy_run)
echo "busy loop, s51:     $b_s51 s = $(rate "$STEPS" "$b_s51") M steps/s"
echo "  after / s51:      $(ratio "$b_s51" "$b_after")"
a_after=$(best_of armed_run "$after")
echo "48 armed, after:    $a_after s = $(rate $DJNZ_INSTRUCTIONS "$a_after") M instructions/s"
if [ -n "$before" ]; then
  t_before=$(best_of djnz_run "$before")
  echo "DJNZ loop, before:  $t_before s = $(rate $DJNZ_INSTRUCTIONS "$t_before") M instructions/s"
  echo "  after / before:   $(ratio "$t_before" "$t_after")"
  echo "  before / s51:     $(ratio "$t_s51" "$t_before")"
  b_before=$(best_of busy_run "$before")
  echo "busy loop, before:  $b_before s = $(rate "$STEPS" "$b_before") M steps/s"
  echo "  after / before:   $(ratio "$b_before" "$b_after")"
  echo "  before / s51:     $(ratio "$b_s51" "$b_before")"
  a_before=$(best_of armed_run "$before")
  echo "48 armed, before:   $a_before s = $(rate $DJNZ_INSTRUCTIONS "$a_before") M instructions/s"
  echo "  after / before:   $(ratio "$a_before" "$a_after")"
fi
