// frmSweep: its load and unload, the start state, the layouts, the enabling
// of inputs and file menus, the change mark, Reset, Print Screen, Exit, the
// acronym lists, the choice of the variables and the entry checks.
#include "contour/frm_sweep.h"

#include <QAction>
#include <QCloseEvent>
#include <QEvent>
#include <QMouseEvent>
#include <QPointer>

#include "contour/contour_program.h"
#include "contour/number_text.h"
#include "contour/plot_limits.h"
#include "datafiles/torva_traj_file.h"
#include "drawing_programs/end_marker.h"
#include "drawing_programs/working_directory.h"
#include "platform/file_names.h"
#include "platform/file_table.h"
#include "platform/numbers.h"
#include "platform/printer_setup.h"
#include "platform/run_error.h"
#include "platform/ui_service.h"

namespace contour {

namespace mb = platform::mb;

namespace {
QString q(const std::string& s) { return QString::fromStdString(s); }
std::string s_(const QString& q) { return q.toStdString(); }
}  // namespace

ContourState& frmSweep::st() { return program_.state; }

// --- load, start state and defaults -------------------------------------------

void frmSweep::Form_Load() {
  st().WorkingDirectory = platform::names::with_separator(platform::names::current_dir());
  drawing_programs::LoadWorkingDirectory(program_.rt(), program_.settings, kContourKey, st().WorkingDirectory);
  drawing_programs::SaveWorkingDirectory(program_.rt(), program_.settings, kContourKey, st().WorkingDirectory);
  st().NumColors = 16;
  try {
    st().GraphClosed = false;
    InitSweepForm();
  } catch (const platform::RunError&) {
    // the load ends silently, the window as far as it got
  }
}

void frmSweep::ResetStartValues() {
  auto& s = st();
  s.LogLoaded = s.RangeChosen = s.AngleChosen = false;
  s.GraphClosed = false;
  s.TicInterval = 0;
  s.AcroPos = {0, 0, 0, 0};
  s.FirstAngle = s.LastAngle = 0;
  for (TextBox* box : {txtxmin, txtxmax, txtymin, txtymax}) box->SetText("Auto");
  for (TextBox* box : {txttheta, txtradial, txtContour, txtEnd}) box->SetText("Required");
  txtFormat->SetText("F6.1");
  txtDelta->SetText("1000.");
}

void frmSweep::InitSweepForm() {
  ResetStartValues();
  for (QWidget* f : std::initializer_list<QWidget*>{fraIFile, fraPolar, fraCriteria, fraChoice, fraRestore,
                                                    fraKoltInput, fraAcronym, fraHeader, fraLog, fraNumbofVars})
    f->setVisible(false);
  set_units_enabled(true);
  OptRads->SetValue(true);
  cmdContinue->setVisible(false);
  DisableFileMenus();
}

void frmSweep::FillDecimalsList() {
  CboNumber->Clear();
  for (int i = 0; i <= 5; ++i) CboNumber->AddItem(QString::number(i));
}

void frmSweep::SetDefaultSettings() {
  auto& s = st();
  txtFormat->SetText("F6.1");
  s.FormatSpec = s_(txtFormat->Text());
  txtDelta->SetText("1000.");
  s.Delta = 1000;
  s.XMin = 0;
  s.XMax = 100;
  s.YMin = 0;
  s.YMax = 100;
  FillDecimalsList();
  CboNumber->SetText("1");
  s.Ndec = platform::round_to_int16(platform::leading_number(s_(CboNumber->Text())));
  s.PolarFlag = 1;
  s.RestoreFlag = 0;
  lblOld->SetCaption("No");
  s.MissDistance = true;
  optMiss->SetValue(true);
}

// --- layouts ---------------------------------------------------------------------

void frmSweep::ShowLogInputFrames() {
  const bool mc = platform::to_upper(st().RunType) == "MONTECARLO";
  fraIFile->setVisible(true);
  fraPolar->setVisible(true);
  if (mc) fraChoice->setVisible(true);
  else {
    fraCriteria->setVisible(true);
    fraChoice->setVisible(false);
  }
  fraRestore->setVisible(true);
  fraKoltInput->setVisible(true);
  fraAcronym->setVisible(true);
  fraSquare->setVisible(false);
  fraPrkoltInput->setVisible(false);
  fraHeader->setVisible(true);
  fraLog->setVisible(true);
  fraNumbofVars->setVisible(true);
}

void frmSweep::ShowTorvaFileFrames() {
  const bool mc = platform::to_upper(st().RunType) == "MONTECARLO";
  fraIFile->setVisible(true);
  fraPolar->setVisible(true);
  if (mc) fraChoice->setVisible(true);
  else fraCriteria->setVisible(true);
  fraRestore->setVisible(true);
  fraKoltInput->setVisible(true);
  FraUnits->setVisible(true);
  fraAcronym->setVisible(true);
  fraSquare->setVisible(false);
  fraPrkoltInput->setVisible(false);
  fraHeader->setVisible(true);
  fraLog->setVisible(false);
  fraNumbofVars->setVisible(true);
}

void frmSweep::ShowPrkoltFrames() {
  fraIFile->setVisible(true);
  for (QWidget* f : std::initializer_list<QWidget*>{fraPolar, fraCriteria, fraChoice, fraRestore, fraKoltInput,
                                                    fraAcronym, fraHeader, fraLog})
    f->setVisible(false);
  fraSquare->setVisible(true);
  fraPrkoltInput->setVisible(true);
}

// --- menus, inputs, change mark ---------------------------------------------------

void frmSweep::EnableFileMenus() {
  for (QAction* a : {mnuReset, mnuPrintScreen, mnuHeader, mnuSave, mnuSaveAs}) a->setEnabled(true);
}

void frmSweep::DisableFileMenus() {
  for (QAction* a : {mnuReset, mnuPrintScreen, mnuHeader, mnuSave, mnuSaveAs}) a->setEnabled(false);
}

// The input controls, in the order they are switched.
std::vector<QWidget*> frmSweep::sweep_controls() {
  return {fraIFile,      fraPolar,      fraCriteria,  fraChoice,    fraRestore,   fraKoltInput,  fraAcronym,
          fraSquare,     fraPrkoltInput, fraLog,      fraHeader,    fraNumbofVars, FraUnits,     OptRads,
          OptDegs,       lblName,       lblTitle,     lblNameBox,   lblTitleBox,  optAcroAlpha,  optAcroSeq,
          optPolarY,     optPolarN,     optMiss,      optOther,     optUnivar,    optBivar,      optTarget,
          optMean,       optMeanMiss,   lblOld,       lblFormat,    lblDelta,     lblXmin,       lblYmin,
          lblTraces,     txtFormat,     txtDelta,     txtxmin,      txtxmax,      txtymin,       txtymax,
          txtradial,     txttheta,      txtContour,   txtEnd,       cmdRadial,    cmdTheta,      cmdContour,
          cmdEnd,        lblNum,        CboNumber,    lblNumbofVars, txtNumbofVars, lblHeaderRec, lblLogName,
          cmdContinue};
}

void frmSweep::EnableSweepControls() {
  for (QWidget* c : sweep_controls()) c->setEnabled(true);
  mnuCont->setEnabled(true);
}

void frmSweep::DisableSweepControls() {
  for (QWidget* c : sweep_controls()) c->setEnabled(false);
}

void frmSweep::MarkLogChanged() {
  if (!platform::widgets::Visible(*fraLog)) return;
  if (lblLogName->Caption().contains('*')) return;
  lblLogName->SetCaption(lblLogName->Caption() + "   *");
}

void frmSweep::SetNameBox(const QString& text) {
  if (lblNameBox->Caption() == text) return;
  lblNameBox->SetCaption(text);
  MarkLogChanged();  // lblNameBox_Change
}

void frmSweep::ShowPolarLayout(bool polar) {
  st().PolarFlag = polar ? 1 : 0;
  cmdRadial->setText(polar ? "Range" : "X");
  cmdTheta->setText(polar ? "Angle" : "Y ");
  FraUnits->setVisible(polar);
}

bool frmSweep::DegreesSelected() const { return OptDegs->isChecked(); }

void frmSweep::set_units_enabled(bool enabled) {
  for (QWidget* w : std::initializer_list<QWidget*>{FraUnits, OptRads, OptDegs}) w->setEnabled(enabled);
}

// --- Reset, Print Screen, Exit, unload ----------------------------------------------

void frmSweep::mnuReset_Click() {
  program_.files.close_all();
  DisableSweepControls();
  ResetStartValues();
  SetNameBox("");
  lblTitleBox->SetCaption("");
  lblLogName->SetCaption("");
  lstAcronyms->Clear();
  lstAcronyms2->Clear();
}

void frmSweep::mnuPrintScreen_Click() {
  platform::PrintOutcome outcome = platform::PrintOutcome::Failed;
  if (program_.printer) {
    try {
      outcome = program_.printer->print_image(grab().toImage(), "Contour window");
    } catch (const std::exception&) {
      outcome = platform::PrintOutcome::Failed;
    }
  }
  if (outcome == platform::PrintOutcome::Failed)
    program_.ui.message_box("The form can't be printed.", mb::kExclamation, "Contour - Print Screen");
}

void frmSweep::mnuExit_Click() {
  if (program_.LeaveAfterAuto([w = QPointer<frmSweep>(this)] {
        if (w) w->mnuExit_Click();
      }))
    return;
  // The marker tells sweep to stop when no drawing came out of this run;
  // made while the window is there, so that the box of one that cannot be
  // made shows before the program ends.
  if (!platform::names::file_exists("CONTOUR.PLM")) drawing_programs::LeaveEndMarker(program_.ui);
  program_.UnloadForms();
  program_.end(0);
}

void frmSweep::Form_Unload() {
  if (unloading_) return;
  unloading_ = true;
  program_.UnloadForms();
  unloading_ = false;
}

void frmSweep::closeEvent(QCloseEvent* e) {
  // Closing by the frame: every window goes, no marker file; while the
  // automatic contouring runs, once it has stopped.
  if (program_.LeaveAfterAuto([w = QPointer<frmSweep>(this)] {
        if (w) w->close();
      })) {
    e->ignore();
    return;
  }
  e->accept();
  program_.run_handler([this] { Form_Unload(); });
}

bool frmSweep::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonRelease && (watched == fraRestore || watched == lblOld)) {
    program_.run_handler([this] { lblOld_MouseUp(); });
  } else if (event->type() == QEvent::FocusOut && (watched == lstAcronyms || watched == lstAcronyms2)) {
    program_.run_handler([this] { lstAcronyms_LostFocus(); });
  }
  return QMainWindow::eventFilter(watched, event);
}

// --- acronym lists ----------------------------------------------------------------

void frmSweep::lstAcronyms_Click() {
  if (!platform::widgets::Visible(*lstAcronyms)) return;
  auto& traj = program_.InputTrajFile();
  const int i = lstAcronyms->ListIndex() + 1;
  if (i >= 1 && i <= traj.NumAcros()) lblHeaderRec->SetCaption(q(traj.Definition(i)));
}

void frmSweep::lstAcronyms2_Click() {
  if (!platform::widgets::Visible(*lstAcronyms2)) return;
  auto& traj = program_.InputTrajFile();
  std::string text = s_(lstAcronyms2->Text());
  const int p = traj.GetAcroPos(text);
  if (p != -1) lblHeaderRec->SetCaption(q(traj.Definition(p)));
}

void frmSweep::lstAcronyms_LostFocus() {
  auto& traj = program_.InputTrajFile();
  lblHeaderRec->SetCaption(traj.HeaderFileOpen() ? q(traj.HeaderFileName()) : QString(kNoHeaderText));
}

void frmSweep::optAcroSeq_Click() {
  lstAcronyms->setVisible(true);
  lstAcronyms2->setVisible(false);
}

void frmSweep::optAcroAlpha_Click() {
  lstAcronyms->setVisible(false);
  lstAcronyms2->setVisible(true);
}

// --- choosing the variables ---------------------------------------------------------

void frmSweep::SetAcroFromList(TextBox& box, std::int16_t& position, std::string& name) {
  try {
    ListBox& list = platform::widgets::Visible(*lstAcronyms) ? *lstAcronyms : *lstAcronyms2;
    std::string text = s_(list.Text());
    position = program_.InputTrajFile().GetAcroPos(text);
    if (position != -1) {
      box.SetText(q(text));
      name = text;
    }
  } catch (const platform::RunError& e) {
    program_.ui.message_box(platform::error_box_text("Error # ", e, "SetAcroFromList"), mb::kCritical);
  }
}

void frmSweep::cmdRadial_MouseUp() {
  try {
    SetAcroFromList(*txtradial, st().AcroPos[0], st().AcroName[0]);
    if (st().AcroPos[0] == -1) return;
    auto& traj = program_.InputTrajFile();
    txtxmax->SetText(q(shortest_text(traj.MaxVal(st().AcroPos[0]))));
    txtxmin->SetText(q(shortest_text(traj.MinVal(st().AcroPos[0]))));
    st().RangeChosen = true;
    AutoScalePolar();
  } catch (const platform::RunError&) {
    // the button ends silently on a failure of its own
  }
}

void frmSweep::cmdTheta_MouseUp() {
  SetAcroFromList(*txttheta, st().AcroPos[1], st().AcroName[1]);
  if (st().AcroPos[1] == -1) return;
  // Retry empties the box: the variable is to be chosen again.
  if (!CheckAngleUnits(QString())) return;
  if (st().LogLoaded) return;
  auto& traj = program_.InputTrajFile();
  txtymax->SetText(q(shortest_text(traj.MaxVal(st().AcroPos[1]))));
  txtymin->SetText(q(shortest_text(traj.MinVal(st().AcroPos[1]))));
  st().AngleChosen = true;
  AutoScalePolar();
}

void frmSweep::cmdContour_MouseUp() {
  try {
    SetAcroFromList(*txtContour, st().AcroPos[2], st().AcroName[2]);
    const std::string t = platform::to_upper(platform::trim(s_(txtContour->Text())));
    auto bivariate = [this](OptionButton* option) {
      optBivar->SetValue(true);
      option->SetValue(true);
    };
    if (t == "CEPT") bivariate(optTarget);
    else if (t == "CEPD") bivariate(optMean);
    else if (t == "BMEAN") bivariate(optMeanMiss);
    else {
      optUnivar_MouseDown();  // clears the three columns
      optUnivar->SetValue(true);
    }
  } catch (const platform::RunError&) {
  }
}

void frmSweep::cmdEnd_MouseUp() {
  try {
    SetAcroFromList(*txtEnd, st().AcroPos[3], st().AcroName[3]);
  } catch (const platform::RunError&) {
  }
}

void frmSweep::optBivarColumn_MouseDown(OptionButton& option, const char* column) {
  optBivar->SetValue(true);
  option.SetValue(true);
  ListBox& list = platform::widgets::Visible(*lstAcronyms) ? *lstAcronyms : *lstAcronyms2;
  for (int i = 0; i < list.ListCount(); ++i) {
    list.SetListIndex(i);
    if (platform::trim(s_(list.Text())) == column) {
      cmdContour_MouseUp();
      return;
    }
  }
}

void frmSweep::optUnivar_MouseDown() {
  for (OptionButton* o : {optTarget, optMean, optMeanMiss}) {
    o->setAutoExclusive(false);
    o->SetValue(false);
    o->setAutoExclusive(true);
  }
}

bool frmSweep::CheckAngleUnits(const QString& restore_text) {
  set_units_enabled(true);
  const std::string name = platform::to_upper(platform::trim(s_(txttheta->Text())));
  const bool expect_degrees = !name.empty() && name.back() == 'X';
  if ((expect_degrees ? OptDegs : OptRads)->isChecked()) {
    set_units_enabled(false);
    return true;
  }
  const int answer = program_.ui.message_box(
      "Units appear to be mix-matched, select \nRetry - to select correct units before selecting variable\n"
      "or select\nCancel - to use current selection anyway",
      mb::kExclamation | mb::kRetryCancel, "Angluar units not consistent");
  if (answer == mb::kRetry) {
    txttheta->SetText(restore_text);
    return false;
  }
  set_units_enabled(false);
  return true;
}

void frmSweep::AutoScalePolar() {
  auto& s = st();
  if (s.PolarFlag != 1 || !s.RangeChosen || !s.AngleChosen) return;
  AutoScale(s, program_.InputTrajFile(), DegreesSelected());
  s.RangeChosen = s.AngleChosen = false;
  txtxmin->SetText(q(shortest_text(s.XMin)));
  txtxmax->SetText(q(shortest_text(s.XMax)));
  txtymin->SetText(q(shortest_text(s.YMin)));
  txtymax->SetText(q(shortest_text(s.YMax)));
  set_units_enabled(false);
}

// --- options and entry checks ----------------------------------------------------------

void frmSweep::optPolarY_MouseUp() {
  ShowPolarLayout(optPolarY->isChecked());
  MarkLogChanged();
}

void frmSweep::optPolarN_MouseUp() {
  ShowPolarLayout(!optPolarN->isChecked());
  MarkLogChanged();
}

void frmSweep::optMiss_MouseUp() { st().MissDistance = optMiss->isChecked(); }
void frmSweep::optOther_MouseUp() { st().MissDistance = !optOther->isChecked(); }

void frmSweep::lblOld_MouseUp() {
  const bool was_no = lblOld->Caption() == "No";
  lblOld->SetCaption(was_no ? "Yes" : "No");
  st().RestoreFlag = was_no ? 1 : 0;
}

void frmSweep::CboNumber_Click() {
  try {
    const std::int16_t n = platform::round_to_int16(platform::leading_number(s_(CboNumber->Text())));
    if (n < 0 || n > 5) {
      st().Ndec = 1;
      CboNumber->SetText("1");
    } else {
      st().Ndec = n;
    }
  } catch (const platform::RunError&) {
    program_.ui.beep();
    program_.ui.message_box("Error in data, Retry", mb::kExclamation, "Contour - Ndec");
  }
}

void frmSweep::txtDelta_LostFocus() {
  st().Delta = platform::leading_number(s_(txtDelta->Text()));
  if (!(st().Delta > 0)) program_.ui.message_box("Invalid entry", mb::kExclamation, "Contour - Delta");
}

void frmSweep::txtFormat_LostFocus() { st().FormatSpec = s_(txtFormat->Text()); }

void frmSweep::txtLimit_LostFocus(TextBox& box, double& limit, const char* title) {
  try {
    limit = platform::leading_number(s_(box.Text()));
  } catch (const platform::RunError&) {
    program_.ui.beep();
    program_.ui.message_box("Error in data, Retry", mb::kExclamation, title);
    box.SetText("Auto");
  }
}

void frmSweep::txtNonNegative_LostFocus(TextBox& box, double& value, const char* title) {
  value = platform::leading_number(s_(box.Text()));
  if (value < 0) program_.ui.message_box("try Again", mb::kExclamation, title);
}

}  // namespace contour
