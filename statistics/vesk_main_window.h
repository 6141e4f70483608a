// frmVESKMain: the settings window of sweep's statistical mode. Window 1
// loads it at start-up and nothing ever shows it: its controls are the store
// of the mode's settings (impact file and title, range, angle and trace
// acronyms, the chosen statistic and CEP percent, the TCON, TLE and smoothing
// switches, the two acronym lists, the settings-file and header labels, two
// progress panels), read and written directly by the statistics passes and by
// both sweep windows. The controls are plain models (model_controls.h) that
// run the window's change handlers when code changes them.
//
// The window also shows the progress of the passes: it is the please-wait
// panel and the settings window's count panel of a ProgressSink; the count of
// window 2 is passed on to the sink installed as window2_progress.
//
// Boxes and dialogs go through the UI service of the runtime; files through
// its file table.
#pragma once

#include <functional>
#include <string>

#include "accuracy/run_state.h"
#include "datafiles/torva_traj_file.h"
#include "platform/progress_sink.h"
#include "platform/runtime.h"
#include "statistics/model_controls.h"

namespace statistics {

// Fixed file numbers of the statistical mode.
constexpr int kLogFileNumber = 15;     // VESK.LOG
constexpr int kTleFileNumber = 24;     // the TLE file, every reader
constexpr int kHeaderFileNumber = 3;   // the header file of acronym definitions

// Caption of lblAcroDef when no header file is loaded.
inline constexpr const char* kOpenHeaderPrompt = "Open HEAD.ASC File for Variable Definitions";

class frmVESKMain : public platform::ProgressSink {
 public:
  frmVESKMain(accuracy::RunState& state, platform::Runtime rt);
  frmVESKMain(const frmVESKMain&) = delete;
  frmVESKMain& operator=(const frmVESKMain&) = delete;

  // --- hooks the program installs ----------------------------------------
  std::function<void()> run_analysis;   // cmdRun: the statistical run
  std::function<void()> about_box;      // mnuAbout: the program's about box, modal
  std::function<void()> unload_forms;   // unloading this window unloads them all
  platform::ProgressSink* window2_progress = nullptr;  // window 2's count panel

  // --- the window and its controls ------------------------------------------
  std::string Caption = "VESK  Version 2.0";

  Panel pnlCount;
  Label lblCount;
  Panel pnlPleaseWait;
  Label lblPleaseWait;

  Frame fraXYTraces;
  Button cmdXTrace, cmdYTrace;
  Label lblXTrace, lblYTrace;

  Frame fraRangeAngle;
  Button cmdRange, cmdAngle;
  Label lblRange, lblAngle;

  Frame fraSweepFile;
  Label lblSWEEPFilename, lblSWEEPFilenameTitle;
  Label lblName_SWEEP, lblTitle_SWEEP;

  Frame fraTLEFile;
  Label lblTLEFilename, lblTLEFilenameTitle;
  Label lblName_TLE, lblTitle_TLE;

  Frame fraAcronym;
  ListBox lstAlphaAcros{true};
  OptionGroup optAcroOrder{1, {"Alphabetical", "Sequential"}};
  ListBox lstAcros{false};

  Frame fraLogFile;
  Label lblLogFile;
  Frame fraHeader;
  Label lblAcroDef;

  CheckBox chkTCONInput;
  Button cmdRun;
  CheckBox chkTLE;
  CheckBox chkSmoothing;

  Frame fraStatisticalAnalysis;
  TextBox txtCEPPercent;
  OptionGroup optStatAnalysis{1,
                              {"Mean", "Variance", "Standard Deviation", "Mean Deviation", "Root Mean Squared",
                               "RSS of Mean and Standard Deviation", "CEP"}};
  Label lblCEPPercent;

  FileDialogControl dlgFileOpen;

  // Menus: File (Reset, Open (IMPACT, TLE, LOG, Header), Save, Save As,
  // Exit) and Help (Contents, Search, About).
  MenuItem mnuFile, mnuReset, mnuBlank1, mnuOpen, mnuOpenSweep, mnuOpenTLE, mnuOpenLog, mnuOpenHeader, mnuBlank2,
      mnuSaveLogFile, mnuSaveLogFileAs, mnuBlank3, mnuExit;
  MenuItem mnuHelp, mnuHelpContents, mnuSearch, mnuBlank4, mnuAbout;

  // --- loading, reset, change handlers -------------------------------------
  // Restores the settings from VESK.LOG in the current directory, or resets
  // the window when there is none or it cannot be opened. Never stops the
  // program.
  void Form_Load();
  void Form_Unload();
  void mnuReset_Click();
  // The selected entry of the list in use (lstAlphaAcros when shown), "" when none.
  std::string GetAcroFromList();
  void lstAcros_Click();
  void optAcroOrder_Click(int Index);
  void chkTLE_Click();

  // --- commands a user of the window would reach ----------------------------
  void mnuOpenSweep_Click();
  void mnuOpenTLE_Click();
  void mnuOpenLog_Click();
  void mnuOpenHeader_Click();
  void mnuSaveLogFile_Click();
  void mnuSaveLogFileAs_Click();
  void mnuExit_Click();
  void mnuHelpContents_Click();
  void mnuSearch_Click();
  void mnuAbout_Click();
  void cmdRange_Click();
  void cmdAngle_Click();
  void cmdXTrace_Click();
  void cmdYTrace_Click();
  void cmdRun_Click();
  // Mouse-only handlers: they run for a user's click, never when code sets
  // the control.
  void chkTCONInput_MouseUp();
  void chkSmoothing_MouseUp();
  void optStatAnalysis_MouseUp(int Index);
  void lstAcros_MouseUp();

  // --- progress panels --------------------------------------------------------
  void SetPleaseWait(const std::string& caption, bool visible) override;
  void SetCount(const std::string& caption, bool visible) override;
  void SetSettingsCount(const std::string& caption, bool visible) override;

  // --- what the window's procedures share -------------------------------------
  accuracy::RunState& state() { return state_; }
  platform::Runtime rt() const { return rt_; }
  // The program-wide reader of the input file, created on first use.
  datafiles::clsInputTorvaTrajFile& InputTrajFile();

 private:
  void wire_handlers();
  void show_acro_definition();

  accuracy::RunState& state_;
  platform::Runtime rt_;
};

}  // namespace statistics
