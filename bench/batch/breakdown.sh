#!/bin/sh
# Where the batch mode's time goes, per component: callgrind's instruction
# counts (Ir) of a batch run, summed over the source files the code came
# from (inlined code counts for the file it was written in).
# Usage: bench/batch/breakdown.sh [korvan] [hex] [steps]
set -eu
here=$(cd "$(dirname "$0")/../.." && pwd)
# Absolute, since valgrind runs in a scratch folder.
korvan=$(realpath "${1:-$here/build/app/korvan}")
hex=$(realpath "${2:-$here/bench/batch/djnz_loop.hex}")
steps=${3:-2000000}
command -v valgrind >/dev/null || { echo "valgrind is needed" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM
(cd "$work" && valgrind --tool=callgrind --callgrind-out-file=cg.out "$korvan" --batch "-h$hex" \
  "--steps=$steps" ${EXTRA:-} > /dev/null 2> valgrind.log) ||
  { cat "$work/valgrind.log" >&2; exit 1; }
callgrind_annotate --auto=no --inclusive=no --threshold=100 "$work/cg.out" 2>/dev/null |
  awk -v steps="$steps" -v root="$here/" '
    /^ *[0-9,]+ .*:/ {
      n = $1; gsub(",", "", n)
      file = $0; sub(/^ *[0-9,]+ +(\([^)]*\) +)?/, "", file); sub(/:.*/, "", file)
      sub(root, "", file); sub(/^build[^\/]*\/include\/korvan_[a-z]+\//, "", file)
      if (file ~ /^core\/points|^core\/point_table/) part = "stop checks (point records)"
      else if (file ~ /^app\/engine\/(stop_conditions|run_control)/) part = "run control and stop checks"
      else if (file ~ /^app\/engine\/batch_mode/) part = "batch loop"
      else if (file ~ /^core\//) part = "core (" file ")"
      else if (file ~ /^periph\/(Timer|serial)/) part = "timers and serial port"
      else if (file ~ /^periph\//) part = "chip step and interrupts (" file ")"
      else if (file ~ /^arcnet\//) part = "ARCNET (" file ")"
      else if (file ~ /^events\//) part = "events (" file ")"
      else if (file ~ /^serial\//) part = "serial line and waveforms (" file ")"
      else part = "other"
      cost[part] += n; total += n
    }
    END {
      printf "%d steps, %.1f instructions (Ir) per step\n", steps, total / steps > "/dev/stderr"
      for (p in cost) if (cost[p] / steps >= 0.5) printf "%7.1f Ir/step %5.1f %%  %s\n", cost[p] / steps, 100 * cost[p] / total, p
    }' | sort -k1,1 -rn
