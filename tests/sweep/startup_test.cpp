// The start of sweep: the working directory, the input-file dialog, and the
// window filled from the chosen file.
#include <QGroupBox>

#include "data_fixtures.h"
#include "datafiles/torva_traj_file.h"
#include "platform/ambiguous_name.h"
#include "platform/file_names.h"
#include "platform/widgets/controls.h"
#include "statistics/vesk_main_window.h"

using platform::widgets::Visible;
using sweep_test::data_file;

namespace {

class Startup : public sweep_test::SweepFixture {};

TEST_F(Startup, TheFirstDialogAsksForTheInputFileInTheProgramsFolder) {
  start(std::nullopt);
  ASSERT_EQ(dialogs().size(), 1u);
  const platform::FileDialogRequest d = dialogs()[0].dialog;
  EXPECT_EQ(d.title, "Open an Input File");
  EXPECT_EQ(d.filter, "All Files (*.*)|*.*|TORVA (*.ASC)|*.ASC");
  EXPECT_EQ(d.filter_index, 2);
  EXPECT_EQ(d.file_name, "Impact.asc");
  EXPECT_EQ(d.flags, 4100);
  EXPECT_EQ(d.initial_dir, program_dir + "/");
  EXPECT_TRUE(d.change_directory);
}

TEST_F(Startup, CancelLeavesWindowOneEmptyWithoutAMessage) {
  start(std::nullopt);
  EXPECT_TRUE(boxes().empty());
  EXPECT_FALSE(program->ended());
  EXPECT_TRUE(w().isVisible());
  EXPECT_EQ(w().windowTitle(), "");
  EXPECT_EQ(w().lblLeadCaption->Caption(), sweep::kLeadOpenFile);
  for (QWidget* hidden : std::initializer_list<QWidget*>{w().fraInputInfo, w().fraAlAcroList, w().fraRangeAngle2,
                                                         w().fraPolar, w().fraAzUnits, w().fraUnits,
                                                         w().fraNumbofVars, w().fraHeaderData, w().fraDisplayOpts,
                                                         w().cmdContinue1, w().cmdContinue2}) {
    EXPECT_FALSE(Visible(*hidden)) << hidden->objectName().toStdString();
  }
  EXPECT_FALSE(stored_working_directory());
  EXPECT_EQ(platform::names::current_dir(), start_dir);
  EXPECT_TRUE(program->VESKMainLoaded());  // loaded with window 1, never shown
}

struct StoredCase {
  const char* name;
  std::string stored;  // "@" stands for the temporary folder
  std::string opens;   // "@..." a folder in it, "start" the current directory
};

class StartupStored : public sweep_test::SweepFixture, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(StartupStored, TheFirstDialogOpensInTheStoredFolderOrFallsBackQuietly) {
  auto expand = [&](std::string s) { return s.empty() || s[0] != '@' ? s : temp.path() + s.substr(1); };
  store_working_directory(expand(GetParam().stored));
  start(std::nullopt);
  ASSERT_EQ(dialogs().size(), 1u);
  const std::string expected = GetParam().opens == "start" ? start_dir + "/" : expand(GetParam().opens);
  EXPECT_EQ(dialogs()[0].dialog.initial_dir, expected);
  EXPECT_TRUE(boxes().empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, StartupStored,
                         ::testing::Values(StoredCase{"StoredFile", "@/data/run.asc", "@/data/"},
                                           StoredCase{"StoredFolder", "@/data/", "@/data/"},
                                           StoredCase{"FolderGone", "@/gone/run.asc", "start"},
                                           StoredCase{"BareWord", "data", "start"},
                                           StoredCase{"Empty", "", "start"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Startup, AChosenFileFillsWindowOneAndBecomesTheWorkingDirectory) {
  start_on(data_file("Tiny sweep", {"TIME", "RANG", "ANG"}, {{1, 1000, 0.5}, {2, 1000, 0.5}}));
  const std::string path = data_dir + "/IMPACT.ASC";
  EXPECT_TRUE(boxes().empty());
  EXPECT_EQ(w().lblInputFileName->Caption().toStdString(), path);
  EXPECT_EQ(program->VESKMain().lblSWEEPFilename.Caption, path);
  EXPECT_EQ(w().lblInputFileTitle->Caption(), "Tiny sweep");
  EXPECT_EQ(w().lblNumbofVars->Caption(), "3");
  EXPECT_EQ(program->state.WorkingDirectory, data_dir + "/");
  EXPECT_EQ(stored_working_directory(), data_dir + "/");
  EXPECT_EQ(platform::names::current_dir(), data_dir);

  QStringList file_order, sorted;
  for (int i = 0; i < w().lstAcroList->ListCount(); ++i) file_order << w().lstAcroList->List(i);
  for (int i = 0; i < w().lstAlphaAcros->ListCount(); ++i) sorted << w().lstAlphaAcros->List(i);
  EXPECT_EQ(file_order, (QStringList{"TIME", "RANG", "ANG"}));
  EXPECT_EQ(sorted, (QStringList{"ANG", "RANG", "TIME"}));
  EXPECT_TRUE(w().optAcroSeq->Value());
  EXPECT_TRUE(Visible(*w().lstAcroList));
  EXPECT_FALSE(Visible(*w().lstAlphaAcros));
  for (QWidget* shown : std::initializer_list<QWidget*>{w().fraInputInfo, w().fraAlAcroList, w().fraRangeAngle2,
                                                        w().fraPolar, w().fraUnits, w().fraNumbofVars,
                                                        w().fraHeaderData, w().cmdContinue1}) {
    EXPECT_TRUE(Visible(*shown)) << shown->objectName().toStdString();
  }
  EXPECT_FALSE(Visible(*w().cmdContinue2));
}

TEST_F(Startup, TheNextStartOpensWhereTheLastFileWas) {
  start_on(data_file("first", {"RANG", "ANG"}, {{1000, 0.5}}));
  program.reset();
  program = std::make_unique<sweep::SweepProgram>(ui, files, settings, program_dir);
  start(std::nullopt);
  ASSERT_EQ(dialogs().size(), 2u);
  EXPECT_EQ(dialogs()[1].dialog.initial_dir, data_dir + "/");
}

TEST_F(Startup, CancellingALaterDialogKeepsTheFileButEmptiesRangeAndAngle) {
  start_on(data_file("sweep", {"RANG", "ANG"}, {{1000, 0.5}}));
  ASSERT_EQ(w().lblRange->Caption(), "RANG");
  ui.answer_open(std::nullopt);
  w().mnuImpact->trigger();
  EXPECT_EQ(dialogs().size(), 2u);
  EXPECT_EQ(w().lstAcroList->ListCount(), 2);
  EXPECT_EQ(w().lblRange->Caption(), "");
  EXPECT_EQ(w().lblAzimuth->Caption(), "");
  EXPECT_FALSE(Visible(*w().fraAzUnits));
  EXPECT_FALSE(program->ImpactOpenLoaded());
}

struct PresetCase {
  const char* name;
  std::vector<std::string> names;
  const char* range;
  const char* angle;
  const char* lead;
  bool units_shown;
};

class Preset : public sweep_test::SweepFixture, public ::testing::WithParamInterface<PresetCase> {};

TEST_P(Preset, ChoosesRangAndAngOnlyTogether) {
  std::vector<double> record(GetParam().names.size(), 1.0);
  start_on(data_file("preset", GetParam().names, {record}));
  EXPECT_EQ(w().lblRange->Caption(), GetParam().range);
  EXPECT_EQ(w().lblAzimuth->Caption(), GetParam().angle);
  EXPECT_EQ(w().lblLeadCaption->Caption(), GetParam().lead);
  EXPECT_EQ(Visible(*w().fraAzUnits), GetParam().units_shown);
  EXPECT_TRUE(w().optPolarYes->Value());
  EXPECT_TRUE(w().optAzRad->Value());
  EXPECT_EQ(program->state.AngleDegrees, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Preset,
    ::testing::Values(PresetCase{"RangAndAng", {"TIME", "RANG", "ANG"}, "RANG", "ANG", sweep::kLeadPresetFound, true},
                      PresetCase{"RangOnly", {"TIME", "RANG"}, "", "", sweep::kLeadChooseVariables, false},
                      PresetCase{"AngOnly", {"ANG", "X"}, "", "", sweep::kLeadChooseVariables, false},
                      PresetCase{"OtherLetterCase", {"rang", "ang"}, "", "", sweep::kLeadChooseVariables, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The preset makes the polar layout whole again after the user chose "No":
// the flag and the button captions follow the selected "Yes".
TEST_F(Startup, ThePresetAfterAnEarlierNoRestoresThePolarLayout) {
  start_on(data_file("sweep", {"RANG", "ANG"}, {{1000, 0.5}}));
  testing_qt::click(w().optPolarNo, Qt::LeftButton, w().optPolarNo->ClickPoint());
  ASSERT_FALSE(program->state.PolarFlag);
  ui.answer_open(data_dir + "/IMPACT.ASC");
  w().mnuImpact->trigger();
  EXPECT_TRUE(w().optPolarYes->Value());
  EXPECT_TRUE(program->state.PolarFlag);
  EXPECT_EQ(w().cmdRange->text(), "Range");
  EXPECT_EQ(w().cmdAzimuth->text(), "Angle");
}

// Fault guarded: a name chosen in the dialog that matches several files but
// for letter case opened the first of them in byte order. None is opened,
// and the box names them.
TEST_F(Startup, AnInputNameOfSeveralCaseVariantsOpensNoneAndNamesThem) {
  temp.write("data/IMPACT.ASC", data_file("one", {"RANG", "ANG"}, {{1000, 0.5}}));
  temp.write("data/impact.asc", data_file("another", {"RANG", "ANG"}, {{2000, 0.5}}));
  ui.answer_box(platform::mb::kOk);
  start(data_dir + "/Impact.Asc");
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].title, platform::kAmbiguousNameTitle);
  EXPECT_NE(boxes()[0].text.find("Impact.Asc matches 2 names in " + data_dir +
                                 " that differ only in letter case: IMPACT.ASC, impact.asc."),
            std::string::npos)
      << boxes()[0].text;
  EXPECT_EQ(w().lblInputFileName->Caption(), "");
  EXPECT_EQ(files.open_count(), 0u);
  EXPECT_EQ(program->InputTrajFile().NumAcros(), 0);
}

TEST_F(Startup, AFileCutShortIsReportedByTheReaderAndFillsWhatItCan) {
  ui.set_strict_ok_boxes(false);
  start_on("1Cut short\r\n 0   0   3 \r\nRANG            ANG\r\n");
  ASSERT_FALSE(boxes().empty());
  EXPECT_NE(boxes()[0].text.find("Error # "), std::string::npos) << boxes()[0].text;
  EXPECT_EQ(w().lblInputFileTitle->Caption(), "Cut short");
  EXPECT_EQ(w().lstAcroList->List(0), "RANG");
  EXPECT_FALSE(program->ended());
}

}  // namespace
