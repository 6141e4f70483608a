#!/usr/bin/env bash
# Configures and builds the suite into build/ (set BUILD_DIR to change it).
#
#   bash scripts/build.sh             everything: programs, tools, tests
#   bash scripts/build.sh TARGET...   only those CMake targets and what they need
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$here/build}"
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
if [ $# -gt 0 ]; then
  cmake --build "$build" -j "$(nproc)" --target "$@"
else
  cmake --build "$build" -j "$(nproc)"
fi
