// What the graph-side computations ask the graph window to draw, in data
// units: points, lines and circles in a colour, a pen width and a pen style.
// The window only maps these to the screen and styles them.
#pragma once

#include <string>
#include <vector>

#include "contour/colours.h"

namespace contour {

enum class PenStyle { Solid, Dotted };

struct GraphFigure {
  enum class Kind { Point, Line, Circle };
  Kind kind = Kind::Point;
  double x1 = 0, y1 = 0;  // the point, the line's start, the circle's centre
  double x2 = 0, y2 = 0;  // the line's end
  double radius = 0;      // circles, in data units
  ColorValue colour = kBlack;
  PenStyle style = PenStyle::Solid;

  static GraphFigure point(double x, double y, ColorValue c) { return {Kind::Point, x, y, 0, 0, 0, c}; }
  static GraphFigure line(double x1, double y1, double x2, double y2, ColorValue c, PenStyle s = PenStyle::Solid) {
    return {Kind::Line, x1, y1, x2, y2, 0, c, s};
  }
  static GraphFigure circle(double x, double y, double r, ColorValue c) { return {Kind::Circle, x, y, 0, 0, r, c}; }
};

using GraphFigures = std::vector<GraphFigure>;

// The straight segments of a sampled curve (CurveX/CurveY), each end taken in
// single precision as the window draws them.
GraphFigures CurveSegments(const std::vector<double>& curve_x, const std::vector<double>& curve_y, ColorValue c);

}  // namespace contour
