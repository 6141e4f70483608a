// The rays of Trace.Dat, the colour classes of the contour values and the
// labelled points of the graph.
//
// A ray is a run of consecutive records whose angle stays within 0.001 of the
// angle of the ray's first record; any larger step, up or down, starts a new
// ray (rays are cut by change, not grouped by angle). Row r of RayTable holds
// ray r+1 (layout in contour_state.h); at most 100 rays of 199 points.
//
// Class levels: 16 bounds from DataMin in steps of (DataMax - DataMin) / 15,
// each replaced by the registry value "Range<k>" when one is stored.
#pragma once

#include <string>

#include "contour/contour_state.h"
#include "platform/runtime.h"

namespace platform {
class File;
class SettingsStore;
}  // namespace platform

namespace contour {

class GraphSurface;

inline constexpr int kPlottedRays = 40;

// Reads Trace.Dat (open for reading) into RayTable and sets DataMin,
// DataMax (DataMax <= 0 becomes 1), FirstAngle, LastAngle, RaySpacing and
// DecreasingFlag; rows after the last ray get point count 0. Returns the
// number of rays; with fewer than 2 the angles and spacing are not set.
// Throws RunError 9 when the file holds more than 100 rays or a ray of more
// than 199 points, naming the record; RunError 6 when the item count of line
// 2 is not a whole number of 1 to 32767.
int ReadRays(platform::File& trace, ContourState& state);

// RangeLevels(0..15) and DefaultRanges(0..15) from DataMin/DataMax, the
// stored "Range0".."Range15" taking precedence. With UserRanges set,
// DefaultRanges(1..15) keep their last values.
void ComputeContourRanges(platform::Runtime rt, platform::SettingsStore& store, ContourState& state);

// The class 0..NumColors-1 of a value: the b with L(b) <= value < L(b+1); at
// or above L(NumColors-1) the last class; below L(0) (or in no interval) 0.
int FindRangeIndex(const ContourState& state, float value);

// The label of a point with a value: Ndec decimals, "#" places, the point
// always shown ("12.", "." for 0), halves away from zero. Ndec outside 0..5
// takes the nearest of those.
std::string ValueLabel(float value, int ndec);
// The label of a point without a value: "T" and the last decimal digit of
// the end value, "T10" for the digit 0.
std::string TermLabel(double end_value);

// Sets, labels and records as drawing elements the points of the first 40
// rays (element TraceFirst stays empty; rays beyond the file get 0 points).
// Throws RunError 9 for a ray of more than 150 points, which no drawing
// element can hold.
void PlotTracePoints(ContourState& state, GraphSurface& graph);

// The contour value at (x, y), interpolated in range along the two rays that
// bracket the point's angle and then across them by distance; found = false
// outside the rays.
struct Interpolated {
  bool found = false;
  double value = 0;
};
Interpolated InterpolateValue(const ContourState& state, float x, float y);

}  // namespace contour
