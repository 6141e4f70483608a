// The probability within a radius against a two-dimensional integration of
// the density (disc_reference.h) and the closed form of the circular case,
// and the sample statistics from running sums.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "accuracy/bivar_cep.h"
#include "accuracy/principal_axes.h"
#include "disc_reference.h"
#include "platform/run_error.h"

namespace {

using accuracy::ProbAlongX;
using accuracy::ProbWithinRadius;
using accuracy_test::DiscProbabilityReference;

constexpr double kProbTolerance = 1e-7;  // the accuracy the header promises

// --- sample statistics ----------------------------------------------------

TEST(SampleStatistics, FromRunningSums) {
  int flag = 0;
  // Values 1, 2, 3: mean 2, sum of squares 14, variance 1.
  EXPECT_DOUBLE_EQ(accuracy::StdDev(2, 14, 3, flag), 1);
  // X 1, 2, 3 with Y 3, 1, 2: sum of products 11, covariance (11 - 12) / 2.
  EXPECT_DOUBLE_EQ(accuracy::Covariance(2, 2, 11, 3, flag), -0.5);
  EXPECT_DOUBLE_EQ(accuracy::Correlation(1, 2, -0.5, flag), -0.25);
  EXPECT_EQ(flag, 0);
}

TEST(SampleStatistics, RoundingBelowZeroGivesZeroAndNoFlag) {
  int flag = 0;
  EXPECT_EQ(accuracy::StdDev(0.1, 3 * 0.1 * 0.1 - 1e-17, 3, flag), 0);
  EXPECT_EQ(flag, 0);
}

TEST(SampleStatistics, OneSampleOrZeroSigmaRaisesTheFlag) {
  struct Case {
    const char* name;
    double value;
    int flag;
  };
  int a = 0, b = 0, c = 0, d = 0;
  const Case cases[] = {
      {"StdDev n=1", accuracy::StdDev(5, 25, 1, a), a},
      {"StdDev n=0", accuracy::StdDev(0, 0, 0, b), b},
      {"Covariance n=1", accuracy::Covariance(1, 2, 2, 1, c), c},
      {"Correlation sigma X 0", accuracy::Correlation(0, 5, 1, d), d},
  };
  for (const Case& k : cases) {
    EXPECT_EQ(k.value, 0) << k.name;
    EXPECT_EQ(k.flag, 1) << k.name;
  }
  int kept = 1;
  accuracy::StdDev(2, 14, 3, kept);
  EXPECT_EQ(kept, 1) << "a success never clears the flag";
}

// --- probability against the reference -------------------------------------

// One distribution: sigmas sx = ratio, sy = 1 (or the reverse for a ratio
// below 1), correlation rho, mean offset from the centre by `offset` sigmas
// of each axis in the direction (cos a, sin a), radius R = |mean| + k sigmaMax.
struct DiscCase {
  const char* name;
  double ratio, rho, offset, direction_deg, k;
};

struct Turned {
  double R, du, dv, su, sv;     // on the principal axes, as the search asks
  double mx, my, sx, sy, rho;  // as given, for the reference
};

Turned turn(const DiscCase& c) {
  Turned t{};
  t.sx = c.ratio >= 1 ? c.ratio : 1;
  t.sy = c.ratio >= 1 ? 1 : 1 / c.ratio;
  t.rho = c.rho;
  const double a = c.direction_deg * std::acos(-1.0) / 180;
  t.mx = c.offset * t.sx * std::cos(a);
  t.my = c.offset * t.sy * std::sin(a);
  t.R = std::max(1e-3, std::hypot(t.mx, t.my) + c.k * std::max(t.sx, t.sy));
  const accuracy::PrincipalAxes axes = accuracy::TurnToPrincipalAxes(t.sx, t.sy, c.rho);
  t.su = axes.sigmaU;
  t.sv = axes.sigmaV;
  t.du = -axes.u(t.mx, t.my);  // centre (0, 0) minus the mean point
  t.dv = -axes.v(t.mx, t.my);
  return t;
}

// Sigma ratios to 15, correlations, offsets to tens of sigmas (and the
// search's limit of 600), radii inside, at and beyond the offset.
const DiscCase kDiscCases[] = {
    {"circular_centred_median", 1, 0, 0, 0, 1.1774},
    {"circular_centred_4sigma", 1, 0, 0, 0, 4},
    {"circular_offset3_inside", 1, 0, 3, 30, -1},
    {"ratio2_centred", 2, 0, 0, 0, 1.5},
    {"ratio2_rho05_offset2", 2, 0.5, 2, 60, 1},
    {"ratio_half_offset2", 0.5, 0, 2, 10, 2},
    {"ratio3_rho_m09_offset5", 3, -0.9, 5, 120, 0},
    {"ratio5_centred", 5, 0, 0, 0, 1},
    {"ratio5_offset10_along_small", 0.2, 0, 10, 0, 3},
    {"ratio5_rho03_offset10", 5, 0.3, 10, 45, -2},
    {"ratio8_offset30", 8, 0, 30, 80, 0.5},
    {"ratio15_centred_small_R", 15, 0, 0, 0, 0.3},
    {"ratio15_centred", 15, 0, 0, 0, 2},
    {"ratio15_offset5_along_small", 1.0 / 15, 0, 5, 0, 1},
    {"ratio15_rho06_offset20", 15, 0.6, 20, 30, 4},
    {"ratio2_offset60_beyond", 2, 0, 60, 45, 6},
    {"ratio1_offset100_edge", 1, 0, 100, 90, 0},
    {"ratio3_offset600_edge", 3, 0, 600, 0, 1},
    {"ratio1_offset600_beyond", 1, 0, 600, 90, 5},
};

class DiscProbability : public ::testing::TestWithParam<DiscCase> {};

TEST_P(DiscProbability, AgreesWithTwoDimensionalIntegration) {
  const Turned t = turn(GetParam());
  const double reference = DiscProbabilityReference(t.R, t.mx, t.my, t.sx, t.sy, t.rho);
  EXPECT_NEAR(ProbWithinRadius(t.R, t.du, t.dv, t.su, t.sv), reference, kProbTolerance);
}

INSTANTIATE_TEST_SUITE_P(Table, DiscProbability, ::testing::ValuesIn(kDiscCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Regression: the single 16-point rule along X (no panels, no swap) that the
// probability used to be was off by far more than the search's tolerance in
// much of the range the search accepts.
struct OldRuleCase {
  const char* name;
  double ratio, rho, offset, direction_deg, k;
  double old_error_above;
};

const OldRuleCase kOldRuleCases[] = {
    {"ratio5_integrated_along_small_sigma", 0.2, 0, 0, 0, 4, 1e-3},
    {"ratio15_integrated_along_small_sigma", 1.0 / 15, 0, 0, 0, 4, 0.05},
    {"circular_offset30_along_x", 1, 0, 30, 0, 4, 0.01},
    {"circular_offset30_diagonal", 1, 0, 30, 45, 3, 0.1},
    {"circular_offset100_along_y", 1, 0, 100, 90, 2.75, 0.1},
    {"circular_centred_R100", 1, 0, 0, 0, 100, 0.2},
};

TEST(DiscProbabilityOldRule, SinglePanelAlongXWasWrongWhereThePanelsAreRight) {
  for (const OldRuleCase& c : kOldRuleCases) {
    const Turned t = turn({c.name, c.ratio, c.rho, c.offset, c.direction_deg, c.k});
    const double reference = DiscProbabilityReference(t.R, t.mx, t.my, t.sx, t.sy, t.rho);
    const double old_rule = ProbAlongX(t.R, t.du, t.dv, t.su, t.sv, 1);
    EXPECT_GT(std::abs(old_rule - reference), c.old_error_above) << c.name;
    EXPECT_NEAR(ProbWithinRadius(t.R, t.du, t.dv, t.su, t.sv), reference, kProbTolerance) << c.name;
  }
}

// Seeded random distributions within the search's domain (ratio to 15,
// offsets to 40 sigmas), radii around the offset.
TEST(DiscProbability, SeededRandomCasesAgreeWithReference) {
  std::mt19937_64 rng(2187);
  std::uniform_real_distribution<double> unit(0, 1);
  double worst = 0;
  for (int i = 0; i < 60; ++i) {
    const double ratio = std::exp(unit(rng) * std::log(15.0));
    double sx = std::exp(unit(rng) * 6 - 3), sy = sx / ratio;
    if (unit(rng) < 0.5) std::swap(sx, sy);
    const double mx = (unit(rng) < 0.3 ? 0 : std::exp(unit(rng) * 6.6 - 3)) * sx * (unit(rng) < 0.5 ? -1 : 1);
    const double my = (unit(rng) < 0.3 ? 0 : std::exp(unit(rng) * 6.6 - 3)) * sy;
    const double smax = std::max(sx, sy);
    const double R = std::max(1e-3 * smax, std::hypot(mx, my) + (unit(rng) * 12 - 5) * smax);
    const double error = std::abs(ProbWithinRadius(R, mx, my, sx, sy) - DiscProbabilityReference(R, mx, my, sx, sy));
    worst = std::max(worst, error);
    EXPECT_LE(error, kProbTolerance) << "R " << R << " mean " << mx << ", " << my << " sigmas " << sx << ", " << sy;
  }
  RecordProperty("worst_error", std::to_string(worst));
}

// --- closed form and properties ------------------------------------------------

TEST(DiscProbability, CircularAboutTheMeanFollowsTheClosedForm) {
  for (double sigma : {1e-3, 1.0, 250.0}) {
    for (double r : {0.0, 0.3, 1.1774100225154747, 2.0, 4.0, 6.0, 15.0, 100.0}) {
      const double expected = 1 - std::exp(-r * r / 2);
      EXPECT_NEAR(ProbWithinRadius(r * sigma, 0, 0, sigma, sigma), expected, kProbTolerance)
          << "R " << r << " sigma " << sigma;
    }
  }
}

TEST(DiscProbability, NeverLeavesZeroToOne) {
  // The single rule gave 1.2 here and wandered further beyond.
  EXPECT_LE(ProbWithinRadius(100, 0, 0, 1, 1), 1.0);
  EXPECT_EQ(ProbWithinRadius(0, 3, 4, 1, 2), 0.0);
  EXPECT_GE(ProbWithinRadius(1e-6, 600, 0, 1, 1), 0.0);
}

TEST(DiscProbability, OnePanelIsTheSingleRuleBitForBit) {
  const struct {
    double R, mx, my, sx, sy;
  } cases[] = {{1.1774, 0, 0, 1, 1}, {1.4, 0.5, -0.3, 1.2, 1}, {2.9, 1, 1, 2, 1.95}};
  for (const auto& c : cases) {
    ASSERT_EQ(accuracy::PanelCount(c.R, c.sy), 1);
    EXPECT_EQ(ProbWithinRadius(c.R, c.mx, c.my, c.sx, c.sy), ProbAlongX(c.R, c.mx, c.my, c.sx, c.sy, 1));
  }
}

// The density pair skips std::exp where it underflows; around that bound it
// is the plain formula, bit for bit.
TEST(DiscProbability, TheDensityPairIsThePlainFormulaAroundTheUnderflow) {
  const auto plain = [](double t, double R, double mx, double sx) {
    const double u = R * (1 - t * t);
    return std::exp(-0.5 * ((mx - u) / sx) * ((mx - u) / sx)) + std::exp(-0.5 * ((mx + u) / sx) * ((mx + u) / sx));
  };
  const double bound = std::sqrt(2 * 746.0);
  for (double z = bound - 2; z < bound + 2; z += 1.0 / 4096) {
    for (const double sx : {1.0, 0.3}) {
      EXPECT_EQ(std::bit_cast<std::uint64_t>(accuracy::DensityPair(0.5, 1.0, z * sx, sx)),
                std::bit_cast<std::uint64_t>(plain(0.5, 1.0, z * sx, sx)))
          << z;
    }
  }
}

TEST(DiscProbability, SignsOfTheOffsetsDoNotMatter) {
  EXPECT_NEAR(ProbWithinRadius(1.5, 1, 0.5, 1, 2), ProbWithinRadius(1.5, -1, -0.5, 1, 2), 1e-15);
}

TEST(DiscProbability, InvalidArgumentsAreRefusedByName) {
  const double nan = std::nan("");
  const struct {
    double R, mx, my, sx, sy;
    const char* names;
  } cases[] = {
      {-1, 0, 0, 1, 1, "radius"},    {1, 0, 0, 0, 1, "sigma X"},       {1, 0, 0, 1, -2, "sigma Y"},
      {1, nan, 0, 1, 1, "offset X"}, {nan, 0, 0, 1, 1, "radius"},      {1, 0, 0, 1, nan, "sigma Y"},
      {1, 0, INFINITY, 1, 1, "offset Y"},
  };
  for (const auto& c : cases) {
    try {
      ProbWithinRadius(c.R, c.mx, c.my, c.sx, c.sy);
      ADD_FAILURE() << "accepted " << c.names;
    } catch (const platform::RunError& e) {
      EXPECT_EQ(e.number(), 5);
      EXPECT_NE(std::string(e.description()).find(c.names), std::string::npos) << e.description();
    }
  }
}

}  // namespace
