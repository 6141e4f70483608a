#!/usr/bin/env bash
# Installs what is needed, builds, and runs sweep on the example data.
#
#   bash scripts/run.sh        with a display: sweep's first dialog opens in
#                              examples/; without one: the example job
#                              error-ellipses runs headless by script
#   bash scripts/run.sh JOB    the worked job JOB of examples/scripts/ runs
#                              headless by script (scripts/run_job.sh)
#
# The interactive run keeps its settings in $BUILD_DIR/run-settings, apart
# from the user's own, and points their working directory at examples/ before
# each start (by a short scripted start of sweep itself). With SWEEP_UI_SCRIPT
# set and no display, sweep plays that script instead (see the README).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
bash "$here/scripts/setup.sh"
bash "$here/scripts/build.sh"
build="${BUILD_DIR:-$here/build}"
exe="$build/sweep/sweep"
examples="$here/examples"

if [ $# -gt 0 ]; then
  exec bash "$here/scripts/run_job.sh" "$1"
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${SWEEP_UI_SCRIPT:-}" ]; then
  echo "No display: sweep's windows cannot be shown here, so the example job runs"
  echo "headless by script instead (examples/scripts/error-ellipses/)."
  exec bash "$here/scripts/run_job.sh" error-ellipses
fi

export SWEEP_SETTINGS_DIR="$build/run-settings"
mkdir -p "$SWEEP_SETTINGS_DIR"
seed="$SWEEP_SETTINGS_DIR/open-examples.script"
printf 'open %s/IMPACT.ASC\nexit\n' "$examples" > "$seed"
(cd "$examples" && QT_QPA_PLATFORM=offscreen SWEEP_UI_SCRIPT="$seed" "$exe")

cd "$examples"
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$exe"
else
  QT_QPA_PLATFORM=offscreen exec "$exe"
fi
