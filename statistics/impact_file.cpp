#include "statistics/impact_file.h"

#include "platform/file_table.h"
#include "platform/numbers.h"
#include "platform/program_end.h"
#include "platform/run_error.h"
#include "platform/ui_service.h"
#include "statistics/vesk_main_window.h"

namespace statistics {

namespace {

// The failure course: the window forgets the impact file and the TCON and
// TLE settings that depend on it.
void forget_impact_file(frmVESKMain& f) {
  f.lblSWEEPFilename.Caption = "";
  f.lblSWEEPFilenameTitle.Caption = "";
  f.lstAcros.Clear();
  f.lstAlphaAcros.Clear();

  f.cmdRun.Enabled = false;
  f.fraRangeAngle.Enabled = false;
  f.cmdRange.Enabled = false;
  f.cmdAngle.Enabled = false;
  f.lblRange.Caption = "";
  f.lblAngle.Caption = "";
  f.lblRange.Enabled = false;
  f.lblAngle.Enabled = false;

  f.cmdXTrace.Visible = false;
  f.cmdYTrace.Visible = false;
  f.lblXTrace.Caption = "";
  f.lblYTrace.Caption = "";
  f.lblXTrace.Visible = false;
  f.lblYTrace.Visible = false;

  f.chkTLE.Visible = false;
  f.mnuOpenTLE.Enabled = false;
  f.fraTLEFile.Visible = false;
  f.chkTCONInput.SetValue(0);
  f.state().TconMode = false;
  f.state().TleFlag = false;

  f.mnuOpenHeader.Enabled = false;
  f.mnuSaveLogFile.Enabled = false;
  f.mnuSaveLogFileAs.Enabled = false;
}

void set_statistic_controls_enabled(frmVESKMain& f, bool enabled) {
  f.fraStatisticalAnalysis.Enabled = enabled;
  f.optStatAnalysis.for_each([enabled](OptionButton& b) { b.Enabled = enabled; });
  f.lblCEPPercent.Enabled = enabled;
  f.txtCEPPercent.Enabled = enabled;
  f.chkSmoothing.Enabled = enabled;
}

}  // namespace

void OpenImpactReader(datafiles::clsInputTorvaTrajFile& input, const std::string& path) {
  input.NumAcros(0);
  input.OpenFile(path, true);
}

int CepPercentFromText(const std::string& text) {
  const auto number = platform::trim(text).empty() ? std::nullopt : platform::parse_number(text);
  if (!number) throw platform::RunError(platform::err::kTypeMismatch);
  return platform::round_to_int16(*number);
}

void OpenImpactFile(frmVESKMain& f, const std::string& path) {
  std::string why;  // the box's second line
  try {
    auto& input = f.InputTrajFile();
    OpenImpactReader(input, path);
    // Opened again later, the file may read steady: the run must not go on
    // with what it finds then.
    if (input.ChangedWhileRead()) {
      why = input.RecordFault().description;
      throw platform::RunError(input.RecordFault().number, why);
    }
    // Refused as it was opened, if with some variables (acronyms cut
    // short): the reader's box said so, and no later opening says it again.
    if (const auto& refused = input.OpenFault(); refused.number != 0) {
      throw platform::RunError(refused.number, refused.description);
    }
    f.lblSWEEPFilenameTitle.Caption = input.FileTitle();
    input.ListAcronyms_ListBox(f.lstAcros);
    input.ListAcronyms_ListBox(f.lstAlphaAcros);
    // An empty list (the file could not be read) fails here.
    f.lstAcros.SetListIndex(0);
    f.cmdRun.Enabled = true;
    f.fraRangeAngle.Enabled = true;
    f.cmdRange.Enabled = true;
    f.cmdAngle.Enabled = true;
    f.lblRange.Enabled = true;
    f.lblAngle.Enabled = true;
    f.mnuOpenHeader.Enabled = true;
    f.mnuSaveLogFile.Enabled = true;
    f.mnuSaveLogFileAs.Enabled = true;
  } catch (const std::exception&) {  // run-time errors of any step
    // A file the reader refused as it opened it: why, in the reader's words.
    const auto& refused = f.InputTrajFile().OpenFault();
    if (why.empty() && refused.number != 0) why = refused.description;
    forget_impact_file(f);
    auto rt = f.rt();
    rt.files.close_all();
    rt.ui.beep();
    rt.ui.message_box(why.empty() ? path : path + "\r" + why, platform::mb::kExclamation | platform::mb::kOkOnly,
                      "Error Reading Input File");
    platform::end_program(rt.files, 1);
  }
}

void ToggleTconInput(frmVESKMain& f) {
  auto& s = f.state();
  auto rt = f.rt();
  if (f.lstAcros.Text().empty()) {
    f.chkTCONInput.SetValue(0);
    rt.ui.beep();
    rt.ui.message_box("Valid SWEEP Input File Needed", platform::mb::kExclamation, "File Error");
    return;
  }

  if (f.chkTCONInput.Value() != 0) {
    s.TconMode = true;
    set_statistic_controls_enabled(f, false);
    f.chkTLE.SetValue(0);
    f.chkTLE.Visible = true;
    f.chkTLE.Enabled = true;
    f.fraTLEFile.Visible = true;
    f.fraTLEFile.Enabled = false;
    f.mnuOpenTLE.Enabled = false;
    f.lblTLEFilename.Enabled = false;
    f.lblName_TLE.Enabled = false;
    f.lblTitle_TLE.Enabled = false;
    f.fraXYTraces.Visible = true;
    f.lblXTrace.Caption = "";
    f.lblYTrace.Caption = "";
    s.StatisticIndex = 0;
    s.CepPercent = 0;
    return;
  }

  s.TconMode = false;
  s.TleFlag = false;
  set_statistic_controls_enabled(f, true);
  f.fraTLEFile.Visible = false;
  f.chkTLE.Visible = false;
  f.mnuOpenTLE.Enabled = false;
  f.lblTLEFilename.Caption = "";
  f.fraXYTraces.Visible = false;

  const int selected = f.optStatAnalysis.Selected();
  if (selected == 0) return;
  s.StatisticIndex = selected;
  s.CepPercent = selected == 7 ? CepPercentFromText(f.txtCEPPercent.Text) : 0;
}

}  // namespace statistics
