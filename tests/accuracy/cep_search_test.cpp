// The CEP search: the circular closed form, correlated and biased cases
// against bisection on the reference probability, the number of
// probabilities a search needs, CEPs on either side of the radius limit,
// and the boxes of CEP4_CALC.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "accuracy/bivar_cep.h"
#include "accuracy/cep_search.h"
#include "accuracy/principal_axes.h"
#include "disc_reference.h"
#include "platform/file_table.h"
#include "platform/program_end.h"
#include "platform/run_error.h"
#include "platform/scripted_ui.h"
#include "tests/platform/temp_folder.h"

namespace {

using accuracy::CEP4_CALC;
using accuracy_test::DiscProbabilityReference;
using platform::UiEvent;

// The search accepts |p - P| <= 0.0001 on a probability good to 1e-7.
constexpr double kSearchTolerance = accuracy::kCepTolerance + 1e-7;

struct Harness {
  platform::ScriptedUi ui;
  platform::FileTable files;
  platform::Runtime rt{ui, files};
};

// --- circular case: CEP = sigma sqrt(-2 ln(1 - P)) ---------------------------

TEST(CepSearch, CircularCaseFollowsTheClosedForm) {
  Harness h;
  for (double sigma : {1.0, 100.0}) {
    for (int percent : {10, 20, 30, 40, 50, 60, 70, 80, 90, 95, 99}) {
      const double P = percent / 100.0;
      const accuracy::Cep4Result r = CEP4_CALC(1000, 30, 0, 0, sigma, sigma, 0, 0, 0, percent, h.rt);
      ASSERT_EQ(r.failure, 0) << percent;
      // Within the tolerance on the probability, judged by the closed form.
      EXPECT_NEAR(1 - std::exp(-r.cep * r.cep / (2 * sigma * sigma)), P, kSearchTolerance) << percent;
      const double closed = sigma * std::sqrt(-2 * std::log(1 - P));
      EXPECT_NEAR(r.cep, closed, 0.01 * closed) << percent;
    }
  }
  // The anchor: the median radius sqrt(2 ln 2) = 1.1774 sigma.
  EXPECT_NEAR(CEP4_CALC(0, 0, 0, 0, 100, 100, 0, 0, 0, 50, h.rt).cep, 117.74, 0.02);
  EXPECT_TRUE(h.ui.events().empty());
}

// --- correlated, biased: against bisection on the reference ------------------

struct BiasedCase {
  const char* name;
  double sx, sy, rho, mean_x, mean_y, centre_x, centre_y;
  int percent;
};

const BiasedCase kBiasedCases[] = {
    {"wide_x_about_target_50", 2, 1, 0.5, 3, 4, 0, 0, 50},
    {"wide_x_about_target_90", 2, 1, 0.5, 3, 4, 0, 0, 90},
    {"wide_x_about_mean_50", 2, 1, 0.5, 3, 4, 3, 4, 50},
    {"wide_y_negative_rho_75", 1, 3, -0.8, -2, 1, 0, 0, 75},
    {"ratio10_far_mean_90", 5, 0.5, 0.2, 10, -1, 0, 0, 90},
    {"equal_sigmas_correlated_50", 2, 2, 0.5, 1, 1, 0, 0, 50},
    {"small_units_99", 0.01, 0.02, 0.3, 0.02, 0.01, 0, 0, 99},
    {"low_percent_10", 3, 1, -0.4, 2, 2, 0, 0, 10},
};

class CepSearchBiased : public ::testing::TestWithParam<BiasedCase> {};

TEST_P(CepSearchBiased, AgreesWithBisectionOnTheReference) {
  const BiasedCase& c = GetParam();
  Harness h;
  const accuracy::Cep4Result r =
      CEP4_CALC(0, 0, c.mean_x, c.mean_y, c.sx, c.sy, c.rho, c.centre_x, c.centre_y, c.percent, h.rt);
  ASSERT_EQ(r.failure, 0);
  const double P = c.percent / 100.0;
  const double mx = c.mean_x - c.centre_x, my = c.mean_y - c.centre_y;
  EXPECT_NEAR(DiscProbabilityReference(r.cep, mx, my, c.sx, c.sy, c.rho), P, kSearchTolerance);
  const double bisected = accuracy_test::DiscRadiusReference(P, mx, my, c.sx, c.sy, c.rho);
  EXPECT_NEAR(r.cep, bisected, 0.01 * bisected);
  EXPECT_TRUE(h.ui.events().empty());
}

INSTANTIATE_TEST_SUITE_P(Table, CepSearchBiased, ::testing::ValuesIn(kBiasedCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Regression: the stepping rule that shrank its step tenfold after every
// failed interpolation needed about 12 000 probabilities on some ordinary
// inputs. Seeded random ordinary aim points must each take a few dozen.
TEST(CepSearch, OrdinaryInputsTakeAFewDozenProbabilities) {
  std::mt19937_64 rng(4242);
  std::uniform_real_distribution<double> unit(0, 1);
  int most = 0;
  for (int i = 0; i < 400; ++i) {
    const double scale = std::exp(unit(rng) * 8 - 2);
    const double sx = scale * (0.5 + 1.5 * unit(rng)), sy = scale * (0.5 + 1.5 * unit(rng));
    const double rho = 1.8 * unit(rng) - 0.9;
    const double mx = (6 * unit(rng) - 3) * sx, my = (6 * unit(rng) - 3) * sy;
    const double P = (10 + static_cast<int>(90 * unit(rng))) / 100.0;
    const accuracy::PrincipalAxes a = accuracy::TurnToPrincipalAxes(sx, sy, rho);
    for (bool about_mean : {false, true}) {
      const double du = about_mean ? 0 : -a.u(mx, my), dv = about_mean ? 0 : -a.v(mx, my);
      const accuracy::CepSearchResult r = accuracy::SearchCepRadius(P, du, dv, a.sigmaU, a.sigmaV);
      ASSERT_EQ(r.status, accuracy::CepSearchStatus::Found) << i;
      EXPECT_NEAR(accuracy::ProbWithinRadius(r.radius, du, dv, a.sigmaU, a.sigmaV), P, accuracy::kCepTolerance);
      most = std::max(most, r.evaluations);
    }
  }
  EXPECT_LE(most, 20);
}

TEST(CepSearch, PercentZeroGivesRadiusZero) {
  Harness h;
  const accuracy::Cep4Result r = CEP4_CALC(0, 0, 1, 2, 1, 1, 0, 0, 0, 0, h.rt);
  EXPECT_EQ(r.failure, 0);
  EXPECT_EQ(r.cep, 0);
}

// Every probability falls short of 1, so the search used to climb to its
// radius limit forever; a radius holding 1 - 0.0001 is accepted.
TEST(CepSearch, PercentHundredFindsARadiusHoldingAllButTheTolerance) {
  Harness h;
  const accuracy::Cep4Result r = CEP4_CALC(0, 0, 0, 0, 1, 1, 0, 0, 0, 100, h.rt);
  ASSERT_EQ(r.failure, 0);
  EXPECT_GE(1 - std::exp(-r.cep * r.cep / 2), 1 - accuracy::kCepTolerance);
  EXPECT_LT(r.cep, 7);
}

// --- failures ------------------------------------------------------------

const std::string kReplaced =
    "\r\r No Statistical CEP Calculations Performed.  Statistics Replaced by 'CRITMAX' Value!!\r\r" +
    std::string(36, ' ');

// Our box for a CEP beyond the radius limit, at range 1500.4, angle -30.6.
const std::string kBeyondLimitBox = std::string(13, ' ') + "CEP SEARCH STOPPED WITHOUT A RADIUS!!!" + kReplaced +
                                    "Range = 1500  Angle = -31\r\r\r" + std::string(45, ' ') +
                                    "Failure:  CEP Radius Beyond 99999";

struct FailureCase {
  const char* name;
  double sx, sy, rho, mean_x, mean_y;
  std::string text;  // the box, exactly
};

const FailureCase kFailureCases[] = {
    {"ratio_20_fails_test1", 20, 1, 0, 0, 0,
     std::string(13, ' ') + "TOO MANY SAMPLES OUTSIDE SPHERE OF INFLUENCE!!!" + kReplaced +
         "Range = 1500  Angle = -31\r\r\r" + std::string(45, ' ') + "Failure:  Test #1"},
    // A rotated sigma of exactly 0 used to divide by zero.
    {"rho_one_fails_test1", 2, 1, 1, 0, 0,
     std::string(13, ' ') + "TOO MANY SAMPLES OUTSIDE SPHERE OF INFLUENCE!!!" + kReplaced +
         "Range = 1500  Angle = -31\r\r\r" + std::string(45, ' ') + "Failure:  Test #1"},
    {"mean_700_sigmas_along_x_fails_test2", 1, 1, 0, 700, 0,
     std::string(13, ' ') + "TOO MANY SAMPLES OUTSIDE SPHERE OF INFLUENCE!!!" + kReplaced +
         "Range = 1500  Angle = -31\r\r\r" + std::string(45, ' ') + "Failure:  Test #2"},
    {"mean_700_sigmas_along_y_fails_test3", 1, 1, 0, 0, 700,
     std::string(13, ' ') + "TOO MANY SAMPLES OUTSIDE SPHERE OF INFLUENCE!!!" + kReplaced +
         "Range = 1500  Angle = -31\r\r\r" + std::string(45, ' ') + "Failure:  Test #3"},
    // A mean 200 sigmas away, beyond the radius limit: used to restart
    // without end.
    {"cep_beyond_radius_limit", 1000, 1000, 0, 200000, 0, kBeyondLimitBox},
};

class CepSearchFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(CepSearchFailure, BeepsShowsItsBoxAndReturnsFlagOne) {
  const FailureCase& c = GetParam();
  Harness h;
  const accuracy::Cep4Result r = CEP4_CALC(1500.4, -30.6, c.mean_x, c.mean_y, c.sx, c.sy, c.rho, 0, 0, 90, h.rt);
  EXPECT_EQ(r.failure, 1);
  EXPECT_EQ(r.cep, 0);
  const auto& events = h.ui.events();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].kind, UiEvent::Kind::Beep);
  EXPECT_EQ(events[1].kind, UiEvent::Kind::MessageBox);
  EXPECT_EQ(events[1].text, c.text);
  EXPECT_EQ(events[1].style, 48);
  EXPECT_EQ(events[1].title, "");
}

INSTANTIATE_TEST_SUITE_P(Table, CepSearchFailure, ::testing::ValuesIn(kFailureCases),
                         [](const auto& info) { return std::string(info.param.name); });

// --- around the radius limit ------------------------------------------------

// Aim points whose CEP about the target lies just below or just beyond the
// radius limit 99999; the means were solved on the reference for the CEP in
// the name. Those below the limit, but for a start radius beyond it, lie
// past the last radius below the limit of the restart's walk: only the
// probability at the limit itself brackets them.
struct LimitCase {
  const char* name;
  double sx, sy, rho, mean_x, mean_y;
  int percent;
  bool beyond;  // the reference probability at the limit is below P - 0.0001
};

const LimitCase kLimitCases[] = {
    {"cep_99627_76_at_99", 1000, 1000, 0, 97296.334, 0, 99, false},
    {"cep_99990_at_99", 1000, 1000, 0, 97658.592, 0, 99, false},
    // Beyond by one unit: the probability at the limit passes the tolerance.
    {"cep_100001_at_99_gives_the_limit", 1000, 1000, 0, 97669.593, 0, 99, false},
    {"cep_100010_at_99", 1000, 1000, 0, 97678.593, 0, 99, true},
    {"cep_100500_at_99", 1000, 1000, 0, 98168.618, 0, 99, true},
    {"correlated_cep_99950_at_90", 2000, 1000, 0.5, 68973.218, 68973.218, 90, false},
    {"correlated_cep_100200_at_90", 2000, 1000, 0.5, 69150.011, 69150.011, 90, true},
    // Sigma ratio 14.9, offsets of 597 and 598 sigmas: the longest walks the
    // tests let through.
    {"ratio_15_far_offset_cep_99900_at_90", 167, 11.2, 0, 99685.980, 0, 90, false},
    {"ratio_15_far_offset_cep_100100_at_90", 167, 11.2, 0, 99885.980, 0, 90, true},
    // The mean beyond the limit, the CEP at 10 % below it.
    {"mean_beyond_cep_99990_at_10", 1000, 1000, 0, 0, 101266.583, 10, false},
    {"mean_beyond_cep_100050_at_10", 1000, 1000, 0, 0, 101326.586, 10, true},
    // The start radius 4 x 25000 lies beyond the limit.
    {"start_beyond_cep_99990_at_50", 25000, 20000, 0, 97944.230, 0, 50, false},
    {"start_beyond_cep_100500_at_50", 25000, 20000, 0, 98465.099, 0, 50, true},
};

class CepSearchAtTheLimit : public ::testing::TestWithParam<LimitCase> {};

TEST_P(CepSearchAtTheLimit, FindsTheCepBelowAndGivesUpOnlyBeyond) {
  const LimitCase& c = GetParam();
  const double P = c.percent / 100.0;
  const double at_limit = DiscProbabilityReference(accuracy::kRadiusLimit, c.mean_x, c.mean_y, c.sx, c.sy, c.rho);
  ASSERT_EQ(at_limit < P - kSearchTolerance, c.beyond) << "the case lies on the other side: " << at_limit;

  Harness h;
  const accuracy::Cep4Result r = CEP4_CALC(1500.4, -30.6, c.mean_x, c.mean_y, c.sx, c.sy, c.rho, 0, 0, c.percent, h.rt);
  if (c.beyond) {
    EXPECT_EQ(r.failure, 1);
    EXPECT_EQ(r.cep, 0);
    ASSERT_EQ(h.ui.events().size(), 2u);
    EXPECT_EQ(h.ui.events()[0].kind, UiEvent::Kind::Beep);
    EXPECT_EQ(h.ui.events()[1].text, kBeyondLimitBox);
    EXPECT_EQ(h.ui.events()[1].style, 48);
  } else {
    ASSERT_EQ(r.failure, 0) << (h.ui.boxes().empty() ? "" : h.ui.boxes()[0].text);
    EXPECT_NEAR(DiscProbabilityReference(r.cep, c.mean_x, c.mean_y, c.sx, c.sy, c.rho), P, kSearchTolerance);
    EXPECT_LE(r.cep, accuracy::kRadiusLimit);
    EXPECT_TRUE(h.ui.events().empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Table, CepSearchAtTheLimit, ::testing::ValuesIn(kLimitCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A CEP past the first walk's reach (its last radius below the limit is
// 68344) is found by the restart's walk. Its course is pinned: the files
// that hold such CEPs keep them as they were.
TEST(CepSearch, CepFoundAfterTheRestartKeepsItsCourse) {
  const accuracy::CepSearchResult r = accuracy::SearchCepRadius(0.99, 88000, 0, 1000, 1000);
  ASSERT_EQ(r.status, accuracy::CepSearchStatus::Found);
  EXPECT_EQ(r.evaluations, 86);
  EXPECT_NEAR(r.radius, 90332.1588152, 1e-6);
  EXPECT_NEAR(DiscProbabilityReference(r.radius, 88000, 0, 1000, 1000), 0.99, kSearchTolerance);
}

TEST(CepSearch, OffsetOfExactly600SigmasPasses) {
  Harness h;
  EXPECT_EQ(CEP4_CALC(0, 0, 600, 0, 1, 1, 0, 0, 0, 50, h.rt).failure, 0);
  EXPECT_EQ(CEP4_CALC(0, 0, 0, -600, 1, 1, 0, 0, 0, 50, h.rt).failure, 0);
  EXPECT_TRUE(h.ui.events().empty());
}

TEST(CepSearch, NegativeRotatedVarianceShowsBoxAAndEndsTheProgram) {
  Harness h;
  const platform_test::TempFolder folder;
  h.files.open(7, folder.file("box_a.txt"), platform::OpenMode::Output);
  EXPECT_THROW(CEP4_CALC(100, 5, 0, 0, 2, 1, 1.5, 0, 0, 50, h.rt), platform::ProgramEnd);
  const auto& events = h.ui.events();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].kind, UiEvent::Kind::Beep);
  EXPECT_EQ(events[1].text,
            "There is a problem in the CEP4_CALC Routine!\rProgram attempting {Sqr(-1)}! Check Bivariate Variables!");
  EXPECT_EQ(events[1].style, 16);
  EXPECT_EQ(h.files.open_count(), 0u);
}

TEST(CepSearch, RefusesValuesThatAreNotNumbers) {
  Harness h;
  EXPECT_THROW(CEP4_CALC(0, 0, std::nan(""), 0, 1, 1, 0, 0, 0, 50, h.rt), platform::RunError);
  EXPECT_THROW(CEP4_CALC(0, 0, 0, 0, 1, 1, 0, 0, 0, 101, h.rt), platform::RunError);
  EXPECT_THROW(accuracy::SearchCepRadius(0.5, 0, 0, 0, 1), platform::RunError);
  EXPECT_TRUE(h.ui.events().empty());
}

}  // namespace
