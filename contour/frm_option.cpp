#include "contour/frm_option.h"

#include <QBoxLayout>
#include <QGridLayout>

#include "contour/contour_program.h"
#include "contour/frm_sweep.h"
#include "platform/numbers.h"
#include "platform/ui_service.h"

namespace contour {

namespace mb = platform::mb;

bool FormatAcceptable(const std::string& text) { return !text.empty() && text != " "; }

bool StepAcceptable(const std::string& text) {
  try {
    return platform::leading_number(text) > 0;
  } catch (const std::exception&) {
    return false;  // beyond the range of a double
  }
}

frmOption::frmOption(ContourProgram& program) : program_(program) {
  setObjectName("frmOption");
  setWindowTitle("Options");
  setModal(true);
  setAttribute(Qt::WA_DeleteOnClose);
  // The two entries over Ok and Cancel; the window takes the size they need.
  lblFormat = new platform::widgets::Label("lblFormat", "Format", this);
  txtFormat = new platform::widgets::TextBox("txtFormat", this);
  LblDelta = new platform::widgets::Label("LblDelta", "Auto Delta", this);
  txtdelta = new platform::widgets::TextBox("txtdelta", this);
  for (QWidget* box : {static_cast<QWidget*>(txtFormat), static_cast<QWidget*>(txtdelta)})
    box->setMinimumWidth(10 * box->fontMetrics().averageCharWidth());
  cmdExit = new platform::widgets::CommandButton("cmdExit", "Ok", this);
  cmdExit->setDefault(true);
  cmdCancel = new platform::widgets::CommandButton("cmdCancel", "Cancel", this);
  auto* page = new QVBoxLayout(this);
  page->setSizeConstraint(QLayout::SetFixedSize);
  auto* entries = new QGridLayout;
  entries->addWidget(lblFormat, 0, 0);
  entries->addWidget(txtFormat, 0, 1);
  entries->addWidget(LblDelta, 1, 0);
  entries->addWidget(txtdelta, 1, 1);
  page->addLayout(entries);
  page->addSpacing(fontMetrics().height());
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(cmdExit);
  buttons->addWidget(cmdCancel);
  page->addLayout(buttons);
  using TB = platform::widgets::TextBox;
  using CB = platform::widgets::CommandButton;
  connect(txtFormat, &TB::LostFocus, this, [this] { program_.run_handler([this] { txtFormat_LostFocus(); }); });
  connect(txtdelta, &TB::LostFocus, this, [this] { program_.run_handler([this] { txtdelta_LostFocus(); }); });
  connect(cmdExit, &CB::Click, this, [this] { program_.run_handler([this] { cmdExit_Click(); }); });
  connect(cmdCancel, &CB::Click, this, [this] { program_.run_handler([this] { cmdCancel_Click(); }); });
  Form_Load();
}

void frmOption::Form_Load() {
  frmSweep& main = program_.Sweep();
  txtFormat->SetText(main.txtFormat->Text());
  txtdelta->SetText(main.txtDelta->Text());
}

void frmOption::txtFormat_LostFocus() {
  const std::string text = txtFormat->Text().toStdString();
  if (FormatAcceptable(text)) {
    program_.state.FormatSpec = text;
    return;
  }
  program_.ui.beep();
  program_.ui.message_box("Error in data, Retry", mb::kExclamation, "Option - Format");
}

void frmOption::txtdelta_LostFocus() {
  if (!StepAcceptable(txtdelta->Text().toStdString()))
    program_.ui.message_box("Invalid entry", mb::kExclamation, "Option - Delta");
}

void frmOption::cmdExit_Click() {
  const std::string format = txtFormat->Text().toStdString();
  const std::string step = txtdelta->Text().toStdString();
  if (FormatAcceptable(format)) {
    program_.state.FormatSpec = format;
    if (StepAcceptable(step)) {
      frmSweep& main = program_.Sweep();
      main.txtFormat->SetText(txtFormat->Text());
      main.txtDelta->SetText(txtdelta->Text());
      program_.state.Delta = platform::leading_number(step);
      close();
      return;
    }
  }
  program_.ui.beep();
  program_.ui.message_box("Invalid entry - check input", mb::kExclamation, "Option");
}

void frmOption::cmdCancel_Click() { close(); }

}  // namespace contour
