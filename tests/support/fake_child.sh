#!/bin/sh
# A child program for the tests, in place of contour, ellipse, TABLOR or
# DUVO. It plays the shell lines of "fake_child.plan" in its current
# directory (a child's current directory is sweep's working directory),
# for example
#   head -n 200 ELLIPSE.full > ELLIPSE.plm   # part of its output,
#   kill -SEGV $$                            # then it crashes
# and ends with status 0 when the plan has run out. Its argument, the
# control file sweep names, is "$1". Without a plan it fails (status 90).
plan=./fake_child.plan
if [ ! -f "$plan" ]; then
  echo "fake_child: no $plan in $(pwd)" >&2
  exit 90
fi
. "$plan"
exit 0
