#include "drawing_programs/frm_about.h"

#include <QBoxLayout>

namespace drawing_programs {

frmAbout::frmAbout(const QString& caption, const QString& text, QWidget* parent) : QDialog(parent) {
  setObjectName("frmAbout");
  setWindowTitle(caption);
  setModal(true);
  setAttribute(Qt::WA_DeleteOnClose);

  // The program's few lines over the OK button; the box takes the size they need.
  lblAbout = new platform::widgets::Label("lblAbout", text, this);
  lblAbout->setAlignment(Qt::AlignCenter);
  lblAbout->setWordWrap(true);
  lblAbout->setMinimumWidth(48 * lblAbout->fontMetrics().averageCharWidth());

  cmdOK = new platform::widgets::CommandButton("cmdOK", "OK", this);
  cmdOK->setDefault(true);
  connect(cmdOK, &platform::widgets::CommandButton::Click, this, [this] { cmdOK_Click(); });

  auto* page = new QVBoxLayout(this);
  page->setSizeConstraint(QLayout::SetFixedSize);
  page->addWidget(lblAbout, 1);
  page->addSpacing(fontMetrics().height());
  page->addWidget(cmdOK, 0, Qt::AlignHCenter);
}

void frmAbout::cmdOK_Click() { close(); }

}  // namespace drawing_programs
