// ELLIPSE.plm: the drawing file of an ellipse run, and the scale legend row.
//
// Layout (printed lines, CR LF):
//   1  the title: lblTitleBox, or "ELLIPSE output" when it is empty
//   2  PlotXMax, PlotXMin, PlotYMax, PlotYMin (two blanks between), the
//      integers 0, 0 and the units code 1, a move to the next print zone,
//      two blanks, 0
//   3, 4  the two heading lines
//   then one segment line per used row 1..SegLast of the segment table (row
//   700 never), with its continuation: type 7 its text, type 31 the legend
//   text (SegText 0), type 32 (icons) the icon line, then its point, any
//   other type its points; a colour of 5 is written (and kept) as 16.
//   Icon line: lblIcnFName1 (the icon file), IconNumRec(P3) and
//   IconRotRec(P3), each at the start of a print zone; "Null", 0, 0 when
//   slot 1 has no icon file ("Optional")
//   then, when DapFlag is set, two type-30 segments with the title lines of
//   DA.ASC.
#pragma once

#include <string>

namespace ellipse {

struct EllipseContext;

inline constexpr const char* kPlotFileName = "ELLIPSE.plm";
inline constexpr const char* kDaFileName = "DA.ASC";
inline constexpr const char* kPlotHeading1 =
    " SEG SEG  COLOR  NO. FILL           PIVOT                                PARAMETERS";
inline constexpr const char* kPlotHeading2 =
    " NO. TYPE        PTS            XPT        YPT                    P1      P2     P3     Rot";

// The legend row (type 31) at the next row: a tic of AxisScale's step for a
// tenth of the x extent over the magnification, at the top right; asks the
// units ("Please select simulation units.", default "feet") for its text
// "1 tic = <step> <units>". False when the table was full: no row stored.
bool DrawScaleLegend(EllipseContext& ctx);

// Margins (4 times the largest selected magnification, rounded), the aspect
// fit, the header and the rows; the file stays open on PlotFileNo.
void WritePlotFile(EllipseContext& ctx);
void WritePlotHeader(EllipseContext& ctx);

// The DA.ASC title block when DapFlag is set: segments SegLast + 1 and + 2.
// RunError from the file table when DA.ASC is missing; RunError 62 when it
// has fewer than six lines (nothing is appended then).
void AppendDASegments(EllipseContext& ctx);

// The first three numbers of DA.ASC's line 2 (blank-separated; a missing
// one counts 0), rounded half to even.
struct DaCounts {
  int aim_points = 0, univariate = 0, bivariate = 0;
};
DaCounts ParseDaCounts(const std::string& line);

}  // namespace ellipse
