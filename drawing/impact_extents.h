// GetImpactExtents: the extents of the aim points of a data file, the frame
// that a re-framed drawing is built around.
//
// Every record is taken, the last one included. With r and a the values of
// the range and angle columns (X and Y in the X/Y layout), in single
// precision:
//   polar layout:  records with r < 0 are skipped; the angle in radians is
//                  a * 0.0174532925199 for degrees (else a), held in single
//                  precision; x = r cos(angle), y = r sin(angle)
//   X/Y layout:    x = r, y = a (a negative X is taken like any other)
// x and y are single precision. With MirrorY, y is negated: a drawing that
// shows the file's aim points mirrored in y (contour draws each at -y) gets
// the frame where its aim points are. The first record taken sets the frame
// to its point, every later one widens it.
//
// The file is read through a data-file reader of its own; the program-wide
// reader is not touched. Failures of that reader (a file that cannot be
// opened, a bad record) are shown in its own error box; the routine then
// stops with what it has: a file that cannot be opened leaves the frame as
// it was.
#pragma once

#include <string>

#include "drawing/frame.h"
#include "platform/runtime.h"

namespace drawing {

struct ExtentSettings {
  std::string RangeAcronym;  // the range variable (X in the X/Y layout)
  std::string AngleAcronym;  // the angle variable (Y in the X/Y layout)
  bool PolarFlag = true;     // true: range/angle layout; false: X/Y
  int AngleDegrees = 0;      // 1: angles in degrees; 0: radians
  bool MirrorY = false;      // true: the drawing shows each aim point at -y
};

// Sets `frame` to the extents of the file's aim points; leaves it unchanged
// when no record is taken. Returns the number of records taken.
int GetImpactExtents(platform::Runtime rt, const std::string& data_file, const ExtentSettings& settings, Frame& frame);

}  // namespace drawing
