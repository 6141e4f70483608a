#include "sweep/frm_sweep1.h"

#include <QAction>
#include <QCloseEvent>
#include <QGroupBox>
#include <QTimer>

#include "datafiles/torva_traj_file.h"
#include "platform/file_names.h"
#include "platform/ui_service.h"
#include "statistics/vesk_main_window.h"
#include "sweep/data_file_choice.h"
#include "sweep/deterministic_case.h"
#include "sweep/frm_about.h"
#include "sweep/frm_impact_open.h"
#include "sweep/sweep_program.h"
#include "sweep/window_commands.h"
#include "sweep/working_directory.h"

namespace sweep {

std::string text_of(const QString& s) { return s.toStdString(); }
QString qtext(const std::string& s) { return QString::fromStdString(s); }

namespace {

std::string trimmed(const std::string& s) {
  const auto first = s.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

}  // namespace

frmSweep1::frmSweep1(SweepProgram& program) : program_(program) {
  build_layout();
  connect_handlers();
}

void frmSweep1::run(const std::function<void()>& handler) { program_.run_handler(handler); }

template <class Sender, class Signal>
void frmSweep1::on(Sender* sender, Signal signal, void (frmSweep1::*handler)()) {
  connect(sender, signal, this, [this, handler](auto&&...) { run([&] { (this->*handler)(); }); });
}

template <class Sender, class Signal>
void frmSweep1::on_mouse(Sender* sender, Signal signal, void (frmSweep1::*handler)(const MouseInfo&)) {
  connect(sender, signal, this, [this, handler](const MouseInfo& mouse) { run([&] { (this->*handler)(mouse); }); });
}

void frmSweep1::connect_handlers() {
  on(optAcroSeq, &OptionButton::Click, &frmSweep1::optAcroSeq_Click);
  on(optAcroAlpha, &OptionButton::Click, &frmSweep1::optAcroAlpha_Click);
  on(lstAcroList, &ListBox::Click, &frmSweep1::lstAcroList_Click);
  on(lstAlphaAcros, &ListBox::Click, &frmSweep1::lstAlphaAcros_Click);
  on(cmdRange, &CommandButton::Click, &frmSweep1::cmdRange_Click);
  on(cmdAzimuth, &CommandButton::Click, &frmSweep1::cmdAzimuth_Click);
  on(optAzRad, &OptionButton::Click, &frmSweep1::optAzRad_Click);
  on(optAzDeg, &OptionButton::Click, &frmSweep1::optAzDeg_Click);
  on(optMetric, &OptionButton::Click, &frmSweep1::optMetric_Click);
  on(optEnglish, &OptionButton::Click, &frmSweep1::optEnglish_Click);
  on_mouse(optPolarYes, &OptionButton::MouseUp, &frmSweep1::optPolarYes_MouseUp);
  on_mouse(optPolarNo, &OptionButton::MouseUp, &frmSweep1::optPolarNo_MouseUp);
  on(tmrTimer, &QTimer::timeout, &frmSweep1::tmrTimer_Timer);
  on_mouse(chkTorFileTT, &CheckBox::MouseUp, &frmSweep1::chkTorFileTT_MouseUp);
  on_mouse(chkDataFileImp, &CheckBox::MouseUp, &frmSweep1::chkDataFileImp_MouseUp);
  on_mouse(chkDataFileTT, &CheckBox::MouseUp, &frmSweep1::chkDataFileTT_MouseUp);
  on_mouse(chkDataFileRM, &CheckBox::MouseUp, &frmSweep1::chkDataFileRM_MouseUp);
  on_mouse(cmdContinue1, &CommandButton::MouseUp, &frmSweep1::cmdContinue1_MouseUp);
  on(cmdContinue2, &CommandButton::Click, &frmSweep1::cmdContinue2_Click);
  on(mnuImpact, &QAction::triggered, &frmSweep1::mnuImpact_Click);
  on(mnuHeader, &QAction::triggered, &frmSweep1::mnuHeader_Click);
  on(mnuExit, &QAction::triggered, &frmSweep1::mnuExit_Click);
  on(mnuContents, &QAction::triggered, &frmSweep1::mnuContents_Click);
  on(mnuSearch, &QAction::triggered, &frmSweep1::mnuSearch_Click);
  on(mnuAbout, &QAction::triggered, &frmSweep1::mnuAbout_Click);
}

// --- loading and unloading ---------------------------------------------------

void frmSweep1::Form_Load() {
  SweepState& s = program_.state;
  s.ProgramDirectory = program_.program_directory();
  s.WorkingDirectory = s.ProgramDirectory;
  LoadWorkingDirectory(program_);
  program_.VESKMain();  // loaded, never shown: its controls hold the statistics settings
  s.MetricUnits = 1;
  s.AzimuthDegrees = 0;
  s.AngleDegrees = 0;
  s.PolarFlag = true;

  for (QWidget* w : std::initializer_list<QWidget*>{fraInputInfo, fraAlAcroList, fraRangeAngle2, fraPolar, fraUnits,
                                                    fraNumbofVars, fraHeaderData, cmdContinue1, cmdContinue2}) {
    w->hide();
  }
  lblLeadCaption->SetCaption(kLeadOpenFile);
}

void frmSweep1::Form_Unload() { program_.UnloadForms(); }

void frmSweep1::closeEvent(QCloseEvent* event) {
  event->accept();
  run([this] { program_.UnloadSweep1(); });
}

// --- the acronym lists ---------------------------------------------------------

void frmSweep1::optAcroSeq_Click() {
  lstAcroList->show();
  lstAlphaAcros->hide();
}

void frmSweep1::optAcroAlpha_Click() {
  lstAlphaAcros->show();
  lstAcroList->hide();
}

std::string frmSweep1::GetAcroFromList() {
  const ListBox* list = platform::widgets::Visible(*lstAlphaAcros) ? lstAlphaAcros : lstAcroList;
  return text_of(list->Text());
}

void frmSweep1::lstAcroList_Click() { show_definition(); }
void frmSweep1::lstAlphaAcros_Click() { show_definition(); }

void frmSweep1::show_definition() {
  std::string acronym = GetAcroFromList();
  datafiles::clsInputTorvaTrajFile& input = program_.InputTrajFile();
  const int position = input.GetAcroPos(acronym);
  if (!input.HeaderFileOpen() || acronym.empty()) return;
  const std::string definition = position > 0 ? input.Definition(position) : std::string();
  lblHeaderData->SetCaption(qtext(definition.empty() ? "No Definition for " + acronym : definition));
}

// --- range, angle, units and layout --------------------------------------------

void frmSweep1::cmdRange_Click() { lblRange->SetCaption(qtext(GetAcroFromList())); }

void frmSweep1::cmdAzimuth_Click() {
  const std::string acronym = GetAcroFromList();
  lblAzimuth->SetCaption(qtext(acronym));
  // A trailing X marks an angle variable in degrees.
  const std::string name = trimmed(acronym);
  const bool degrees = !name.empty() && (name.back() == 'x' || name.back() == 'X');
  (degrees ? optAzDeg : optAzRad)->SetValue(true);
  if (!optPolarNo->Value()) fraAzUnits->show();
}

void frmSweep1::optAzRad_Click() { program_.state.AngleDegrees = 0; }
void frmSweep1::optAzDeg_Click() { program_.state.AngleDegrees = 1; }
void frmSweep1::optMetric_Click() { program_.state.MetricUnits = 1; }
void frmSweep1::optEnglish_Click() { program_.state.MetricUnits = 0; }

// The polar choice follows the option the release left selected: a release of
// another mouse button selects nothing, and so changes nothing.
void frmSweep1::optPolarYes_MouseUp(const MouseInfo&) {
  if (optPolarYes->Value()) polar_choice(true);
}

void frmSweep1::optPolarNo_MouseUp(const MouseInfo&) {
  if (optPolarNo->Value()) polar_choice(false);
}

void frmSweep1::polar_choice(bool polar) {
  lblLeadCaption->SetCaption(kLeadContinue);
  cmdRange->setText(polar ? "Range" : "X");
  cmdAzimuth->setText(polar ? "Angle" : "Y");
  fraAzUnits->setVisible(polar);
  program_.state.PolarFlag = polar;
}

// --- timed notice ------------------------------------------------------------------

void frmSweep1::ShowTimedNotice(const std::string& text) {
  lblTimerMes->SetCaption(qtext(text));
  pnlTimerMes->show();
  tmrTimer->start();
}

void frmSweep1::tmrTimer_Timer() {
  pnlTimerMes->hide();
  tmrTimer->stop();
}

// --- display options ---------------------------------------------------------------

void frmSweep1::chkTorFileTT_MouseUp(const MouseInfo&) {
  CheckTrajFile(chkTorFileTT, [this](const std::string& text) { ShowTimedNotice(text); });
}

void frmSweep1::chkDataFileImp_MouseUp(const MouseInfo&) {
  PickDataFile(program_, chkDataFileImp, "Imp", "Open User made Impact Points File", lblIPDataFN);
}

void frmSweep1::chkDataFileTT_MouseUp(const MouseInfo&) {
  PickDataFile(program_, chkDataFileTT, "TT", "Open User made Trajectory Traces File", lblTTDFN);
}

void frmSweep1::chkDataFileRM_MouseUp(const MouseInfo&) {
  PickDataFile(program_, chkDataFileRM, "RM", "Open Range Map File", lblRMODFN);
}

// --- Continue ---------------------------------------------------------------------

// A SWEEP.END of the working directory stays: it is a person's (contour run
// by itself leaves one there), and no run obeys one there, as the programs
// a run starts leave theirs in the run's own folder.
void frmSweep1::cmdContinue1_MouseUp(const MouseInfo&) {
  const struct {
    bool ok;
    const char* message;
  } checks[] = {
      {!lblRange->Caption().isEmpty() && !lblAzimuth->Caption().isEmpty(), "Range or Angle missing!"},
      {optAzRad->Value() || optAzDeg->Value(), "Must Choose Angle Units - Radians or Degrees"},
      {optPolarYes->Value() || optPolarNo->Value(), "Must Choose Polar - Yes or No"},
      {optMetric->Value() || optEnglish->Value(), "Must Choose Data Units - Metric or English"},
  };
  for (const auto& check : checks) {
    if (check.ok) continue;
    program_.ui.message_box(check.message, platform::mb::kOkOnly | platform::mb::kExclamation);
    return;
  }

  statistics::frmVESKMain& settings = program_.VESKMain();
  settings.lblRange.Caption = text_of(lblRange->Caption());
  settings.lblAngle.Caption = text_of(lblAzimuth->Caption());

  program_.ui.set_busy(true);
  CheckDeterministicCase(program_);
}

void frmSweep1::cmdContinue2_Click() { program_.deterministic_run(); }

// --- menus --------------------------------------------------------------------------

void frmSweep1::mnuImpact_Click() {
  program_.ImpactOpen().Show();  // its loading runs the input-file dialog
  program_.UnloadImpactOpen();
}

void frmSweep1::mnuHeader_Click() { OpenHeaderFile(program_, false); }

void frmSweep1::mnuExit_Click() {
  program_.UnloadForms();
  program_.ReleaseTrajFiles();
}

void frmSweep1::mnuContents_Click() { ShowSweepHelp(program_, platform::help::kContents); }
void frmSweep1::mnuSearch_Click() { ShowSweepHelp(program_, platform::help::kPartialKey); }
void frmSweep1::mnuAbout_Click() { ShowAboutBox(program_); }

}  // namespace sweep
