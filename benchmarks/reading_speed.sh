#!/usr/bin/env bash
# Whole-process times of sweep-bench's statistics pass against two
# yardsticks on the same impact file: the numpy script stats_numpy.py (the
# same statistics as an analyst would compute them) and parse_floor.cpp (a
# bare from_chars parse, the floor). Machines are shared and noisy, so the
# two commands run in turn, ours first, after one warm-up run each, and the
# ratio is taken pair by pair: a drift of the machine's speed moves both
# sides of a pair. Prints the min, median and max of every time and ratio,
# and the load average before and after each comparison.
#
#   benchmarks/reading_speed.sh [-n PAIRS] [-c CPUS] SWEEP_BENCH FILE [MODE...]
#
#   -n PAIRS   pairs per comparison (default 7)
#   -c CPUS    both programs on those processors only (taskset -c CPUS, e.g. 0,1)
#   MODE       modes of `sweep-bench stat FILE RANG ANG MODE` (default: 3 1)
#   PYTHON=/path/to/python3 before the command: a python3 with numpy other than the first on PATH
#
# FILE needs the variables RANG and ANG (sweep-bench make-impact writes one).
# Needs python3 with numpy (Debian: python3-numpy; another interpreter:
# PYTHON=/path/to/python3) and a C++20 compiler (CXX, default c++).
set -euo pipefail

pairs=7
pin=()
while getopts "n:c:" opt; do
  case $opt in
    n) pairs=$OPTARG ;;
    c) pin=(taskset -c "$OPTARG") ;;
    *) exit 2 ;;
  esac
done
shift $((OPTIND - 1))
if [ $# -lt 2 ]; then
  sed -n '11,16p' "$0" >&2
  exit 2
fi
bench=$(realpath "$1")
file=$(realpath "$2")
shift 2
modes=("$@")
[ ${#modes[@]} -gt 0 ] || modes=(3 1)

here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"${CXX:-c++}" -O2 -std=c++20 -o "$work/parse_floor" "$here/parse_floor.cpp"
python=${PYTHON:-python3}
"$python" -c 'import numpy' 2>/dev/null || {
  echo "$python has no numpy: install it (Debian: python3-numpy), or name a python3 that has it with" \
    "PYTHON=/path/to/python3" >&2
  exit 1
}
cd "$work"  # sweep-bench writes its files into the current directory

# Wall seconds of one run of "$@"; a failed run ends the script with its output.
seconds() {
  local TIMEFORMAT=%R status=0
  { time "${pin[@]}" "$@" >"$work/run.log" 2>&1 || status=$?; } 2>"$work/time"
  if [ $status -ne 0 ]; then
    cat "$work/run.log" >&2
    echo "exit status $status: $*" >&2
    exit 1
  fi
  cat "$work/time"
}

# "min median max" of the numbers on standard input.
spread() {
  sort -g | awk '{ v[NR] = $1 } END { printf "%.3f %.3f %.3f\n", v[1], (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2), v[NR] }'
}

load() { cut -d' ' -f1-3 /proc/loadavg; }

# compare LABEL OURS... -- OTHER...
compare() {
  local label=$1 ours=() other=() a b
  shift
  while [ "$1" != -- ]; do ours+=("$1"); shift; done
  shift
  other=("$@")
  local before
  before=$(load)
  seconds "${ours[@]}" >/dev/null
  seconds "${other[@]}" >/dev/null
  : >"$work/a"; : >"$work/b"; : >"$work/ratio"
  for ((i = 0; i < pairs; i++)); do
    a=$(seconds "${ours[@]}")
    b=$(seconds "${other[@]}")
    echo "$a" >>"$work/a"
    echo "$b" >>"$work/b"
    awk -v a="$a" -v b="$b" 'BEGIN { printf "%.4f\n", a / b }' >>"$work/ratio"
  done
  read -r amin amed amax < <(spread <"$work/a")
  read -r bmin bmed bmax < <(spread <"$work/b")
  read -r rmin rmed rmax < <(spread <"$work/ratio")
  echo "$label"
  echo "  ours        ${amed} s (${amin} to ${amax})"
  echo "  other       ${bmed} s (${bmin} to ${bmax})"
  echo "  ours/other  ${rmed} (${rmin} to ${rmax}), $pairs pairs; load average ${before} before, $(load) after"
}

echo "$(nproc) processors${pin:+, both programs on ${pin[2]}}; $file"
for mode in "${modes[@]}"; do
  ours=("$bench" stat "$file" RANG ANG "$mode")
  compare "stat mode $mode vs the numpy script" "${ours[@]}" -- "$python" "$here/stats_numpy.py" "$file" "$work/numpy.out"
  compare "stat mode $mode vs the from_chars parse" "${ours[@]}" -- "$work/parse_floor" "$file"
done
