#include "sweep/frm_sweep2b.h"

#include <QAction>
#include <QCloseEvent>
#include <QEventLoop>
#include <QGroupBox>
#include <QHideEvent>
#include <QLayout>
#include <QTimer>

#include "datafiles/torva_traj_file.h"
#include "platform/file_names.h"
#include "platform/file_table.h"
#include "platform/numbers.h"
#include "platform/run_error.h"
#include "platform/ui_service.h"
#include "statistics/impact_tle_dialogs.h"
#include "statistics/vesk_main_window.h"
#include "sweep/frm_about.h"
#include "sweep/frm_sweep1.h"
#include "sweep/monte_carlo_run.h"
#include "sweep/sweep_program.h"
#include "sweep/window_commands.h"
#include "sweep/window_settings.h"

namespace sweep {

frmSweep2B::frmSweep2B(SweepProgram& program) : program_(program) {
  build_layout();
  connect_handlers();
}

void frmSweep2B::run(const std::function<void()>& handler) { program_.run_handler(handler); }

template <class Sender, class Signal>
void frmSweep2B::on(Sender* sender, Signal signal, void (frmSweep2B::*handler)()) {
  connect(sender, signal, this, [this, handler](auto&&...) { run([&] { (this->*handler)(); }); });
}

template <class Sender, class Signal>
void frmSweep2B::on_mouse(Sender* sender, Signal signal, void (frmSweep2B::*handler)(const MouseInfo&)) {
  connect(sender, signal, this, [this, handler](const MouseInfo& mouse) { run([&] { (this->*handler)(mouse); }); });
}

void frmSweep2B::connect_handlers() {
  on(chkBouCon, &CheckBox::Change, &frmSweep2B::chkBouCon_Click);
  on(chkErrorEllips, &CheckBox::Change, &frmSweep2B::chkErrorEllips_Click);
  on(chkDAErrorEll, &CheckBox::Change, &frmSweep2B::chkDAErrorEll_Click);
  on(chkBiVar, &CheckBox::Change, &frmSweep2B::chkBiVar_Click);
  on(chkSmoothing, &CheckBox::Change, &frmSweep2B::chkSmoothing_Click);
  on(chkTLE, &CheckBox::Change, &frmSweep2B::chkTLE_Click);
  for (int i = 1; i <= 7; ++i) {
    connect(optStatAnalysis[i], &OptionButton::Click, this, [this, i] { run([&] { optStatAnalysis_Click(i); }); });
  }
  on_mouse(chkBouCon, &CheckBox::MouseDown, &frmSweep2B::chkBouCon_MouseDown);
  on_mouse(chkErrorEllips, &CheckBox::MouseDown, &frmSweep2B::chkErrorEllips_MouseDown);
  on_mouse(chkDAErrorEll, &CheckBox::MouseDown, &frmSweep2B::chkDAErrorEll_MouseDown);
  on_mouse(chkTorFileTT, &CheckBox::MouseUp, &frmSweep2B::chkTorFileTT_MouseUp);
  on_mouse(chkTrajTraces, &CheckBox::MouseUp, &frmSweep2B::chkTrajTraces_MouseUp);
  on_mouse(chkTLE, &CheckBox::MouseUp, &frmSweep2B::chkTLE_MouseUp);
  on_mouse(chkDataFileImp, &CheckBox::MouseUp, &frmSweep2B::chkDataFileImp_MouseUp);
  on_mouse(chkDataFileTT, &CheckBox::MouseUp, &frmSweep2B::chkDataFileTT_MouseUp);
  on_mouse(chkDataFileEE, &CheckBox::MouseUp, &frmSweep2B::chkDataFileEE_MouseUp);
  on_mouse(chkDataFileBC, &CheckBox::MouseUp, &frmSweep2B::chkDataFileBC_MouseUp);
  on_mouse(chkDataFileRM, &CheckBox::MouseUp, &frmSweep2B::chkDataFileRM_MouseUp);
  on(tmrTimer, &QTimer::timeout, &frmSweep2B::tmrTimer_Timer);
  on_mouse(cmdContinue1, &CommandButton::MouseUp, &frmSweep2B::cmdContinue1_MouseUp);

  on(cmdXTrace, &CommandButton::Click, &frmSweep2B::cmdXTrace_Click);
  on(cmdYTrace, &CommandButton::Click, &frmSweep2B::cmdYTrace_Click);
  on(cmdBivCEPX, &CommandButton::Click, &frmSweep2B::cmdBivCEPX_Click);
  on(cmdBivCEPY, &CommandButton::Click, &frmSweep2B::cmdBivCEPY_Click);
  on(cmdSpeed, &CommandButton::Click, &frmSweep2B::cmdSpeed_Click);
  on(cmdAzim, &CommandButton::Click, &frmSweep2B::cmdAzim_Click);
  on(cmdDive, &CommandButton::Click, &frmSweep2B::cmdDive_Click);
  on_mouse(lblAzimUnits, &UnitLabel::MouseDown, &frmSweep2B::lblAzimUnits_MouseDown);
  on(lblDiveUnits, &UnitLabel::Click, &frmSweep2B::lblDiveUnits_Click);
  on(optAcroSeq, &OptionButton::Click, &frmSweep2B::optAcroSeq_Click);
  on(optAcroAlpha, &OptionButton::Click, &frmSweep2B::optAcroAlpha_Click);
  on(lstAcroList, &ListBox::Click, &frmSweep2B::lstAcroList_Click);
  on(lstAlAcroList, &ListBox::Click, &frmSweep2B::lstAlAcroList_Click);
  on(mnuHeader, &QAction::triggered, &frmSweep2B::mnuHeader_Click);
  on(mnuExit, &QAction::triggered, &frmSweep2B::mnuExit_Click);
  on(mnuContents, &QAction::triggered, &frmSweep2B::mnuContents_Click);
  on(mnuSearch, &QAction::triggered, &frmSweep2B::mnuSearch_Click);
  on(mnuAbout, &QAction::triggered, &frmSweep2B::mnuAbout_Click);
}

// --- loading, filling, showing -----------------------------------------------

void frmSweep2B::Form_Load() {
  program_.VESKMain().window2_progress = this;
  LoadLogSettings(program_, "Sweep2B");
  setWindowTitle(kWindow2Caption);
}

void frmSweep2B::Form_Unload() { program_.UnloadForms(); }

void frmSweep2B::closeEvent(QCloseEvent* event) {
  event->accept();
  run([this] { program_.UnloadSweep2B(); });
}

void frmSweep2B::Fill(const Window2Handoff& h) {
  lblInputFileName->SetCaption(qtext(h.InputFileName));
  lblInputFileTitle->SetCaption(qtext(h.InputFileTitle));
  lblNumbofVars->SetCaption(qtext(h.NumbofVars));
  lstAcroList->Clear();
  lstAlAcroList->Clear();
  const auto texts = [](const std::vector<std::string>& names) {
    QStringList list;
    list.reserve(static_cast<qsizetype>(names.size()));
    for (const std::string& name : names) list << qtext(name);
    return list;
  };
  lstAcroList->AddItems(texts(h.SeqAcros));
  lstAlAcroList->AddItems(texts(h.AlphaAcros));
  (h.Sequential ? optAcroSeq : optAcroAlpha)->SetValue(true);
  lblHeaderData->SetCaption(qtext(h.HeaderData));
}

void frmSweep2B::ShowModal() {
  QEventLoop loop;
  // Left when the window is hidden or unloaded (the end of the program also
  // leaves every loop that runs).
  connect(this, &frmSweep2B::Hidden, &loop, &QEventLoop::quit);
  connect(this, &QObject::destroyed, &loop, &QEventLoop::quit);
  setWindowModality(Qt::ApplicationModal);
  show();
  if (isVisible()) loop.exec();
}

void frmSweep2B::hideEvent(QHideEvent* event) {
  QMainWindow::hideEvent(event);
  if (!event->spontaneous()) emit Hidden();  // not when the window is minimised
}

// --- the drawing outputs and their exclusions ---------------------------------

void frmSweep2B::exclude_outputs(std::initializer_list<CheckBox*> outputs, CheckBox* drawing_overlay,
                                 FieldLabel* drawing_name) {
  for (CheckBox* box : outputs) {
    if (box->Value() == 1) box->SetValue(0);
  }
  if (drawing_overlay->Value() == 1) {
    drawing_overlay->SetValue(0);
    drawing_name->SetCaption(QString());
  }
}

void frmSweep2B::chkBouCon_MouseDown(const MouseInfo&) {
  exclude_outputs({chkDAErrorEll, chkErrorEllips}, chkDataFileEE, lblEEDFN);
}

void frmSweep2B::chkErrorEllips_MouseDown(const MouseInfo&) {
  exclude_outputs({chkDAErrorEll, chkBouCon}, chkDataFileBC, lblBCDFN);
}

void frmSweep2B::chkDAErrorEll_MouseDown(const MouseInfo&) {
  exclude_outputs({chkErrorEllips, chkBouCon}, chkDataFileBC, lblBCDFN);
}

void frmSweep2B::chkBouCon_Click() {
  if (chkBouCon->Value() == 1) {
    fraStatisticalAnalysis->show();
    lblLeadCaption->SetCaption(kLead2BouCon);
    return;
  }
  fraStatisticalAnalysis->hide();
  statistics::frmVESKMain& settings = program_.VESKMain();
  for (int i = 1; i <= 7; ++i) {
    settings.optStatAnalysis(i).SetValue(false);
    // A group of option buttons keeps its selection; clearing takes the group apart.
    optStatAnalysis[i]->setAutoExclusive(false);
    optStatAnalysis[i]->SetValue(false);
    optStatAnalysis[i]->setAutoExclusive(true);
  }
  chkBiVar->SetValue(0);
  chkSmoothing->SetValue(0);
}

void frmSweep2B::chkErrorEllips_Click() {
  statistics::frmVESKMain& settings = program_.VESKMain();
  if (chkErrorEllips->Value() == 1) {
    settings.chkTCONInput.SetValue(1);
    fraXYTraces->show();
    lblLeadCaption->SetCaption(kLead2Ellipses);
    return;
  }
  settings.chkTCONInput.SetValue(0);
  fraXYTraces->hide();
  lblXTrace->SetCaption(QString());
  lblYTrace->SetCaption(QString());
  chkTLE->SetValue(0);
}

void frmSweep2B::chkDAErrorEll_Click() {
  statistics::frmVESKMain& settings = program_.VESKMain();
  if (chkDAErrorEll->Value() == 1) {
    settings.chkTCONInput.SetValue(1);
    fraDASA->show();
    chkDAImpact->show();
    chkDAImpact->SetValue(1);
    fraXYTraces->show();
    chkTorFileTT->hide();
    chkTorFileTT->SetValue(0);
    chkTorFileImp->SetValue(0);
    chkTorFileImp->hide();
    lblLeadCaption->SetCaption(kLead2DeliveryAccuracy);
    fraGESIGMA->show();
    return;
  }
  chkDAImpact->hide();
  chkDAImpact->SetValue(0);
  fraDASA->hide();
  for (TextBox* text : {txtTargetRadius, txtGranularity, txtPCCE, txtPCEE}) text->SetText(QString());
  for (FieldLabel* name : {lblSpeed, lblAzim, lblDive}) name->SetCaption(QString());
  settings.chkTCONInput.SetValue(0);
  fraXYTraces->hide();
  lblXTrace->SetCaption(QString());
  lblYTrace->SetCaption(QString());
  chkTLE->SetValue(0);
  chkTorFileTT->show();
  chkTorFileImp->show();
  fraGESIGMA->hide();
}

// --- tables from the simulation's files -----------------------------------------

void frmSweep2B::chkTorFileTT_MouseUp(const MouseInfo&) {
  CheckTrajFile(chkTorFileTT, [this](const std::string& text) { ShowTimedNotice(text); });
}
void frmSweep2B::chkTrajTraces_MouseUp(const MouseInfo&) {
  CheckTrajFile(chkTrajTraces, [this](const std::string& text) { ShowTimedNotice(text); });
}

// --- overlay files -----------------------------------------------------------------

void frmSweep2B::chkDataFileImp_MouseUp(const MouseInfo&) {
  PickDataFile(program_, chkDataFileImp, "Imp", "Open User made Impact Points File", lblIPDataFN);
}
void frmSweep2B::chkDataFileTT_MouseUp(const MouseInfo&) {
  PickDataFile(program_, chkDataFileTT, "TT", "Open User made Trajectory Traces File", lblTTDFN);
}
void frmSweep2B::chkDataFileEE_MouseUp(const MouseInfo&) {
  PickDataFile(program_, chkDataFileEE, "EE", "Open Previously Created Error Ellipse or Contour File", lblEEDFN);
}
void frmSweep2B::chkDataFileBC_MouseUp(const MouseInfo&) {
  PickDataFile(program_, chkDataFileBC, "BC", "Open Previously Created Error Ellipse or Contour File", lblBCDFN);
}
void frmSweep2B::chkDataFileRM_MouseUp(const MouseInfo&) {
  PickDataFile(program_, chkDataFileRM, "RM", "Open Range Map File", lblRMODFN);
}

void frmSweep2B::ClearDataFileBox(const std::string& tag) {
  const struct {
    const char* tag;
    CheckBox* box;
  } rows[] = {{"Imp", chkDataFileImp}, {"TT", chkDataFileTT}, {"EE", chkDataFileEE}, {"BC", chkDataFileBC},
              {"RM", chkDataFileRM}};
  for (const auto& row : rows) {
    if (tag == row.tag) row.box->SetValue(0);
  }
}

// --- statistics choices -------------------------------------------------------------

void frmSweep2B::optStatAnalysis_Click(int Index) {
  // Option 7 is never offered here; a remembered one is left to the run.
  if (Index < 1 || Index > 6) return;
  program_.VESKMain().optStatAnalysis(Index).SetValue(true);
  program_.state.StatisticIndex = Index;
  program_.state.CepPercent = 0;
}

void frmSweep2B::chkBiVar_Click() {
  const bool on = chkBiVar->Value() == 1;
  cmdBivCEPX->setEnabled(on);
  cmdBivCEPY->setEnabled(on);
  if (!on) {
    lblBivCEPX->SetCaption(QString());
    lblBivCEPY->SetCaption(QString());
  }
  txtCEPPercent->setEnabled(on);
  lblCEPPercent->setEnabled(on);
}

void frmSweep2B::chkSmoothing_Click() {
  if (chkSmoothing->Value() == 1) {
    program_.state.SmoothingFlag = true;
    program_.state.SmoothingMode = 1;
  } else {
    program_.state.SmoothingFlag = false;
  }
}

// --- target location errors ------------------------------------------------------------

void frmSweep2B::chkTLE_Click() {
  const bool on = chkTLE->Value() == 1;
  for (QWidget* label : std::initializer_list<QWidget*>{lblTLEName, lblTLEFileName, lblTLETitle, lblTLETitleName}) {
    label->setVisible(on);
  }
  if (!on) {
    lblTLEFileName->SetCaption(QString());
    lblTLETitleName->SetCaption(QString());
  }
  statistics::frmVESKMain& settings = program_.VESKMain();
  settings.lblTLEFilename.Caption = text_of(lblTLEFileName->Caption());
  settings.lblTLEFilenameTitle.Caption = text_of(lblTLETitleName->Caption());
}

void frmSweep2B::chkTLE_MouseUp(const MouseInfo&) {
  statistics::frmVESKMain& settings = program_.VESKMain();
  if (chkTLE->Value() == 1) {
    for (QWidget* label :
         std::initializer_list<QWidget*>{lblTLEName, lblTLEFileName, lblTLETitle, lblTLETitleName}) {
      label->show();
    }
    program_.files.close(statistics::kTleFileNumber);
    if (statistics::OpenTleDialog(settings)) chkTLE->SetValue(0);
    lblTLEFileName->SetCaption(qtext(settings.lblTLEFilename.Caption));
    lblTLETitleName->SetCaption(qtext(settings.lblTLEFilenameTitle.Caption));
    return;
  }
  for (QWidget* label : std::initializer_list<QWidget*>{lblTLEName, lblTLEFileName, lblTLETitle, lblTLETitleName}) {
    label->hide();
  }
  lblTLEFileName->SetCaption(QString());
  lblTLETitleName->SetCaption(QString());
  settings.lblTLEFilename.Caption.clear();
  settings.lblTLEFilenameTitle.Caption.clear();
}

// --- timed notice ----------------------------------------------------------------------

void frmSweep2B::ShowTimedNotice(const std::string& text) {
  pnlTimerMes->show();
  lblTimerMes->SetCaption(qtext(text));
  tmrTimer->start();
}

void frmSweep2B::tmrTimer_Timer() {
  pnlTimerMes->hide();
  tmrTimer->stop();
}

// --- the run --------------------------------------------------------------------------

void frmSweep2B::cmdContinue1_MouseUp(const MouseInfo&) { RunMonteCarlo(program_); }

// --- progress of the passes --------------------------------------------------------------

void frmSweep2B::SetPleaseWait(const std::string& caption, bool visible) {
  lblPleaseWait->SetCaption(qtext(caption));
  pnlPleaseWait->setVisible(visible);
  if (!visible) return;
  // The stage goes on with no event loop, where the layout would follow the
  // text: the panel takes the size of a longer text now, and its place in
  // the band it floats over.
  for (QWidget* laid_out : {static_cast<QWidget*>(pnlPleaseWait), pnlPleaseWait->parentWidget()}) {
    if (QLayout* layout = laid_out->layout()) layout->activate();
  }
  lblPleaseWait->repaint();
}

void frmSweep2B::SetCount(const std::string& caption, bool visible) {
  lblCount->SetCaption(qtext(caption));
  pnlCount->setVisible(visible);
  if (visible) lblCount->repaint();  // the pass keeps the event loop waiting
}

// Window 2 has no count panel of the settings window's kind.
void frmSweep2B::SetSettingsCount(const std::string&, bool) {}

int frmSweep2B::Bivariate::chkBiVar() const { return w_.chkBiVar->Value(); }
std::string frmSweep2B::Bivariate::lblBivCEPX() const { return text_of(w_.lblBivCEPX->Caption()); }
std::string frmSweep2B::Bivariate::lblBivCEPY() const { return text_of(w_.lblBivCEPY->Caption()); }

// --- locking and unlocking --------------------------------------------------------------

namespace {

std::vector<QWidget*> run_locked_controls(frmSweep2B& w) {
  std::vector<QWidget*> controls{w.fraAlAcroList, w.optAcroAlpha,   w.optAcroSeq,     w.lstAcroList,
                                 w.lstAlAcroList, w.fraOutput,      w.chkDAImpact,    w.chkTorFileImp,
                                 w.chkDataFileImp, w.chkTrajTraces, w.chkTorFileTT,   w.chkDataFileTT,
                                 w.chkErrorEllips, w.chkDAErrorEll, w.chkDataFileEE,  w.cmdXTrace,
                                 w.cmdYTrace,      w.chkTLE,        w.chkBouCon,      w.chkDataFileBC,
                                 w.chkDataFileRM,  w.fraStatisticalAnalysis};
  for (int i = 1; i <= 7; ++i) controls.push_back(w.optStatAnalysis[i]);
  for (QWidget* c : std::initializer_list<QWidget*>{w.fraBivar, w.chkBiVar, w.cmdBivCEPX, w.cmdBivCEPY,
                                                    w.txtCEPPercent, w.chkSmoothing, w.fraDASA, w.txtTargetRadius,
                                                    w.txtGranularity, w.txtPCCE, w.txtPCEE, w.cmdSpeed, w.cmdAzim,
                                                    w.cmdDive}) {
    controls.push_back(c);
  }
  return controls;
}

}  // namespace

void DisableSweep2BInputs(frmSweep2B& w) {
  for (QWidget* c : run_locked_controls(w)) c->setEnabled(false);
}

void EnableSweep2BInputs(frmSweep2B& w) {
  const bool bivariate = w.chkBiVar->Value() == 1;
  for (QWidget* c : run_locked_controls(w)) {
    const bool bivariate_button = c == w.cmdBivCEPX || c == w.cmdBivCEPY;
    c->setEnabled(bivariate_button ? bivariate : true);
  }
}

}  // namespace sweep
