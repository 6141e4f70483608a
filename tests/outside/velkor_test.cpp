// Our accuracy routine of one aim point, on its own: small hand-made impact
// sets whose classes and sizes are known, the status rule, degenerate fits,
// the column-by-column layout of its tables and the refusal of bad input.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "tests/accuracy/disc_reference.h"
#include "outside/normal_quantile.h"
#include "outside/velkor.h"
#include "platform/run_error.h"

namespace {

using namespace outside;

constexpr double kStored = 2e-6;  // relative: results are singles
const double kZ75 = 0.6744897501960817;          // Phi^-1(0.75): half-width of 50 %
const double kK50 = std::sqrt(2 * std::log(2.0));  // Mahalanobis radius of 50 %

void expect_stored(float actual, double expected, const std::string& what) {
  EXPECT_NEAR(actual, expected, kStored * std::max(1.0, std::abs(expected))) << what;
}

// One call: inputs as plain values, outputs kept for the checks.
struct Call {
  AimPoint aim{};
  float radius = 0, granularity = 0.5f, circular = 0.5f, elliptical = 0.5f, geSigma = 0;
  std::vector<std::array<float, 2>> impacts;  // coordinate 1, coordinate 2

  IndexList index{};
  Table3 directHits{};
  Table2 nearMisses{};
  Table3 grossErrors{};
  ResultArray results{};
  std::int32_t status = -1;
  ComputedEntries computed{};

  Call& run() {
    // The table holds kRows impacts; a call with more (the routine must
    // refuse it) passes the count without writing past the table.
    Table2 table{};
    for (std::size_t i = 0; i < impacts.size() && i < static_cast<std::size_t>(kRows); ++i) {
      cell(table, static_cast<int>(i + 1), 1) = impacts[i][0];
      cell(table, static_cast<int>(i + 1), 2) = impacts[i][1];
    }
    const std::int32_t n = static_cast<std::int32_t>(impacts.size());
    VELKOR(aim, radius, granularity, table, n, circular, elliptical, geSigma, index, directHits, nearMisses,
           grossErrors, results, status, computed);
    return *this;
  }
  float result(int k) const { return entry(results, k); }
  std::vector<int> index_rows() const {
    std::vector<int> rows;
    for (std::int32_t r : index) {
      if (r != 0) rows.push_back(r);
    }
    return rows;
  }
};

// Aim point (100, 200), target radius 0.75, GE SIGMA 2:
//   row 1 (100.5, 200)  direct hit (0.5 from the aim point)
//   rows 2-5            a cross of half-width 1 about the aim point
//   row 6 (106, 200), row 7 (140, 200)
// Screening the six misses: mean (107.67, 200), circular sigma 11.35, limit
// 22.69: row 7 (32.3 away) goes. The five left: mean (101.2, 200), sigma
// 2.02, limit 4.05: row 6 (4.8 away) goes. The cross: sigma sqrt(2/3),
// limit 1.63, all within 1: no new one. Near misses 2-5, gross errors 6, 7.
Call CrossWithOutliers() {
  Call c;
  c.aim = {100, 200};
  c.radius = 0.75f;
  c.geSigma = 2;
  c.impacts = {{100.5f, 200}, {101, 200}, {100, 201}, {99, 200}, {100, 199}, {106, 200}, {140, 200}};
  return c;
}

TEST(Velkor, ClassifiesTheCrossWithOutliers) {
  Call c = CrossWithOutliers();
  c.run();
  EXPECT_EQ(c.status, 1);
  EXPECT_EQ(c.index_rows(), (std::vector<int>{2, 3, 4, 5}));
  EXPECT_EQ(c.result(22), 1);
  EXPECT_EQ(c.result(23), 4);
  EXPECT_EQ(c.result(24), 2);
  expect_stored(c.result(14), 1.0 / 7, "PHit");
  expect_stored(c.result(15), 2.0 / 7, "GE");
  // Tables: the miss from the aim point (100, 200), coordinate 1 and
  // coordinate 2, and (hits and gross errors) the row.
  EXPECT_EQ(cell(c.directHits, 1, 1), 0.5f);
  EXPECT_EQ(cell(c.directHits, 1, 2), 0);
  EXPECT_EQ(cell(c.directHits, 1, 3), 1);
  EXPECT_EQ(cell(c.directHits, 2, 1), 0) << "rows after the count are 0";
  EXPECT_EQ(cell(c.grossErrors, 1, 1), 6);
  EXPECT_EQ(cell(c.grossErrors, 1, 3), 6);
  EXPECT_EQ(cell(c.grossErrors, 2, 1), 40);
  EXPECT_EQ(cell(c.nearMisses, 2, 2), 1);
  EXPECT_EQ(cell(c.nearMisses, 4, 2), -1);
}

// Guards a routine that returned the impact points themselves: the pass's
// means of its near-miss table (VESK.ASC) were then the mean impact points,
// and ellipse, which adds them to the aim point, drew each ellipse at about
// twice its aim point's range. Far from the origin, and with the two
// coordinates told apart, every class's table holds impact - aim point in
// the coordinates' own order, and the near misses' mean is (DBias, RBias).
TEST(Velkor, TablesHoldMissesFromTheAimPointSoTheNearMissMeanIsTheBias) {
  Call c;
  c.aim = {-3000, 5000};
  c.radius = 2;
  c.geSigma = 2.5f;
  const std::vector<std::array<float, 2>> misses = {{1, 0.5f}, {7, 2}, {4, 9}, {10, 6}, {6, -3},
                                                    {8, 5},    {3, 4}, {9, 1}, {5, 7},  {-400, 900}};
  for (const auto& m : misses) c.impacts.push_back({c.aim[0] + m[0], c.aim[1] + m[1]});
  c.run();
  ASSERT_EQ(c.status, 1);
  ASSERT_EQ(c.result(22), 1) << "(1, 0.5) is within the radius";
  ASSERT_EQ(c.result(24), 1) << "(-400, 900) is screened out";
  const int nearCount = static_cast<int>(c.result(23));
  ASSERT_EQ(nearCount, 8);
  EXPECT_EQ(cell(c.directHits, 1, 1), 1);
  EXPECT_EQ(cell(c.directHits, 1, 2), 0.5f);
  EXPECT_EQ(cell(c.grossErrors, 1, 1), -400);
  EXPECT_EQ(cell(c.grossErrors, 1, 2), 900);
  double mean1 = 0, mean2 = 0;
  for (int row = 1; row <= nearCount; ++row) {
    const auto& m = misses[static_cast<std::size_t>(c.index[static_cast<std::size_t>(row - 1)] - 1)];
    EXPECT_EQ(cell(c.nearMisses, row, 1), m[0]) << "row " << row;
    EXPECT_EQ(cell(c.nearMisses, row, 2), m[1]) << "row " << row;
    mean1 += cell(c.nearMisses, row, 1) / static_cast<double>(nearCount);
    mean2 += cell(c.nearMisses, row, 2) / static_cast<double>(nearCount);
  }
  expect_stored(c.result(3), mean1, "DBias: the near misses' mean miss, coordinate 1");
  expect_stored(c.result(4), mean2, "RBias: coordinate 2");
  EXPECT_NEAR(c.result(3), 6.5, 1e-5);
  EXPECT_NEAR(c.result(4), 3.875, 1e-5);
}

TEST(Velkor, MeasuresTheCross) {
  Call c = CrossWithOutliers();
  c.run();
  const double s = std::sqrt(2.0 / 3);  // both sample sigmas of the cross; rho 0
  expect_stored(c.result(1), 2 * s, "Rpnm: GE SIGMA x circular sigma");
  expect_stored(c.result(2), 0, "TBias");
  expect_stored(c.result(3), 0, "DBias");
  expect_stored(c.result(4), 0, "RBias");
  expect_stored(c.result(5), s * kK50, "CEPM: circular, so the Rayleigh radius");
  expect_stored(c.result(6), s * kK50, "%CEPA about the aim point, which is the mean point");
  expect_stored(c.result(7), s * kZ75, "%DEPM");
  expect_stored(c.result(8), s * kZ75, "%DEPA");
  expect_stored(c.result(9), s * kZ75, "%REPM");
  expect_stored(c.result(10), s * kZ75, "%REPA");
  expect_stored(c.result(11), s * kK50, "%EMaj");
  expect_stored(c.result(12), s * kK50, "%EMin");
  expect_stored(c.result(13), 0, "angle");
  EXPECT_EQ(c.result(27), 100) << "Daimp: coordinate 1 of the aim point";
  EXPECT_EQ(c.result(28), 200) << "Raimp: coordinate 2";
}

// A biased, correlated set of near misses: the disc radii against the slow
// reference, which integrates the correlated density without turning it.
TEST(Velkor, BiasedCorrelatedFitAgainstTheReference) {
  Call c;
  c.aim = {1, -2};
  c.circular = 0.9f;
  c.elliptical = 0.75f;
  c.impacts = {{3, 4}, {4, 5.5f}, {2, 3}, {3.5f, 3}, {2.5f, 5}, {5, 6}};
  c.run();
  ASSERT_EQ(c.status, 1);
  double m1 = 0, m2 = 0;
  for (const auto& p : c.impacts) {
    m1 += p[0] / 6.0;
    m2 += p[1] / 6.0;
  }
  double s11 = 0, s22 = 0, s12 = 0;
  for (const auto& p : c.impacts) {
    s11 += (p[0] - m1) * (p[0] - m1);
    s22 += (p[1] - m2) * (p[1] - m2);
    s12 += (p[0] - m1) * (p[1] - m2);
  }
  const double s1 = std::sqrt(s11 / 5), s2 = std::sqrt(s22 / 5), rho = s12 / std::sqrt(s11 * s22);
  const double b1 = m1 - 1, b2 = m2 + 2;
  const double z90 = NormalQuantile(0.95);
  expect_stored(c.result(2), std::hypot(b1, b2), "TBias");
  expect_stored(c.result(3), b1, "DBias");
  expect_stored(c.result(4), b2, "RBias");
  EXPECT_NEAR(c.result(5), accuracy_test::DiscRadiusReference(0.5, 0, 0, s1, s2, rho), 1e-5) << "CEPM";
  EXPECT_NEAR(c.result(6), accuracy_test::DiscRadiusReference(0.9, b1, b2, s1, s2, rho), 1e-5) << "%CEPA";
  expect_stored(c.result(7), s1 * z90, "%DEPM");
  expect_stored(c.result(9), s2 * z90, "%REPM");
  const double w = c.result(8);
  EXPECT_NEAR(NormalCdf((w - b1) / s1) - NormalCdf((-w - b1) / s1), 0.9, 1e-6) << "%DEPA holds 90 %";
  // The ellipse: the covariance's eigenvalues and the major eigenvector.
  const double v11 = s1 * s1, v22 = s2 * s2, v12 = rho * s1 * s2;
  const double mid = (v11 + v22) / 2, half = std::sqrt((v11 - v22) * (v11 - v22) / 4 + v12 * v12);
  const double k75 = std::sqrt(-2 * std::log(0.25));
  expect_stored(c.result(11), k75 * std::sqrt(mid + half), "%EMaj");
  expect_stored(c.result(12), k75 * std::sqrt(mid - half), "%EMin");
  expect_stored(c.result(13), 0.5 * std::atan2(2 * v12, v11 - v22), "angle of the major axis");
}

struct StatusCase {
  const char* name;
  std::vector<std::array<float, 2>> impacts;
  float radius, geSigma;
  std::int32_t status;
  int hits, misses, gross;
};

class VelkorStatus : public ::testing::TestWithParam<StatusCase> {};

TEST_P(VelkorStatus, ZeroExactlyBelowTwoNearMisses) {
  const StatusCase& s = GetParam();
  Call c;
  c.impacts = s.impacts;
  c.radius = s.radius;
  c.geSigma = s.geSigma;
  c.run();
  EXPECT_EQ(c.status, s.status);
  EXPECT_EQ(c.result(22), s.hits);
  EXPECT_EQ(c.result(23), s.misses);
  EXPECT_EQ(c.result(24), s.gross);
  EXPECT_EQ(static_cast<int>(c.index_rows().size()), s.misses);
  if (s.status == 0) {
    for (int k = 1; k <= 13; ++k) EXPECT_EQ(c.result(k), 0) << "entry " << k << " of a rejected aim point";
  }
}

const StatusCase kStatusCases[] = {
    {"no_impacts", {}, 1, 0, 0, 0, 0, 0},
    {"one_near_miss", {{5, 5}}, 1, 0, 0, 0, 1, 0},
    {"two_near_misses", {{5, 5}, {6, 5}}, 1, 0, 1, 0, 2, 0},
    {"on_the_radius_is_a_hit", {{3, 4}, {0, 0}, {9, 9}}, 5, 0, 0, 2, 1, 0},
    // Two impacts lie sigma = d / 2 from their mean: GE SIGMA below 1 takes both.
    {"screening_takes_both_of_two", {{0, 10}, {0, 20}}, 1, 0.5f, 0, 0, 0, 2},
    {"screening_off_below_zero", {{0, 10}, {0, 20}, {0, 1000}}, 1, -1, 1, 0, 3, 0},
};

INSTANTIATE_TEST_SUITE_P(Table, VelkorStatus, ::testing::ValuesIn(kStatusCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Velkor, NearMissesOnALineAcross) {
  // All at coordinate 1 = 3: sigma 1 is 0, the fit is a line down range.
  Call c;
  c.impacts = {{3, 0}, {3, 2}, {3, 4}};
  c.run();
  ASSERT_EQ(c.status, 1);
  expect_stored(c.result(7), 0, "%DEPM");
  expect_stored(c.result(8), 3, "%DEPA: the bias itself");
  expect_stored(c.result(9), 2 * kZ75, "%REPM");
  expect_stored(c.result(5), 2 * kZ75, "CEPM: the half-width on the line");
  expect_stored(c.result(11), 2 * kK50, "%EMaj");
  expect_stored(c.result(12), 0, "%EMin");
  expect_stored(c.result(13), std::numbers::pi / 2, "the major axis points down range");
  const double h = std::sqrt(c.result(6) * c.result(6) - 9.0);  // %CEPA = hypot(h, 3)
  EXPECT_NEAR(NormalCdf((h - 2) / 2) - NormalCdf((-h - 2) / 2), 0.5, 1e-6);
}

TEST(Velkor, NearMissesAtOnePoint) {
  Call c;
  c.aim = {2, 1};
  c.impacts = {{5, 5}, {5, 5}};
  c.run();
  ASSERT_EQ(c.status, 1);
  const int zero[] = {1, 5, 7, 9, 11, 12, 13};
  for (int k : zero) expect_stored(c.result(k), 0, "entry " + std::to_string(k));
  expect_stored(c.result(2), 5, "TBias");
  expect_stored(c.result(6), 5, "%CEPA: the distance of the point");
  expect_stored(c.result(8), 3, "%DEPA");
  expect_stored(c.result(10), 4, "%REPA");
}

TEST(Velkor, AFractionOfOneIsTakenJustBelowOne) {
  Call c = CrossWithOutliers();
  c.circular = 1;
  c.elliptical = 1;
  c.run();
  const double s = std::sqrt(2.0 / 3);
  expect_stored(c.result(7), s * 4.891638475671085, "%DEPM at 1 - 1e-6");
  expect_stored(c.result(11), s * std::sqrt(-2 * std::log(1e-6)), "%EMaj at 1 - 1e-6");
  EXPECT_TRUE(std::isfinite(c.result(6)));
}

TEST(Velkor, TablesAreLaidOutColumnByColumn) {
  // Row 1 at (0, 100) is the aim point itself; row 2 at (100, 0) is not.
  Table2 impacts{};
  impacts[0] = 0;
  impacts[kRows] = 100;
  impacts[1] = 100;
  impacts[kRows + 1] = 0;
  const AimPoint aim{0, 100};
  const float radius = 1, granularity = 0, fraction = 0.5f, geSigma = 0;
  const std::int32_t n = 2;
  IndexList index{};
  Table3 hits{}, gross{};
  Table2 misses{};
  ResultArray results{};
  std::int32_t status = -1;
  ComputedEntries computed{};
  VELKOR(aim, radius, granularity, impacts, n, fraction, fraction, geSigma, index, hits, misses, gross, results,
         status, computed);
  EXPECT_EQ(results[21], 1) << "entry 22: one direct hit";
  EXPECT_EQ(hits[0], 0);
  EXPECT_EQ(hits[kRows], 0) << "no miss";
  EXPECT_EQ(hits[2 * kRows], 1) << "its row";
  EXPECT_EQ(misses[0], 100) << "its miss across";
  EXPECT_EQ(misses[kRows], -100) << "and down range";
  EXPECT_EQ(index[0], 2);
}

TEST(Velkor, IncomingResultsAreNotUsed) {
  Call fresh = CrossWithOutliers();
  fresh.run();
  Call reused = CrossWithOutliers();
  reused.results.fill(99);
  entry(reused.results, 27) = -100;  // as the pass leaves it after a rejected aim point
  reused.run();
  EXPECT_EQ(reused.results, fresh.results);
  EXPECT_EQ(reused.result(20), 0) << "entries the contract leaves open are 0";
}

// Every entry is given as computed, and the single of the result array is
// that double made a single: within the range as the fit gives it, and past
// it (impacts spread to 3E+38, whose sizes pass the single range) an
// infinity in the result array while the computed entry keeps its value.
TEST(Velkor, GivesEveryEntryAsComputedAndItsSingle) {
  Call normal = CrossWithOutliers();
  normal.run();
  Call huge;
  huge.aim = {0, 0};
  huge.geSigma = 0;
  huge.impacts = {{3e38f, 3e38f}, {-3e38f, -3e38f}, {3e38f, -3e38f}, {-3e38f, 3e38f}, {2e38f, 0}};
  huge.run();
  ASSERT_EQ(huge.status, 1);
  int past = 0;
  for (const Call* c : {&normal, &huge}) {
    for (int k = 1; k <= kResultCount; ++k) {
      EXPECT_EQ(static_cast<float>(entry(c->computed, k)), c->result(k)) << "entry " << k;
      if (!std::isinf(c->result(k))) continue;
      ++past;
      EXPECT_TRUE(std::isfinite(entry(c->computed, k))) << "entry " << k;
      EXPECT_GT(std::abs(entry(c->computed, k)), 3.4028235e38) << "entry " << k;
    }
  }
  EXPECT_GT(past, 0) << "some size of the huge spread passes the single range";
  EXPECT_NE(entry(normal.computed, 5), static_cast<double>(normal.result(5))) << "CEPM in double, not its single";
}

struct BadInput {
  const char* name;
  void (*spoil)(Call&);
};

class VelkorRefuses : public ::testing::TestWithParam<BadInput> {};

TEST_P(VelkorRefuses, AndChangesNothing) {
  Call c = CrossWithOutliers();
  c.results.fill(7);
  GetParam().spoil(c);
  try {
    c.run();
    FAIL() << "no error";
  } catch (const platform::RunError& e) {
    EXPECT_EQ(e.number(), platform::err::kInvalidCall);
    EXPECT_NE(e.description().find("VELKOR: "), std::string::npos) << e.description();
  }
  EXPECT_EQ(c.status, -1);
  EXPECT_EQ(c.result(1), 7);
  EXPECT_EQ(c.index[0], 0);
  EXPECT_EQ(entry(c.computed, 1), 0);
}

const BadInput kBadInputs[] = {
    {"too_many_impacts", [](Call& c) { c.impacts.resize(1001, {1, 1}); }},
    {"fraction_above_one", [](Call& c) { c.circular = 1.5f; }},
    {"elliptical_fraction_below_zero", [](Call& c) { c.elliptical = -0.1f; }},
    {"negative_radius", [](Call& c) { c.radius = -1; }},
    {"impact_not_a_number", [](Call& c) { c.impacts[3][1] = std::nanf(""); }},
    {"infinite_aim_point", [](Call& c) { c.aim[0] = INFINITY; }},
    // Both singles, but 6E+38 apart: the miss would be an infinity in the table.
    {"miss_past_the_single_range",
     [](Call& c) {
       c.aim = {-3e38f, 200};
       c.impacts[3][0] = 3e38f;
     }},
};

INSTANTIATE_TEST_SUITE_P(Table, VelkorRefuses, ::testing::ValuesIn(kBadInputs),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
