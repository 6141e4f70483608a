#include "accuracy/bivar_cep.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "accuracy/gauss_legendre.h"
#include "platform/run_error.h"

namespace accuracy {
namespace {

// Kept from the original factor sqrt(2 pi); its relative error is 7e-9.
constexpr double kPi = 3.1415927;

// Half-width, in sigmas, of the band outside which a panel is skipped:
// exp(-K^2 / 2) = 2e-22 of the peak.
constexpr double kNegligibleSigmas = 10.0;

[[noreturn]] void invalid(const std::string& function, const std::string& rule) {
  throw platform::RunError(platform::err::kInvalidCall, function + ": " + rule);
}

void require_finite(const char* function, const char* name, double v) {
  if (!std::isfinite(v)) invalid(function, std::string(name) + " must be a finite number");
}

void require_positive(const char* function, const char* name, double v) {
  if (!(v > 0) || !std::isfinite(v)) invalid(function, std::string(name) + " must be a finite number above 0");
}

void check_distribution(const char* function, double R, double offsetX, double offsetY, double sigmaX,
                        double sigmaY) {
  if (!(R >= 0) || !std::isfinite(R)) invalid(function, "the radius must be a finite number, 0 or above");
  require_finite(function, "offset X", offsetX);
  require_finite(function, "offset Y", offsetY);
  require_positive(function, "sigma X", sigmaX);
  require_positive(function, "sigma Y", sigmaY);
}

// exp(x) for x <= 0, where the slow part of std::exp is its underflow:
// below this bound the result is 0, as std::exp gives it.
constexpr double kExpIsZeroBelow = -746.0;
double exp_below_zero(double x) { return x < kExpIsZeroBelow ? 0.0 : std::exp(x); }

double chord_half_length(double t, double R) { return R * t * std::sqrt(2 - t * t); }

// The interval of t outside which the integrand is negligible: the X density
// pair is below exp(-K^2/2) when u = R (1 - t^2) is more than K sigmas from
// |mx|, and the chord probability when h(t) < |my| - K sy. Inverses:
//   u <= c  <=>  t >= sqrt(1 - c/R)
//   h >= c  <=>  t^2 >= 1 - sqrt(1 - (c/R)^2) = q / (1 + sqrt(1 - q)), q = (c/R)^2
// Returns false when the whole interval is negligible.
bool significant_window(double R, double mx, double my, double sx, double sy, double& tFrom, double& tTo) {
  const double uHi = std::abs(mx) + kNegligibleSigmas * sx;
  const double uLo = std::abs(mx) - kNegligibleSigmas * sx;
  const double hLo = std::abs(my) - kNegligibleSigmas * sy;
  if (uLo >= R || hLo >= R) return false;
  tFrom = uHi >= R ? 0.0 : std::sqrt(1 - uHi / R);
  tTo = uLo <= 0 ? 1.0 : std::sqrt(1 - uLo / R);
  if (hLo > 0) {
    const double q = (hLo / R) * (hLo / R);
    tFrom = std::max(tFrom, std::sqrt(q / (1 + std::sqrt(1 - q))));
  }
  return tFrom < tTo;
}

// Sum of w t D (E+ - E-) over the 16 entries of the panel [a, b], in table order.
double panel_sum(double a, double b, double R, double mx, double my, double sx, double sy) {
  double sum = 0;
  for (const GaussPoint& g : kGaussLegendre16) {
    const double t = MapToInterval(g.node, a, b);
    const double d = DensityPair(t, R, mx, sx);
    const double e = ErfUpper(t, my, R, sy) - ErfLower(t, my, R, sy);
    sum += e * d * t * g.weight;
  }
  return sum;
}

}  // namespace

double StdDev(double mean, double sumSquares, int n, int& failure) {
  if (n <= 1) {
    failure = 1;
    return 0;
  }
  double v = (sumSquares - n * mean * mean) / (n - 1);
  if (v < 0) v = 0;
  return std::sqrt(v);
}

double Covariance(double meanX, double meanY, double sumXY, int n, int& failure) {
  if (n <= 1) {
    failure = 1;
    return 0;
  }
  return (sumXY - n * meanX * meanY) / (n - 1);
}

double Correlation(double sigmaX, double sigmaY, double covariance, int& failure) {
  if (sigmaX == 0 || sigmaY == 0) {
    failure = 1;
    return 0;
  }
  return covariance / (sigmaX * sigmaY);
}

double Erfc(double x) { return std::erfc(x); }

double MapToInterval(double x, double a, double b) { return ((b - a) * x + a + b) / 2; }

double DensityPair(double t, double R, double offsetX, double sigmaX) {
  const double u = R * (1 - t * t);
  const double zm = (offsetX - u) / sigmaX;
  const double zp = (offsetX + u) / sigmaX;
  return exp_below_zero(-0.5 * zm * zm) + exp_below_zero(-0.5 * zp * zp);
}

double ErfLower(double t, double offsetY, double R, double sigmaY) {
  const double h = chord_half_length(t, R);
  return 1 - Erfc((offsetY - h) / (std::sqrt(2.0) * sigmaY));
}

double ErfUpper(double t, double offsetY, double R, double sigmaY) {
  const double h = chord_half_length(t, R);
  return 1 - Erfc((offsetY + h) / (std::sqrt(2.0) * sigmaY));
}

int PanelCount(double R, double sigmaMin) {
  const double panels = std::ceil(R / (kPanelSigmas * sigmaMin));
  if (!(panels > 1)) return 1;
  return panels >= kMaxPanels ? kMaxPanels : static_cast<int>(panels);
}

double ProbAlongX(double R, double offsetX, double offsetY, double sigmaX, double sigmaY, int panels) {
  check_distribution("ProbAlongX", R, offsetX, offsetY, sigmaX, sigmaY);
  if (panels < 1 || panels > kMaxPanels) invalid("ProbAlongX", "the panel count must be 1 to 2^20");

  double first = 0, last = 0;  // panel indexes
  if (panels > 1) {
    double tFrom = 0, tTo = 0;
    if (!significant_window(R, offsetX, offsetY, sigmaX, sigmaY, tFrom, tTo)) return 0;
    first = std::floor(tFrom * panels);
    last = std::min<double>(panels - 1, std::floor(tTo * panels));
  }
  double total = 0;
  for (double j = first; j <= last; ++j) {
    const double a = j / panels;
    const double b = (j + 1) / panels;
    total += panel_sum(a, b, R, offsetX, offsetY, sigmaX, sigmaY) * 0.5 * (b - a);
  }
  return total * R / sigmaX / std::sqrt(2 * kPi);
}

double ProbWithinRadius(double R, double offsetX, double offsetY, double sigmaX, double sigmaY) {
  check_distribution("ProbWithinRadius", R, offsetX, offsetY, sigmaX, sigmaY);
  if (sigmaY > sigmaX) {
    std::swap(offsetX, offsetY);
    std::swap(sigmaX, sigmaY);
  }
  const double p = ProbAlongX(R, offsetX, offsetY, sigmaX, sigmaY, PanelCount(R, sigmaY));
  return std::clamp(p, 0.0, 1.0);
}

}  // namespace accuracy
