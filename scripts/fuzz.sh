#!/usr/bin/env bash
# Builds the tree instrumented for libFuzzer with Clang (build-fuzz) and runs
# every *_fuzz target for SECONDS seconds each (default 60), starting from
# its seed corpus (tests/**/corpus/TARGET, when there is one, with the
# inputs earlier campaigns kept in its kept/ folder).
#
#   FUZZ_RUNS=N    also stop a target after N executions (default: no limit)
#   FUZZ_JOBS=N    targets run side by side (default 1)
#   FUZZ_OUT=DIR   working corpora, crashes and logs (default build-fuzz/fuzz)
#   FUZZ_TARGETS="a_fuzz b_fuzz"   only these targets
#
# Each target's longest input is its NAME.max_len (see korvan_fuzz_target),
# so a whole real file of its kind fits.
#
# Prints one line per target: executions, edges covered, inputs in the
# working corpus, crashes and hangs (kept in FUZZ_OUT/TARGET/artifacts).
# Exits 1 when one was found.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
runs=${FUZZ_RUNS:-0}
jobs=${FUZZ_JOBS:-1}
out=${FUZZ_OUT:-build-fuzz/fuzz}

command -v clang++ >/dev/null || scripts/deps.sh fuzz
cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DKORVAN_FUZZ=ON -DKORVAN_BENCH=OFF >/dev/null
mapfile -t targets < <(cmake --build build-fuzz --target help | sed -n 's/^\.\.\. \([A-Za-z0-9_]*_fuzz\)$/\1/p' | sort)
if [ -n "${FUZZ_TARGETS:-}" ]; then
  read -r -a targets <<<"$FUZZ_TARGETS"
fi
if ((${#targets[@]} == 0)); then
  echo "no *_fuzz targets" >&2
  exit 1
fi
cmake --build build-fuzz -j4 --target "${targets[@]}"

run_one() {
  local t=$1 dir="$out/$1"
  mkdir -p "$dir/corpus" "$dir/artifacts"
  local seeds
  seeds=$(find tests -type d -path "*/corpus/$t" | head -1)
  [ -n "$seeds" ] && cp -n "$seeds"/* "$seeds"/kept/* "$dir/corpus/" 2>/dev/null || true
  local exe
  exe=$(find build-fuzz -type f -name "$t" -perm -u+x | head -1)
  local max_len
  max_len=$(cat "$exe.max_len" 2>/dev/null || echo 4096)
  "$exe" "$dir/corpus" -max_total_time="$seconds" -runs="$((runs > 0 ? runs : -1))" -timeout=10 \
    -rss_limit_mb=2048 -max_len="$max_len" -print_final_stats=1 -artifact_prefix="$dir/artifacts/" \
    >"$dir/log.txt" 2>&1 || true
  local execs edges kept crashes hangs
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$dir/log.txt" | tail -1)
  edges=$(grep -o 'cov: [0-9]*' "$dir/log.txt" | tail -1 | cut -d' ' -f2)
  kept=$(find "$dir/corpus" -type f | wc -l)
  crashes=$(find "$dir/artifacts" -type f \( -name 'crash-*' -o -name 'leak-*' -o -name 'oom-*' \) | wc -l)
  hangs=$(find "$dir/artifacts" -type f -name 'timeout-*' | wc -l)
  printf '%-28s executions %-10s edges %-6s corpus %-5s crashes %s hangs %s\n' "$t" "${execs:-?}" "${edges:-?}" \
    "$kept" "$crashes" "$hangs"
}
export -f run_one
export out seconds runs

printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c 'run_one {}' | tee "$out.summary"
! grep -qE 'crashes [1-9]|hangs [1-9]' "$out.summary"
