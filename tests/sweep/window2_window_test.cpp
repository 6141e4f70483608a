// Window 2 after the hand-off: its controls, the exclusions between the
// outputs and the overlays, the Traj.ASC and file dialogs, the TLE box, the
// statistics choices, locking, the pickers, the lists and the menus.
#include <QAction>
#include <QGroupBox>
#include <QTimer>
#include <sstream>

#include "platform/widgets/controls.h"
#include "statistics/vesk_main_window.h"
#include "tests/sweep/row_alignment.h"
#include "tests/support/wide_names.h"
#include "window2_fixture.h"

using platform::widgets::Visible;

namespace {

class Window2 : public sweep_test::Window2Fixture {
 protected:
  void SetUp() override { open_window2(); }
  statistics::frmVESKMain& vesk() { return program->VESKMain(); }
};

// A Monte-Carlo file in the simulation's layout, five items a line: the names,
// then two runs of one aim point.
std::string wide_file(const std::vector<std::string>& names) {
  std::ostringstream out;
  out << "1Wide file\r\n 0   0   " << names.size() << " \r\n";
  const auto lines = [&](const std::vector<std::string>& items) {
    for (std::size_t i = 0; i < items.size(); ++i)
      out << items[i] << std::string(16 - items[i].size(), ' ') << (i % 5 == 4 || i + 1 == items.size() ? "\r\n" : "");
  };
  lines(names);
  std::vector<std::string> values(names.size(), "0.5");
  values[0] = "1000.0";
  lines(values);
  lines(values);
  return out.str();
}

std::vector<std::string> texts_of(const platform::widgets::ListBox& list) {
  std::vector<std::string> texts;
  for (int i = 0; i < list.ListCount(); ++i) texts.push_back(list.List(i).toStdString());
  return texts;
}

// A file as wide as the header allows: window 1 lists its names in file
// order and alphabetically (as a sorted list takes them one by one), window 2
// gets both lists as they stand, and window 1 is left on the last items.
class WideFile : public sweep_test::Window2Fixture {};

TEST_F(WideFile, ListsEveryNameInBothWindows) {
  const std::vector<std::string> names = testing_names::wide_acronyms(32767);
  platform::widgets::ListBox alphabetical("lstReference", true);
  for (const std::string& name : names) alphabetical.AddItem(QString::fromStdString(name));
  const std::vector<std::string> sorted = texts_of(alphabetical);

  open_window2(wide_file(names));
  EXPECT_EQ(texts_of(*w().lstAcroList), names);
  EXPECT_EQ(texts_of(*w().lstAlphaAcros), sorted);
  EXPECT_EQ(texts_of(*w2().lstAcroList), names);
  EXPECT_EQ(texts_of(*w2().lstAlAcroList), sorted);
  EXPECT_EQ(w().lstAcroList->ListIndex(), 32766);
  EXPECT_EQ(w().lstAlphaAcros->ListIndex(), 32766);
  EXPECT_EQ(w2().lblNumbofVars->Caption(), "32767");
}

// Fault guarded: the data-file names sat in a frame of their own, the first
// about 25 px above its row, so a name could be read against the wrong overlay.
TEST_F(Window2, EachBoxAndDataFileNameLinesUpWithItsRow) {
  sweep::frmSweep2B& w = w2();
  for (auto [box, name] : {std::pair{w.chkDataFileImp, w.lblIPDataFN}, std::pair{w.chkDataFileRM, w.lblRMODFN}}) {
    box->SetValue(1);
    name->SetCaption(QString::fromStdString(temp.path("data/a long name of a data file laid over the drawing.plm")));
  }
  w.show();
  testing_qt::settle();
  const std::vector<std::vector<const QWidget*>> rows{
      {w.lblImpactPoints, w.chkTorFileImp, w.chkDataFileImp, w.lblIPDataFN},
      {w.lblTrajectoryTr, w.chkTrajTraces, w.chkTorFileTT, w.chkDataFileTT, w.lblTTDFN},
      {w.lblErrorEllipses, w.chkErrorEllips, w.chkDAErrorEll, w.chkDataFileEE, w.lblEEDFN},
      {w.lblBoundCon, w.chkBouCon, w.chkDataFileBC, w.lblBCDFN},
      {w.lblRangeOver, w.chkDataFileRM, w.lblRMODFN}};
  EXPECT_EQ(sweep_test::RowsOutOfLine(w, rows), "");
  // The same with the delivery-accuracy column showing its impact box.
  w.chkDAErrorEll->SetValue(1);
  testing_qt::settle();
  EXPECT_EQ(sweep_test::RowsOutOfLine(w, {{w.lblImpactPoints, w.chkDAImpact, w.chkDataFileImp, w.lblIPDataFN}}), "");
}

TEST_F(Window2, AfterTheHandOffShowsTheFileItsListsAndNoOutput) {
  sweep::frmSweep2B& w = w2();
  EXPECT_EQ(w.windowTitle(), "   TORVA Monte Carlo Sweep Method");
  EXPECT_EQ(w.lblInputFileName->Caption().toStdString(), temp.path("data/IMPACT.ASC"));
  EXPECT_EQ(w.lblInputFileTitle->Caption(), "window 2");
  EXPECT_EQ(w.lblNumbofVars->Caption(), "7");
  ASSERT_EQ(w.lstAcroList->ListCount(), 7);
  ASSERT_EQ(w.lstAlAcroList->ListCount(), 7);
  EXPECT_EQ(w.lstAcroList->List(0), "RANG");
  EXPECT_EQ(w.lstAcroList->List(6), "DIVE");
  EXPECT_EQ(w.lstAlAcroList->List(0), "ANG");
  EXPECT_EQ(w.lstAlAcroList->List(6), "YIMP");
  EXPECT_TRUE(w.optAcroSeq->Value());
  EXPECT_TRUE(Visible(*w.lstAcroList));
  EXPECT_FALSE(Visible(*w.lstAlAcroList));
  EXPECT_EQ(w.lblLeadCaption->Caption().toStdString(), sweep::kLead2First);
  EXPECT_EQ(w.lblHeaderData->Caption(), "Open HEAD.ASC or doc.asc for Variable Definitions");

  for (auto* box : {w.chkTorFileImp, w.chkTorFileTT, w.chkTrajTraces, w.chkDataFileImp, w.chkDataFileTT,
                    w.chkErrorEllips, w.chkDAErrorEll, w.chkDataFileEE, w.chkBouCon, w.chkDataFileBC,
                    w.chkDataFileRM, w.chkDAImpact, w.chkTLE, w.chkBiVar, w.chkSmoothing}) {
    EXPECT_EQ(box->Value(), 0) << box->objectName().toStdString();
  }
  for (QWidget* hidden : std::initializer_list<QWidget*>{w.chkDAImpact, w.fraStatisticalAnalysis, w.fraDASA,
                                                         w.fraXYTraces, w.fraGESIGMA, w.fraSmooth, w.pnlTimerMes,
                                                         w.pnlCount, w.pnlPleaseWait, w.optStatAnalysis[7]}) {
    EXPECT_FALSE(Visible(*hidden)) << hidden->objectName().toStdString();
  }
  EXPECT_FALSE(w.optStatAnalysis[7]->isEnabled());
  EXPECT_EQ(w.optStatAnalysis[7]->text(), "UniVarient CEP");
  EXPECT_FALSE(w.cmdBivCEPX->isEnabled());
  EXPECT_FALSE(w.txtCEPPercent->isEnabled());
  EXPECT_EQ(w.txtCEPPercent->Text(), "50");
  // No SweepF2.Log: only the delivery-accuracy entries are preset.
  EXPECT_EQ(w.txtTargetRadius->Text(), "5");
  EXPECT_EQ(w.txtGranularity->Text(), "0.9");
  EXPECT_EQ(w.txtPCCE->Text(), "50");
  EXPECT_EQ(w.txtPCEE->Text(), "50");
  EXPECT_EQ(w.txtGESIGMA->Text(), "4");
}

TEST_F(Window2, IsTheAimPointCounterOfThePasses) {
  vesk().SetCount("Processing Aimpont #: 2", true);
  EXPECT_TRUE(Visible(*w2().pnlCount));
  EXPECT_EQ(w2().lblCount->Caption(), "Processing Aimpont #: 2");
}

// --- the outputs and their exclusions -----------------------------------------

TEST_F(Window2, APressOnBoundariesDropsTheEllipseOutputFirst) {
  sweep::frmSweep2B& w = w2();
  mouse_click(w.chkErrorEllips);
  w.lblXTrace->SetCaption("XIMP");
  w.chkTLE->SetValue(1);
  EXPECT_EQ(vesk().chkTCONInput.Value(), 1);
  EXPECT_EQ(w.lblLeadCaption->Caption().toStdString(), sweep::kLead2Ellipses);

  mouse_click(w.chkBouCon);
  EXPECT_EQ(w.chkErrorEllips->Value(), 0);
  EXPECT_FALSE(Visible(*w.fraXYTraces));
  EXPECT_TRUE(w.lblXTrace->Caption().isEmpty());
  EXPECT_EQ(w.chkTLE->Value(), 0);
  EXPECT_EQ(vesk().chkTCONInput.Value(), 0);
  EXPECT_EQ(w.chkBouCon->Value(), 1);
  EXPECT_TRUE(Visible(*w.fraStatisticalAnalysis));
  EXPECT_EQ(w.lblLeadCaption->Caption().toStdString(), sweep::kLead2BouCon);
}

TEST_F(Window2, ErrorEllipsesAfterDeliveryAccuracyEmptyItsEntriesAndShowTheTablesAgain) {
  sweep::frmSweep2B& w = w2();
  mouse_click(w.chkDAErrorEll);
  EXPECT_TRUE(Visible(*w.fraDASA));
  EXPECT_TRUE(Visible(*w.fraGESIGMA));
  EXPECT_TRUE(Visible(*w.chkDAImpact));
  EXPECT_EQ(w.chkDAImpact->Value(), 1);
  EXPECT_FALSE(Visible(*w.chkTorFileTT));
  EXPECT_FALSE(Visible(*w.chkTorFileImp));
  EXPECT_EQ(w.lblLeadCaption->Caption().toStdString(), sweep::kLead2DeliveryAccuracy);
  w.lblXTrace->SetCaption("XIMP");
  w.lblSpeed->SetCaption("VIMP");
  w.lblAzimUnits->SetCaption("deg");

  mouse_click(w.chkErrorEllips);
  EXPECT_EQ(w.chkDAErrorEll->Value(), 0);
  for (auto* text : {w.txtTargetRadius, w.txtGranularity, w.txtPCCE, w.txtPCEE}) EXPECT_TRUE(text->Text().isEmpty());
  EXPECT_TRUE(w.lblSpeed->Caption().isEmpty());
  EXPECT_TRUE(w.lblXTrace->Caption().isEmpty());
  EXPECT_TRUE(Visible(*w.chkTorFileTT));
  EXPECT_TRUE(Visible(*w.chkTorFileImp));
  EXPECT_EQ(w.chkDAImpact->Value(), 0);
  EXPECT_FALSE(Visible(*w.fraDASA));
  // Kept by the untick: GE sigma and the unit labels.
  EXPECT_EQ(w.txtGESIGMA->Text(), "4");
  EXPECT_EQ(w.lblAzimUnits->Caption(), "deg");
  EXPECT_EQ(vesk().chkTCONInput.Value(), 1);
  EXPECT_TRUE(Visible(*w.fraXYTraces));
  EXPECT_EQ(w.chkErrorEllips->Value(), 1);
}

TEST_F(Window2, ARightPressOnDeliveryAccuracyExcludesWithoutTickingIt) {
  sweep::frmSweep2B& w = w2();
  w.chkErrorEllips->SetValue(1);
  w.chkBouCon->SetValue(1);
  w.chkDataFileBC->SetValue(1);
  w.lblBCDFN->SetCaption("old.plm");
  mouse_click(w.chkDAErrorEll, Qt::RightButton);
  EXPECT_EQ(w.chkErrorEllips->Value(), 0);
  EXPECT_EQ(w.chkBouCon->Value(), 0);
  EXPECT_EQ(w.chkDataFileBC->Value(), 0);
  EXPECT_TRUE(w.lblBCDFN->Caption().isEmpty());
  EXPECT_EQ(w.chkDAErrorEll->Value(), 0);
}

TEST_F(Window2, BoundariesDropTheEllipseDrawingOverlay) {
  sweep::frmSweep2B& w = w2();
  w.chkDataFileEE->SetValue(1);
  w.lblEEDFN->SetCaption("old.plm");
  mouse_click(w.chkBouCon);
  EXPECT_EQ(w.chkDataFileEE->Value(), 0);
  EXPECT_TRUE(w.lblEEDFN->Caption().isEmpty());
}

TEST_F(Window2, OutputsSetByCodeAreNotExcluded) {
  sweep::frmSweep2B& w = w2();
  w.chkBouCon->SetValue(1);
  w.chkErrorEllips->SetValue(1);
  EXPECT_TRUE(Visible(*w.fraStatisticalAnalysis));
  EXPECT_TRUE(Visible(*w.fraXYTraces));
}

TEST_F(Window2, UntickingBoundariesClearsTheStatisticInBothWindowsAndTheBivariateNames) {
  sweep::frmSweep2B& w = w2();
  mouse_click(w.chkBouCon);
  mouse_click(w.optStatAnalysis[3]);
  EXPECT_EQ(program->state.StatisticIndex, 3);
  EXPECT_EQ(program->state.CepPercent, 0);
  EXPECT_TRUE(vesk().optStatAnalysis(3).Value());
  mouse_click(w.chkBiVar);
  EXPECT_TRUE(w.cmdBivCEPX->isEnabled());
  EXPECT_TRUE(w.txtCEPPercent->isEnabled());
  w.lblBivCEPX->SetCaption("XIMP");
  w.chkSmoothing->SetValue(1);
  EXPECT_TRUE(program->state.SmoothingFlag);
  EXPECT_EQ(program->state.SmoothingMode, 1);

  mouse_click(w.chkBouCon);
  EXPECT_FALSE(Visible(*w.fraStatisticalAnalysis));
  for (int i = 1; i <= 7; ++i) {
    EXPECT_FALSE(w.optStatAnalysis[i]->Value()) << i;
    EXPECT_FALSE(vesk().optStatAnalysis(i).Value()) << i;
  }
  EXPECT_EQ(w.chkBiVar->Value(), 0);
  EXPECT_TRUE(w.lblBivCEPX->Caption().isEmpty());
  EXPECT_FALSE(w.cmdBivCEPX->isEnabled());
  EXPECT_EQ(w.txtCEPPercent->Text(), "50");
  EXPECT_FALSE(program->state.SmoothingFlag);
  EXPECT_EQ(program->state.SmoothingMode, 1);
  EXPECT_EQ(w.lblLeadCaption->Caption().toStdString(), sweep::kLead2BouCon);
}

// --- tables, overlay files, TLE ---------------------------------------------------

TEST_F(Window2, TheTrajectoryBoxesNeedTrajAsc) {
  sweep::frmSweep2B& w = w2();
  mouse_click(w.chkTorFileTT);
  EXPECT_EQ(w.chkTorFileTT->Value(), 0);
  EXPECT_TRUE(Visible(*w.pnlTimerMes));
  EXPECT_EQ(w.lblTimerMes->Caption(), "Traj.ASC File Does Not Exists!");
  EXPECT_TRUE(w.tmrTimer->isActive());
  EXPECT_EQ(w.tmrTimer->interval(), 3000);
  w.tmrTimer_Timer();
  EXPECT_FALSE(Visible(*w.pnlTimerMes));
  EXPECT_FALSE(w.tmrTimer->isActive());

  temp.write("data/traj.asc", "traces\r\n");
  mouse_click(w.chkTrajTraces);
  EXPECT_EQ(w.chkTrajTraces->Value(), 1);
  EXPECT_EQ(w.lblTimerMes->Caption(), "Traj.ASC File Exists!");
}

TEST_F(Window2, AnOverlayBoxNamesTheChosenFileAndACancelUnticksItInBothWindows) {
  sweep::frmSweep2B& w = w2();
  const std::string overlay = temp.write("data/points.asc", "points\r\n");
  ui.answer_open(overlay);
  mouse_click(w.chkDataFileImp);
  EXPECT_EQ(w.chkDataFileImp->Value(), 1);
  EXPECT_EQ(w.lblIPDataFN->Caption().toStdString(), overlay);
  ASSERT_FALSE(dialogs().empty());
  EXPECT_EQ(dialogs().back().dialog.title, "Open User made Impact Points File");

  // A right click on the ticked box opens the dialog again.
  w.chkDataFileRM->SetValue(1);
  w.lblRMODFN->SetCaption("map.asc");
  w.chkDataFileRM->SetValue(0);
  ui.answer_open(std::nullopt);
  mouse_click(w.chkDataFileRM);
  EXPECT_EQ(w.chkDataFileRM->Value(), 0);
  EXPECT_TRUE(w.lblRMODFN->Caption().isEmpty());
  EXPECT_EQ(dialogs().back().dialog.title, "Open Range Map File");

  ui.answer_open(std::nullopt);
  mouse_click(w.chkDataFileImp, Qt::RightButton);
  EXPECT_EQ(w.chkDataFileImp->Value(), 0);
  EXPECT_TRUE(w.lblIPDataFN->Caption().isEmpty());
  EXPECT_EQ(program->Sweep1().chkDataFileImp->Value(), 0);
}

TEST_F(Window2, TheTleBoxOpensItsDialogOnlyForTheMouse) {
  sweep::frmSweep2B& w = w2();
  mouse_click(w.chkErrorEllips);
  const std::string tle = temp.write("data/tle.asc", "TLE title line\r\n1 2 3 4 5 6 7 8 9\r\n");
  ui.answer_open(tle);
  mouse_click(w.chkTLE);
  EXPECT_EQ(w.chkTLE->Value(), 1);
  EXPECT_TRUE(Visible(*w.lblTLEFileName));
  EXPECT_EQ(w.lblTLEFileName->Caption().toStdString(), tle);
  EXPECT_EQ(w.lblTLETitleName->Caption(), "TLE title line");
  EXPECT_EQ(vesk().lblTLEFilename.Caption, tle);

  mouse_click(w.chkTLE);
  EXPECT_FALSE(Visible(*w.lblTLEFileName));
  EXPECT_TRUE(w.lblTLEFileName->Caption().isEmpty());
  EXPECT_TRUE(vesk().lblTLEFilename.Caption.empty());
  EXPECT_TRUE(vesk().lblTLEFilenameTitle.Caption.empty());

  ui.answer_open(std::nullopt);
  mouse_click(w.chkTLE);
  EXPECT_EQ(w.chkTLE->Value(), 0);
  EXPECT_FALSE(Visible(*w.lblTLETitleName));

  const std::size_t dialogs_before = dialogs().size();
  w.chkTLE->SetValue(1);  // the keyboard or the remembered settings: no dialog
  EXPECT_TRUE(Visible(*w.lblTLEName));
  EXPECT_EQ(dialogs().size(), dialogs_before);
}

// --- locking --------------------------------------------------------------------------

TEST_F(Window2, LockingDisablesTheInputsAndUnlockingKeepsTheBivariateButtonsWithTheirBox) {
  sweep::frmSweep2B& w = w2();
  sweep::DisableSweep2BInputs(w);
  for (QWidget* c : std::initializer_list<QWidget*>{w.lstAcroList, w.chkBouCon, w.chkDAImpact, w.txtPCCE, w.cmdDive,
                                                    w.chkSmoothing, w.optStatAnalysis[7], w.cmdXTrace}) {
    EXPECT_FALSE(c->isEnabled()) << c->objectName().toStdString();
  }
  EXPECT_TRUE(w.cmdContinue1->isEnabled());
  EXPECT_TRUE(w.mnuExit->isEnabled());

  sweep::EnableSweep2BInputs(w);
  EXPECT_TRUE(w.chkBouCon->isEnabled());
  EXPECT_TRUE(w.txtCEPPercent->isEnabled());
  EXPECT_FALSE(w.cmdBivCEPX->isEnabled());
  EXPECT_FALSE(Visible(*w.optStatAnalysis[7]));

  w.chkBiVar->SetValue(1);
  sweep::DisableSweep2BInputs(w);
  sweep::EnableSweep2BInputs(w);
  EXPECT_TRUE(w.cmdBivCEPX->isEnabled());
  EXPECT_TRUE(w.cmdBivCEPY->isEnabled());
}

// --- pickers and units --------------------------------------------------------------------

TEST_F(Window2, PickersCopyTheSelectedNameAndOnlyACapitalXMeansDegrees) {
  sweep::frmSweep2B& w = w2();
  pick(w.lstAcroList, "AZIMX");
  mouse_click(w.cmdAzim);
  EXPECT_EQ(w.lblAzim->Caption(), "AZIMX");
  EXPECT_EQ(w.lblAzimUnits->Caption(), "deg");
  EXPECT_EQ(program->state.AzimuthDegrees, 1);

  pick(w.lstAcroList, "DIVE");
  mouse_click(w.cmdDive);
  EXPECT_EQ(w.lblDiveUnits->Caption(), "rad");
  EXPECT_EQ(program->state.DiveDegrees, 0);

  // The alphabetical list counts when it is shown, whatever the other holds.
  mouse_click(w.optAcroAlpha);
  EXPECT_TRUE(Visible(*w.lstAlAcroList));
  pick(w.lstAlAcroList, "XIMP");
  mouse_click(w.cmdXTrace);
  EXPECT_EQ(w.lblXTrace->Caption(), "XIMP");
  w.lstAlAcroList->SetListIndex(-1);
  mouse_click(w.cmdAzim);
  EXPECT_TRUE(w.lblAzim->Caption().isEmpty());
  EXPECT_EQ(w.lblAzimUnits->Caption(), "rad");
  EXPECT_EQ(program->state.AzimuthDegrees, 0);
}

TEST_F(Window2, TheAzimuthUnitTogglesOnAnyPressTheDiveUnitOnAClick) {
  sweep::frmSweep2B& w = w2();
  testing_qt::click(w.lblAzimUnits, Qt::RightButton);
  EXPECT_EQ(w.lblAzimUnits->Caption(), "deg");
  EXPECT_EQ(program->state.AzimuthDegrees, 1);
  testing_qt::click(w.lblAzimUnits);
  EXPECT_EQ(w.lblAzimUnits->Caption(), "rad");
  EXPECT_EQ(program->state.AzimuthDegrees, 0);

  testing_qt::click(w.lblDiveUnits, Qt::RightButton);
  EXPECT_TRUE(w.lblDiveUnits->Caption().isEmpty());
  testing_qt::click(w.lblDiveUnits);
  EXPECT_EQ(w.lblDiveUnits->Caption(), "deg");
  EXPECT_EQ(program->state.DiveDegrees, 1);
}

// --- definitions and menus ----------------------------------------------------------------

TEST_F(Window2, AListClickShowsTheDefinitionOnceAHeaderFileIsLoaded) {
  sweep::frmSweep2B& w = w2();
  pick(w.lstAcroList, "XIMP");
  EXPECT_EQ(w.lblHeaderData->Caption(), "Open HEAD.ASC or doc.asc for Variable Definitions");

  const std::string head = temp.write("data/Head.asc", sweep_test::header_file({{"XIMP", "impact x"}}));
  ui.answer_open(head);
  w.mnuHeader->trigger();
  EXPECT_EQ(dialogs().back().dialog.title, "Open Header.asc File");
  EXPECT_EQ(dialogs().back().dialog.file_name, "Head.asc");
  pick(w.lstAcroList, "YIMP");
  pick(w.lstAcroList, "XIMP");
  EXPECT_EQ(w.lblHeaderData->Caption(), "impact x");
  EXPECT_FALSE(ui.busy());
}

TEST_F(Window2, ExitClosesEveryWindow) {
  w2().mnuExit->trigger();
  EXPECT_TRUE(program->ended());
  EXPECT_FALSE(program->Sweep2BLoaded());
}

}  // namespace
