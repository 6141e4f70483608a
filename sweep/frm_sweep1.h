// frmSweep1, window 1 of sweep: the input file's name, title and variables,
// the choice of the range and angle variables (X and Y when the layout is not
// polar), the angle units, the polar layout and the units of the data; the
// definition of a clicked variable once a header file is loaded; and, for a
// deterministic file, the display options of the deterministic run. Its first
// Continue checks the choices and hands over to the deterministic or
// Monte-Carlo decision.
#pragma once

#include <QMainWindow>
#include <functional>
#include <string>

#include "platform/widgets/controls.h"
#include "platform/widgets/labels.h"

class QAction;
class QGroupBox;
class QMenu;
class QTimer;

namespace sweep {

class SweepProgram;

// The guidance texts of window 1.
inline constexpr const char* kLeadOpenFile =
    "The user should select an IMPACT.ASC or other TORVA FORTRAN file using the Open IMPACT.ASC File option "
    "under the File menu of this screen.";
inline constexpr const char* kLeadPresetFound =
    "If Range and Angle Variables chosen are correct, the user should choose the Continue Button.";
inline constexpr const char* kLeadChooseVariables =
    "The user should choose a Range and Angle Variable from the Acronym List, Angle Units, and a Polar Option.";
inline constexpr const char* kLeadContinue = "The user should now choose the Continue Button";
inline constexpr const char* kLeadDeterministic =
    "SWEEP has determined the file is a Deterministic Case.\n"
    "The user selects from options avaiable and chooses the Continue Button.";
// A file the reader could not read as it opened it: before the reader's
// words, and after them.
inline constexpr const char* kLeadFileNotRead = "SWEEP could not read this file: ";
inline constexpr const char* kLeadChooseAnotherFile =
    "The user should select another IMPACT.ASC or other TORVA FORTRAN file using the Open IMPACT.ASC File option "
    "under the File menu of this screen.";
inline constexpr const char* kHeaderDataPrompt = "Open HEAD.ASC or doc.asc for Variable Definitions";

class frmSweep1 : public QMainWindow {
  Q_OBJECT
 public:
  explicit frmSweep1(SweepProgram& program);

  using Label = platform::widgets::Label;
  using FieldLabel = platform::widgets::FieldLabel;
  using Panel = platform::widgets::Panel;
  using CommandButton = platform::widgets::CommandButton;
  using CheckBox = platform::widgets::CheckBox;
  using OptionButton = platform::widgets::OptionButton;
  using ListBox = platform::widgets::ListBox;
  using MouseInfo = platform::widgets::MouseInfo;

  // --- controls, named as the window's design names them ------------------
  Label* lblLeadCaption;
  Panel* pnlPleaseWait;
  Label* lblPleaseWait;

  QGroupBox* fraInputInfo;
  Label *lblInputFN, *lblInputFT;
  FieldLabel *lblInputFileName, *lblInputFileTitle;

  QGroupBox* fraAlAcroList;
  OptionButton *optAcroAlpha, *optAcroSeq;
  ListBox* lstAcroList;    // file order
  ListBox* lstAlphaAcros;  // sorted
  QGroupBox* fraNumbofVars;
  Label* lblNumbVars;
  FieldLabel* lblNumbofVars;

  QGroupBox* fraRangeAngle2;
  CommandButton *cmdRange, *cmdAzimuth;
  FieldLabel *lblRange, *lblAzimuth;
  QGroupBox* fraPolar;
  OptionButton *optPolarYes, *optPolarNo;
  QGroupBox* fraAzUnits;
  OptionButton *optAzRad, *optAzDeg;
  QGroupBox* fraUnits;
  OptionButton *optMetric, *optEnglish;

  QGroupBox* fraDisplayOpts;
  Label *lblImpactPoints, *lblTrajectoryTr, *lblRangeOver, *Label1, *Label2;
  QGroupBox* fraTORVAF;
  CheckBox *chkTorFileImp, *chkTorFileTT;
  QGroupBox* fraPrev;
  CheckBox *chkDataFileImp, *chkDataFileTT, *chkDataFileRM;
  FieldLabel *lblIPDataFN, *lblTTDFN, *lblRMODFN;
  Panel* pnlTimerMes;
  Label* lblTimerMes;

  QGroupBox* fraHeaderData;
  FieldLabel* lblHeaderData;
  CommandButton *cmdContinue1, *cmdContinue2;
  QTimer* tmrTimer;

  QMenu *mnuFile, *mnuOpen, *mnuHelp;
  QAction *mnuImpact, *mnuHeader, *mnuExit, *mnuContents, *mnuSearch, *mnubar, *mnuAbout;

  // --- loading and unloading ---------------------------------------------
  void Form_Load();
  void Form_Unload();

  // --- handlers ------------------------------------------------------------
  void optAcroSeq_Click();
  void optAcroAlpha_Click();
  void lstAcroList_Click();
  void lstAlphaAcros_Click();
  void cmdRange_Click();
  void cmdAzimuth_Click();
  void optAzRad_Click();
  void optAzDeg_Click();
  void optMetric_Click();
  void optEnglish_Click();
  void optPolarYes_MouseUp(const MouseInfo& mouse);
  void optPolarNo_MouseUp(const MouseInfo& mouse);
  void tmrTimer_Timer();
  void chkTorFileTT_MouseUp(const MouseInfo& mouse);
  void chkDataFileImp_MouseUp(const MouseInfo& mouse);
  void chkDataFileTT_MouseUp(const MouseInfo& mouse);
  void chkDataFileRM_MouseUp(const MouseInfo& mouse);
  void cmdContinue1_MouseUp(const MouseInfo& mouse);
  void cmdContinue2_Click();
  void mnuImpact_Click();
  void mnuHeader_Click();
  void mnuExit_Click();
  void mnuContents_Click();
  void mnuSearch_Click();
  void mnuAbout_Click();

  // The selected acronym of the list on show, "" when none is selected.
  std::string GetAcroFromList();
  // Shows `text` in the notice panel; the timer hides it 3000 ms later.
  void ShowTimedNotice(const std::string& text);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void build_layout();
  void connect_handlers();
  void show_definition();
  void polar_choice(bool polar);
  void run(const std::function<void()>& handler);
  // Connects a control's event to a handler that runs through the program's guard.
  template <class Sender, class Signal>
  void on(Sender* sender, Signal signal, void (frmSweep1::*handler)());
  template <class Sender, class Signal>
  void on_mouse(Sender* sender, Signal signal, void (frmSweep1::*handler)(const MouseInfo&));

  SweepProgram& program_;
};

// Caption of a label or button as a std::string, and back.
std::string text_of(const QString& s);
QString qtext(const std::string& s);

}  // namespace sweep
