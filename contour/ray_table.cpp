#include "contour/ray_table.h"

#include <cmath>

#include "contour/graph_surface.h"
#include "contour/number_text.h"
#include "contour/polar_xy.h"
#include "datafiles/setup_info.h"
#include "platform/item_reader.h"
#include "platform/number_pattern.h"
#include "platform/numbers.h"
#include "platform/run_error.h"

namespace contour {

namespace {
constexpr double kAngleTolerance = 0.001;
constexpr const char* kContourKeyPath = "Software\\Trelvane\\Contour";

[[noreturn]] void table_full(const std::string& what, int record) {
  throw platform::RunError(platform::err::kSubscript,
                           "Trace.Dat record " + std::to_string(record) + ": " + what);
}

// The third number of line 2: the items of each record, a 16-bit count of at
// least one. Anything else is a Trace.Dat that was not written by us.
int item_count(platform::File& trace) {
  const double count = platform::read_number_item(trace);
  if (!(count > 0.5 && count < 32767.5))
    throw platform::RunError(platform::err::kOverflow,
                             "Trace.Dat line 2: " + platform::general_number(count, platform::Precision::Double) +
                                 " is no count of items per record");
  return platform::round_to_int16(count);
}
}  // namespace

int ReadRays(platform::File& trace, ContourState& state) {
  state.DataMin = state.DataMax = 0;
  platform::read_line(trace);  // title
  platform::read_number_item(trace);
  platform::read_number_item(trace);
  const int items = item_count(trace);
  platform::read_line(trace);  // names

  int nray = 0, npt = 0, col = 3, record = 0;
  bool first = true;
  auto& table = state.RayTable;
  while (!platform::only_blanks_remain(trace)) {
    double v[7] = {};
    for (int i = 0; i < items; ++i) {
      const double item = platform::read_number_item(trace);
      if (i < 7) v[i] = item;
    }
    ++record;
    const double range = v[0], ang = v[1], val = v[2], endv = v[3];
    ++npt;
    if (nray == 0) state.FirstAngle = ang;
    if (first) {
      nray = 1;
      npt = 1;
      col = 3;
      first = false;
    } else {
      const double a = table[nray - 1][2];
      bool new_ray = false;
      if (a + kAngleTolerance < ang) {
        new_ray = true;
        state.DecreasingFlag = 0;
      } else if (a - kAngleTolerance > ang) {
        new_ray = true;
        state.DecreasingFlag = 1;
      }
      if (new_ray) {
        if (nray == kRayRows) table_full("more than 100 rays", record);
        ++nray;
        npt = 1;
        col = 3;
      }
    }
    if (npt > kMaxRayPoints) table_full("a ray of more than 199 points", record);
    auto& row = table[nray - 1];
    if (npt == 1) row[2] = ang;
    row[1] = npt;
    row[col] = range;
    row[col + 1] = val;
    row[col + 2] = endv;
    if (val > state.DataMax) state.DataMax = val;
    if (val < state.DataMin) state.DataMin = val;
    col += 3;
  }
  for (int r = nray; r < kRayRows; ++r) table[r][1] = 0;
  if (nray < 2) return nray;
  state.LastAngle = table[nray - 1][2];
  state.RaySpacing = std::fabs(table[1][2] - table[0][2]);
  if (state.DataMax <= 0) state.DataMax = 1;
  return nray;
}

void ComputeContourRanges(platform::Runtime rt, platform::SettingsStore& store, ContourState& state) {
  const double step = (state.DataMax - state.DataMin) / 15;
  state.RangeLevels[0] = static_cast<float>(state.DataMin);
  state.DefaultRanges[0] = state.RangeLevels[0];
  if (!state.UserRanges) {
    for (int k = 1; k <= 15; ++k) {
      state.RangeLevels[k] = static_cast<float>(state.RangeLevels[k - 1] + step);
      state.DefaultRanges[k] = state.RangeLevels[k];
    }
  }
  datafiles::clsSetupInfo setup(rt, store);
  for (int k = 0; k <= 15; ++k) {
    std::string text = str_text(state.DefaultRanges[k], platform::Precision::Single);
    setup.GetValue(kContourKeyPath, "Range" + std::to_string(k), text);
    state.RangeLevels[k] = static_cast<float>(platform::to_single(platform::leading_number(text)));
  }
}

int FindRangeIndex(const ContourState& state, float value) {
  const auto& L = state.RangeLevels;
  const int m = state.NumColors;
  int result = 0;
  for (int b = 0; b <= m - 2; ++b) {
    if (L[b] <= value && value < L[b + 1]) {
      result = b;
      break;
    }
  }
  if (m >= 1 && value >= L[m - 1]) result = m - 1;
  return result;
}

std::string ValueLabel(float value, int ndec) {
  static const char* const kPatterns[] = {"######", "######.#", "#####.##", "####.###", "###.####", "##.#####"};
  const int i = ndec < 0 ? 0 : (ndec > 5 ? 5 : ndec);
  return platform::format_pattern(value, kPatterns[i]);
}

std::string TermLabel(double end_value) {
  const double d = platform::round_half_even(end_value - 10 * std::floor(end_value / 10) + 0.4);
  if (d >= 1 && d <= 9) return "T" + std::to_string(static_cast<int>(d));
  return "T10";
}

void PlotTracePoints(ContourState& state, GraphSurface& graph) {
  state.ElemLast = ++state.ElemCount;
  state.TraceFirst = state.ElemLast;
  const bool monte_carlo = platform::to_upper(state.RunType) == "MONTECARLO";
  int pen = 1;
  for (int r = 1; r <= kPlottedRays; ++r) {
    const auto& ray = state.RayTable[r - 1];
    state.ElemLast = ++state.ElemCount;
    state.TraceLast = state.ElemLast;
    const int e = state.ElemLast;
    const int n = static_cast<int>(platform::round_half_even(ray[1]));
    if (n > kMaxElementPoints)
      throw platform::RunError(platform::err::kSubscript, "Ray " + std::to_string(r) + " has " + std::to_string(n) +
                                                              " points; a drawing element holds 150");
    state.SplineTable[e][3] = n;
    for (int k = 1; k <= n; ++k) {
      const float v = static_cast<float>(ray[3 * k + 1]);
      const XYPoint p = PolarToXY(ray[3 * k], ray[2]);
      std::string label;
      if (v > 1E-13f || !state.MissDistance || monte_carlo) {
        pen = 2;
        label = ValueLabel(v, state.Ndec);
      } else {
        label = TermLabel(ray[3 * k + 2]);
      }
      graph.SetPoint(p.x, p.y, kBlack, pen);
      graph.LabelPoint(p.x, p.y, label);
      state.SplineTable[e][11 + 2 * (k - 1)] = p.x;
      state.SplineTable[e][12 + 2 * (k - 1)] = p.y;
    }
  }
}

Interpolated InterpolateValue(const ContourState& state, float x, float y) {
  constexpr double kPi = 3.1415927, kTwoPi = 6.2831853;
  Interpolated out;
  const PolarPoint p = XYToPolar(x, y);
  const float r = p.range;
  float a = p.angle;
  const float first = static_cast<float>(state.FirstAngle), last = static_cast<float>(state.LastAngle);
  if (state.DecreasingFlag == 1 && (state.FirstAngle <= 0 || a > kPi)) a = static_cast<float>(a - kTwoPi);
  if (state.FirstAngle < 0 && std::fabs(last) < std::fabs(a)) {
    a = static_cast<float>(a - kTwoPi);
    if (std::fabs(first) < std::fabs(a)) return out;
  }
  if (!(last <= a && a <= first)) return out;
  if (!(state.RaySpacing > 0)) return out;  // one angle only: no pair of rays to interpolate between
  const double rays_back = std::floor((state.FirstAngle - a) / state.RaySpacing);
  if (rays_back < 0 || rays_back + 1 >= kRayRows) return out;
  const int i = static_cast<int>(rays_back);

  double v[2], d[2];
  for (int j = 0; j < 2; ++j) {
    const auto& ray = state.RayTable[i + j];
    const int n = static_cast<int>(ray[1]);
    int k = 1;
    while (k <= n && static_cast<float>(ray[3 * k]) < r) ++k;
    if (k > n || k == 1) return out;
    const double t = (r - ray[3 * (k - 1)]) / (ray[3 * k] - ray[3 * (k - 1)]);
    v[j] = ray[3 * (k - 1) + 1] + (ray[3 * k + 1] - ray[3 * (k - 1) + 1]) * t;
    d[j] = 2 * std::fabs(r * std::sin(a - ray[2]));
  }
  if (d[0] + d[1] == 0) return out;
  out.found = true;
  out.value = v[0] + d[0] / (d[0] + d[1]) * (v[1] - v[0]);
  return out;
}

}  // namespace contour
