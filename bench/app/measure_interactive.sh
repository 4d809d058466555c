#!/bin/sh
# Measures the interactive program in a real terminal (tmux):
#   1. idle cost: CPU used by a stopped program left alone for IDLE_SECONDS,
#      from utime + stime in /proc/PID/stat;
#   2. speed: the software clock reached after RUN_SECONDS of an F9 run,
#      against the batch mode on the same firmware for the same wall time
#      (stopped with SIGINT), and their ratio; REPEATS pairs in turn give
#      the best ratio too.
# Usage: bench/app/measure_interactive.sh [build-dir] [hex-file]
set -eu

here=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$here/build}
hex=${2:-$here/examples/counter.hex}
korvan=$build/app/korvan
IDLE_SECONDS=${IDLE_SECONDS:-10}
RUN_SECONDS=${RUN_SECONDS:-5}

[ -x "$korvan" ] || { echo "no $korvan; build first" >&2; exit 1; }

bench_name=measure
. "$here/bench/tmux_bench.sh"

shown_clock() { t capture-pane -p -t m | sed -n 's/.*SC=\([0-9A-F]\{8\}\)  PC=.*/\1/p' | tail -1; }

ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

t new-session -d -s m -x 80 -y 25 "exec env TERM=tmux-256color LANG=C.UTF-8 '$korvan' '-h$hex'"
wait_for Korvan
t send-keys -t m Enter
sleep 1
pid=$(t display-message -p -t m '#{pane_pid}')

# 1. Idle.
hz=$(getconf CLK_TCK)
before=$(ticks "$pid")
sleep "$IDLE_SECONDS"
after=$(ticks "$pid")
idle=$(awk -v d=$((after - before)) -v hz="$hz" -v s="$IDLE_SECONDS" 'BEGIN { printf "%.2f", 100 * d / hz / s }')
echo "idle: $((after - before)) ticks of 1/$hz s in $IDLE_SECONDS s = $idle % of one core"

# 2. Interactive run and batch run for the same wall time, REPEATS pairs in
# turn (the clock shown after each stop less the one before), and the best
# ratio of a pair.
REPEATS=${REPEATS:-1}
sc_shown=0
best=0
pair=0
while [ "$pair" -lt "$REPEATS" ]; do
  pair=$((pair + 1))
  t send-keys -t m F9
  wait_for RUNNING
  start=$(date +%s.%N)
  sleep "$RUN_SECONDS"
  t send-keys -t m F9
  end=$(date +%s.%N)
  wait_for READY
  sc_ui=$(shown_clock)
  ui_cycles=$(((0x$sc_ui - sc_shown) & 0xFFFFFFFF))  # the count wraps
  sc_shown=$((0x$sc_ui))
  ui_seconds=$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.3f", b - a }')

  bstart=$(date +%s.%N)
  out=$(timeout -s INT "$RUN_SECONDS" "$korvan" --batch "-h$hex" || true)
  bend=$(date +%s.%N)
  sc_batch=$(echo "$out" | sed -n 's/^PC=[0-9A-F]* SC=\([0-9A-F]*\)$/\1/p')
  batch_seconds=$(awk -v a="$bstart" -v b="$bend" 'BEGIN { printf "%.3f", b - a }')

  ratio=$(awk -v u="$ui_cycles" -v b="$((0x$sc_batch))" -v us="$ui_seconds" -v bs="$batch_seconds" \
    'BEGIN { printf "%.2f", (u / us) / (b / bs) }')
  awk -v u="$ui_cycles" -v b="$((0x$sc_batch))" -v us="$ui_seconds" -v bs="$batch_seconds" 'BEGIN {
    printf "interactive (F9): %d cycles after %.3f s = %.1f M cycles/s\n", u, us, u / us / 1e6
    printf "batch:            %d cycles after %.3f s = %.1f M cycles/s\n", b, bs, b / bs / 1e6
  }'
  echo "ratio interactive/batch: $ratio"
  best=$(awk -v r="$ratio" -v b="$best" 'BEGIN { print (r > b) ? r : b }')
done
t send-keys -t m M-x
wait_for "Exit korvan"
t send-keys -t m Enter
[ "$REPEATS" -eq 1 ] || echo "best ratio of $REPEATS: $best"
