#!/bin/sh
# Measures the interactive program in a real terminal (tmux) of 80 x 50 in
# the more-lines mode (-8), with the code, SFR, stack, registers, internal
# data and history windows open as the View menu opens them:
#   1. animation (F8): instructions per second;
#   2. a plain run (F9): instructions per second, with those windows and
#      with none, and their ratio.
# Two programs run side by side, one with the windows and one without, and
# take turns ROUNDS times; the best figure of each counts, since the
# machine's other work only ever slows a round down.
# Code memory is left empty, so the program is NOPs of one cycle each and
# the software clock counts instructions.
# Usage: bench/views/measure_windows.sh [build-dir]
set -eu

here=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$here/build}
korvan=$build/app/korvan
SECONDS_EACH=${SECONDS_EACH:-3}
ROUNDS=${ROUNDS:-3}

[ -x "$korvan" ] || { echo "no $korvan; build first" >&2; exit 1; }

bench_name=windows
. "$here/bench/tmux_bench.sh"

shown_clock() { t capture-pane -p -t "$m" | sed -n 's/.*SC=\([0-9A-F]\{8\}\)  PC=.*/\1/p' | tail -1; }

start_program() {  # session name
  m=$1
  t new-session -d -s "$m" -x 80 -y 50 "exec env TERM=tmux-256color LANG=C.UTF-8 '$korvan' -8 --arcnet-output=/dev/null"
  wait_for Korvan
  t send-keys -t "$m" Enter
  sleep 0.5
}

# View menu positions: Instruction 0, Instruction history 1, Memory Internal
# 4, SFR's symbolic 6, Registers 8, Stack 9.
open_windows() {
  for position in 0 6 9 8 4 1; do
    t send-keys -t "$m" M-v Home
    i=0
    while [ "$i" -lt "$position" ]; do t send-keys -t "$m" Down; i=$((i + 1)); done
    t send-keys -t "$m" Enter
    sleep 0.2
  done
  wait_for History
}

# Runs session $m with the key for SECONDS_EACH and prints instructions
# per second.
timed() {  # key
  before=$((0x$(shown_clock)))
  t send-keys -t "$m" "$1"
  wait_for RUNNING
  start=$(date +%s.%N)
  sleep "$SECONDS_EACH"
  t send-keys -t "$m" "$1"
  end=$(date +%s.%N)
  wait_for READY
  sleep 0.2
  after=$((0x$(shown_clock)))
  awk -v n=$((after - before)) -v a="$start" -v b="$end" 'BEGIN { printf "%.0f", n / (b - a) }'
}

max() { [ "$1" -gt "$2" ] && echo "$1" || echo "$2"; }

start_program bare
start_program win
open_windows
animate=0
run_windows=0
run_plain=0
round=0
while [ "$round" -lt "$ROUNDS" ]; do
  m=win
  animate=$(max "$animate" "$(timed F8)")
  run_windows=$(max "$run_windows" "$(timed F9)")
  m=bare
  run_plain=$(max "$run_plain" "$(timed F9)")
  round=$((round + 1))
done

echo "animation (F8), windows open:  $animate instructions/s"
echo "run (F9), windows open:        $run_windows instructions/s"
echo "run (F9), no window:           $run_plain instructions/s"
awk -v a="$run_windows" -v b="$run_plain" 'BEGIN { printf "run with windows / without: %.2f\n", a / b }'
