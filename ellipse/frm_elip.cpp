#include "ellipse/frm_elip.h"

#include <QAction>
#include <QCloseEvent>
#include <QGroupBox>
#include <QStatusBar>

#include "drawing_programs/end_marker.h"
#include "drawing_programs/frm_about.h"
#include "ellipse/commands.h"
#include "ellipse/ellipse_log.h"
#include "ellipse/ellipse_program.h"
#include "ellipse/icons.h"
#include "ellipse/run_flow.h"
#include "ellipse/working_directory.h"
#include "platform/file_names.h"
#include "platform/program_end.h"
#include "platform/run_error.h"
#include "platform/ui_service.h"
#include "platform/widgets/center_form.h"

namespace ellipse {

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

constexpr const char* kAboutText =
    "ELLIPSE\n\nError ellipses of a chosen probability around the aim points of a sweep of "
    "TORVA simulation runs, written as a drawing file for the plotting program.";

}  // namespace

frmElip::frmElip(EllipseProgram& program) : program_(program) {
  build_layout();
  connect_handlers();
}

void frmElip::run(const std::function<void()>& handler) {
  if (refreshing_) return;
  QPointer<frmElip> alive(this);
  program_.run_handler(handler);
  if (alive && program_.ElipLoaded()) Refresh();
}

void frmElip::edited(QWidget* control, const QString& text) {
  if (refreshing_) return;
  run([&] { program_.ctx.form.SetText(control->objectName().toStdString(), text.toStdString()); });
}

void frmElip::connect_handlers() {
  auto on = [this](auto* sender, auto signal, void (frmElip::*handler)()) {
    connect(sender, signal, this, [this, handler](auto&&...) { run([&] { (this->*handler)(); }); });
  };
  on(cmdContinue, &CommandButton::Click, &frmElip::cmdContinue_Click);
  on(cmdRange, &CommandButton::Click, &frmElip::cmdRange_Click);
  on(cmdAngle, &CommandButton::Click, &frmElip::cmdAngle_Click);
  on(cmdXMean, &CommandButton::Click, &frmElip::cmdXMean_Click);
  on(cmdXSig, &CommandButton::Click, &frmElip::cmdXSig_Click);
  on(cmdYMean, &CommandButton::Click, &frmElip::cmdYMean_Click);
  on(cmdYSig, &CommandButton::Click, &frmElip::cmdYSig_Click);
  on(cmdRho, &CommandButton::Click, &frmElip::cmdRho_Click);
  on(cmdNum, &CommandButton::Click, &frmElip::cmdNum_Click);
  on(lstAcronyms, &ListBox::Click, &frmElip::lstAcronyms_Click);
  on(txtEllip, &TextBox::LostFocus, &frmElip::txtEllip_LostFocus);
  on(mnuLog, &QAction::triggered, &frmElip::mnuLog_Click);
  on(mnuSave, &QAction::triggered, &frmElip::mnuSave_Click);
  on(mnuSaveAs, &QAction::triggered, &frmElip::mnuSaveAs_Click);
  on(mnuEllip, &QAction::triggered, &frmElip::mnuEllip_Click);
  on(mnuHeader, &QAction::triggered, &frmElip::mnuHeader_Click);
  on(mnuReSet, &QAction::triggered, &frmElip::mnuReSet_Click);
  on(mnuExit, &QAction::triggered, &frmElip::mnuExit_Click);
  on(mnuPrintScreen, &QAction::triggered, &frmElip::mnuPrintScreen_Click);
  on(mnuPrintSetup, &QAction::triggered, &frmElip::mnuPrintSetup_Click);
  on(mnuContents, &QAction::triggered, &frmElip::mnuContents_Click);
  on(mnuSearch, &QAction::triggered, &frmElip::mnuSearch_Click);
  on(mnuAbout, &QAction::triggered, &frmElip::mnuAbout_Click);
  on(mnuICON1, &QAction::triggered, &frmElip::mnuICON1_Click);
  on(mnuICON2, &QAction::triggered, &frmElip::mnuICON2_Click);
  on(mnuICON3, &QAction::triggered, &frmElip::mnuICON3_Click);

  for (TextBox* box : {txtRange, txtAngle, txtXMean, txtXSig, txtYMean, txtYSig, txtRho, txtNum, txtEllip, txticmag1,
                       txticmag2, txticmag3}) {
    connect(box, &TextBox::Change, this, [this, box] { edited(box, box->Text()); });
  }
  const ComboBox* combos[] = {nullptr, cboIcon1, cboIcon2, cboIcon3};
  const ToggleBox* sigs[] = {nullptr, txtIcSig1, txtIcSig2, txtIcSig3};
  const ToggleBox* angs[] = {nullptr, txticAng1, txticAng2, txticAng3};
  const ToggleBox* cens[] = {nullptr, txtcen1, txtcen2, txtcen3};
  for (int slot = 1; slot <= 3; ++slot) {
    auto* combo = const_cast<ComboBox*>(combos[slot]);
    connect(combo, &ComboBox::Change, this, [this, combo] { edited(combo, combo->Text()); });
    connect(combo, &ComboBox::Click, this, [this, slot] { run([&] { cboIcon_Click(slot); }); });
    connect(sigs[slot], &ToggleBox::MouseUp, this, [this, slot] { run([&] { txtIcSig_MouseUp(slot); }); });
    connect(angs[slot], &ToggleBox::MouseUp, this, [this, slot] { run([&] { txticAng_MouseUp(slot); }); });
    connect(cens[slot], &ToggleBox::MouseUp, this, [this, slot] { run([&] { txtcen_MouseUp(slot); }); });
  }
}

// --- showing the model ---------------------------------------------------------

void frmElip::Refresh() {
  const ElipForm& form = program_.ctx.form;
  refreshing_ = true;
  for (const auto& [name, text] : form.texts()) {
    const auto it = controls_.find(name);
    if (it == controls_.end()) continue;
    const QString t = q(text);
    if (auto* combo = qobject_cast<ComboBox*>(it->second)) {
      const int slot = name.back() - '0';
      const auto& items = form.IconList[static_cast<std::size_t>(slot)];
      QStringList now;
      for (int i = 0; i < combo->count(); ++i) now << combo->itemText(i);
      QStringList wanted;
      for (const std::string& item : items) wanted << q(item);
      if (now != wanted) {
        combo->Clear();
        for (const QString& item : wanted) combo->AddItem(item);
      }
      if (combo->currentText() != t) combo->setEditText(t);
    } else if (auto* edit = qobject_cast<QLineEdit*>(it->second)) {
      if (edit->text() != t) edit->setText(t);
    } else if (auto* label = qobject_cast<QLabel*>(it->second)) {
      label->setText(t);
    }
  }
  for (const auto& [name, on] : form.switches()) {
    const auto it = controls_.find(name);
    if (it == controls_.end()) continue;
    if (auto* action = qobject_cast<QAction*>(it->second)) action->setEnabled(on);
    if (auto* widget = qobject_cast<QWidget*>(it->second)) widget->setEnabled(on);
  }
  QStringList acronyms;
  for (const std::string& a : form.Acronyms) acronyms << q(a);
  QStringList shown;
  for (int i = 0; i < lstAcronyms->ListCount(); ++i) shown << lstAcronyms->List(i);
  if (shown != acronyms) {
    lstAcronyms->Clear();
    lstAcronyms->AddItems(acronyms);
  }
  if (lstAcronyms->ListIndex() != form.AcronymIndex) lstAcronyms->SetListIndex(form.AcronymIndex);
  StatusPanel1->SetCaption(q(form.StatusPanel1));
  StatusPanel2->SetCaption(q(form.StatusPanel2));
  refreshing_ = false;
}

// --- loading and unloading ---------------------------------------------------------

void frmElip::Form_Load() {
  WorkingDirectoryFromCurrent(program_.ctx);
  LoadWorkingDirectory(program_.ctx);
}

void frmElip::Form_Unload() { program_.ctx.ReleaseInputTrajFile(); }

void frmElip::closeEvent(QCloseEvent* event) {
  event->accept();
  program_.run_handler([this] { program_.UnloadElip(); });  // no SWEEP.END
}

// --- Continue ------------------------------------------------------------------------

void frmElip::cmdContinue_Click() {
  if (ContinuePlot(program_.ctx, "ELLIPSE - Continue")) program_.UnloadElip();
}

void frmElip::Plot() {
  if (ContinuePlot(program_.ctx, "ELLIPSE - Plot")) mnuExit_Click();
}

// --- files -----------------------------------------------------------------------------

void frmElip::mnuLog_Click() { OpenLogCommand(program_.ctx); }
void frmElip::mnuSave_Click() { SaveLogCommand(program_.ctx); }
void frmElip::mnuSaveAs_Click() { SaveLogAsCommand(program_.ctx); }
void frmElip::mnuEllip_Click() { OpenDataFileCommand(program_.ctx); }
void frmElip::mnuHeader_Click() { OpenHeaderFileCommand(program_.ctx); }

void frmElip::SetAcronym(TextBox* box, int index) {
  ellipse::SetAcronym(program_.ctx, box->objectName().toStdString(), index);
}

void frmElip::lstAcronyms_Click() {
  program_.ctx.form.AcronymIndex = lstAcronyms->ListIndex();
  AcronymClicked(program_.ctx);
}

void frmElip::txtEllip_LostFocus() { PercentLostFocus(program_.ctx); }

void frmElip::mnuReSet_Click() { ResetCommand(program_.ctx); }

void frmElip::mnuExit_Click() {
  // Made while the window is there, so that the box of a marker that
  // cannot be made shows; the program ends in any case.
  drawing_programs::LeaveEndMarker(program_.ctx.ui);
  program_.UnloadElip();
}

// --- printing, help, about ---------------------------------------------------------------

void frmElip::mnuPrintScreen_Click() {
  if (program_.printer().PrintWindow(*this) == platform::PrintOutcome::Failed) {
    program_.ctx.ui.message_box("the form can't be printed", platform::mb::kOkOnly | platform::mb::kExclamation,
                                "Print Screen");
  }
}

void frmElip::mnuPrintSetup_Click() { program_.ctx.ui.beep(); }  // hidden: no printer set-up is offered

void frmElip::show_help(int command) {
  const std::string file = program_.help_file();
  if (!platform::names::file_exists(file)) throw platform::RunError(platform::err::kFileNotFound);
  program_.ctx.ui.show_help(file, command, {});
}

void frmElip::mnuContents_Click() {
  try {
    show_help(platform::help::kContents);
  } catch (const std::exception&) {
    program_.ctx.ui.beep();
    program_.ctx.ui.message_box("TCOC", platform::mb::kOkOnly | platform::mb::kExclamation, "under construction");
  }
}

void frmElip::mnuSearch_Click() {
  try {
    show_help(platform::help::kPartialKey);
  } catch (const std::exception&) {
  }
}

void frmElip::mnuAbout_Click() {
  auto* about = new drawing_programs::frmAbout(drawing_programs::kEllipseAboutCaption, kAboutText, this);
  about->setWindowTitle(about->windowTitle() + QString::number(program_.ctx.version_major) + "." +
                        QString::number(program_.ctx.version_minor));
  about->show();
  platform::widgets::CenterForm(*about);
  about->exec();
}

// --- icon slots -----------------------------------------------------------------------------

void frmElip::mnuICON1_Click() { LoadIconFile(program_.ctx, 1); }
void frmElip::mnuICON2_Click() { LoadIconFile(program_.ctx, 2); }
void frmElip::mnuICON3_Click() { LoadIconFile(program_.ctx, 3); }
void frmElip::cboIcon_Click(int slot) {
  const ComboBox* combos[] = {nullptr, cboIcon1, cboIcon2, cboIcon3};
  ChooseIcon(program_.ctx, slot, combos[slot]->ListIndex());
}
void frmElip::txtIcSig_MouseUp(int slot) { ToggleSigmas(program_.ctx, slot); }
void frmElip::txticAng_MouseUp(int slot) { ToggleAngle(program_.ctx, slot); }
void frmElip::txtcen_MouseUp(int slot) { ToggleCentre(program_.ctx, slot); }

}  // namespace ellipse
