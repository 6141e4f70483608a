#include "drawing_programs/frm_about.h"

namespace drawing_programs {

namespace {
// Designed in twips at 15 twips a pixel: client area 6195 x 3765, OK button
// 735 x 495 at (2760, 3100).
constexpr int kTwipsPerPixel = 15;
constexpr int px(int twips) { return twips / kTwipsPerPixel; }
}  // namespace

frmAbout::frmAbout(const QString& caption, const QString& text, QWidget* parent) : QDialog(parent) {
  setObjectName("frmAbout");
  setWindowTitle(caption);
  setModal(true);
  setAttribute(Qt::WA_DeleteOnClose);
  setFixedSize(px(6195), px(3765));

  lblAbout = new platform::widgets::Label("lblAbout", text, this);
  lblAbout->setAlignment(Qt::AlignCenter);
  lblAbout->setWordWrap(true);
  lblAbout->setGeometry(px(240), px(240), px(6195 - 480), px(2700));

  cmdOK = new platform::widgets::CommandButton("cmdOK", "OK", this);
  cmdOK->setDefault(true);
  cmdOK->setGeometry(px(2760), px(3100), px(735), px(495));
  connect(cmdOK, &platform::widgets::CommandButton::Click, this, [this] { cmdOK_Click(); });
}

void frmAbout::cmdOK_Click() { close(); }

}  // namespace drawing_programs
