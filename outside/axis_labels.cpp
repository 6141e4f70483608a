#include "outside/axis_labels.h"

#include <algorithm>
#include <cmath>

namespace outside {

namespace {

constexpr double kAxisToTic = 4;    // an axis is at least this many times as long as its tic marks
constexpr double kLabelReach = 2;   // how far from the axis a label may stand, in tic lengths
constexpr double kOnTheLine = 1e-3;  // how near a line a point lies on it, in tic lengths

using Line = AxisLabels::Line;

bool along_x(const Line& l) { return l.a.y == l.b.y && l.a.x != l.b.x; }
bool along_y(const Line& l) { return l.a.x == l.b.x && l.a.y != l.b.y; }

}  // namespace

AxisLabels::AxisLabels(const std::vector<Line>& lines) : axis_or_tic_(lines.size(), false) {
  for (std::size_t t = 0; t < lines.size(); ++t) {
    const Line& tic = lines[t];
    const bool of_x = along_y(tic);  // a tic of the x axis runs along y
    if (!of_x && !along_x(tic)) continue;
    const double length = std::hypot(tic.b.x - tic.a.x, tic.b.y - tic.a.y);
    const double along = of_x ? tic.a.x : tic.a.y;
    const double middle = of_x ? (tic.a.y + tic.b.y) / 2 : (tic.a.x + tic.b.x) / 2;
    for (std::size_t a = 0; a < lines.size(); ++a) {
      const Line& axis = lines[a];
      if (!(of_x ? along_x(axis) : along_y(axis))) continue;
      const auto [from, to] = of_x ? std::minmax(axis.a.x, axis.b.x) : std::minmax(axis.a.y, axis.b.y);
      const double axis_at = of_x ? axis.a.y : axis.a.x;
      if (to - from < kAxisToTic * length || along < from || along > to ||
          std::abs(middle - axis_at) > kOnTheLine * length)
        continue;
      axis_or_tic_[t] = axis_or_tic_[a] = true;
      const bool a_first = of_x ? tic.a.y < tic.b.y : tic.a.x < tic.b.x;
      tics_.push_back({of_x ? LabelledAxis::kX : LabelledAxis::kY, along, axis_at, length, a_first ? tic.a : tic.b,
                       a_first ? tic.b : tic.a});
      break;
    }
  }
}

std::optional<AxisLabelPlace> AxisLabels::LabelAt(const drawing::Point& at) const {
  for (const Tic& tic : tics_) {
    const bool of_x = tic.axis == LabelledAxis::kX;
    const double along = of_x ? at.x : at.y, across = of_x ? at.y : at.x;
    if (std::abs(along - tic.along) <= kOnTheLine * tic.length &&
        std::abs(across - tic.axis_at) <= kLabelReach * tic.length)
      return AxisLabelPlace{tic.axis, tic.end, tic.far_end};
  }
  return std::nullopt;
}

}  // namespace outside
