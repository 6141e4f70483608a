// The start of sweep: the working directory, the input-file dialog, and the
// window filled from the chosen file.
#include <QGroupBox>

#include "data_fixtures.h"
#include "datafiles/torva_traj_file.h"
#include "platform/ambiguous_name.h"
#include "platform/file_names.h"
#include "platform/widgets/controls.h"
#include "statistics/vesk_main_window.h"
#include "tests/platform/change_while_read.h"
#include "tests/support/unreadable_files.h"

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

// Guards window 1 on a file the reader could not read as it opened it,
// which showed the file with no variables and a Continue that led only to
// "Range or Angle missing!": after the reader's box the window shows what
// the reader holds of the file, says in its guidance text that it was not
// read and why, in the reader's words, and leads to the File menu; there is
// no range and angle to choose and no Continue. Another file opened there
// brings them back.
struct UnreadCase {
  const char* name;
  std::string bytes;
  int number;
  std::string reason;  // {file}: the file's path
  int variables;       // what the reader holds
};

void PrintTo(const UnreadCase& c, std::ostream* os) { *os << c.name; }

class UnreadFile : public sweep_test::SweepFixture, public ::testing::WithParamInterface<UnreadCase> {};

TEST_P(UnreadFile, LeavesWindowOneReadyForAnotherFile) {
  const UnreadCase& c = GetParam();
  const std::string path = data_dir + "/UNREAD.ASC";
  std::string reason = c.reason;
  if (const std::size_t at = reason.find("{file}"); at != std::string::npos) reason.replace(at, 6, path);
  ui.answer_box(platform::mb::kOk);  // the reader's
  start_on(c.bytes, "UNREAD.ASC");
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_NE(boxes()[0].text.find("Error # " + std::to_string(c.number) + " " + reason + "\rIn module "),
            std::string::npos)
      << boxes()[0].text;
  EXPECT_EQ(w().lblLeadCaption->Caption().toStdString(), std::string(sweep::kLeadFileNotRead) + "Error # " +
                                                             std::to_string(c.number) + " " + reason + ".\n" +
                                                             sweep::kLeadChooseAnotherFile);
  EXPECT_EQ(w().lblInputFileName->Caption().toStdString(), path);
  EXPECT_EQ(w().lblNumbofVars->Caption().toStdString(), std::to_string(c.variables));
  EXPECT_EQ(w().lstAcroList->ListCount(), c.variables);
  for (QWidget* shown : std::initializer_list<QWidget*>{w().fraInputInfo, w().fraAlAcroList, w().fraNumbofVars}) {
    EXPECT_TRUE(Visible(*shown)) << shown->objectName().toStdString();
  }
  for (QWidget* hidden : std::initializer_list<QWidget*>{w().fraRangeAngle2, w().fraPolar, w().fraAzUnits,
                                                         w().fraUnits, w().cmdContinue1, w().cmdContinue2}) {
    EXPECT_FALSE(Visible(*hidden)) << hidden->objectName().toStdString();
  }
  EXPECT_EQ(w().lblRange->Caption(), "");
  EXPECT_TRUE(w().mnuImpact->isEnabled());
  EXPECT_FALSE(program->ended());

  ui.answer_open(temp.write("data/IMPACT.ASC", data_file("read", {"RANG", "ANG"}, {{1000, 0.5}, {2000, 0.5}})));
  w().mnuImpact->trigger();
  EXPECT_EQ(boxes().size(), 1u);
  EXPECT_EQ(w().lblLeadCaption->Caption(), sweep::kLeadPresetFound);
  EXPECT_EQ(w().lblNumbofVars->Caption(), "2");
  EXPECT_EQ(w().lblRange->Caption(), "RANG");
  for (QWidget* shown : std::initializer_list<QWidget*>{w().fraRangeAngle2, w().fraPolar, w().fraAzUnits,
                                                        w().fraUnits, w().cmdContinue1}) {
    EXPECT_TRUE(Visible(*shown)) << shown->objectName().toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnreadFile,
    ::testing::Values(
        UnreadCase{"CountAbove32767", "1T\r\n 0 0 40000\r\nRANG ANG\r\n1 2\r\n", 6, "Overflow", 0},
        UnreadCase{"BinaryWithoutAFirstRecord", testing_files::binary_without_a_first_record(), 63,
                   testing_files::first_record_not_found("{file}"), 0},
        UnreadCase{"AcronymsCutShort", "1T\r\n 0 0 4\r\nRANG ANG\r\n", 62, "Input past end of file", 4},
        UnreadCase{"NoCount", "1T\r\n", 62, "Input past end of file", 0},
        UnreadCase{"BinaryShorterThanItsHeader", std::string(60, 'T'), 62, "Input past end of file", 0}),
    [](const auto& info) { return std::string(info.param.name); });

// A file cut short while window 1 reads it is one the reader could not
// read: the window says so in the reader's words and offers no Continue;
// opened again by the File menu it is read as it now is.
TEST_F(Startup, AFileCutWhileWindowOneReadsItIsNotRead) {
  const std::string content =
      data_file("cut", {"RANG", "ANG", "TIME"}, {{1000, 0.5, 1}, {1000, 0.5, 2}, {2000, 0.5, 3}});
  const std::string path = temp.write("data/IMPACT.ASC", content);
  const std::size_t two_records = content.rfind("\r\n", content.size() - 3) + 2;
  platform_test::change_while_read(files, "IMPACT.ASC", 1, 0,
                                   platform_test::cut_to(static_cast<std::int64_t>(two_records)));
  ui.answer_box(platform::mb::kOk);  // the reader's
  start(path);
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(w().lblLeadCaption->Caption().toStdString(), std::string(sweep::kLeadFileNotRead) + "Error # 62 " + path +
                                                             " changed while it was read.\n" +
                                                             sweep::kLeadChooseAnotherFile);
  EXPECT_FALSE(Visible(*w().cmdContinue1));

  ui.answer_open(path);
  w().mnuImpact->trigger();
  EXPECT_EQ(boxes().size(), 1u);
  EXPECT_EQ(program->InputTrajFile().NumEntries(), 1);
  EXPECT_TRUE(Visible(*w().cmdContinue1));
  EXPECT_EQ(w().lblLeadCaption->Caption(), sweep::kLeadPresetFound);
}

// A file that cannot be opened (here gone between the dialog and the
// opening) shows nothing of the file read before: no title or variables of
// it under the new name.
TEST_F(Startup, AFileThatCannotBeOpenedShowsNothingOfTheFileBefore) {
  start_on(data_file("first", {"RANG", "ANG"}, {{1000, 0.5}}));
  ui.answer_box(platform::mb::kOk);  // the reader's
  ui.answer_open(temp.path("data/GONE.ASC"));
  w().mnuImpact->trigger();
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].text, " Error # 53 File not found\rIn module OpenFile");
  EXPECT_EQ(w().lblInputFileTitle->Caption(), "");
  EXPECT_EQ(w().lstAcroList->ListCount(), 0);
  EXPECT_EQ(w().lblNumbofVars->Caption(), "0");
  EXPECT_FALSE(Visible(*w().cmdContinue1));
  EXPECT_EQ(w().lblLeadCaption->Caption().toStdString().rfind(sweep::kLeadFileNotRead, 0), 0u);
}

}  // namespace
