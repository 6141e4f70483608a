// CONTOUR.PLM, the drawing file of the contour graph, as printed lines:
//   1 the title ("CONTOUR output" when the data file has none)
//   2 XMAX, XMIN, YMAX, YMIN (the plot limits cut to 3 decimals, doubles),
//     0, 0, 1 and the ring spacing (single), one per 14-column print zone
//   3, 4 the two headings
//   then segments: segment line (eleven numbers, each one's sign at a fixed
//   column) and point lines (three x, y pairs a line, Tab(7) then 5 blanks
//   between numbers; the rest on a last line):
//   x axis, y axis (type 20, colour 16, two points on one special line each),
//   the rings (circle option: one type-20 segment of 73 points per ring, the
//   circle closed by its first point; else one type-17 segment of all tic
//   points), the rays (type 17, colour 7, colour at column 13), the user
//   splines (their own type and colour, colour at column 13).
// Segment numbers count only the segments written: an element without points
// takes none. Integer fields are rounded half to even.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace platform {
class File;
}

namespace contour {

inline constexpr int kPlmFileNumber = 7;
inline constexpr const char* kPlmWriteName = "CONTOUR.plm";
inline constexpr const char* kPlmDefaultTitle = "CONTOUR output";
inline constexpr const char* kPlmHeading1 =
    "      SEG   COLOR  NO.  FILL          REFERENCE POINT              PARAMETERS      ROT";
inline constexpr const char* kPlmHeading2 =
    "      TYPE         PTS  STYL                                   P1      P2     P3    P4  ";

inline constexpr const char* kTicOptionTitle = "Tic Mark Option";
inline constexpr const char* kTicOptionDefault = "Auto";
// The prompt's lines, each ended by a line feed.
inline constexpr const char* kTicOptionPrompt =
    "Indicate the tic mark interval by entering a radial \n"
    "distance as integer ?  (the angular spacing will be 10\n"
    "degrees)\n"
    "\n"
    "The keyword 'auto' will generate computer selected tic\n"
    "mark intervals\n"
    "\n"
    "In addition the keyword 'circle' will result in connecting\n"
    "the angular tic marks to form a circle\n"
    "\n"
    "examples: A) auto circle  B) 50000 circle  C) circle 5000\n"
    "D) auto   E) circle\n";

// The answer to the tic option prompt taken apart.
struct TicOption {
  bool cancelled = false;   // empty answer or Cancel: no file
  bool circle = false;      // "circle" was given (sets CircleFlag; never clears it)
  double tic_interval = -1; // TicInterval: -1 for auto, else the leading number (<= 0 means auto too)
};
TicOption ParseTicOption(const std::optional<std::string>& answer);

// A row of the element table as the writer reads it.
struct PlmElement {
  double type = 0;     // field 1
  double colour = 0;   // field 2
  double count = 0;    // field 3 (rounded to a whole number)
  double p2 = 0, p3 = 0, rotation = 0;  // fields 8, 9, 10 (user-spline segments)
  std::vector<double> x, y;  // the points, fields 11 .. 2n+10
};

struct ContourPlmContent {
  std::string title;
  double x_max = 0, x_min = 0, y_max = 0, y_min = 0;  // PlotXMax .. PlotYMin
  float tic_spacing = 0;                              // TicSpacing
  bool circles = false;                               // CircleFlag
  std::vector<double> ring_radii;                     // RingList(1..RingList(0))
  std::vector<double> tic_x, tic_y;                   // TicX/TicY(1..TicCount-1)
  std::vector<PlmElement> rays;                       // elements TraceFirst..TraceLast
  std::vector<PlmElement> splines;                    // elements SplineFirst..SplineLast
};

// Writes the whole file. Write errors reach the caller as RunError.
void WriteContourPlm(platform::File& file, const ContourPlmContent& content);

// Fix(v * 1000) / 1000: cut towards zero to 3 decimals.
double CutTo3Decimals(double v);

}  // namespace contour
