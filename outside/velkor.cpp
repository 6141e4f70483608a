#include "outside/velkor.h"

#include <cmath>
#include <string>
#include <vector>

#include "outside/fitted_normal.h"
#include "outside/impact_classes.h"
#include "platform/numbers.h"
#include "platform/run_error.h"

namespace outside {
namespace {

constexpr double kHalf = 0.5;  // the fraction CEPM holds

[[noreturn]] void invalid(const std::string& rule) {
  throw platform::RunError(platform::err::kInvalidCall, "VELKOR: " + rule);
}

void check_inputs(const AimPoint& aim, float radius, const Table2& impacts, std::int32_t n, float circular,
                  float elliptical, float geSigma) {
  if (n < 0 || n > kRows) invalid("the impact count must lie in 0 to 1000, not " + std::to_string(n));
  if (!std::isfinite(aim[0]) || !std::isfinite(aim[1])) invalid("the aim point must be finite numbers");
  if (!(radius >= 0) || !std::isfinite(radius)) invalid("the target radius must be a finite number, 0 or above");
  if (!(circular >= 0 && circular <= 1)) invalid("the circular-error fraction must lie in 0 to 1");
  if (!(elliptical >= 0 && elliptical <= 1)) invalid("the elliptical-error fraction must lie in 0 to 1");
  if (!std::isfinite(geSigma)) invalid("GE SIGMA must be a finite number");
  for (int row = 1; row <= n; ++row) {
    if (!std::isfinite(cell(impacts, row, 1)) || !std::isfinite(cell(impacts, row, 2))) {
      invalid("impact " + std::to_string(row) + " is not a pair of finite numbers");
    }
    // Its miss from the aim point goes into a table of singles.
    const double miss1 = static_cast<double>(cell(impacts, row, 1)) - aim[0];
    const double miss2 = static_cast<double>(cell(impacts, row, 2)) - aim[1];
    if (!platform::fits_single(miss1) || !platform::fits_single(miss2)) {
      invalid("impact " + std::to_string(row) + " lies farther from the aim point than a single holds");
    }
  }
}

// The class's impacts as misses from the aim point, so that the near
// misses' mean is the bias (check_inputs keeps each miss a single).
template <std::size_t N>
void fill_table(std::array<float, N>& table, const std::vector<int>& rows, const std::vector<PlanePoint>& points,
                PlanePoint aim) {
  table.fill(0);
  const bool withRow = N == static_cast<std::size_t>(3 * kRows);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const int out = static_cast<int>(i + 1);
    const PlanePoint& p = points[static_cast<std::size_t>(rows[i] - 1)];
    cell(table, out, 1) = static_cast<float>(p.c1 - aim.c1);
    cell(table, out, 2) = static_cast<float>(p.c2 - aim.c2);
    if (withRow) cell(table, out, 3) = static_cast<float>(rows[i]);
  }
}

// Entries 1 to 13 from the near misses' fit.
void fit_entries(const std::vector<PlanePoint>& nearMisses, PlanePoint aim, double circular, double elliptical,
                 double geSigma, ComputedEntries& entries) {
  const FittedNormal fit = FitNormal(nearMisses);
  const FitAxes axes = AxesOf(fit);
  const double b1 = fit.mean1 - aim.c1, b2 = fit.mean2 - aim.c2;
  const double z = HalfWidth(circular, 0, 1);  // the normal quantile of (1 + F) / 2
  const EllipseSize ellipse = ContainingEllipse(elliptical, axes);
  const double values[13] = {
      geSigma > 0 ? geSigma * CircularSigma(fit) : 0,
      std::hypot(b1, b2),
      b1,
      b2,
      DiscRadius(kHalf, 0, 0, axes.sigmaU, axes.sigmaV),
      DiscRadius(circular, axes.u(b1, b2), axes.v(b1, b2), axes.sigmaU, axes.sigmaV),
      fit.sigma1 * z,
      HalfWidth(circular, b1, fit.sigma1),
      fit.sigma2 * z,
      HalfWidth(circular, b2, fit.sigma2),
      ellipse.major,
      ellipse.minor,
      ellipse.angle,
  };
  for (int k = 1; k <= 13; ++k) entry(entries, k) = values[k - 1];
}

}  // namespace

void VELKOR(const AimPoint& aimPoint, const float& targetRadius, const float& /*granularity*/,
            const Table2& impacts, const std::int32_t& impactCount, const float& circularErrorFraction,
            const float& ellipticalErrorFraction, const float& geSigma, IndexList& nearMissIndex,
            Table3& directHits, Table2& nearMisses, Table3& grossErrors, ResultArray& results,
            std::int32_t& status, ComputedEntries& computed) {
  check_inputs(aimPoint, targetRadius, impacts, impactCount, circularErrorFraction, ellipticalErrorFraction,
               geSigma);
  const int n = impactCount;
  std::vector<PlanePoint> points(static_cast<std::size_t>(n));
  for (int row = 1; row <= n; ++row) points[static_cast<std::size_t>(row - 1)] = {cell(impacts, row, 1), cell(impacts, row, 2)};
  const PlanePoint aim{aimPoint[0], aimPoint[1]};
  const ImpactClasses classes = ClassifyImpacts(points, aim, targetRadius, geSigma);

  std::vector<PlanePoint> nearMissPoints;
  for (int row : classes.nearMisses) nearMissPoints.push_back(points[static_cast<std::size_t>(row - 1)]);
  ComputedEntries exact{};
  if (nearMissPoints.size() >= 2) {
    fit_entries(nearMissPoints, aim, circularErrorFraction, ellipticalErrorFraction, geSigma, exact);
  }
  const double count = n > 0 ? n : 1;  // no impact: both fractions 0
  entry(exact, 14) = static_cast<double>(classes.directHits.size()) / count;
  entry(exact, 15) = static_cast<double>(classes.grossErrors.size()) / count;
  entry(exact, 22) = static_cast<double>(classes.directHits.size());
  entry(exact, 23) = static_cast<double>(classes.nearMisses.size());
  entry(exact, 24) = static_cast<double>(classes.grossErrors.size());
  entry(exact, 27) = aimPoint[0];
  entry(exact, 28) = aimPoint[1];
  // The singles of the result array; one past their range is an infinity.
  ResultArray out{};
  for (int k = 1; k <= kResultCount; ++k) entry(out, k) = static_cast<float>(entry(exact, k));

  // Everything is computed: now the outputs.
  nearMissIndex.fill(0);
  for (std::size_t i = 0; i < classes.nearMisses.size(); ++i) nearMissIndex[i] = classes.nearMisses[i];
  fill_table(directHits, classes.directHits, points, aim);
  fill_table(nearMisses, classes.nearMisses, points, aim);
  fill_table(grossErrors, classes.grossErrors, points, aim);
  results = out;
  computed = exact;
  status = nearMissPoints.size() >= 2 ? 1 : 0;
}

}  // namespace outside
