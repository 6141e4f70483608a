#!/usr/bin/env bash
# Runs one of the worked jobs of examples/scripts/ headless: sweep, and the
# programs it starts, each play their script of the job's folder (sweep.script,
# contour.script, ellipse.script) on a fresh copy of the example data. Prints
# the files the run wrote and the drawing's picture; ends with sweep's status
# (0 when every script matched what happened).
#
#   bash scripts/run_job.sh JOB [FOLDER]
#
# JOB is a folder of examples/scripts/ (error-ellipses, contour,
# delivery-accuracy). FOLDER, emptied first, takes the copy of examples/;
# by default $BUILD_DIR/run-example/JOB. Nothing is built: the programs are
# taken from $BUILD_DIR (default build/).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$here/build}"
job="${1:?usage: run_job.sh JOB [FOLDER]}"
scripts="$here/examples/scripts/$job"
folder="${2:-$build/run-example/$job}"
exe="$build/sweep/sweep"

[ -f "$scripts/sweep.script" ] || { echo "No job $job: $scripts/sweep.script is missing." >&2; exit 2; }
[ -x "$exe" ] || { echo "$exe is not built (bash scripts/build.sh)." >&2; exit 2; }

# The scratch copy of the example data, with settings of its own beside it.
rm -rf "$folder" "$folder.settings"
mkdir -p "$folder" "$folder.settings"
folder="$(cd "$folder" && pwd)"
find "$here/examples" -maxdepth 1 -type f -exec cp {} "$folder/" \;
export SWEEP_SETTINGS_DIR="$folder.settings"
export QT_QPA_PLATFORM=offscreen

# sweep's first dialog opens in its working directory: a short scripted start
# makes that the copy, so the job's scripts name the files without a folder.
seed="$SWEEP_SETTINGS_DIR/open-copy.script"
printf 'open %s/IMPACT.ASC\nexit\n' "$folder" > "$seed"
(cd "$folder" && SWEEP_UI_SCRIPT="$seed" "$exe" 2>/dev/null) || { echo "sweep did not start." >&2; exit 1; }

before="$SWEEP_SETTINGS_DIR/before-run"
touch "$before"
unset CONTOUR_UI_SCRIPT ELLIPSE_UI_SCRIPT
export SWEEP_UI_SCRIPT="$scripts/sweep.script"
[ -f "$scripts/contour.script" ] && export CONTOUR_UI_SCRIPT="$scripts/contour.script"
[ -f "$scripts/ellipse.script" ] && export ELLIPSE_UI_SCRIPT="$scripts/ellipse.script"
echo "Running the job $job in $folder (scripts: examples/scripts/$job/)."
# The offscreen platform's notices about what it cannot do tell nothing here.
set +e
(cd "$folder" && "$exe") 2>&1 | grep -v -e 'This plugin does not support' -e 'XDG_RUNTIME_DIR not set'
status=${PIPESTATUS[0]}
set -e

echo "Files written in $folder:"
(cd "$folder" && find . -type f -newer "$before" | sed 's|^\./|  |' | sort)
if [ "$status" -ne 0 ]; then
  echo "The run failed with status $status (see the messages above)." >&2
  exit "$status"
fi
picture="$folder/Sweep.PLM.png"
[ -f "$picture" ] || { echo "No picture of the drawing was made." >&2; exit 1; }
echo "Drawing: $folder/Sweep.PLM"
echo "Its picture: $picture"
