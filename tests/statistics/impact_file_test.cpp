// Opening the impact file into the settings window, the mode switch and the
// two file dialogs.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/program_end.h"
#include "platform/run_error.h"
#include "statistics/impact_file.h"
#include "statistics/impact_tle_dialogs.h"
#include "tests/platform/change_while_read.h"
#include "tests/statistics/vesk_fixture.h"
#include "tests/support/unreadable_files.h"

namespace statistics::testing {
namespace {

using ImpactFileTest = VeskTest;

TEST_F(ImpactFileTest, FillsBothListsSelectsTheFirstAcronymAndEnablesTheRunControls) {
  write_impact();
  form->Form_Load();
  OpenImpactFile(*form, "Impact.sum");

  EXPECT_EQ(form->lstAcros.items(), kAcronyms);
  EXPECT_EQ(form->lstAlphaAcros.items(), kAlphaAcronyms);
  EXPECT_EQ(form->lstAcros.ListIndex(), 0);
  EXPECT_EQ(form->lblSWEEPFilenameTitle.Caption, kImpactTitle);
  for (const Control* c : run_controls(*form)) EXPECT_TRUE(c->Enabled);
  EXPECT_TRUE(boxes().empty());
}

// The reader's own box, then the path and the reader's reason in "Error
// Reading Input File"; the window forgets the file and the TCON settings;
// the program ends. A file read before must not lend its acronyms to the
// unreadable one.
class UnreadableImpactFile : public VeskTest, public ::testing::WithParamInterface<bool> {};

TEST_P(UnreadableImpactFile, ResetsTheControlsShowsThePathAndEndsTheProgram) {
  write_impact();
  form->Form_Load();
  if (GetParam()) OpenImpactFile(*form, "Impact.sum");
  form->lblSWEEPFilename.Caption = "missing.sum";
  form->lblRange.Caption = "RANG";
  form->lblXTrace.Caption = "XIMP";
  form->chkTCONInput.SetValue(1);
  state->TconMode = state->TleFlag = true;
  ui.clear();

  EXPECT_THROW(OpenImpactFile(*form, "missing.sum"), platform::ProgramEnd);

  const auto shown = boxes();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_NE(shown[0].first.find("In module OpenFile"), std::string::npos);
  EXPECT_EQ(shown[1],
            std::make_pair(std::string("missing.sum\rFile not found"), std::string("Error Reading Input File")));
  EXPECT_EQ(ui.boxes()[1].style, platform::mb::kExclamation);
  EXPECT_EQ(beeps(), 1);
  EXPECT_EQ(form->lstAcros.ListCount(), 0);
  EXPECT_EQ(form->lstAlphaAcros.ListCount(), 0);
  EXPECT_EQ(form->lblSWEEPFilename.Caption, "");
  EXPECT_EQ(form->lblRange.Caption, "");
  EXPECT_FALSE(form->lblRange.Enabled);
  EXPECT_EQ(form->lblXTrace.Caption, "");
  EXPECT_FALSE(form->lblXTrace.Visible);
  EXPECT_FALSE(form->cmdXTrace.Visible);
  EXPECT_FALSE(form->chkTLE.Visible);
  EXPECT_FALSE(form->cmdRun.Enabled);
  EXPECT_FALSE(form->mnuSaveLogFile.Enabled);
  EXPECT_EQ(form->chkTCONInput.Value(), 0);
  EXPECT_FALSE(state->TconMode);
  EXPECT_FALSE(state->TleFlag);
  EXPECT_EQ(files.open_count(), 0u);
}

INSTANTIATE_TEST_SUITE_P(AfterAGoodFileOrNone, UnreadableImpactFile, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "AfterAGoodFile" : "FirstFile"; });

// Guards the second box that named a file the reader refused as it opened
// it without saying why: it says it in the reader's words, as the reader's
// own box did. Acronyms cut short leave some: the file is refused all the
// same.
class ImpactFileRefusedAtOpen : public VeskTest,
                                public ::testing::WithParamInterface<testing_files::RefusedAtOpen> {};

TEST_P(ImpactFileRefusedAtOpen, TheSecondBoxSaysWhy) {
  const std::string reason = GetParam().reason_for("Impact.sum");
  write_text("Impact.sum", GetParam().bytes);
  form->Form_Load();
  EXPECT_THROW(OpenImpactFile(*form, "Impact.sum"), platform::ProgramEnd);
  const auto shown = boxes();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_NE(shown[0].first.find(" " + reason + "\rIn module "), std::string::npos) << shown[0].first;
  EXPECT_EQ(shown[1], std::make_pair("Impact.sum\r" + reason, std::string("Error Reading Input File")));
}

INSTANTIATE_TEST_SUITE_P(Cases, ImpactFileRefusedAtOpen, ::testing::ValuesIn(testing_files::refused_at_open()),
                         [](const auto& info) { return std::string(info.param.name); });

// A file cut short while it is opened: opened again later it would read
// steady, so the run must end here, as for a file that cannot be read.
TEST_F(ImpactFileTest, AFileThatChangedWhileItWasOpenedEndsTheProgram) {
  write_impact();
  form->Form_Load();
  const auto size = static_cast<std::int64_t>(std::filesystem::file_size("Impact.sum"));
  platform_test::change_while_read(files, "Impact.sum", 1, 0, platform_test::cut_to(size - 3));
  try {
    OpenImpactFile(*form, "Impact.sum");
    ADD_FAILURE() << "the program went on";
  } catch (const platform::ProgramEnd& end) {
    EXPECT_EQ(end.exit_code, 1);
  }
  const std::string why = "Impact.sum changed while it was read";
  const auto shown = boxes();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].first, "Error # 62 " + why + "\rIn module GetMaxMin");
  EXPECT_EQ(shown[1], std::make_pair("Impact.sum\r" + why, std::string("Error Reading Input File")));
  EXPECT_FALSE(form->cmdRun.Enabled);
  EXPECT_EQ(files.open_count(), 0u);
}

class ToggleTest : public VeskTest {
 protected:
  void SetUp() override {
    VeskTest::SetUp();
    write_impact();
    form->Form_Load();
    OpenImpactFile(*form, "Impact.sum");
  }
  void to_tcon() {
    form->chkTCONInput.SetValue(1);
    ToggleTconInput(*form);
  }
  void to_statistics() {
    form->chkTCONInput.SetValue(0);
    ToggleTconInput(*form);
  }
};

TEST_F(ToggleTest, TconModeClearsTheStatisticAndTheTraceNames) {
  state->StatisticIndex = 4;
  state->CepPercent = 90;
  form->lblXTrace.Caption = "XIMP";
  form->lblYTrace.Caption = "YIMP";
  to_tcon();

  EXPECT_TRUE(state->TconMode);
  EXPECT_EQ(state->StatisticIndex, 0);
  EXPECT_EQ(state->CepPercent, 0);
  EXPECT_EQ(form->lblXTrace.Caption, "");
  EXPECT_EQ(form->lblYTrace.Caption, "");
  EXPECT_TRUE(form->fraXYTraces.Visible);
  EXPECT_FALSE(form->fraStatisticalAnalysis.Enabled);
  EXPECT_FALSE(form->optStatAnalysis(7).Enabled);
  EXPECT_FALSE(form->txtCEPPercent.Enabled);
  EXPECT_FALSE(form->chkSmoothing.Enabled);
  EXPECT_TRUE(form->chkTLE.Visible && form->chkTLE.Enabled);
  EXPECT_EQ(form->chkTLE.Value(), 0);
  EXPECT_TRUE(form->fraTLEFile.Visible);
  EXPECT_FALSE(form->fraTLEFile.Enabled);
  EXPECT_FALSE(form->mnuOpenTLE.Enabled);
}

struct BackCase {
  const char* name;
  int option;  // 0: none selected
  const char* cep_text;
  int statistic_index;
  int cep_percent;
};

class ToggleBack : public ToggleTest, public ::testing::WithParamInterface<BackCase> {};

TEST_P(ToggleBack, StatisticModeTakesTheSelectedOption) {
  const BackCase& c = GetParam();
  to_tcon();
  if (c.option) form->optStatAnalysis(c.option).SetValue(true);
  form->txtCEPPercent.Text = c.cep_text;
  to_statistics();

  EXPECT_FALSE(state->TconMode);
  EXPECT_EQ(state->StatisticIndex, c.statistic_index);
  EXPECT_EQ(state->CepPercent, c.cep_percent);
  EXPECT_TRUE(form->fraStatisticalAnalysis.Enabled);
  EXPECT_TRUE(form->chkSmoothing.Enabled);
  EXPECT_FALSE(form->fraXYTraces.Visible);
}

INSTANTIATE_TEST_SUITE_P(Options, ToggleBack,
                         ::testing::Values(BackCase{"MeanDeviation", 4, "90", 4, 0}, BackCase{"Cep90", 7, "90", 7, 90},
                                           BackCase{"CepHalfToEven", 7, "62.5", 7, 62},
                                           BackCase{"NoOptionKeepsZero", 0, "90", 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ToggleTest, StatisticModeClearsTleButLeavesTheHiddenBoxTicked) {
  to_tcon();
  write_tle();
  ui.answer_open(path_of("tle.asc"));
  form->chkTLE.SetValue(1);
  ASSERT_TRUE(state->TleFlag);
  to_statistics();

  EXPECT_FALSE(state->TleFlag);
  EXPECT_EQ(form->lblTLEFilename.Caption, "");
  EXPECT_EQ(form->chkTLE.Value(), 1);
  EXPECT_FALSE(form->chkTLE.Visible);
  EXPECT_FALSE(form->fraTLEFile.Visible);
}

TEST_F(ToggleTest, CepTextThatIsNoNumberIsRaisedToTheCaller) {
  form->optStatAnalysis(7).SetValue(true);
  form->txtCEPPercent.Text = "ninety";
  form->chkTCONInput.SetValue(0);
  try {
    ToggleTconInput(*form);
    FAIL() << "no error raised";
  } catch (const platform::RunError& e) {
    EXPECT_EQ(e.number(), platform::err::kTypeMismatch);
  }
  EXPECT_EQ(state->StatisticIndex, 7);  // set before the text is converted
  EXPECT_EQ(state->CepPercent, 0);
}

TEST_F(ToggleTest, WithoutASelectedAcronymItRefusesAndUnticksTheBox) {
  form->lstAcros.SetListIndex(-1);
  state->TconMode = false;
  state->StatisticIndex = 3;
  form->chkTCONInput.SetValue(1);
  ToggleTconInput(*form);

  EXPECT_EQ(boxes(), (std::vector<std::pair<std::string, std::string>>{{"Valid SWEEP Input File Needed", "File Error"}}));
  EXPECT_EQ(beeps(), 1);
  EXPECT_EQ(form->chkTCONInput.Value(), 0);
  EXPECT_FALSE(state->TconMode);
  EXPECT_EQ(state->StatisticIndex, 3);
}

TEST_F(ImpactFileTest, ImpactDialogOpensTheChosenFileAndSelectsSequentialOrder) {
  std::filesystem::create_directory("runs");
  write_impact("runs/Other.sum");
  form->Form_Load();
  form->optAcroOrder(1).SetValue(true);
  ui.answer_open("runs/Other.sum");
  OpenImpactDialog(*form);

  const auto& request = ui.events().front().dialog;
  EXPECT_EQ(request.file_name, "Impact.sum");
  EXPECT_EQ(request.filter, "IMPACT (*.SUM)|*.SUM|All Files (*.*)|*.*");
  EXPECT_EQ(request.flags, 6148);
  EXPECT_EQ(state->SweepFileName, path_of("runs/Other.sum"));
  EXPECT_EQ(form->lblSWEEPFilename.Caption, state->SweepFileName);
  EXPECT_EQ(form->lstAcros.items(), kAcronyms);
  EXPECT_EQ(form->optAcroOrder.Selected(), 2);
  EXPECT_TRUE(form->lstAcros.Visible);
  EXPECT_TRUE(form->optAcroOrder(1).Visible && form->optAcroOrder(2).Visible);
  EXPECT_EQ(std::filesystem::current_path(), dir_);
}

TEST_F(ImpactFileTest, ImpactDialogCancelChangesNothing) {
  write_impact();
  form->Form_Load();
  state->SweepFileName = "before.sum";
  ui.answer_open(std::nullopt);
  EXPECT_NO_THROW(OpenImpactDialog(*form));
  EXPECT_EQ(state->SweepFileName, "before.sum");
  EXPECT_EQ(form->lstAcros.ListCount(), 0);
  EXPECT_TRUE(boxes().empty());
}

struct TleDialogCase {
  const char* name;
  std::optional<std::string> chosen;  // relative to the scratch folder
  bool failed;
  bool name_taken;
  bool title_taken;
};

class TleDialog : public VeskTest, public ::testing::WithParamInterface<TleDialogCase> {};

TEST_P(TleDialog, ReportsFailureAndKeepsWhatWasSetBefore) {
  const TleDialogCase& c = GetParam();
  std::filesystem::create_directory("elsewhere");
  write_tle("elsewhere/tle.asc");
  write_text("empty.asc", "");
  state->TleFileName = "old.asc";
  state->TleTitle = "old title";
  ui.answer_open(c.chosen ? std::optional<std::string>(path_of(*c.chosen)) : std::nullopt);

  EXPECT_EQ(OpenTleDialog(*form), c.failed);
  const std::string expected_name = c.name_taken ? path_of(*c.chosen) : "old.asc";
  EXPECT_EQ(state->TleFileName, expected_name);
  EXPECT_EQ(form->lblTLEFilename.Caption, c.name_taken ? expected_name : "");
  EXPECT_EQ(state->TleTitle, c.title_taken ? kTleTitle : "old title");
  EXPECT_EQ(form->lblTLEFilenameTitle.Caption, c.title_taken ? kTleTitle : "");
  EXPECT_EQ(ui.events().front().dialog.filter, "TLE (*.asc)|*.asc");
  EXPECT_EQ(ui.events().front().dialog.file_name, "tle.asc");
  EXPECT_TRUE(boxes().empty());
  EXPECT_EQ(files.open_count(), 0u);
  EXPECT_EQ(std::filesystem::current_path(), dir_);
}

INSTANTIATE_TEST_SUITE_P(
    Choices, TleDialog,
    ::testing::Values(TleDialogCase{"Cancel", std::nullopt, true, false, false},
                      TleDialogCase{"EmptyFile", std::string("empty.asc"), true, true, false},
                      TleDialogCase{"FileInAnotherFolder", std::string("elsewhere/tle.asc"), false, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace statistics::testing
