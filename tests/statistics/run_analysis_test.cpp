// RunAnalysis: dispatching by mode, naming the statistics file, the
// smoothing, the TCON branch and the nine values of the TLE file.
#include "statistics/run_analysis.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/ui_service.h"
#include "statistics/statistic_mode.h"
#include "tests/statistics/stats_fixture.h"

namespace statistics::testing {
namespace {

class RunAnalysisTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    write_impact({"RANG", "ANG", "X", "Y", "LCONV", "CRITMAX"}, {{1000, 0, 1, 2, 0, 9},
                                                                 {1000, 0, 3, 1, 0, 9},
                                                                 {1000, 0, 2, 5, 0, 9},
                                                                 {2000, 0, 1, 1, 0, 9},
                                                                 {2000, 0, 4, 3, 0, 9},
                                                                 {2000, 0, 6, 2, 0, 9}});
    open_impact();
    form().lblRange.Caption = "RANG";
    form().lblAngle.Caption = "ANG";
    passes.SmoothStatFile = [this](accuracy::RunState& s, platform::ProgressSink&, platform::Runtime) {
      calls.push_back("smooth " + s.StatFileName + " " + s.IndexFileName + " " + s.HoleFileName + " " +
                      s.SmoothBaseName + (file_exists(s.StatFileName) ? " written" : " missing"));
    };
    passes.CollectDeliveryAccuracy = [this](accuracy::RunState&, platform::ProgressSink&, platform::Runtime) {
      calls.push_back("delivery accuracy");
    };
    passes.WriteVeskAscFile = [this](accuracy::RunState& s, platform::ProgressSink&, platform::Runtime) {
      calls.push_back("trace " + s.XTraceAcronym + " " + s.YTraceAcronym);
    };
  }

  // TCON mode with the traces X and Y, target location errors from `tle`.
  void tcon_mode(const std::string& tle_text) {
    write_text("tle.asc", tle_text);
    state->TconMode = true;
    state->TleFlag = true;
    form().lblXTrace.Caption = "X";
    form().lblYTrace.Caption = "Y";
    form().lblTLEFilename.Caption = "tle.asc";
  }

  void run_analysis() { RunAnalysis(form(), window2, passes); }

  // The statistics files in the folder.
  static std::vector<std::string> statistics_files() {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(".")) {
      const std::string name = e.path().filename().string();
      if (name.rfind("SWEEP.", 0) == 0) names.push_back(name);
    }
    return names;
  }

  AnalysisPasses passes;
  std::vector<std::string> calls;
};

class DispatchByMode : public RunAnalysisTest, public ::testing::WithParamInterface<int> {};

TEST_P(DispatchByMode, WritesOnlyTheFileOfTheMode) {
  const int mode = GetParam();
  if (mode == 8) {
    window2 = PlainBivariateInputs(1, "X", "Y");
  } else {
    form().optStatAnalysis(mode).SetValue(true);
  }
  form().txtCEPPercent.Text = "75";
  run_analysis();
  EXPECT_TRUE(boxes().empty()) << boxes().front().text;
  EXPECT_EQ(state->StatisticIndex, mode);
  EXPECT_EQ(state->StatFileName, "SWEEP." + StatExtensionOf(mode));
  EXPECT_EQ(state->StatExtension, StatExtensionOf(mode));
  EXPECT_EQ(statistics_files(), (std::vector<std::string>{state->StatFileName}));
  EXPECT_EQ(read_data_file(state->StatFileName).records.size(), 2u);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(state->IndexFileName, "");
}

INSTANTIATE_TEST_SUITE_P(Modes, DispatchByMode, ::testing::Range(1, 9),
                         [](const auto& info) { return StatExtensionOf(info.param); });

TEST_F(RunAnalysisTest, SmoothingRunsAfterTheFileWithItsNamesSet) {
  form().optStatAnalysis(3).SetValue(true);
  state->SmoothingFlag = true;
  run_analysis();
  EXPECT_EQ(calls, (std::vector<std::string>{"smooth SWEEP.STD INDEX41.DAT HOLE.LIS SWP_S1 written"}));
}

TEST_F(RunAnalysisTest, RefusedRunNamesTheFileButWritesNothing) {
  form().optStatAnalysis(2).SetValue(true);
  state->StatisticIndex = 6;
  form().lblRange.Caption = "RNG";
  state->SmoothingFlag = true;
  run_analysis();
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].title, "Invalid RANGE Acronym");
  EXPECT_EQ(state->StatFileName, "SWEEP.RSS");  // the index as it stood
  EXPECT_TRUE(statistics_files().empty());
  EXPECT_TRUE(calls.empty());
}

TEST_F(RunAnalysisTest, NoStatisticChosenWritesNothingAndKeepsTheNames) {
  state->StatFileName = "SWEEP.OLD";
  run_analysis();
  EXPECT_TRUE(boxes().empty());
  EXPECT_EQ(state->StatFileName, "SWEEP.OLD");
  EXPECT_TRUE(statistics_files().empty());
}

TEST_F(RunAnalysisTest, TargetFlagsAreResetOnEveryCall) {
  state->TargetAtOrigin = false;
  state->ScelPresent = true;
  form().lblSWEEPFilename.Caption = "";
  run_analysis();
  EXPECT_TRUE(state->TargetAtOrigin);
  EXPECT_FALSE(state->ScelPresent);
  EXPECT_FALSE(state->InputsValid);
}

TEST_F(RunAnalysisTest, CepTextThatIsNoNumberGivesTheFailureBox) {
  form().optStatAnalysis(7).SetValue(true);
  form().txtCEPPercent.Text = "ninety";
  run_analysis();
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].text, "Type mismatch");
  EXPECT_EQ(boxes()[0].title, "");
  EXPECT_EQ(boxes()[0].style, platform::mb::kExclamation);
  EXPECT_EQ(beeps(), 1);
  EXPECT_TRUE(statistics_files().empty());
}

TEST_F(RunAnalysisTest, SmoothingDefaultsToTheSuitesOwn) {
  form().optStatAnalysis(1).SetValue(true);
  state->SmoothingFlag = true;
  state->SmoothingMode = 0;  // the smoothing's own refusal shows that it ran
  passes.SmoothStatFile = nullptr;
  run_analysis();
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].text, "This chksmoothing Option Not Available at This Time");
  EXPECT_EQ(statistics_files(), (std::vector<std::string>{"SWEEP.MEA"}));
}

// --- TCON mode ---------------------------------------------------------------------

struct TleLayout {
  const char* name;
  const char* numbers;
};

class TleValuesRead : public RunAnalysisTest, public ::testing::WithParamInterface<TleLayout> {};

TEST_P(TleValuesRead, InFileOrderWhateverTheLayout) {
  tcon_mode(std::string("Errors, \"case\" 7\r\n") + GetParam().numbers);
  run_analysis();
  EXPECT_TRUE(boxes().empty());
  EXPECT_EQ(state->TleTitle, "Errors, \"case\" 7");
  EXPECT_EQ(state->TleValues, (std::array<double, 9>{1, 2.5, 3, -4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(state->XTraceAcronym, "X");
  EXPECT_EQ(calls, (std::vector<std::string>{"trace X Y"}));
  EXPECT_EQ(files.open_count(), 0u);
  EXPECT_TRUE(statistics_files().empty());
}

INSTANTIATE_TEST_SUITE_P(Layouts, TleValuesRead,
                         ::testing::Values(TleLayout{"OneLine", "1 2.5 3 -4 5 6 7 8 9\r\n"},
                                           TleLayout{"OnePerLine", "1\r\n2.5\r\n3\r\n-4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n"},
                                           TleLayout{"Commas", "1,2.5,3\r\n-4,5,6\r\n7,8,9\r\n"},
                                           TleLayout{"MoreAfterTheNinth", "1 2.5 3 -4 5 6 7 8 9 x y\r\n"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RunAnalysisTest, TleFileOfEightNumbersFailsWithWhatWasRead) {
  tcon_mode("title\r\n1 2 3 4 5 6 7 8\r\n");
  state->TleValues.fill(-1);
  run_analysis();
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].text, "TLE file tle.asc: it ends before number 9 of 9");
  EXPECT_EQ(boxes()[0].title, "");
  EXPECT_EQ(state->TleValues, (std::array<double, 9>{1, 2, 3, 4, 5, 6, 7, 8, -1}));
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(files.open_count(), 0u);
}

TEST_F(RunAnalysisTest, TleItemThatIsNoNumberIsRefusedNotReadAsZero) {
  for (const char* numbers : {"1 2 3 x 5 6 7 8 9\r\n", "1,2,3,,5,6,7,8,9\r\n"}) {
    tcon_mode(std::string("title\r\n") + numbers);
    state->TleValues.fill(-1);
    ui.clear();
    run_analysis();
    ASSERT_EQ(boxes().size(), 1u) << numbers;
    EXPECT_NE(boxes()[0].text.find("TLE file tle.asc: item 4 is"), std::string::npos) << boxes()[0].text;
    EXPECT_EQ(state->TleValues, (std::array<double, 9>{1, 2, 3, -1, -1, -1, -1, -1, -1}));
    EXPECT_TRUE(calls.empty());
  }
}

TEST_F(RunAnalysisTest, TleFlagOffLeavesTheFileAndTheValuesAlone) {
  tcon_mode("not a TLE file");
  state->TleFlag = false;
  state->TleValues.fill(4);
  run_analysis();
  EXPECT_TRUE(boxes().empty());
  EXPECT_EQ(state->TleValues[8], 4);
  EXPECT_EQ(calls, (std::vector<std::string>{"trace X Y"}));
}

TEST_F(RunAnalysisTest, TracePassDefaultsToTheVeskAscWriter) {
  tcon_mode("title\r\n1 2 3 4 5 6 7 8 9\r\n");
  passes.WriteVeskAscFile = nullptr;
  run_analysis();
  EXPECT_TRUE(boxes().empty());
  EXPECT_EQ(read_data_file("VESK.ASC").records.size(), 2u);
}

TEST_F(RunAnalysisTest, DeliveryAccuracyWithoutItsRoutineIsReportedNotSkipped) {
  tcon_mode("title\r\n1 2 3 4 5 6 7 8 9\r\n");
  state->DAFlag = true;
  passes.CollectDeliveryAccuracy = nullptr;
  run_analysis();
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].text, "The delivery-accuracy pass is not installed");
  EXPECT_TRUE(calls.empty());
}

TEST_F(RunAnalysisTest, DeliveryAccuracyReplacesTheTracePass) {
  tcon_mode("title\r\n1 2 3 4 5 6 7 8 9\r\n");
  state->DAFlag = true;
  run_analysis();
  EXPECT_EQ(calls, (std::vector<std::string>{"delivery accuracy"}));
}

TEST_F(RunAnalysisTest, BranchFollowsTconModeAtTheCall) {
  tcon_mode("title\r\n1 2 3 4 5 6 7 8 9\r\n");
  form().optStatAnalysis(1).SetValue(true);  // left from an earlier statistic choice
  run_analysis();
  EXPECT_EQ(calls, (std::vector<std::string>{"trace X Y"}));
  EXPECT_TRUE(statistics_files().empty());
  EXPECT_EQ(state->StatFileName, "");
}

}  // namespace
}  // namespace statistics::testing
