#!/usr/bin/env bash
# Builds the whole suite a second time, with AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs every test there. A report of either
# ends the test process with an error, so it fails its test and this
# command. The build goes to build-sanitize/ (set SANITIZE_BUILD_DIR to
# change it); a Debug build at -O1 with line tables only (-g1) for the
# reports' stacks, which halves the compile time of -O2 -g; assertions are
# checked too.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
bash "$here/scripts/setup.sh"
build="${SANITIZE_BUILD_DIR:-$here/build-sanitize}"
# g++ leaves float-to-integer overflow out of "undefined"; it is asked for by name.
sanitize="-fsanitize=address,undefined,float-cast-overflow -fno-omit-frame-pointer"
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" \
  -DCMAKE_CXX_FLAGS="$sanitize" -DCMAKE_EXE_LINKER_FLAGS="$sanitize" -DSWEEP_BUILD_BENCHMARKS=OFF > /dev/null
cmake --build "$build" -j "$(nproc)"

export QT_QPA_PLATFORM=offscreen
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export ASAN_OPTIONS=detect_leaks=1
export LSAN_OPTIONS="suppressions=$here/scripts/sanitizers/lsan.supp:print_suppressions=0"
cd "$build"
ctest --output-on-failure -j "$(nproc)"
