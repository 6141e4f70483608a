#include "contour/plot_limits.h"

#include <cmath>

#include "datafiles/torva_traj_file.h"

namespace contour {

namespace {
constexpr double kDegreesPerRadian = 57.29578;

bool found(const datafiles::clsInputTorvaTrajFile& traj, int pos) { return pos >= 1 && pos <= traj.NumAcros(); }
}  // namespace

void AngleSector(double angle, std::int16_t& code) {
  const double d = angle * kDegreesPerRadian;
  if (d < -180 || d > 360) return;
  if (d < -90) code = 1;
  else if (d < 0) code = 2;
  else if (d < 90) code = 3;
  else if (d < 180) code = 4;
  else if (d < 270) code = 5;
  else code = 6;
}

bool InsidePlot(const PlotWindow& w, double x, double y) {
  return w.xmin <= x && x <= w.xmax && w.ymin <= y && y <= w.ymax;
}

PlotWindow BoundsAllQuadrants(double R) { return {-R, R, -R, R}; }

PlotWindow BoundsOneQuadrant(int code, double R) {
  switch (code) {
    case 2: case 6: return {0, R, 0, R};
    case 3: return {0, R, -R, 0};
    case 4: return {-R, 0, -R, 0};
    default: return {-R, 0, 0, R};  // 1, 5 and no code
  }
}

PlotWindow BoundsAdjacentQuadrants(int code, double R) {
  switch (code) {
    case 2: return {0, R, -R, R};
    case 3: return {-R, R, -R, 0};
    case 4: return {-R, 0, -R, R};
    default: return {-R, R, 0, R};  // 1, 5 and any other
  }
}

void ComputeDataBounds(const ContourState& state, const datafiles::clsInputTorvaTrajFile& traj, bool degrees,
                       PlotWindow& window, double& cmin, double& cmax) {
  if (found(traj, state.AcroPos[2])) {
    cmin = traj.MinVal(state.AcroPos[2]);
    cmax = traj.MaxVal(state.AcroPos[2]);
  }
  if (state.PolarFlag < 1) {
    window = {traj.MinVal(state.AcroPos[0]), traj.MaxVal(state.AcroPos[0]), traj.MinVal(state.AcroPos[1]),
              traj.MaxVal(state.AcroPos[1])};
    return;
  }
  const double f = degrees ? kDegreesPerRadian : 1;
  const double r1 = traj.MinVal(state.AcroPos[0]), r2 = traj.MaxVal(state.AcroPos[0]);
  const double a1 = traj.MinVal(state.AcroPos[1]) / f, a2 = traj.MaxVal(state.AcroPos[1]) / f;

  if (r1 < 0 && r2 > 0) {
    window = BoundsAllQuadrants(std::fabs(r1) > r2 ? std::fabs(r1) : r2);
    return;
  }
  std::int16_t s1 = 0, s2 = 0;
  AngleSector(a1, s1);
  AngleSector(a2, s2);
  const bool all_negative = r1 < 0 && r2 <= 0;
  const double R = all_negative ? std::fabs(r1) : r2;
  // Negative ranges point the other way: half a turn of sectors.
  auto turned = [all_negative](int code) {
    if (!all_negative) return code;
    code += 2;
    return code > 6 ? code - 4 : code;
  };
  if (s1 == s2) window = BoundsOneQuadrant(turned(s1), R);
  else if (s2 == s1 + 1) window = BoundsAdjacentQuadrants(turned(s1), R);
  else window = BoundsAllQuadrants(R);
}

void AutoScale(ContourState& state, const datafiles::clsInputTorvaTrajFile& traj, bool degrees) {
  PlotWindow w{state.XMin, state.XMax, state.YMin, state.YMax};
  ComputeDataBounds(state, traj, degrees, w, state.DataMin, state.DataMax);
  w.xmin -= std::fabs(0.1 * w.xmin);
  w.ymin -= std::fabs(0.1 * w.ymin);
  w.xmax += std::fabs(0.1 * w.xmax);
  w.ymax += std::fabs(0.1 * w.ymax);
  const double width = w.xmax - w.xmin, height = w.ymax - w.ymin;
  if (width > height) {
    const double d = (width - height) / 2;
    w.ymax += d;
    w.ymin -= d;
  } else {
    const double d = (height - width) / 2;
    w.xmax += d;
    w.xmin -= d;
  }
  state.XMin = w.xmin;
  state.XMax = w.xmax;
  state.YMin = w.ymin;
  state.YMax = w.ymax;
  state.WinMin[1] = w.xmin;
  state.WinMin[2] = w.ymin;
  state.WinMax[1] = w.xmax;
  state.WinMax[2] = w.ymax;
}

}  // namespace contour
