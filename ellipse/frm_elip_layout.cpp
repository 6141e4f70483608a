// The controls of frmElip and where they sit: the acronyms on the left; on
// the right the input file, the eight columns with the probability, the
// three icon slots and Continue; the status bar along the foot. The page
// scrolls when the window is made smaller than its controls need.
#include <QAction>
#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <algorithm>

#include "ellipse/frm_elip.h"
#include "platform/widgets/menus.h"
#include "platform/widgets/window_fit.h"

namespace ellipse {

namespace {

using platform::widgets::menu_item;
using platform::widgets::named_menu;

QGroupBox* frame(const QString& name, const QString& caption) {
  auto* box = new QGroupBox(caption);
  box->setObjectName(name);
  return box;
}

// A text box as wide as `chars` average characters.
template <class Box>
Box* sized(Box* box, int chars) {
  box->setFixedWidth(std::max(chars * box->fontMetrics().averageCharWidth() + 12, box->minimumSizeHint().width()));
  return box;
}

}  // namespace

void frmElip::build_layout() {
  setObjectName("frmElip");
  auto* client = new QWidget;
  client->setObjectName("client");
  auto* page = new QHBoxLayout(client);

  fraAcronym = frame("fraAcronym", " Acronyms ");
  lstAcronyms = new ListBox("lstAcronyms", false, fraAcronym);
  lstAcronyms->setFixedWidth(16 * lstAcronyms->fontMetrics().averageCharWidth());
  lstAcronyms->setMinimumHeight(8 * lstAcronyms->fontMetrics().lineSpacing());
  (new QVBoxLayout(fraAcronym))->addWidget(lstAcronyms);
  page->addWidget(fraAcronym);

  auto* right = new QVBoxLayout;
  page->addLayout(right, 1);

  fraFile = frame("fraFile", " Input  File ");
  lblName = new Label("lblName", "Name", fraFile);
  lblNameBox = new FieldLabel("lblNameBox", "Auto", false, fraFile);
  lblTitle = new Label("lblTitle", "Title", fraFile);
  lblTitleBox = new FieldLabel("lblTitleBox", "Auto", false, fraFile);
  {
    auto* file = new QGridLayout(fraFile);
    file->addWidget(lblName, 0, 0);
    file->addWidget(lblNameBox, 0, 1);
    file->addWidget(lblTitle, 1, 0);
    file->addWidget(lblTitleBox, 1, 1);
    file->setColumnStretch(1, 1);
  }
  right->addWidget(fraFile);

  // The eight columns: each name over the button that picks it; the
  // probability at the end of the row.
  fraInput = frame("fraInput", " Input ");
  TextBox** boxes[] = {&txtRange, &txtAngle, &txtXMean, &txtXSig, &txtYMean, &txtYSig, &txtRho, &txtNum};
  CommandButton** buttons[] = {&cmdRange, &cmdAngle, &cmdXMean, &cmdXSig, &cmdYMean, &cmdYSig, &cmdRho, &cmdNum};
  const char* box_names[] = {"txtRange", "txtAngle", "txtXMean", "txtXSig", "txtYMean", "txtYSig", "txtRho", "txtNum"};
  const char* button_names[] = {"cmdRange", "cmdAngle", "cmdXMean", "cmdXSig", "cmdYMean", "cmdYSig", "cmdRho", "cmdNum"};
  const char* button_captions[] = {"Range", "Angle", "X Mean", "X Sigma", "Y Mean", "Y Sigma", "Rho", "Traj Num"};
  {
    auto* columns = new QGridLayout(fraInput);
    for (int i = 0; i < 8; ++i) {
      *boxes[i] = new TextBox(box_names[i], fraInput);
      (*boxes[i])->setText("Required");
      (*boxes[i])->setReadOnly(i != 7);
      *buttons[i] = new CommandButton(button_names[i], button_captions[i], fraInput);
      const int width = std::max((*boxes[i])->fontMetrics().horizontalAdvance("Required") + 16,
                                 (*buttons[i])->sizeHint().width());
      (*boxes[i])->setFixedWidth(width);
      (*buttons[i])->setFixedWidth(width);
      columns->addWidget(*boxes[i], 0, i);
      columns->addWidget(*buttons[i], 1, i);
    }
    txtEllip = sized(new TextBox("txtEllip", fraInput), 6);
    txtEllip->setText("50");
    txtEllip->setAlignment(Qt::AlignCenter);
    lblEllip = new Label("lblEllip", "Ellipse % ", fraInput);
    columns->addWidget(txtEllip, 0, 8, Qt::AlignHCenter);
    columns->addWidget(lblEllip, 1, 8, Qt::AlignHCenter);
  }
  right->addWidget(fraInput);

  for (int slot = 1; slot <= 3; ++slot) right->addWidget(build_icon_frame(slot));
  right->addStretch(1);

  cmdContinue = new CommandButton("cmdContinue", "Continue", client);
  cmdContinue->setMinimumWidth(cmdContinue->sizeHint().width() + 20);
  right->addWidget(cmdContinue, 0, Qt::AlignRight);

  platform::widgets::SetScrollingPage(*this, client);

  StatusBar = new QStatusBar(this);
  StatusBar->setObjectName("StatusBar");
  StatusBar->setSizeGripEnabled(false);
  StatusPanel1 = new Label("StatusPanel1", "", StatusBar);
  StatusPanel2 = new Label("StatusPanel2", "", StatusBar);
  StatusBar->addWidget(StatusPanel1, 58);
  StatusBar->addWidget(StatusPanel2, 50);
  setStatusBar(StatusBar);

  build_menus();
  for (QObject* o : findChildren<QObject*>()) {
    if (!o->objectName().isEmpty()) controls_[o->objectName().toStdString()] = o;
  }
}

QGroupBox* frmElip::build_icon_frame(int slot) {
  const QString n = QString::number(slot);
  const char* captions[] = {"", " Ellipse  ", "  Ellipse 2   ", " Ellipse 3   "};
  QGroupBox* fra = frame("fraIcon" + n, captions[slot]);
  Label* file = new Label("lblFile" + n, "Icon Filename ", fra);
  FieldLabel* name = new FieldLabel("lblIcnFName" + n, "Optional", false, fra);
  Label* ss = new Label("lblSS" + n, "Small Scale Magnification", fra);
  TextBox* mag = sized(new TextBox("txticmag" + n, fra), 6);
  mag->setText("1");
  mag->setReadOnly(slot != 1);
  Label* title = new Label("lblIcTit" + n, slot == 1 ? "Icon Title" : "Icon Title ", fra);
  ComboBox* combo = new ComboBox("cboIcon" + n, true, false, fra);
  combo->setEditText("Optional");
  Label* ang = new Label("lblAng" + n, "Angle ", fra);
  ToggleBox* ang_box = sized(new ToggleBox("txticAng" + n, fra), 2);
  ang_box->setText("N");
  Label* sig = new Label("lblSig" + n, "Sigmas", fra);
  ToggleBox* sig_box = sized(new ToggleBox("txtIcSig" + n, fra), 2);
  sig_box->setText("Y");
  Label* cen = new Label("lblCen" + n, "Center ", fra);
  ToggleBox* cen_box = sized(new ToggleBox("txtcen" + n, fra), 6);
  cen_box->setText("Mean");
  for (ToggleBox* t : {ang_box, sig_box, cen_box}) t->setAlignment(Qt::AlignCenter);
  {
    // Two rows: the icon file and its magnification; its title and the three switches.
    auto* rows = new QGridLayout(fra);
    rows->addWidget(file, 0, 0);
    rows->addWidget(name, 0, 1, 1, 5);
    rows->addWidget(ss, 0, 6, 1, 4, Qt::AlignRight);
    rows->addWidget(mag, 0, 10);
    rows->addWidget(title, 1, 0);
    rows->addWidget(combo, 1, 1);
    rows->addWidget(ang, 1, 3, Qt::AlignRight);
    rows->addWidget(ang_box, 1, 4);
    rows->addWidget(sig, 1, 6, Qt::AlignRight);
    rows->addWidget(sig_box, 1, 7);
    rows->addWidget(cen, 1, 9, Qt::AlignRight);
    rows->addWidget(cen_box, 1, 10);
    rows->setColumnStretch(1, 3);
    rows->setColumnStretch(2, 1);
    rows->setColumnStretch(5, 1);
    rows->setColumnStretch(8, 1);
  }

  const std::size_t i = static_cast<std::size_t>(slot);
  const std::array<QGroupBox**, 4> fras{nullptr, &fraIcon1, &fraIcon2, &fraIcon3};
  const std::array<Label**, 4> files{nullptr, &lblFile1, &lblFile2, &lblFile3};
  const std::array<FieldLabel**, 4> names{nullptr, &lblIcnFName1, &lblIcnFName2, &lblIcnFName3};
  const std::array<Label**, 4> sss{nullptr, &lblSS1, &lblSS2, &lblSS3};
  const std::array<TextBox**, 4> mags{nullptr, &txticmag1, &txticmag2, &txticmag3};
  const std::array<Label**, 4> titles{nullptr, &lblIcTit1, &lblIcTit2, &lblIcTit3};
  const std::array<ComboBox**, 4> combos{nullptr, &cboIcon1, &cboIcon2, &cboIcon3};
  const std::array<Label**, 4> angs{nullptr, &lblAng1, &lblAng2, &lblAng3};
  const std::array<ToggleBox**, 4> ang_boxes{nullptr, &txticAng1, &txticAng2, &txticAng3};
  const std::array<Label**, 4> sigs{nullptr, &lblSig1, &lblSig2, &lblSig3};
  const std::array<ToggleBox**, 4> sig_boxes{nullptr, &txtIcSig1, &txtIcSig2, &txtIcSig3};
  const std::array<Label**, 4> cens{nullptr, &lblCen1, &lblCen2, &lblCen3};
  const std::array<ToggleBox**, 4> cen_boxes{nullptr, &txtcen1, &txtcen2, &txtcen3};
  *fras[i] = fra;
  *files[i] = file;
  *names[i] = name;
  *sss[i] = ss;
  *mags[i] = mag;
  *titles[i] = title;
  *combos[i] = combo;
  *angs[i] = ang;
  *ang_boxes[i] = ang_box;
  *sigs[i] = sig;
  *sig_boxes[i] = sig_box;
  *cens[i] = cen;
  *cen_boxes[i] = cen_box;
  return fra;
}

void frmElip::build_menus() {
  mnuFile = named_menu(menuBar(), "mnuFile", "&File");
  mnuReSet = menu_item(mnuFile, "mnuReSet", "&Reset");
  mnuOpen = named_menu(mnuFile, "mnuOpen", "&Open");
  mnuEllip = menu_item(mnuOpen, "mnuEllip", "VESK File...");
  mnuICON1 = menu_item(mnuOpen, "mnuICON1", "Icon File...");
  mnuICON2 = menu_item(mnuOpen, "mnuICON2", "Icon2 File...");
  mnuICON3 = menu_item(mnuOpen, "mnuICON3", "Icon3 File...");
  mnuLog = menu_item(mnuOpen, "mnuLog", "Log File...");
  mnuHeader = menu_item(mnuOpen, "mnuHeader", "Header File...");
  mnuFile->addSeparator();
  mnuSave = menu_item(mnuFile, "mnuSave", "&Save Log File");
  mnuSaveAs = menu_item(mnuFile, "mnuSaveAs", "Save Log File  &As...");
  mnuFile->addSeparator();
  mnuPrintSetup = menu_item(mnuFile, "mnuPrintSetup", "Print Set&up...");
  mnuPrintScreen = menu_item(mnuFile, "mnuPrintScreen", "&Print Screen...");
  mnuPrintScreen->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
  mnuFile->addSeparator();
  mnuExit = menu_item(mnuFile, "mnuExit", "E&xit");
  // Never shown in any state.
  for (QAction* hidden : {mnuICON2, mnuICON3, mnuPrintSetup}) hidden->setVisible(false);

  mnuHelp = named_menu(menuBar(), "mnuHelp", "&Help");
  mnuContents = menu_item(mnuHelp, "mnuContents", "&Contents");
  mnuContents->setShortcut(QKeySequence(Qt::Key_F1));
  mnuSearch = menu_item(mnuHelp, "mnuSearch", "&Search for Help on...");
  mnuHelp->addSeparator();
  mnuAbout = menu_item(mnuHelp, "mnuAbout", "&About Program ELLIPSE");
}

}  // namespace ellipse
