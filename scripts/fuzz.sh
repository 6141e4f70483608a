#!/usr/bin/env bash
# Builds the fuzz targets (fuzz/) with clang and libFuzzer and runs each one
# for SECONDS (default 60) on its seeds, one after the other:
#
#   bash scripts/fuzz.sh [SECONDS] [TARGET...]
#
# Inputs are at most 4096 bytes, or the largest seed; FUZZ_MAX_LEN sets
# another bound (a file of several read blocks needs more than 262144).
# The build goes to build-fuzz/ (set FUZZ_BUILD_DIR to change it). What a run
# finds new is kept there in corpus/<target>/, so a later run goes on from it;
# a crash, a sanitizer report, a hang (over 10 s for one input) or a leak is
# written to findings/<target>/ and makes the command fail. Keep a reproducer
# in fuzz/seeds/<target>/, named after the fault, when you mend it: the test
# suite replays every file there.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-60}"
[ $# -gt 0 ] && shift
bash "$here/scripts/setup.sh" fuzz
build="${FUZZ_BUILD_DIR:-$here/build-fuzz}"

if [ $# -gt 0 ]; then
  targets=("$@")
else
  targets=()
  for folder in "$here"/fuzz/seeds/*/; do targets+=("$(basename "$folder")"); done
fi

cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DSWEEP_FUZZ=ON -DSWEEP_BUILD_TESTS=OFF -DSWEEP_BUILD_BENCHMARKS=OFF > /dev/null
cmake --build "$build" --target fuzzers -j "$(nproc)"

export QT_QPA_PLATFORM=offscreen
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=1"
export LSAN_OPTIONS="suppressions=$here/scripts/sanitizers/lsan.supp:print_suppressions=0"
failed=()
printf '%-16s %8s %8s %10s  %s\n' target coverage features executions result
for target in "${targets[@]}"; do
  corpus="$build/corpus/$target"
  findings="$build/findings/$target"
  log="$build/logs/$target.log"
  mkdir -p "$corpus" "$findings" "$(dirname "$log")"
  status=0
  "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    ${FUZZ_MAX_LEN:+-max_len="$FUZZ_MAX_LEN"} \
    -artifact_prefix="$findings/" "$corpus" "$here/fuzz/seeds/$target" > "$log" 2>&1 || status=$?
  coverage=$(grep -o 'cov: [0-9]*' "$log" | tail -1 | cut -d' ' -f2)
  features=$(grep -o 'ft: [0-9]*' "$log" | tail -1 | cut -d' ' -f2)
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || true)
  result=ok
  if [ "$status" -ne 0 ]; then
    result="FOUND (see $log and $findings)"
    failed+=("$target")
  fi
  printf '%-16s %8s %8s %10s  %s\n' "$target" "${coverage:-?}" "${features:-?}" "${runs:-?}" "$result"
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "Findings in: ${failed[*]}"
  exit 1
fi
