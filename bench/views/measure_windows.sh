#!/bin/sh
# Measures the interactive program in a real terminal (tmux) of 80 x 50 in
# the more-lines mode (-8), with the code, SFR, stack, registers, internal
# data and history windows open as the View menu opens them:
#   1. animation (F8): instructions per second, with the windows as they
#      open (overlapped) and after Windows/Tile (tiled);
#   2. a plain run (F9): instructions per second, with those windows and
#      with none, and their ratio.
# The programs run side by side and take turns ROUNDS times; the best
# figure of each counts, since the machine's other work only ever slows a
# round down. Given a second program (BEFORE, for example the build of the
# main branch), its animation figures are taken in the same rounds and the
# ratios printed.
# Code memory is left empty, so the program is NOPs of one cycle each and
# the software clock counts instructions.
# Usage: bench/views/measure_windows.sh [build-dir [BEFORE]]
# Pin it, as the other benchmarks: taskset -c N bench/views/measure_windows.sh
set -eu

here=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$here/build}
korvan=$build/app/korvan
before=${2:-}
SECONDS_EACH=${SECONDS_EACH:-3}
ROUNDS=${ROUNDS:-3}

[ -x "$korvan" ] || { echo "no $korvan; build first" >&2; exit 1; }
[ -z "$before" ] || [ -x "$before" ] || { echo "no program $before" >&2; exit 1; }

bench_name=windows
. "$here/bench/tmux_bench.sh"

shown_clock() { t capture-pane -p -t "$m" | sed -n 's/.*SC=\([0-9A-F]\{8\}\)  PC=.*/\1/p' | tail -1; }

start_program() {  # session name, program
  m=$1
  t new-session -d -s "$m" -x 80 -y 50 "exec env TERM=tmux-256color LANG=C.UTF-8 '$2' -8 --arcnet-output=/dev/null"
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

# Windows/Tile; tiled, the windows' frames fill the desktop's first row,
# where the background's pattern showed before.
tile_windows() {
  t send-keys -t "$m" M-w t
  n=0
  while t capture-pane -p -t "$m" | sed -n 2p | grep -q '▒'; do
    n=$((n + 1))
    [ "$n" -lt 50 ] || { echo "the windows of $m did not tile" >&2; t capture-pane -p -t "$m" >&2; exit 1; }
    sleep 0.1
  done
}

# Runs session $m with the key for SECONDS_EACH and prints instructions
# per second.
timed() {  # key
  before_clock=$((0x$(shown_clock)))
  t send-keys -t "$m" "$1"
  wait_for RUNNING
  start=$(date +%s.%N)
  sleep "$SECONDS_EACH"
  t send-keys -t "$m" "$1"
  end=$(date +%s.%N)
  wait_for READY
  sleep 0.2
  after_clock=$((0x$(shown_clock)))
  awk -v n=$((after_clock - before_clock)) -v a="$start" -v b="$end" 'BEGIN { printf "%.0f", n / (b - a) }'
}

max() { [ "$1" -gt "$2" ] && echo "$1" || echo "$2"; }

start_program bare "$korvan"
start_program over "$korvan"
open_windows
start_program tiled "$korvan"
open_windows
tile_windows
if [ -n "$before" ]; then
  start_program over_before "$before"
  open_windows
  start_program tiled_before "$before"
  open_windows
  tile_windows
fi
animate_over=0
animate_tiled=0
before_over=0
before_tiled=0
run_windows=0
run_plain=0
round=0
while [ "$round" -lt "$ROUNDS" ]; do
  m=tiled
  animate_tiled=$(max "$animate_tiled" "$(timed F8)")
  m=over
  animate_over=$(max "$animate_over" "$(timed F8)")
  if [ -n "$before" ]; then
    m=tiled_before
    before_tiled=$(max "$before_tiled" "$(timed F8)")
    m=over_before
    before_over=$(max "$before_over" "$(timed F8)")
  fi
  m=over
  run_windows=$(max "$run_windows" "$(timed F9)")
  m=bare
  run_plain=$(max "$run_plain" "$(timed F9)")
  round=$((round + 1))
done

echo "animation (F8), windows tiled:      $animate_tiled instructions/s"
echo "animation (F8), windows overlapped: $animate_over instructions/s"
if [ -n "$before" ]; then
  echo "  $before, tiled:      $before_tiled instructions/s"
  echo "  $before, overlapped: $before_over instructions/s"
  awk -v a="$animate_tiled" -v b="$before_tiled" -v c="$animate_over" -v d="$before_over" \
    'BEGIN { printf "  this / that: tiled %.2f, overlapped %.2f\n", a / b, c / d }'
fi
echo "run (F9), windows open:             $run_windows instructions/s"
echo "run (F9), no window:                $run_plain instructions/s"
awk -v a="$run_windows" -v b="$run_plain" 'BEGIN { printf "run with windows / without: %.2f\n", a / b }'
