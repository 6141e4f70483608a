// The axes, tic marks and axis labels of a drawing, told from the drawing
// itself, whoever wrote it.
//
// A tic mark is a straight two-point line along x or y whose middle lies on
// a line across it at least four times as long: that line is an axis. A
// text stands for a tic's label when its point lies on the tic's line (its
// x for a tic of the x axis, its y for one of the y axis) within two tic
// lengths of the axis. Everything else is left as it is.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "drawing/drawing_reader.h"

namespace outside {

enum class LabelledAxis { kX, kY };

struct AxisLabelPlace {
  LabelledAxis axis = LabelledAxis::kX;
  // The ends of the label's tic: on the side where the label goes first
  // (the lower end of an x tic: labels under the axis; the left end of a y
  // tic: labels left of it), and on the other side.
  drawing::Point tic_end;
  drawing::Point far_end;
};

class AxisLabels {
 public:
  // `lines`: the two-point lines of the drawing (any others may be left out).
  struct Line {
    drawing::Point a, b;
  };
  explicit AxisLabels(const std::vector<Line>& lines);

  // Whether line `index` of those given is an axis or a tic mark.
  bool IsAxisOrTic(std::size_t index) const { return axis_or_tic_[index]; }
  // Where the label of a text at `at` goes, if it labels a tic.
  std::optional<AxisLabelPlace> LabelAt(const drawing::Point& at) const;

 private:
  struct Tic {
    LabelledAxis axis;
    double along;       // the tic's x (x axis) or y (y axis)
    double axis_at;     // the axis's y (x axis) or x (y axis)
    double length;
    drawing::Point end;      // below or left of the axis
    drawing::Point far_end;  // above or right of it
  };
  std::vector<Tic> tics_;
  std::vector<bool> axis_or_tic_;
};

}  // namespace outside
