#include "statistics/vesk_main_window.h"

#include "platform/file_names.h"
#include "platform/file_table.h"
#include "platform/run_error.h"
#include "platform/ui_service.h"
#include "statistics/impact_tle_dialogs.h"
#include "statistics/vesk_log_restore.h"

namespace statistics {

frmVESKMain::frmVESKMain(accuracy::RunState& state, platform::Runtime rt) : state_(state), rt_(rt) {
  // The state at design, before any code runs.
  lblCount.Caption = "";
  lblPleaseWait.Caption = "";
  fraXYTraces.Caption = "X and Y Traces";
  fraXYTraces.Visible = false;
  cmdXTrace.Caption = "X Trace";
  cmdYTrace.Caption = "Y Trace";
  fraRangeAngle.Caption = "Range and Angle";
  fraRangeAngle.Enabled = false;
  cmdRange.Caption = "Range";
  cmdAngle.Caption = "Angle";
  cmdRange.Enabled = cmdAngle.Enabled = false;
  lblRange.Enabled = lblAngle.Enabled = false;
  fraSweepFile.Caption = "SWEEP Input File";
  lblName_SWEEP.Caption = lblName_TLE.Caption = "Name";
  lblTitle_SWEEP.Caption = lblTitle_TLE.Caption = "Title";
  fraTLEFile.Caption = "TLE Input File";
  fraTLEFile.Visible = false;
  fraAcronym.Caption = "Acronyms";
  lstAlphaAcros.Visible = false;
  fraLogFile.Caption = "Log File";
  lblLogFile.Caption = "Log File Name";
  fraHeader.Caption = "Header Data";
  lblAcroDef.Caption = "Open HEAD.ASC or doc.asc for Variable Definitions";
  chkTCONInput.Caption = "Create TCON Input File";
  cmdRun.Caption = "Run";
  cmdRun.Enabled = false;
  chkTLE.Caption = "Target Location Errors";
  chkTLE.Visible = false;
  chkSmoothing.Caption = "Use Smoothing Methodology";
  fraStatisticalAnalysis.Caption = "Statistical Analysis:";
  txtCEPPercent.Text = "90";
  txtCEPPercent.Visible = false;
  lblCEPPercent.Caption = "CEP Percent";
  lblCEPPercent.Visible = false;

  mnuFile.Caption = "&File";
  mnuReset.Caption = "&Reset";
  mnuBlank1.Caption = mnuBlank2.Caption = mnuBlank3.Caption = mnuBlank4.Caption = "-";
  mnuOpen.Caption = "Open";
  mnuOpenSweep.Caption = "IMPACT file...";
  mnuOpenTLE.Caption = "TLE file...";
  mnuOpenLog.Caption = "LOG file...";
  mnuOpenHeader.Caption = "Header file...";
  mnuSaveLogFile.Caption = "&Save .LOG File";
  mnuSaveLogFileAs.Caption = "Sa&ve .LOG As...";
  mnuExit.Caption = "E&xit";
  mnuHelp.Caption = "&Help";
  mnuHelpContents.Caption = "&Contents";
  mnuSearch.Caption = "Search for Help on...";
  mnuAbout.Caption = "&About VESK Program...";
  mnuOpenTLE.Enabled = mnuOpenHeader.Enabled = false;
  mnuSaveLogFile.Enabled = mnuSaveLogFileAs.Enabled = false;

  wire_handlers();
}

void frmVESKMain::wire_handlers() {
  lstAcros.on_click = [this] { lstAcros_Click(); };
  optAcroOrder.on_click = [this](int index) { optAcroOrder_Click(index); };
  chkTLE.on_click = [this] { chkTLE_Click(); };

  mnuReset.on_click = [this] { mnuReset_Click(); };
  mnuOpenSweep.on_click = [this] { mnuOpenSweep_Click(); };
  mnuOpenTLE.on_click = [this] { mnuOpenTLE_Click(); };
  mnuOpenLog.on_click = [this] { mnuOpenLog_Click(); };
  mnuOpenHeader.on_click = [this] { mnuOpenHeader_Click(); };
  mnuSaveLogFile.on_click = [this] { mnuSaveLogFile_Click(); };
  mnuSaveLogFileAs.on_click = [this] { mnuSaveLogFileAs_Click(); };
  mnuExit.on_click = [this] { mnuExit_Click(); };
  mnuHelpContents.on_click = [this] { mnuHelpContents_Click(); };
  mnuSearch.on_click = [this] { mnuSearch_Click(); };
  mnuAbout.on_click = [this] { mnuAbout_Click(); };
  cmdRange.on_click = [this] { cmdRange_Click(); };
  cmdAngle.on_click = [this] { cmdAngle_Click(); };
  cmdXTrace.on_click = [this] { cmdXTrace_Click(); };
  cmdYTrace.on_click = [this] { cmdYTrace_Click(); };
  cmdRun.on_click = [this] { cmdRun_Click(); };
}

datafiles::clsInputTorvaTrajFile& frmVESKMain::InputTrajFile() { return state_.input_file(rt_); }

void frmVESKMain::Form_Load() {
  pnlPleaseWait.Visible = false;
  fraLogFile.Visible = false;
  lblLogFile.Caption = "";
  optAcroOrder(1).Visible = false;
  optAcroOrder(2).Visible = false;

  std::string path = platform::names::cur_dir_path("VESK.LOG");
  if (!platform::names::file_exists(path)) {
    mnuReset_Click();
    rt_.files.close_all();
    return;
  }
  try {
    rt_.files.open(kLogFileNumber, path, platform::OpenMode::Input);
  } catch (const platform::RunError&) {
    mnuReset_Click();
    rt_.files.close_all();
    return;
  }
  try {
    ReadLogFile(*this, path);
  } catch (const platform::RunError&) {
    rt_.files.close(kLogFileNumber);
    mnuReset_Click();
    rt_.files.close_all();
  }
}

void frmVESKMain::Form_Unload() {
  if (unload_forms) unload_forms();
}

void frmVESKMain::mnuReset_Click() {
  lblSWEEPFilename.Caption = "";
  lblSWEEPFilenameTitle.Caption = "";
  chkTCONInput.SetValue(0);
  chkTLE.SetValue(0);
  chkTLE.Enabled = false;
  chkTLE.Visible = false;
  mnuOpenTLE.Enabled = false;
  fraTLEFile.Visible = false;
  lblTLEFilename.Caption = "";
  lblTLEFilenameTitle.Caption = "";
  cmdRun.Enabled = false;
  fraRangeAngle.Enabled = false;
  cmdRange.Enabled = false;
  cmdAngle.Enabled = false;
  lblRange.Caption = "";
  lblAngle.Caption = "";
  fraXYTraces.Visible = false;
  fraStatisticalAnalysis.Enabled = true;
  optStatAnalysis.for_each([](OptionButton& b) { b.Enabled = true; });
  optStatAnalysis.for_each([](OptionButton& b) { b.SetValue(false); });
  lblCEPPercent.Visible = false;
  txtCEPPercent.Text = "50";
  txtCEPPercent.Visible = false;
  while (lstAcros.ListCount() > 0) lstAcros.RemoveItem(0);
  chkSmoothing.SetValue(0);
  chkSmoothing.Enabled = true;
  dlgFileOpen.FileName = "";
  lblAcroDef.Caption = kOpenHeaderPrompt;
  mnuOpenHeader.Enabled = false;
  mnuSaveLogFile.Enabled = false;
  mnuSaveLogFileAs.Enabled = false;
  lblLogFile.Caption = "";
  fraLogFile.Visible = false;
  optAcroOrder(1).Visible = false;
  optAcroOrder(2).Visible = false;
  rt_.files.close_all();
}

std::string frmVESKMain::GetAcroFromList() {
  try {
    return lstAlphaAcros.Visible ? lstAlphaAcros.Text() : lstAcros.Text();
  } catch (const platform::RunError& e) {
    rt_.ui.message_box(platform::error_box_text("Error # ", e, "GetAcroFromList"), platform::mb::kCritical);
    return "";
  }
}

void frmVESKMain::show_acro_definition() {
  auto& input = InputTrajFile();
  if (!input.HeaderFileOpen()) return;
  std::string acro = GetAcroFromList();
  const int position = input.GetAcroPos(acro);
  lblAcroDef.Caption = input.Definition(position);
}

void frmVESKMain::lstAcros_Click() {
  try {
    show_acro_definition();
  } catch (const platform::RunError& e) {
    rt_.ui.message_box(platform::error_box_text(" Error # ", e, "lstAcros_Click"), platform::mb::kCritical);
  }
}

void frmVESKMain::optAcroOrder_Click(int Index) {
  if (Index == 1) {
    lstAlphaAcros.Visible = true;
    lstAcros.Visible = false;
  } else if (Index == 2) {
    lstAlphaAcros.Visible = false;
    lstAcros.Visible = true;
  } else {
    return;
  }
  lblAcroDef.Caption = InputTrajFile().HeaderFileName();
}

void frmVESKMain::chkTLE_Click() {
  const bool ticked = chkTLE.Value() != 0;
  fraTLEFile.Visible = true;
  fraTLEFile.Enabled = ticked;
  mnuOpenTLE.Enabled = ticked;
  lblTLEFilename.Enabled = ticked;
  lblTLEFilenameTitle.Enabled = ticked;
  lblName_TLE.Enabled = ticked;
  lblTitle_TLE.Enabled = ticked;
  state_.TleFlag = ticked;
  if (!ticked) {
    lblTLEFilename.Caption = "";
    lblTLEFilenameTitle.Caption = "";
    return;
  }
  if (OpenTleDialog(*this)) chkTLE.SetValue(0);
}

void frmVESKMain::SetPleaseWait(const std::string& caption, bool visible) {
  lblPleaseWait.Caption = caption;
  pnlPleaseWait.Visible = visible;
}

void frmVESKMain::SetSettingsCount(const std::string& caption, bool visible) {
  lblCount.Caption = caption;
  pnlCount.Visible = visible;
}

void frmVESKMain::SetCount(const std::string& caption, bool visible) {
  if (window2_progress) window2_progress->SetCount(caption, visible);
}

}  // namespace statistics
