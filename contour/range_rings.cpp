#include "contour/range_rings.h"

#include <algorithm>
#include <cmath>

#include "contour/plot_limits.h"
#include "platform/numbers.h"

namespace contour {

namespace {
constexpr double kDegreesPerRadian = 57.29578;
constexpr ColorValue kRingBlue = 16711680;  // red 0, green 0, blue 255

// One ring point at `a` degrees, exact on the four axes.
void RingPoint(double radius, int a, double& x, double& y) {
  switch (a) {
    case 0: x = 0; y = radius; return;
    case 90: x = radius; y = 0; return;
    case 180: x = 0; y = -radius; return;
    case 270: x = -radius; y = 0; return;
    default:
      x = std::sin(a / kDegreesPerRadian) * radius;
      y = std::cos(a / kDegreesPerRadian) * radius;
  }
}

// Graphics.CollectTicPoints: appends the ring's points to the tic list;
// lowers `count` to 90.
void CollectTicPoints(RingRun& run, std::vector<double>& x, std::vector<double>& y) {
  if (x.size() > static_cast<std::size_t>(kMaxTicPointsPerRing)) {
    x.resize(kMaxTicPointsPerRing);
    y.resize(kMaxTicPointsPerRing);
  }
  const int count = static_cast<int>(x.size());
  if (run.tic_list_reset) {
    for (int i = 1; i <= count; ++i) {
      run.tic_x[i] = x[i - 1];
      run.tic_y[i] = y[i - 1];
    }
    run.tic_list_reset = false;
    run.tic_count = count + 1;
    return;
  }
  for (int i = 1; i <= count && run.tic_count <= kTicSlots; ++i) {
    run.tic_x[run.tic_count] = x[i - 1];
    run.tic_y[run.tic_count] = y[i - 1];
    ++run.tic_count;
  }
}

// Graphics.DrawRangeRing.
void DrawRangeRing(const RingSettings& settings, RingRun& run, double radius, int ring) {
  const int e = ++run.elem_last;
  if (ring > kMaxRings || e > kLastRingElement) return;
  run.ring_list[ring] = radius;
  run.ring_list[0] += 1;
  const RingWindow& w = settings.window;
  std::vector<double> x, y;
  const int step = settings.circles ? 5 : 10;
  for (int a = 0; a < 360; a += step) {
    double px, py;
    RingPoint(radius, a, px, py);
    if (InsidePlot({w.x_min, w.x_max, w.y_min, w.y_max}, px, py)) {
      x.push_back(px);
      y.push_back(py);
    }
  }
  for (std::size_t i = 0; i < x.size(); ++i) TicMarkFigures(x[i], y[i], run.figures);
  if (settings.circles) {
    run.last_ring_elem = e;
    for (std::size_t i = 0; i + 1 < x.size(); ++i) {
      run.figures.push_back(GraphFigure::line(x[i], y[i], x[i + 1], y[i + 1], kRingBlue, PenStyle::Dotted));
    }
  }
  if (run.tic_spacing > 0) {
    CollectTicPoints(run, x, y);
    run.elements.push_back(RingElement{e, settings.circles, x, y});
  }
}
}  // namespace

std::optional<double> ChooseTicSpacing(double lo, double hi) {
  const double raw = (hi - lo) / 10.0;
  if (!(raw > 0) || !std::isfinite(raw)) return std::nullopt;
  double e = platform::round_half_even(std::log(raw) / std::log(10.0));
  if (raw < 1) e -= 1;
  const double p = std::pow(10.0, e);
  for (double f : {1.0, 2.0, 2.5, 5.0, 10.0}) {
    if (f * p >= raw) return f * p;
  }
  return 10.0 * p;
}

void RingRadiusBounds(const RingWindow& w, double& r_min, double& r_max) {
  r_max = std::max({std::fabs(w.x_min), std::fabs(w.x_max), std::fabs(w.y_min), std::fabs(w.y_max)});
  if (w.x_min > 0) {
    r_min = w.x_min;
    if (w.y_min > 0) r_min = std::max(w.x_min, w.y_min);
    if (w.y_max < 0) r_min = std::max(w.x_min, std::fabs(w.y_max));
  } else if (w.x_max < 0) {
    r_min = std::fabs(w.x_max);
    if (w.y_min > 0) r_min = std::max(std::fabs(w.x_max), w.y_min);
    if (w.y_max < 0) r_min = std::max(std::fabs(w.x_max), std::fabs(w.y_max));
  } else {
    r_min = 0;
    if (w.y_min > 0) r_min = w.y_min;
    if (w.y_max < 0) r_min = std::fabs(w.y_max);
  }
}

void CirclePoints(double radius, std::vector<double>& x, std::vector<double>& y) {
  x.assign(72, 0.0);
  y.assign(72, 0.0);
  for (int k = 1; k <= 72; ++k) RingPoint(radius, 5 * (k - 1), x[k - 1], y[k - 1]);
}

void TicMarkFigures(double x, double y, GraphFigures& out) {
  out.push_back(GraphFigure::point(x, y, kRingBlue));
  out.push_back(GraphFigure::point(x + 1, y, kRingBlue));
  out.push_back(GraphFigure::point(x - 1, y, kRingBlue));
  out.push_back(GraphFigure::point(x, y + 1, kRingBlue));
  out.push_back(GraphFigure::point(x, y - 1, kRingBlue));
  out.push_back(GraphFigure::line(x - 5, y, x + 5, y, kRingBlue));
  out.push_back(GraphFigure::line(x, y - 5, x, y + 5, kRingBlue));
}

RingRun DrawRangeRings(const RingSettings& settings) {
  RingRun run;
  run.elem_last = settings.elem_last;
  run.last_ring_elem = settings.last_ring_elem;
  double s = settings.tic_interval;
  if (!(s > 0)) {
    const std::optional<double> sx = ChooseTicSpacing(settings.window.x_min, settings.window.x_max);
    const std::optional<double> sy = ChooseTicSpacing(settings.window.y_min, settings.window.y_max);
    if (!sx || !sy) {
      run.ok = false;
      run.message = "The plot window has no width or height, so no range rings can be drawn.";
      return run;
    }
    s = std::max(*sx, *sy);
  }
  if (!std::isfinite(s)) {
    run.ok = false;
    run.message = "The tic mark interval is too large, so no range rings can be drawn.";
    return run;
  }
  run.tic_spacing = static_cast<float>(s);
  double r_min = 0, r_max = 0;
  RingRadiusBounds(settings.window, r_min, r_max);
  int n = 0;
  double r = s;
  for (long steps = 0; r <= r_max && n < kMaxRings && steps < kMaxRingSteps; ++steps) {
    if (r >= r_min) {
      ++n;
      DrawRangeRing(settings, run, r, n);
    }
    const double next = r + s;
    if (next == r) break;  // the spacing is lost against the radius
    r = next;
  }
  return run;
}

}  // namespace contour
