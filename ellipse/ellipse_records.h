// ELLIPSE.tmp and the ellipses of a run.
//
// ELLIPSE.tmp (working file in the current directory, written and deleted
// by each run): one printed line per accepted record of the data file, eight
// numbers in double-precision printed form, each at the start of a 14-column
// print zone: x, y, XSig, YSig, Rho, XMean, YMean, 0. x and y are the aim
// point (range and angle in degrees turned into x = r cos a, y = r sin a
// when PolarFlag is set); a record whose first column is negative is left out.
//
// The ellipses are read back from it record by record; each becomes a
// closed 127-point polyline row (type 20) of the segment table, see
// ellipse_geometry.h for the shape.
#pragma once

namespace ellipse {

struct EllipseContext;

inline constexpr const char* kTmpFileName = "ELLIPSE.tmp";

// BuildTempFile on the plot extents, then the aspect fit.
void PrepareData(EllipseContext& ctx);

// Rewinds the reader and writes ELLIPSE.tmp (left open on TmpFileNo). The
// extents become those of the accepted aim points; with none accepted they
// keep their values.
void BuildTempFile(EllipseContext& ctx, double& xmin, double& xmax, double& ymin, double& ymax);

// Opens ELLIPSE.tmp for reading from its start on TmpFileNo (closing and
// reusing the number when it is open, else taking a free one).
void OpenTmpForInput(EllipseContext& ctx);

// One record of ELLIPSE.tmp as the drawing passes see it.
struct EllipseRecord {
  bool at_end = false;
  double x = 0, y = 0;   // centre (moved to the mean point when asked for)
  double A = 0, B = 0;   // full axis lengths before the magnification
  double angle_rad = 0, angle_deg = 0;
  bool drawn = false;    // its ellipse took a row of the segment table
};

// The aim points of a run's ellipses: those read from ELLIPSE.tmp and those
// drawn; the segment table was full for the rest. The scale legend comes
// after them, so a table full at the last ellipse leaves it out too.
struct AimPointTally {
  int read = 0;
  int drawn = 0;
  bool legend_drawn = true;
};

// Reads the next record of ELLIPSE.tmp (open for reading): counts it, works
// out its centre, axes and angle for EllipsePercent and slot's flags (with
// slot 1's boxes), and, unless `suppressed`, draws it (DrawEllipse).
EllipseRecord ReadEllipseRecord(EllipseContext& ctx, bool suppressed, int slot, int& count);

// The ellipse row: axes times CurrentMag, outline turned by the angle about
// the centre, extents widened by the outline as drawn; stored at the next
// row (nothing stored once the table is full). True when it was stored.
bool DrawEllipse(EllipseContext& ctx, double A, double B, double cx, double cy, double angle_deg);

// Slot 1's ellipses when it is selected, then the scale legend.
AimPointTally DrawAllEllipses(EllipseContext& ctx);
AimPointTally DrawIconEllipses(EllipseContext& ctx, int slot);

}  // namespace ellipse
