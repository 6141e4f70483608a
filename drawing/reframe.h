// Re-framing a contour or ellipse drawing around the target offset: the
// drawing's aim points, shifted by the offset, get a new frame at the fixed
// aspect and new axes through the origin, and the drawing's own elements
// are shifted by the offset and renumbered after the axes.
//
// AddAxesToDrawing, in order:
//   1. the margin count of the drawing (ReadDrawingMargin), 0 when none;
//   2. the frame of the data file's aim points (GetImpactExtents), from 0,
//      read as `extents` says so that it lies where the drawing shows them;
//   3. the offset widens it (OffsetFrame), so it holds the aim points and
//      the aim points shifted by the offset;
//   4. FitAspect; 5. DrawAxes into the segment table from row 1;
//   6. each side moves out by 4 x the margin count; 7. FitAspect again;
//   8. "EllTemp.Tmp" in the current directory: the drawing's title, line 2
//      with the new XMAX, XMIN, YMAX, YMIN (each followed by a move to the
//      next 14-column print zone) and the drawing's settings as text, its
//      two heading lines, the axes (WriteSegments), then the drawing's
//      segments numbered on from SegCount + 1:
//
//   type               reference point           continuation
//   16 curve           + offset                  points + offset
//   17 markers         + offset in single prec.  points + offset
//   20 ellipse outline + offset                  points + offset
//   30 text block      unchanged                 2 lines copied
//   31 legend          unchanged                 1 line copied
//   32 icon            + offset                  icon line copied, points + offset
//   35 margin          + offset                  margin lines, first two numbers + offset
//   7, other 20, any other type: left out, their continuation lines skipped
//
// An error-ellipse outline is the polyline the ellipse program marks with
// P1 = 16; every other polyline (axes, tic marks, range rings) is replaced by
// the new axes. Segment lines are written in the fixed-width form of
// segment_line.h with three decimals; points and margin numbers each as a
// printed number followed by a move to the next print zone, three points a
// line.
//
// Failures are not trapped: a drawing that cannot be opened or read
// (RunError from the drawing reader, naming file and line) or a write error
// (61 "Disk full" included, at the last flush too) ends the routine with the
// error for the caller; the files it opened are closed, a partly written
// "EllTemp.Tmp" is deleted and the drawing is left as it was.
#pragma once

#include <cstdint>
#include <string>

#include "drawing/frame.h"
#include "drawing/impact_extents.h"
#include "drawing/segment_table.h"
#include "platform/runtime.h"

namespace platform {
class FileTable;
}

namespace drawing {

inline constexpr const char* kReframedDrawingName = "EllTemp.Tmp";

struct ReframeSettings {
  double TargetOffsetX = 0;  // target offset from the input's first record, drawing units
  double TargetOffsetY = 0;
  ExtentSettings extents;  // how the aim points of the data file are read
};

// Sets `count` to P3 (in single precision, truncated) of the drawing's first
// type-35 segment; leaves it unchanged when the drawing has none. RunError
// from the reader for a drawing that cannot be opened or read.
void ReadDrawingMargin(platform::FileTable& files, const std::string& drawing, std::int16_t& count);

// A positive offset component raises the upper end of its axis, any other
// (0 included) is added to the lower end.
void OffsetFrame(Frame& frame, double offset_x, double offset_y);

// Writes "EllTemp.Tmp" in the current directory from `drawing` (not
// changed), with the aim points of `data_file`; the axes stay in `table`.
// Returns the new frame, as written on line 2.
Frame AddAxesToDrawing(platform::Runtime rt, SegmentTable& table, const std::string& drawing,
                       const std::string& data_file, const ReframeSettings& settings);

}  // namespace drawing
