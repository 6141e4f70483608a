// frmElip, the one window of ellipse: the data file, its eight columns, the
// probability, three icon slots and Continue, with the File and Help menus
// and a two-panel status bar. The window shows the model ElipForm of its
// program; its handlers call the commands of commands.h, run_flow.h and
// icons.h and then show the model again.
#pragma once

#include <QMainWindow>
#include <array>
#include <functional>
#include <map>
#include <string>

#include "ellipse/toggle_box.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/labels.h"

class QAction;
class QGroupBox;
class QMenu;
class QStatusBar;

namespace ellipse {

class EllipseProgram;

class frmElip : public QMainWindow {
  Q_OBJECT
 public:
  explicit frmElip(EllipseProgram& program);

  using Label = platform::widgets::Label;
  using FieldLabel = platform::widgets::FieldLabel;
  using TextBox = platform::widgets::TextBox;
  using CommandButton = platform::widgets::CommandButton;
  using ListBox = platform::widgets::ListBox;
  using ComboBox = platform::widgets::ComboBox;
  using MouseInfo = platform::widgets::MouseInfo;

  // --- controls, named as the window's design names them --------------------
  QGroupBox* fraAcronym;
  ListBox* lstAcronyms;
  QGroupBox* fraFile;
  Label *lblName, *lblTitle;
  FieldLabel *lblNameBox, *lblTitleBox;
  QGroupBox* fraInput;
  TextBox *txtRange, *txtAngle, *txtXMean, *txtXSig, *txtYMean, *txtYSig, *txtRho, *txtNum, *txtEllip;
  CommandButton *cmdRange, *cmdAngle, *cmdXMean, *cmdXSig, *cmdYMean, *cmdYSig, *cmdRho, *cmdNum;
  Label* lblEllip;
  QGroupBox *fraIcon1, *fraIcon2, *fraIcon3;
  Label *lblFile1, *lblFile2, *lblFile3;
  FieldLabel *lblIcnFName1, *lblIcnFName2, *lblIcnFName3;
  Label *lblSS1, *lblSS2, *lblSS3;
  TextBox *txticmag1, *txticmag2, *txticmag3;
  Label *lblIcTit1, *lblIcTit2, *lblIcTit3;
  ComboBox *cboIcon1, *cboIcon2, *cboIcon3;
  Label *lblAng1, *lblAng2, *lblAng3;
  ToggleBox *txticAng1, *txticAng2, *txticAng3;
  Label *lblSig1, *lblSig2, *lblSig3;
  ToggleBox *txtIcSig1, *txtIcSig2, *txtIcSig3;
  Label *lblCen1, *lblCen2, *lblCen3;
  ToggleBox *txtcen1, *txtcen2, *txtcen3;
  CommandButton* cmdContinue;
  QStatusBar* StatusBar;
  Label *StatusPanel1, *StatusPanel2;

  QMenu *mnuFile, *mnuOpen, *mnuHelp;
  QAction *mnuReSet, *mnuEllip, *mnuICON1, *mnuICON2, *mnuICON3, *mnuLog, *mnuHeader, *mnuSave, *mnuSaveAs,
      *mnuPrintSetup, *mnuPrintScreen, *mnuExit, *mnuContents, *mnuSearch, *mnuAbout;

  // --- loading and unloading ---------------------------------------------
  void Form_Load();
  void Form_Unload();

  // --- handlers ------------------------------------------------------------
  void cmdContinue_Click();
  void Plot();
  void mnuLog_Click();
  void mnuSave_Click();
  void mnuSaveAs_Click();
  void mnuEllip_Click();
  void mnuHeader_Click();
  void SetAcronym(TextBox* box, int index);
  void cmdRange_Click() { SetAcronym(txtRange, 1); }
  void cmdAngle_Click() { SetAcronym(txtAngle, 2); }
  void cmdXMean_Click() { SetAcronym(txtXMean, 3); }
  void cmdXSig_Click() { SetAcronym(txtXSig, 4); }
  void cmdYMean_Click() { SetAcronym(txtYMean, 5); }
  void cmdYSig_Click() { SetAcronym(txtYSig, 6); }
  void cmdRho_Click() { SetAcronym(txtRho, 7); }
  void cmdNum_Click() { SetAcronym(txtNum, 8); }
  void lstAcronyms_Click();
  void txtEllip_LostFocus();
  void mnuReSet_Click();
  void mnuExit_Click();
  void mnuPrintScreen_Click();
  void mnuPrintSetup_Click();
  void mnuContents_Click();
  void mnuSearch_Click();
  void mnuAbout_Click();
  void mnuICON1_Click();
  void mnuICON2_Click();
  void mnuICON3_Click();
  void cboIcon_Click(int slot);
  void txtIcSig_MouseUp(int slot);
  void txticAng_MouseUp(int slot);
  void txtcen_MouseUp(int slot);

  // Shows the model's texts, switches, lists and status panels.
  void Refresh();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void build_layout();
  void build_menus();
  QGroupBox* build_icon_frame(int slot);
  void connect_handlers();
  void show_help(int command);
  void run(const std::function<void()>& handler);
  // A watched control edited by the user: its text into the model.
  void edited(QWidget* control, const QString& text);

  EllipseProgram& program_;
  std::map<std::string, QObject*> controls_;  // by object name
  bool refreshing_ = false;
};

}  // namespace ellipse
