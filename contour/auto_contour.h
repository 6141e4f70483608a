// Automatic contouring: a square grid of step |Delta| over the plot (x across
// XRangeMin..XRangeMax, the extent of the data points; y across the window's
// YMin..YMax). At every grid point the contour value is interpolated from the
// rays; a point inside the fan of rays gets a dot in the colour of its value
// class, with the bit of value 2 set (colour Or 2), and a "cross" record in
// Text.tmp.
//
// The walk keeps the loop form of the graph window's command: single-
// precision counters, bounds and step taken when each loop starts, the
// counter advanced by repeated addition while it is at most its end. Before
// each column the sink lets pending window messages run once and is then
// asked whether the user confirmed a cancel. Grid 0..10 by 0..10 with step 5
// walks the 9 points 0, 5, 10 in each direction; a negative Delta walks the
// same grid.
//
// Limits: a step of 0 (or not a number) would never end and is refused with a
// message before the walk; a step too small to move a single-precision
// counter ends the loop it belongs to instead of spinning.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "contour/colours.h"

namespace contour {

inline constexpr const char* kAutoCancelPrompt = "Do you wish to stop the auto-contour operation ?";
inline constexpr const char* kAutoCancelTitle = "Auto Contour";
inline constexpr const char* kAutoZeroStepMessage =
    "The grid step Delta is 0, so there is no grid to contour. Enter a Delta greater than 0.";
inline constexpr const char* kAutoTitle = "Contour - Auto";

struct AutoContourGrid {
  double x_min = 0, x_max = 0;  // XRangeMin, XRangeMax
  double y_min = 0, y_max = 0;  // YMin, YMax
  double delta = 0;             // Delta; its magnitude is the step
};

// Where the walk reports. The graph window implements it; tests record.
class AutoContourSink {
 public:
  virtual ~AutoContourSink() = default;
  // Lets the window's pending messages run once.
  virtual void pump() = 0;
  // True once the user has confirmed "Ca&ncel Auto".
  virtual bool cancel_requested() = 0;
  // The readout labels at each grid point: lblXPosition, lblYPosition, lblResult.
  virtual void show_position(const std::string& x, const std::string& y, const std::string& value) = 0;
  // A marker: the dot at (x, y) in `colour` and its Text.tmp record.
  virtual void marker(float x, float y, ColorValue colour) = 0;
};

// The value at a grid point: true and the value when it lies inside the fan
// (Source.InterpolateValue); false leaves `value` as it was.
using InterpolateFn = std::function<bool(float x, float y, double& value)>;
// The class 0..NumColors-1 of a value (Source.FindRangeIndex).
using FindClassFn = std::function<int(float value)>;

struct AutoContourResult {
  bool ok = true;          // false: refused before the walk (message set)
  std::string message;
  bool completed = false;  // the X loop ended by its bound (AutoDone)
  int markers = 0;
};

// The walk. `key_colours` are the fill colours of the key squares 0..15.
AutoContourResult WalkAutoContour(const AutoContourGrid& grid, const InterpolateFn& interpolate,
                                  const FindClassFn& find_class, const std::array<ColorValue, 16>& key_colours,
                                  AutoContourSink& sink);

}  // namespace contour
