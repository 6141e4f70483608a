// Temp.DAT: the hand-drawn splines kept between runs. One comma-separated
// record per point, the points of each spline in order, the splines one after
// the other:
//   x (double), y (double), pen (0 first point, 1 further points),
//   colour index (whole number), value (double)
// A red spline of three points reads
//   120.5,40,0,2,0
//   130,44.25,1,2,0
//   141,47,1,2,0
// Written as "TEMP.DAT", read as "Temp.DAT", deleted as "temp.dat": one file,
// names matched without regard to case.
#pragma once

#include <optional>
#include <vector>

#include "platform/run_error.h"

namespace platform {
class File;
}

namespace contour {

inline constexpr int kTempDatFileNumber = 7;
inline constexpr const char* kTempDatWriteName = "TEMP.DAT";
inline constexpr const char* kTempDatReadName = "Temp.DAT";
inline constexpr const char* kTempDatDeleteName = "temp.dat";
inline constexpr int kMaxSplinePoints = 150;

struct TempDatSpline {
  double colour_index = 1;  // field 2 of the element
  double value = 0;         // field 4
  std::vector<double> x, y;
};

// Writes the records of every spline given whole; the caller passes only the
// splines that are kept (three points or more). The colour is written as its
// whole part.
void WriteTempDat(platform::File& file, const std::vector<TempDatSpline>& splines);

struct TempDatContent {
  std::vector<TempDatSpline> splines;  // complete splines, in file order
  std::optional<platform::RunError> error;  // the failure that stopped the reading
};

// Reads the splines: pen 0 begins a spline (closing the one before), pen 1
// adds a point; the file's last record is added to the spline being read
// whatever its pen. Records before the first pen 0 belong to no spline and
// are passed over; a one-record file gives no spline. A record that fails to
// read (a colour whose whole part is beyond 16 bits is an overflow), or a
// spline of more than 150 points, stops the reading: the splines
// completed before it are returned with the error; the spline being read is
// dropped.
TempDatContent ReadTempDat(platform::File& file);

}  // namespace contour
