// The bivariate and convergence columns of modes 1 to 6 and the file
// SWEEP.BIV: layouts, the CRITMAX substitution, NBDTRAJ, the questions.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>

#include "accuracy/calc_cep.h"
#include "accuracy/cep_search.h"
#include "platform/ui_service.h"
#include "statistics/convergence_columns.h"
#include "tests/accuracy/disc_reference.h"
#include "tests/statistics/stats_fixture.h"

namespace statistics::testing {
namespace {

using platform::mb::kNo;
using platform::mb::kYes;

constexpr int kQuestionStyle = 308;  // Yes/No, exclamation, No the default

// X and Y of one aim point, already with any CRITMAX substitution.
accuracy::CepValues expected_cep(const std::vector<std::pair<double, double>>& xy, double critmax, double range,
                                 double angle, int percent) {
  accuracy::CepInput in;
  double sx = 0, sy = 0;
  for (auto [x, y] : xy) {
    sx += x;
    sy += y;
    in.sumXX += x * x;
    in.sumYY += y * y;
    in.sumXY += x * y;
  }
  in.n = static_cast<int>(xy.size());
  in.meanX = sx / in.n;
  in.meanY = sy / in.n;
  in.critmax = critmax;
  in.range = range;
  in.angle = angle;
  platform::ScriptedUi quiet;
  platform::FileTable scratch;
  return accuracy::CalcCEP(in, percent, {quiet, scratch});
}

// Four records of one aim point (X, Y spread) and three of a second one.
Records pairs_file(bool with_lconv) {
  Records r = {{1000, 0, 3, 1},  {1000, 0, -2, 4}, {1000, 0, 5, -3}, {1000, 0, 1, 2},
               {2000, 0, 10, 0}, {2000, 0, 14, 6}, {2000, 0, 7, -5}};
  for (auto& rec : r) {
    if (with_lconv) rec.push_back(0);
    rec.push_back(999);  // CRITMAX
  }
  return r;
}

StatisticSettings bivariate_settings(int mode) {
  StatisticSettings s = StatsTest::settings(mode);
  s.BivariateOn = true;
  s.BivXPos = 3;
  s.BivYPos = 4;
  return s;
}

struct LayoutCase {
  const char* name;
  bool bivariate, lconv;
  std::vector<std::string> extra;
};

class ExtraColumns : public StatsTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(ExtraColumns, FollowTheOptionAndLconv) {
  const LayoutCase& c = GetParam();
  std::vector<std::string> acronyms = {"RANG", "ANG", "X", "Y"};
  if (c.lconv) acronyms.push_back("LCONV");
  acronyms.push_back("CRITMAX");
  write_impact(acronyms, pairs_file(c.lconv));
  if (c.bivariate && !c.lconv) ui.answer_box(kYes);  // the LCONV question
  StatisticSettings s = bivariate_settings(5);
  s.BivariateOn = c.bivariate;
  ASSERT_FALSE(run(s));
  EXPECT_TRUE(ui.script_used_up());

  const DataFileText out = read_data_file("SWEEP.RMS");
  std::vector<std::string> columns = acronyms;
  columns.insert(columns.end(), c.extra.begin(), c.extra.end());
  EXPECT_EQ(out.acronyms, columns);
  ASSERT_EQ(out.records.size(), 2u);
  if (c.bivariate) {
    const auto cep = expected_cep({{3, 1}, {-2, 4}, {5, -3}, {1, 2}}, 999, 1000, 0, 50);
    const std::size_t n = acronyms.size();
    EXPECT_NEAR(out.records[0][n], cep.CEPT, written_tolerance(cep.CEPT));
    EXPECT_NEAR(out.records[0][n + 1], cep.CEPD, written_tolerance(cep.CEPD));
    EXPECT_NEAR(out.records[0][n + 2], cep.BMEAN, written_tolerance(cep.BMEAN));
  }
  if (c.lconv) {
    EXPECT_EQ(out.records[1].back(), 0.0);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, ExtraColumns,
    ::testing::Values(LayoutCase{"BivariateAndLconv", true, true, {"CEPT", "CEPD", "BMEAN", "NBDTRAJ"}},
                      LayoutCase{"BivariateOnly", true, false, {"CEPT", "CEPD", "BMEAN"}},
                      LayoutCase{"LconvOnly", false, true, {"NBDTRAJ"}}, LayoutCase{"Neither", false, false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// LCONV 0, 2.0 (valid), 2.5 and 3 (invalid), 1; CRITMAX 50 in the first
// record, 60 later: the aim point uses 50 for its invalid pairs.
TEST_F(StatsTest, InvalidTrajectoriesAreCountedAndReplacedInTheBivariateSumsOnly) {
  write_impact({"RANG", "ANG", "X", "Y", "LCONV", "CRITMAX"}, {{1000, 0, 3, 1, 0, 50},
                                                               {1000, 0, -2, 4, 2.0, 60},
                                                               {1000, 0, 5, -3, 2.5, 60},
                                                               {1000, 0, 1, 2, 3, 60},
                                                               {1000, 0, 4, 0, 1, 60}});
  ASSERT_FALSE(run(bivariate_settings(1)));
  const DataFileText out = read_data_file("SWEEP.MEA");
  ASSERT_EQ(out.records.size(), 1u);
  const std::vector<double>& r = out.records[0];
  EXPECT_NEAR(r[2], 11.0 / 5, 1e-7);  // mean of X as read
  EXPECT_NEAR(r[3], 4.0 / 5, 1e-7);
  const auto cep = expected_cep({{3, 1}, {-2, 4}, {50, 50}, {50, 50}, {4, 0}}, 50, 1000, 0, 50);
  EXPECT_NEAR(r[6], cep.CEPT, written_tolerance(cep.CEPT));
  EXPECT_NEAR(r[7], cep.CEPD, written_tolerance(cep.CEPD));
  EXPECT_NEAR(r[8], cep.BMEAN, written_tolerance(cep.BMEAN));
  EXPECT_EQ(r[9], 2.0);  // NBDTRAJ
}

TEST_F(StatsTest, AimPointOfOnlyInvalidTrajectoriesGetsCritmaxWithoutASearch) {
  write_impact({"RANG", "ANG", "X", "Y", "LCONV", "CRITMAX"},
               {{1000, 0, 3, 1, 5, 999}, {1000, 0, -2, 4, 5, 999}, {1000, 0, 5, -3, 5, 999}});
  ASSERT_FALSE(run(bivariate_settings(4)));
  EXPECT_TRUE(boxes().empty());
  const std::vector<double> r = read_data_file("SWEEP.MDV").records.at(0);
  EXPECT_EQ(std::vector<double>(r.begin() + 6, r.end()), (std::vector<double>{999, 999, 999, 3}));
}

TEST_F(StatsTest, LconvQuestionNoEndsBeforeTheFileExists) {
  write_impact({"RANG", "ANG", "X", "Y"}, {{1000, 0, 3, 1}, {1000, 0, 4, 2}});
  ui.answer_box(kNo);
  EXPECT_TRUE(run(bivariate_settings(2)));
  EXPECT_FALSE(file_exists("SWEEP.VAR"));
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].text, LconvQuestionText());
  EXPECT_EQ(boxes()[0].title, "   'LCONV' not Found!!");
  EXPECT_EQ(boxes()[0].style, kQuestionStyle);
  EXPECT_EQ(boxes()[0].text.substr(0, 44), "The variable 'LCONV' was not found in the \rI");
  const std::string tail = "of their validity!!\r\r   DO YOU WISH TO CONTINUE?";
  EXPECT_EQ(boxes()[0].text.substr(boxes()[0].text.size() - tail.size()), tail);
}

TEST_F(StatsTest, LconvYesAsksNoCritmaxQuestionAndUsesCritmaxZero) {
  // Neither variable: after Yes the CRITMAX value is 0, so an aim point whose
  // means are both 0 gets 0 in all three columns without a search.
  write_impact({"RANG", "ANG", "X", "Y"}, {{1000, 0, 3, -1}, {1000, 0, -3, 1}});
  ui.answer_box(kYes);
  ASSERT_FALSE(run(bivariate_settings(1)));
  EXPECT_EQ(boxes().size(), 1u);
  EXPECT_EQ(read_data_file("SWEEP.MEA").records.at(0), (std::vector<double>{1000, 0, 0, 0, 0, 0, 0}));
}

struct CritmaxCase {
  const char* name;
  int box_answer;
  std::optional<std::optional<std::string>> input;  // none: no input box
  bool ends;
  double critmax;
};

class CritmaxQuestion : public StatsTest, public ::testing::WithParamInterface<CritmaxCase> {};

TEST_P(CritmaxQuestion, AnswersDecideTheValueOrEndTheProgram) {
  const CritmaxCase& c = GetParam();
  // Every trajectory invalid: the three columns show the CRITMAX value used.
  write_impact({"RANG", "ANG", "X", "Y", "LCONV"}, {{1000, 0, 3, 1, 9}, {1000, 0, 4, 2, 9}});
  ui.answer_box(c.box_answer);
  if (c.input) ui.answer_input(*c.input);
  EXPECT_EQ(run(bivariate_settings(3)).has_value(), c.ends);
  EXPECT_TRUE(ui.script_used_up());
  ASSERT_FALSE(boxes().empty());
  EXPECT_EQ(boxes()[0].text, CritmaxQuestionText());
  EXPECT_EQ(boxes()[0].title, "   'CRITMAX' not Found!!");
  EXPECT_EQ(boxes()[0].style, kQuestionStyle);
  if (c.input) {
    const platform::UiEvent& input = ui.events().at(1);
    EXPECT_EQ(input.kind, platform::UiEvent::Kind::InputBox);
    EXPECT_EQ(input.text, "Enter the CRITMAX value to be used!!\rCancel to end program.");
    EXPECT_EQ(input.title, "User Supplied CRITMAX.");
    EXPECT_EQ(input.default_text, "100");
  }
  EXPECT_EQ(file_exists("SWEEP.STD"), !c.ends);
  if (!c.ends) {
    const std::vector<double> r = read_data_file("SWEEP.STD").records.at(0);
    EXPECT_EQ(std::vector<double>(r.begin() + 5, r.end()), (std::vector<double>{c.critmax, c.critmax, c.critmax, 2}));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, CritmaxQuestion,
    ::testing::Values(CritmaxCase{"No", kNo, std::nullopt, true, 0},
                      CritmaxCase{"EmptyAnswer", kYes, std::optional<std::string>(""), true, 0},
                      CritmaxCase{"Cancel", kYes, std::optional<std::string>(), true, 0},
                      CritmaxCase{"Number", kYes, std::optional<std::string>("250"), false, 250},
                      CritmaxCase{"LeadingNumber", kYes, std::optional<std::string>("12.5 ft"), false, 12.5},
                      CritmaxCase{"NotANumber", kYes, std::optional<std::string>("abc"), false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StatsTest, LowerCaseConvergenceNamesServeTheMeanWriterOnly) {
  write_impact({"RANG", "ANG", "X", "Y", "lconv", "critmax"},
               {{1000, 0, 3, 1, 0, 9}, {1000, 0, 4, 2, 7, 9}, {1000, 0, 1, 5, 0, 9}});
  ASSERT_FALSE(run(bivariate_settings(1)));
  EXPECT_TRUE(boxes().empty());
  EXPECT_EQ(read_data_file("SWEEP.MEA").acronyms.back(), "NBDTRAJ");
  EXPECT_EQ(read_data_file("SWEEP.MEA").records.at(0).back(), 1.0);
  ui.answer_box(kNo);
  EXPECT_TRUE(run(bivariate_settings(5)));
  EXPECT_EQ(boxes().at(0).title, "   'LCONV' not Found!!");
}

TEST_F(StatsTest, BivariateVariableNotInTheFileTakesTheErrorPathBeforeTheFileExists) {
  write_impact({"RANG", "ANG", "X", "Y", "LCONV", "CRITMAX"}, pairs_file(true));
  StatisticSettings s = bivariate_settings(1);
  s.BivYPos = -1;  // a caption the file does not have
  EXPECT_TRUE(run(s));
  EXPECT_FALSE(file_exists("SWEEP.MEA"));
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].text, "Impact.asc\rThe bivariate Y variable is not a variable of the impact file");
  EXPECT_EQ(boxes()[0].style, platform::mb::kInformation);
}

// --- SWEEP.BIV ------------------------------------------------------------------

TEST_F(StatsTest, BivariateFileHasSevenColumnsWithLconv) {
  write_impact({"RANG", "ANG", "X", "Y", "LCONV", "CRITMAX"}, {{1000, 0, 3, 1, 0, 40},
                                                               {1000, 0, -2, 4, 3, 41},
                                                               {1000, 0, 5, -3, 0, 42},
                                                               {1000, 0, 1, 2, 0, 43},
                                                               {2000, 0.5, 6, 6, 0, 70},
                                                               {2000, 0.5, 6, 6, 0, 71},
                                                               {3000, 0.5, 1, 1, 0, 80}});
  ASSERT_FALSE(run(bivariate_settings(8)));
  const DataFileText out = read_data_file("SWEEP.BIV");
  EXPECT_EQ(out.title, "Impacts");
  EXPECT_EQ(out.acronyms, (std::vector<std::string>{"RANG", "ANG", "CEPT", "CEPD", "BMEAN", "TRCOND", "NBDTRAJ"}));
  ASSERT_EQ(out.records.size(), 3u);
  const auto cep = expected_cep({{3, 1}, {40, 40}, {5, -3}, {1, 2}}, 40, 1000, 0, 50);
  EXPECT_EQ(out.records[0][0], 1000);
  EXPECT_NEAR(out.records[0][2], cep.CEPT, written_tolerance(cep.CEPT));
  EXPECT_NEAR(out.records[0][3], cep.CEPD, written_tolerance(cep.CEPD));
  EXPECT_NEAR(out.records[0][4], cep.BMEAN, written_tolerance(cep.BMEAN));
  EXPECT_EQ(out.records[0][5], 0.0);
  EXPECT_EQ(out.records[0][6], 1.0);
  // No spread (box C) and one record (box B): each aim point's own CRITMAX.
  EXPECT_EQ(std::vector<double>(out.records[1].begin() + 2, out.records[1].begin() + 5),
            (std::vector<double>{70, 70, 70}));
  EXPECT_EQ(std::vector<double>(out.records[2].begin() + 2, out.records[2].begin() + 5),
            (std::vector<double>{80, 80, 80}));
  EXPECT_EQ(boxes().size(), 2u);
  EXPECT_EQ(state->RangeCount, 3);
  EXPECT_EQ(state->AngleCount, 2);
  EXPECT_EQ(progress.please_wait.history.front(), "   Please Wait - Generating SWEEP.BIV Output File   ");
  EXPECT_EQ(progress.count.history.at(2), "Processing Aimpont #: 3");
}

TEST_F(StatsTest, BivariateFileHasSixColumnsWithoutLconv) {
  write_impact({"SPAN", "BRG", "X", "Y"}, {{1000, 0, 3, 1}, {1000, 0, -2, 4}, {1000, 0, 5, -3}});
  ui.answer_box(kYes);
  ASSERT_FALSE(run(bivariate_settings(8)));
  const DataFileText out = read_data_file("SWEEP.BIV");
  EXPECT_EQ(out.acronyms, (std::vector<std::string>{"SPAN", "BRG", "CEPT", "CEPD", "BMEAN", "TRCOND"}));
  const auto cep = expected_cep({{3, 1}, {-2, 4}, {5, -3}}, 0, 1000, 0, 50);
  ASSERT_EQ(out.records.size(), 1u);
  EXPECT_NEAR(out.records[0][2], cep.CEPT, written_tolerance(cep.CEPT));
}

// Two aim points at 99 %, each of five records (M +- 1000, +-1000) and
// (M, 0): sigmas 1000, no correlation. At range 1000, M = 97296.3359375 puts
// the CEP about the target at 99627.76, past the last radius below the
// radius limit 99999 of the search's walks: it is written. At range 2000,
// M = 98000 puts it at 100331.4, beyond the limit: the aim point gets its
// CRITMAX value after our box. Every value is exact in single precision.
TEST_F(StatsTest, BivariateFileHoldsACepJustBelowTheRadiusLimit) {
  Records records;
  for (auto [range, m] : {std::pair{1000.0, 97296.3359375}, std::pair{2000.0, 98000.0}}) {
    for (auto [dx, dy] : {std::pair{1, 1}, std::pair{-1, -1}, std::pair{1, -1}, std::pair{-1, 1}, std::pair{0, 0}}) {
      records.push_back({range, 0, m + 1000 * dx, 1000.0 * dy, 0, 999});
    }
  }
  write_impact({"RANG", "ANG", "X", "Y", "LCONV", "CRITMAX"}, records);
  StatisticSettings s = bivariate_settings(8);
  s.CepPercent = 99;
  ASSERT_FALSE(run(s));
  const DataFileText out = read_data_file("SWEEP.BIV");
  ASSERT_EQ(out.records.size(), 2u);

  const double cept = out.records[0][2];
  EXPECT_NEAR(accuracy_test::DiscProbabilityReference(cept, 97296.3359375, 0, 1000, 1000), 0.99,
              accuracy::kCepTolerance + 1e-7);
  EXPECT_NEAR(out.records[0][4], 97296.3359375, written_tolerance(97296.3359375));  // BMEAN

  EXPECT_EQ(std::vector<double>(out.records[1].begin() + 2, out.records[1].begin() + 5),
            (std::vector<double>{999, 999, 999}));
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_NE(boxes()[0].text.find("Range = 2000"), std::string::npos);
  EXPECT_NE(boxes()[0].text.find("Failure:  CEP Radius Beyond 99999"), std::string::npos);
}

TEST_F(StatsTest, BivariateFileRefusesAMissingVariableWithTheInformationIcon) {
  write_impact({"RANG", "ANG", "X", "Y", "LCONV", "CRITMAX"}, pairs_file(true));
  StatisticSettings s = bivariate_settings(8);
  s.BivXPos = -1;
  EXPECT_TRUE(run(s));
  EXPECT_FALSE(file_exists("SWEEP.BIV"));
  EXPECT_EQ(boxes().at(0).style, platform::mb::kInformation);
  EXPECT_EQ(files.open_count(), 0u);
}

}  // namespace
}  // namespace statistics::testing
