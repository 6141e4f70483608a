// SweepF2.Log and SweepF1.Log: written from the windows byte for byte,
// restored into them with their change handlers, and the odd files a user
// may leave behind.
#include <sys/stat.h>
#include <unistd.h>

#include <QGroupBox>
#include <cerrno>
#include <filesystem>

#include "platform/widgets/controls.h"
#include "statistics/vesk_main_window.h"
#include "sweep/window_settings.h"
#include "tests/platform/as_another_user.h"
#include "window2_fixture.h"

using platform::widgets::Visible;

namespace {

// A delivery-accuracy run with a TLE file, two overlays and a range map.
const char* const kDeliveryAccuracyLog =
    "TorFileImp=0\r\nDataFileImp=1\r\nC:\\runs\\points.asc\r\nTrajTraces=1\r\nTorFileTT=0\r\nDataFileTT=0\r\n"
    "ErrorEllips=0\r\nDAErrorEll=1\r\nXIMP\r\nYIMP\r\nTLE=1\r\ntle.asc\r\nTLE title\r\n5\r\n0.9\r\n50\r\n40\r\n"
    "VIMP\r\nAZIMX\r\nDIVE\r\nDAImpact=1\r\n4\r\nDataFileEE=1\r\nold ellipse.plm\r\nBouCon=0\r\nDataFileBC=0\r\n"
    "DataFileRM=1\r\nmap.asc\r\n";

// Boundaries and contours with option 7, smoothing and the bivariate CEP.
const char* const kStatisticsLog =
    "TorFileImp=1\r\nDataFileImp=0\r\nTrajTraces=0\r\nTorFileTT=0\r\nDataFileTT=0\r\nErrorEllips=0\r\n"
    "DAErrorEll=0\r\nDataFileEE=0\r\nBouCon=1\r\nUniVar=YES\r\n 7 \r\n62.5\r\n 1 \r\n 1 \r\nXIMP\r\nYIMP\r\n62.5\r\n"
    "DataFileBC=1\r\nC:\\old contour.plm\r\nDataFileRM=0\r\n";

class Settings : public sweep_test::Window2Fixture {
 protected:
  // Window 2 opened on a folder that holds `log` as SweepF2.Log.
  void open_with(const std::string& log) {
    temp.write("data/SweepF2.Log", log);
    open_window2();
  }
  void rewrite() { sweep::WriteSweepF2Log(*program); }
};

TEST_F(Settings, TheDeliveryAccuracyWindowIsWrittenExactly) {
  open_window2();
  sweep::frmSweep2B& w = w2();
  w.chkDataFileImp->SetValue(1);
  w.lblIPDataFN->SetCaption("C:\\runs\\points.asc");
  w.chkTrajTraces->SetValue(1);
  w.chkDAErrorEll->SetValue(1);
  w.lblXTrace->SetCaption("XIMP");
  w.lblYTrace->SetCaption("YIMP");
  w.chkTLE->SetValue(1);
  w.lblTLEFileName->SetCaption("tle.asc");
  w.lblTLETitleName->SetCaption("TLE title");
  w.txtPCEE->SetText("40");
  w.lblSpeed->SetCaption("VIMP");
  w.lblAzim->SetCaption("AZIMX");
  w.lblDive->SetCaption("DIVE");
  w.chkDataFileEE->SetValue(1);
  w.lblEEDFN->SetCaption("old ellipse.plm");
  w.chkDataFileRM->SetValue(1);
  w.lblRMODFN->SetCaption("map.asc");
  rewrite();
  EXPECT_EQ(data("SweepF2.Log"), kDeliveryAccuracyLog);
}

TEST_F(Settings, TheDeliveryAccuracyWindowIsRestoredAndWrittenBackUnchanged) {
  open_with(kDeliveryAccuracyLog);
  sweep::frmSweep2B& w = w2();
  EXPECT_EQ(w.chkDAErrorEll->Value(), 1);
  EXPECT_TRUE(Visible(*w.fraDASA));
  EXPECT_TRUE(Visible(*w.fraXYTraces));
  EXPECT_FALSE(Visible(*w.chkTorFileImp));
  EXPECT_EQ(w.lblTLEFileName->Caption(), "tle.asc");
  EXPECT_TRUE(Visible(*w.lblTLEFileName));  // shown without a dialog
  EXPECT_TRUE(dialogs().size() == 1u);      // the start's input-file dialog only
  EXPECT_EQ(w.lblAzimUnits->Caption(), "deg");
  EXPECT_EQ(program->state.AzimuthDegrees, 1);
  EXPECT_EQ(w.lblDiveUnits->Caption(), "rad");
  EXPECT_EQ(w.txtGESIGMA->Text(), "4");
  EXPECT_EQ(w.lblEEDFN->Caption(), "old ellipse.plm");
  EXPECT_EQ(program->VESKMain().chkTCONInput.Value(), 1);
  rewrite();
  EXPECT_EQ(data("SweepF2.Log"), kDeliveryAccuracyLog);
}

TEST_F(Settings, TheStatisticsBlockIsRestoredAndWrittenBackUnchanged) {
  open_with(kStatisticsLog);
  sweep::frmSweep2B& w = w2();
  EXPECT_EQ(w.chkBouCon->Value(), 1);
  EXPECT_TRUE(Visible(*w.fraStatisticalAnalysis));
  EXPECT_TRUE(w.optStatAnalysis[7]->Value());
  EXPECT_FALSE(Visible(*w.optStatAnalysis[7]));
  EXPECT_EQ(w.chkSmoothing->Value(), 1);
  EXPECT_TRUE(program->state.SmoothingFlag);
  EXPECT_EQ(w.chkBiVar->Value(), 1);
  EXPECT_TRUE(w.cmdBivCEPX->isEnabled());
  EXPECT_EQ(w.lblBivCEPY->Caption(), "YIMP");
  EXPECT_EQ(w.txtCEPPercent->Text(), "62.5");
  EXPECT_EQ(w.chkTorFileImp->Value(), 1);
  EXPECT_EQ(w.lblBCDFN->Caption(), "C:\\old contour.plm");
  // Option 7's own reaction does nothing to the settings window.
  EXPECT_FALSE(program->VESKMain().optStatAnalysis(7).Value());
  rewrite();
  EXPECT_EQ(data("SweepF2.Log"), kStatisticsLog);
}

struct OddLog {
  const char* name;
  const char* log;
  std::function<void(sweep::frmSweep2B&, sweep::SweepState&)> check;
};

class OddSettings : public Settings, public ::testing::WithParamInterface<OddLog> {};

TEST_P(OddSettings, AreRestoredAsFarAsTheyGo) {
  open_with(GetParam().log);
  GetParam().check(w2(), program->state);
}

INSTANTIATE_TEST_SUITE_P(
    Table, OddSettings,
    ::testing::Values(
        OddLog{"WithoutDeliveryAccuracyTheEntriesKeepTheirDesignTexts", "TorFileImp=0\r\n",
               [](sweep::frmSweep2B& w, sweep::SweepState&) {
                 EXPECT_TRUE(w.txtTargetRadius->Text().isEmpty());
                 EXPECT_TRUE(w.txtGESIGMA->Text().isEmpty());
               }},
        OddLog{"ATrailingBlankFlagReadsNoFileLine", "DataFileImp= \r\nTorFileTT.asc\r\n",
               [](sweep::frmSweep2B& w, sweep::SweepState&) {
                 EXPECT_EQ(w.chkDataFileImp->Value(), 0);
                 EXPECT_TRUE(w.lblIPDataFN->Caption().isEmpty());
                 // the value-like line was tested as a key line of its own
                 EXPECT_EQ(w.chkTorFileTT->Value(), 0);
               }},
        OddLog{"AFlagDigitTwoGreysTheBox", "TorFileImp=2\r\n",
               [](sweep::frmSweep2B& w, sweep::SweepState&) { EXPECT_EQ(w.chkTorFileImp->Value(), 2); }},
        OddLog{"AValueLineHoldingAKeyIsAValue", "DataFileImp=1\r\nTorFileImp=1.asc\r\n",
               [](sweep::frmSweep2B& w, sweep::SweepState&) {
                 EXPECT_EQ(w.lblIPDataFN->Caption(), "TorFileImp=1.asc");
                 EXPECT_EQ(w.chkTorFileImp->Value(), 0);
               }},
        OddLog{"DeliveryAccuracyAfterTheTableBoxClearsIt", "TorFileImp=1\r\nDAErrorEll=1\r\nX\r\nY\r\nTLE=0\r\n"
                                                           "1\r\n1\r\n1\r\n1\r\nVIMP\r\nAZIMx\r\nDIVEX  \r\nDAImpact=0\r\n3\r\n",
               [](sweep::frmSweep2B& w, sweep::SweepState& s) {
                 EXPECT_EQ(w.chkTorFileImp->Value(), 0);
                 EXPECT_FALSE(Visible(*w.chkTorFileImp));
                 EXPECT_EQ(w.lblAzimUnits->Caption(), "rad");  // a small x is radians
                 EXPECT_EQ(s.AzimuthDegrees, 0);
                 EXPECT_EQ(w.lblDiveUnits->Caption(), "deg");  // trailing blanks dropped
                 EXPECT_EQ(s.DiveDegrees, 1);
                 EXPECT_EQ(w.chkDAImpact->Value(), 0);
                 EXPECT_EQ(w.txtGESIGMA->Text(), "3");
               }},
        OddLog{"BoundariesWithoutAnOptionTakeTheSmoothingFlagAtOnce", "BouCon=1\r\n 1 \r\n 0 \r\n",
               [](sweep::frmSweep2B& w, sweep::SweepState&) {
                 EXPECT_EQ(w.chkSmoothing->Value(), 1);
                 EXPECT_EQ(w.chkBiVar->Value(), 0);
                 for (int i = 1; i <= 7; ++i) EXPECT_FALSE(w.optStatAnalysis[i]->Value());
               }},
        OddLog{"TheFirstDigitOfTheOptionLineWins", "BouCon=1\r\nUniVar=YES\r\n 71 \r\n 0 \r\n 0 \r\n",
               [](sweep::frmSweep2B& w, sweep::SweepState& s) {
                 EXPECT_TRUE(w.optStatAnalysis[1]->Value());
                 EXPECT_EQ(s.StatisticIndex, 1);
               }},
        // Regression: a file that ends inside a block used to stop window 2
        // from loading; what was read is kept.
        OddLog{"AFileEndingInsideABlockKeepsWhatWasRead", "DataFileRM=1\r\nmap.asc\r\nDAErrorEll=1\r\nXIMP\r\n",
               [](sweep::frmSweep2B& w, sweep::SweepState&) {
                 EXPECT_EQ(w.lblRMODFN->Caption(), "map.asc");
                 EXPECT_EQ(w.chkDAErrorEll->Value(), 1);
                 EXPECT_EQ(w.lblXTrace->Caption(), "XIMP");
                 EXPECT_EQ(w.windowTitle(), "   TORVA Monte Carlo Sweep Method");
               }}),
    [](const auto& info) { return std::string(info.param.name); });

// Regression: a smoothing flag beyond every integer (found by fuzzing) was
// converted unchecked, undefined behaviour; it is an overflow, reported, and
// what was read before it is kept.
TEST_F(Settings, ASmoothingFlagBeyondAnIntegerIsAnOverflowThatKeepsWhatWasRead) {
  ui.set_strict_ok_boxes(false);
  open_with("DataFileRM=1\r\nmap.asc\r\nBouCon=1\r\n1e+300\r\n 1 \r\nXIMP\r\n");
  sweep::frmSweep2B& w = w2();
  EXPECT_EQ(w.lblRMODFN->Caption(), "map.asc");
  EXPECT_EQ(w.chkBouCon->Value(), 1);
  EXPECT_EQ(w.chkBiVar->Value(), 0);
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].text, "Error # 6 Overflow\rIn module LoadLogSettings");
}

// A settings file the run may not open (write-only, 0222, for a user other
// than root): the box names it and the system's reason, and the window
// goes on as it is.
TEST_F(Settings, ASettingsFileThatCannotBeOpenedIsNamedWithTheReason) {
  if (::geteuid() != 0) GTEST_SKIP() << "run as root, the test reads the file as another user";
  open_window2();
  const std::string log = temp.write("data/SweepF2.Log", kDeliveryAccuracyLog);
  ASSERT_EQ(::chmod(log.c_str(), 0222), 0);
  // Every folder of the test's down to the file may be entered.
  for (std::filesystem::path folder = std::filesystem::path(log).parent_path();
       folder.string().size() >= temp.path().size(); folder = folder.parent_path()) {
    ASSERT_EQ(::chmod(folder.c_str(), 0755), 0);
  }
  ui.set_strict_ok_boxes(false);
  const std::size_t before = boxes().size();
  const platform_test::ChildOutcome outcome = platform_test::as_another_user([&] {
    sweep::LoadLogSettings(*program, "Sweep2B");
    const std::vector<platform::UiEvent> shown = boxes();
    std::fputs(shown.size() > before ? shown.back().text.c_str() : "no box", stderr);
  });
  if (WIFEXITED(outcome.status) && WEXITSTATUS(outcome.status) == 90) GTEST_SKIP() << "the user cannot be changed";
  EXPECT_EQ(outcome.err, "Error # 75 Path/File access error\rIn module LoadLogSettings\rCannot read SweepF2.Log in "
                         "the folder " + std::filesystem::canonical(temp.path("data")).string() + ": Permission denied");
}

TEST_F(Settings, ASettingsFileThatCannotBeWrittenIsReportedAndTheWindowGoesOn) {
  open_window2();
  temp.make_folder("data/SweepF2.Log");  // a folder in the file's place
  ui.set_strict_ok_boxes(false);
  rewrite();
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].text.rfind("Error # ", 0), 0u) << boxes()[0].text;
  EXPECT_NE(boxes()[0].text.find("In module WriteSweepF2Log"), std::string::npos);
  EXPECT_FALSE(program->ended());
}

// Guards the abort of sweep (an exception out of the writer's destructor)
// when SweepF2.Log met a full disk at its last flush: the box, no cut file
// to restore next time, and the window goes on.
TEST_F(Settings, ASettingsFileCutByAFullDiskIsReportedAndNotLeftCut) {
  open_window2();
  program->files.fail_writes({"SweepF2.Log", 20});
  ui.set_strict_ok_boxes(false);
  rewrite();
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].text, "Error # 61 Disk full\rIn module WriteSweepF2Log\r" + temp.path("data/SweepF2.Log"));
  EXPECT_FALSE(std::filesystem::exists(temp.path("data/SweepF2.Log")));
  EXPECT_FALSE(program->ended());
}

// Guards the box of a settings file in a folder the user may not write,
// which named neither the file nor the folder: both are named, with the
// system's reason, and the window goes on.
TEST_F(Settings, ASettingsFileInAFolderThatTakesNoFileNamesTheFileTheFolderAndTheReason) {
  open_window2();
  program->files.fail_temporaries({"SweepF2.Log", EACCES});
  ui.set_strict_ok_boxes(false);
  rewrite();
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].text, "Error # 75 Path/File access error\rIn module WriteSweepF2Log\rCannot write SweepF2.Log in "
                             "the folder " + temp.path("data") + ": Permission denied");
  EXPECT_FALSE(std::filesystem::exists(temp.path("data/SweepF2.Log")));
  EXPECT_FALSE(program->ended());
}

TEST_F(Settings, WindowOneDisplayOptionsGoToSweepF1LogAndComeBack) {
  start_on_ranges({1000, 1500});
  sweep::frmSweep1& w1 = w();
  w1.chkTorFileImp->SetValue(1);
  w1.chkDataFileTT->SetValue(1);
  w1.lblTTDFN->SetCaption("C:\\traces.asc");
  sweep::WriteSweepF1Log(*program);
  EXPECT_EQ(data("SweepF1.Log"),
            "TorFileImp=1\r\nDataFileImp=0\r\nTorFileTT=0\r\nDataFileTT=1\r\nC:\\traces.asc\r\nDataFileRM=0\r\n");

  w1.chkTorFileImp->SetValue(0);
  w1.chkDataFileTT->SetValue(0);
  w1.lblTTDFN->SetCaption(QString());
  sweep::LoadLogSettings(*program, "Sweep1");
  EXPECT_EQ(w1.chkTorFileImp->Value(), 1);
  EXPECT_EQ(w1.chkDataFileTT->Value(), 1);
  EXPECT_EQ(w1.lblTTDFN->Caption(), "C:\\traces.asc");

  sweep::LoadLogSettings(*program, "sweep1");  // exact case only: nothing
  std::filesystem::remove(temp.path("data/SweepF1.Log"));
  w1.chkTorFileImp->SetValue(0);
  sweep::LoadLogSettings(*program, "Sweep1");  // no file: nothing changes
  EXPECT_EQ(w1.chkTorFileImp->Value(), 0);
  EXPECT_EQ(w1.chkDataFileTT->Value(), 1);
}

}  // namespace
