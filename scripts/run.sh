#!/usr/bin/env bash
# Installs what is needed, builds the programs, and runs sweep on the example
# data.
#
#   bash scripts/run.sh        with a display: sweep's first dialog opens in a
#                              fresh copy of examples/ ($BUILD_DIR/run-interactive);
#                              without one: the example job error-ellipses
#                              runs headless by script
#   bash scripts/run.sh JOB    the worked job JOB of examples/scripts/ runs
#                              headless by script (scripts/run_job.sh)
#
# Only the programs are built (sweep, the contour and ellipse programs it
# starts, the stand-ins of the outside tools), and only when a file of the
# sources has changed since this script last built them; scripts/test.sh
# builds the rest.
# The interactive run keeps its settings in $BUILD_DIR/run-settings, apart
# from the user's own, and points their working directory at the copy before
# each start (by a short scripted start of sweep itself). With SWEEP_UI_SCRIPT
# set and no display, sweep plays that script instead (see the README).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$here/build}"
exe="$build/sweep/sweep"
bash "$here/scripts/setup.sh"

# The programs are up to date when each is built and no file of the sources
# (anything of the checkout but .git and the build folders) is newer than the
# stamp of their last build by this script: make's own rule, without its walk
# through every target, which takes seconds even when there is nothing to
# build. The stamp takes the time the build began, so that a file changed
# meanwhile counts as newer.
programs=(sweep contour ellipse tablor duvo drawing-viewer)
stamp="$build/run-programs.built"
programs_up_to_date() {
  local program
  [ -f "$build/CMakeCache.txt" ] && [ -f "$stamp" ] || return 1
  for program in "${programs[@]}"; do
    [ -x "$build/sweep/$program" ] || return 1
  done
  [ -z "$(find "$here" \( -path "$here/.git" -o -path "$here/build*" -o -path "$build" \) -prune \
            -o -newer "$stamp" -type f -print -quit)" ]
}
if ! programs_up_to_date; then
  mkdir -p "$build"
  touch "$stamp.new"
  bash "$here/scripts/build.sh" sweep contour ellipse tablor duvo
  mv "$stamp.new" "$stamp"
fi

if [ $# -gt 0 ]; then
  exec bash "$here/scripts/run_job.sh" "$1"
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${SWEEP_UI_SCRIPT:-}" ]; then
  echo "No display: sweep's windows cannot be shown here, so the example job runs"
  echo "headless by script instead (examples/scripts/error-ellipses/)."
  exec bash "$here/scripts/run_job.sh" error-ellipses
fi

# A fresh copy of the example data, so that what a run writes and deletes
# never touches the repository's own files.
folder="$build/run-interactive"
rm -rf "$folder"
mkdir -p "$folder"
find "$here/examples" -maxdepth 1 -type f -exec cp {} "$folder/" \;

export SWEEP_SETTINGS_DIR="$build/run-settings"
mkdir -p "$SWEEP_SETTINGS_DIR"
seed="$SWEEP_SETTINGS_DIR/open-examples.script"
printf 'open %s/IMPACT.ASC\nexit\n' "$folder" > "$seed"
(cd "$folder" && QT_QPA_PLATFORM=offscreen SWEEP_UI_SCRIPT="$seed" "$exe")

cd "$folder"
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$exe"
else
  QT_QPA_PLATFORM=offscreen exec "$exe"
fi
