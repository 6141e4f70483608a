// frmSweep: its controls, frames, menus and the wiring of its handlers.
#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMenu>
#include <QMenuBar>
#include <QVBoxLayout>

#include "contour/contour_program.h"
#include "contour/frm_sweep.h"
#include "platform/widgets/menus.h"
#include "platform/widgets/window_fit.h"

namespace contour {

namespace {

using platform::widgets::menu_item;
using platform::widgets::named_menu;

QGroupBox* frame(const QString& name, const QString& caption, QWidget* parent, bool hidden) {
  auto* box = new QGroupBox(caption, parent);
  box->setObjectName(name);
  if (hidden) box->setVisible(false);
  return box;
}

}  // namespace

frmSweep::frmSweep(ContourProgram& program) : program_(program) {
  build_layout();
  connect_handlers();
}

void frmSweep::build_layout() {
  using platform::widgets::Label;
  setObjectName("frmSweep");
  setWindowTitle("Form1");

  // --- menus -------------------------------------------------------------------
  mnuFile = named_menu(menuBar(), "mnuFile", "&File");
  mnuReset = menu_item(mnuFile, "mnuReset", "&Reset");
  mnuOpen = named_menu(mnuFile, "mnuOpen", "&Open");
  mnuTorva = menu_item(mnuOpen, "mnuTorva", "Torva SWEEP File...");
  mnuCont = menu_item(mnuOpen, "mnuCont", "CONTOUR File...");
  mnuLog = menu_item(mnuOpen, "mnuLog", "Log File...");
  mnuHeader = menu_item(mnuOpen, "mnuHeader", "Head File...");
  mnuFile->addSeparator();
  mnuSave = menu_item(mnuFile, "mnuSave", "&Save Log File");
  mnuSaveAs = menu_item(mnuFile, "mnuSaveAs", "Save Log File &As...");
  mnuFile->addSeparator();
  mnuPrintScreen = menu_item(mnuFile, "mnuPrintScreen", "&Print Screen...");
  mnuPrintScreen->setShortcut(QKeySequence("Ctrl+P"));
  mnuFile->addSeparator();
  mnuExit = menu_item(mnuFile, "mnuExit", "E&xit");
  for (QAction* off : {mnuReset, mnuHeader, mnuSave, mnuSaveAs, mnuPrintScreen}) off->setEnabled(false);
  mnuHelp = named_menu(menuBar(), "mnuHelp", "&Help");
  mnuContents = menu_item(mnuHelp, "mnuContents", "&Contents");
  mnuContents->setShortcut(QKeySequence(Qt::Key_F1));
  mnuSearch = menu_item(mnuHelp, "mnuSearch", "&Search for Help on...");
  mnuHelp->addSeparator();
  mnuAbout = menu_item(mnuHelp, "mnuAbout", "&About Program CONTOUR");

  auto* central = new QWidget;

  // --- left column: the acronym lists over the number of variables --------------
  fraAcronym = frame("fraAcronym", " Acronyms ", central, true);
  optAcroAlpha = new OptionButton("optAcroAlpha", "Alphabetical", fraAcronym);
  optAcroSeq = new OptionButton("optAcroSeq", "Sequential", fraAcronym);
  lstAcronyms2 = new ListBox("lstAcronyms2", true, fraAcronym);
  lstAcronyms = new ListBox("lstAcronyms", false, fraAcronym);
  {
    auto* l = new QVBoxLayout(fraAcronym);
    auto* order = new QHBoxLayout;
    order->addWidget(optAcroAlpha);
    order->addWidget(optAcroSeq);
    l->addLayout(order);
    l->addWidget(lstAcronyms2, 1);
    l->addWidget(lstAcronyms, 1);
  }
  fraNumbofVars = frame("fraNumbofVars", QString(), central, false);
  lblNumbofVars = new Label("lblNumbofVars", "Number of Vars:", fraNumbofVars);
  txtNumbofVars = new TextBox("txtNumbofVars", fraNumbofVars);
  txtNumbofVars->setReadOnly(true);
  {
    auto* l = new QHBoxLayout(fraNumbofVars);
    l->addWidget(lblNumbofVars);
    l->addWidget(txtNumbofVars);
  }

  // --- input file ------------------------------------------------------------------
  fraIFile = frame("fraIFile", " Input  File ", central, true);
  lblName = new Label("lblName", "Name  ", fraIFile);
  lblNameBox = new FieldLabel("lblNameBox", "Auto", true, fraIFile);
  lblTitle = new Label("lblTitle", "Title  ", fraIFile);
  lblTitleBox = new FieldLabel("lblTitleBox", "Auto", true, fraIFile);
  {
    auto* l = new QGridLayout(fraIFile);
    l->addWidget(lblName, 0, 0);
    l->addWidget(lblNameBox, 0, 1);
    l->addWidget(lblTitle, 1, 0);
    l->addWidget(lblTitleBox, 1, 1);
    l->setColumnStretch(1, 1);
  }

  // --- the row of small option frames ----------------------------------------------
  auto pair_frame = [&](QGroupBox*& box, const char* name, const char* caption, OptionButton*& a,
                        const char* a_name, const char* a_caption, OptionButton*& b, const char* b_name,
                        const char* b_caption, bool hidden) {
    box = frame(name, caption, central, hidden);
    a = new OptionButton(a_name, a_caption, box);
    b = new OptionButton(b_name, b_caption, box);
    auto* l = new QVBoxLayout(box);
    l->addWidget(a);
    l->addWidget(b);
  };
  pair_frame(fraPolar, "fraPolar", " Polar ", optPolarY, "optPolarY", "Yes  ", optPolarN, "optPolarN", "No  ", true);
  optPolarY->setChecked(true);
  pair_frame(fraSquare, "fraSquare", " Square Grids ", optGridY, "optGridY", "Yes  ", optGridN, "optGridN", "No",
             true);
  optGridY->setChecked(true);
  pair_frame(fraCriteria, "fraCriteria", " Criteria ", optMiss, "optMiss", "Miss Distance  ", optOther, "optOther",
             "Other  ", true);
  optMiss->setChecked(true);

  fraChoice = frame("fraChoice", "Criteria", central, false);
  optUnivar = new OptionButton("optUnivar", "Univariate", fraChoice);
  optBivar = new OptionButton("optBivar", "Bivariate", fraChoice);
  optUnivar->setChecked(true);
  fraBivar = frame("fraBivar", QString(), fraChoice, false);
  optTarget = new OptionButton("optTarget", "CEPtarget", fraBivar);
  optMean = new OptionButton("optMean", "CEPmean", fraBivar);
  optMeanMiss = new OptionButton("optMeanMiss", "Mean Miss.", fraBivar);
  {
    auto* l = new QVBoxLayout(fraChoice);
    l->addWidget(optUnivar);
    l->addWidget(optBivar);
    l->addWidget(fraBivar);
    auto* b = new QVBoxLayout(fraBivar);
    b->addWidget(optTarget);
    b->addWidget(optMean);
    b->addWidget(optMeanMiss);
  }

  fraRestore = frame("fraRestore", " Restore ", central, true);
  lblOld = new Label("lblOld", "No  ", fraRestore);
  lblOld->setAlignment(Qt::AlignCenter);
  (new QVBoxLayout(fraRestore))->addWidget(lblOld);
  fraRestore->installEventFilter(this);
  lblOld->installEventFilter(this);

  // --- input data ------------------------------------------------------------------
  fraKoltInput = frame("fraKoltInput", " Input Data ", central, true);
  cmdRadial = new CommandButton("cmdRadial", "Range", fraKoltInput);
  cmdTheta = new CommandButton("cmdTheta", "Angle", fraKoltInput);
  cmdContour = new CommandButton("cmdContour", "Contour", fraKoltInput);
  cmdEnd = new CommandButton("cmdEnd", "TermC", fraKoltInput);
  auto required = [&](const char* name) {
    auto* box = new TextBox(name, fraKoltInput);
    box->setText("Required");
    box->setReadOnly(true);
    return box;
  };
  txtradial = required("txtradial");
  txttheta = required("txttheta");
  txtContour = required("txtContour");
  txtEnd = required("txtEnd");
  lblTraces = new Label("lblTraces", "Traces  ", fraKoltInput);
  lblXmin = new Label("lblXmin", "X-Min/Max  ", fraKoltInput);
  lblYmin = new Label("lblYmin", "Y-Min/Max  ", fraKoltInput);
  auto text_box = [](const char* name, const char* text, QWidget* parent) {
    auto* box = new TextBox(name, parent);
    box->setText(text);
    return box;
  };
  txtxmin = text_box("txtxmin", "Auto", fraKoltInput);
  txtxmax = text_box("txtxmax", "Auto", fraKoltInput);
  txtymin = text_box("txtymin", "Auto", fraKoltInput);
  txtymax = text_box("txtymax", "Auto", fraKoltInput);
  lblDelta = new Label("lblDelta", "Auto Delta  ", fraKoltInput);
  txtDelta = text_box("txtDelta", "txtDelta", fraKoltInput);
  lblFormat = new Label("lblFormat", "Format  ", fraKoltInput);
  txtFormat = text_box("txtFormat", "txtFormat", fraKoltInput);
  lblNum = new Label("lblNum", "Number of Decimals      ", fraKoltInput);
  CboNumber = new ComboBox("CboNumber", true, false, fraKoltInput);
  FraUnits = frame("FraUnits", " Azmiuth Units ", fraKoltInput, true);
  OptRads = new OptionButton("OptRads", "Radians", FraUnits);
  OptDegs = new OptionButton("OptDegs", "Degrees", FraUnits);
  OptDegs->setChecked(true);
  {
    auto* u = new QHBoxLayout(FraUnits);
    u->addWidget(OptRads);
    u->addWidget(OptDegs);
    auto* l = new QGridLayout(fraKoltInput);
    int c = 0;
    for (auto [button, box] : {std::pair{cmdRadial, txtradial}, std::pair{cmdTheta, txttheta},
                               std::pair{cmdContour, txtContour}, std::pair{cmdEnd, txtEnd}}) {
      l->addWidget(button, 0, c);
      l->addWidget(box, 1, c);
      ++c;
    }
    l->addWidget(lblTraces, 2, 0);
    l->addWidget(lblXmin, 3, 0);
    l->addWidget(txtxmin, 3, 1);
    l->addWidget(txtxmax, 3, 2);
    l->addWidget(lblYmin, 4, 0);
    l->addWidget(txtymin, 4, 1);
    l->addWidget(txtymax, 4, 2);
    l->addWidget(lblDelta, 5, 0);
    l->addWidget(txtDelta, 5, 1);
    l->addWidget(lblFormat, 6, 0);
    l->addWidget(txtFormat, 6, 1);
    l->addWidget(lblNum, 7, 0);
    l->addWidget(CboNumber, 7, 1);
    l->addWidget(FraUnits, 5, 2, 3, 2);
  }

  fraPrkoltInput = frame("fraPrkoltInput", " PrKolt ", central, true);
  lblXmm = new Label("lblXmm", "X - Min/Max  ", fraPrkoltInput);
  lblYmm = new Label("lblYmm", "Y - Min/Max  ", fraPrkoltInput);
  lblTic = new Label("lblTic", "Tic Interval  ", fraPrkoltInput);
  lblXoff = new Label("lblXoff", "X-OffSet  ", fraPrkoltInput);
  lblYoff = new Label("lblYoff", "Y-OffSet  ", fraPrkoltInput);
  txtXmm1 = text_box("txtXmm1", "Auto", fraPrkoltInput);
  txtXmm2 = text_box("txtXmm2", "Auto", fraPrkoltInput);
  txtYmm1 = text_box("txtYmm1", "Auto", fraPrkoltInput);
  txtYmm2 = text_box("txtYmm2", "Auto", fraPrkoltInput);
  txtTic = text_box("txtTic", "Auto", fraPrkoltInput);
  txtXoff = text_box("txtXoff", "0.0", fraPrkoltInput);
  txtYoff = text_box("txtYoff", "0.0", fraPrkoltInput);
  {
    auto* l = new QGridLayout(fraPrkoltInput);
    l->addWidget(lblXmm, 0, 0);
    l->addWidget(txtXmm1, 0, 1);
    l->addWidget(txtXmm2, 0, 2);
    l->addWidget(lblYmm, 1, 0);
    l->addWidget(txtYmm1, 1, 1);
    l->addWidget(txtYmm2, 1, 2);
    l->addWidget(lblTic, 2, 0);
    l->addWidget(txtTic, 2, 1);
    l->addWidget(lblXoff, 3, 0);
    l->addWidget(txtXoff, 3, 1);
    l->addWidget(lblYoff, 4, 0);
    l->addWidget(txtYoff, 4, 1);
  }

  fraHeader = frame("fraHeader", " Header Data ", central, true);
  lblHeaderRec = new FieldLabel("lblHeaderRec", kHeaderPrompt, true, fraHeader);
  (new QVBoxLayout(fraHeader))->addWidget(lblHeaderRec);
  fraLog = frame("fraLog", " Log File ", central, true);
  lblLogName = new FieldLabel("lblLogName", "lblLogName", true, fraLog);
  (new QVBoxLayout(fraLog))->addWidget(lblLogName);

  cmdContinue = new CommandButton("cmdContinue", "Continue", central);

  // --- arrangement ----------------------------------------------------------------
  auto* grid = new QGridLayout(central);
  grid->addWidget(fraAcronym, 0, 0, 4, 1);
  grid->addWidget(fraNumbofVars, 4, 0);
  grid->addWidget(fraIFile, 0, 1, 1, 3);
  grid->addWidget(fraPolar, 1, 1);
  grid->addWidget(fraSquare, 1, 1);
  grid->addWidget(fraCriteria, 1, 2);
  grid->addWidget(fraChoice, 1, 2, 2, 1);
  grid->addWidget(fraRestore, 1, 3);
  grid->addWidget(fraKoltInput, 3, 1, 1, 3);
  grid->addWidget(fraPrkoltInput, 3, 1, 1, 3, Qt::AlignBottom);
  grid->addWidget(fraHeader, 4, 1, 1, 2);
  grid->addWidget(fraLog, 4, 3);
  grid->addWidget(cmdContinue, 5, 3, Qt::AlignRight);
  grid->setColumnStretch(1, 1);
  grid->setColumnStretch(2, 1);
  grid->setColumnStretch(3, 1);
  platform::widgets::SetScrollingPage(*this, central);
}

void frmSweep::handle(void (frmSweep::*handler)()) {
  program_.run_handler([this, handler] { (this->*handler)(); });
}

void frmSweep::connect_handlers() {
  using CB = platform::widgets::CommandButton;
  using OB = platform::widgets::OptionButton;
  using LB = platform::widgets::ListBox;
  using TB = platform::widgets::TextBox;
  using C = platform::widgets::ComboBox;
  auto on = [this](auto* sender, auto signal, void (frmSweep::*handler)()) {
    connect(sender, signal, this, [this, handler] { handle(handler); });
  };
  on(mnuReset, &QAction::triggered, &frmSweep::mnuReset_Click);
  on(mnuTorva, &QAction::triggered, &frmSweep::mnuTorva_Click);
  on(mnuCont, &QAction::triggered, &frmSweep::mnuCont_Click);
  on(mnuLog, &QAction::triggered, &frmSweep::mnuLog_Click);
  on(mnuHeader, &QAction::triggered, &frmSweep::mnuHeader_Click);
  on(mnuSave, &QAction::triggered, &frmSweep::mnuSave_Click);
  on(mnuSaveAs, &QAction::triggered, &frmSweep::mnuSaveAs_Click);
  on(mnuPrintScreen, &QAction::triggered, &frmSweep::mnuPrintScreen_Click);
  on(mnuExit, &QAction::triggered, &frmSweep::mnuExit_Click);
  on(mnuContents, &QAction::triggered, &frmSweep::mnuContents_Click);
  on(mnuSearch, &QAction::triggered, &frmSweep::mnuSearch_Click);
  on(mnuAbout, &QAction::triggered, &frmSweep::mnuAbout_Click);
  on(cmdContinue, &CB::Click, &frmSweep::cmdContinue_Click);

  on(lstAcronyms, &LB::Click, &frmSweep::lstAcronyms_Click);
  on(lstAcronyms2, &LB::Click, &frmSweep::lstAcronyms2_Click);
  on(optAcroSeq, &OB::Click, &frmSweep::optAcroSeq_Click);
  on(optAcroAlpha, &OB::Click, &frmSweep::optAcroAlpha_Click);
  lstAcronyms->installEventFilter(this);
  lstAcronyms2->installEventFilter(this);

  on(cmdRadial, &CB::MouseUp, &frmSweep::cmdRadial_MouseUp);
  on(cmdTheta, &CB::MouseUp, &frmSweep::cmdTheta_MouseUp);
  on(cmdContour, &CB::MouseUp, &frmSweep::cmdContour_MouseUp);
  on(cmdEnd, &CB::MouseUp, &frmSweep::cmdEnd_MouseUp);
  connect(optTarget, &OB::MouseDown, this,
          [this] { program_.run_handler([this] { optBivarColumn_MouseDown(*optTarget, "CEPT"); }); });
  connect(optMean, &OB::MouseDown, this,
          [this] { program_.run_handler([this] { optBivarColumn_MouseDown(*optMean, "CEPD"); }); });
  connect(optMeanMiss, &OB::MouseDown, this,
          [this] { program_.run_handler([this] { optBivarColumn_MouseDown(*optMeanMiss, "BMEAN"); }); });
  on(optUnivar, &OB::MouseDown, &frmSweep::optUnivar_MouseDown);

  on(optPolarY, &OB::MouseUp, &frmSweep::optPolarY_MouseUp);
  on(optPolarN, &OB::MouseUp, &frmSweep::optPolarN_MouseUp);
  on(OptDegs, &OB::MouseUp, &frmSweep::MarkLogChanged);
  on(OptRads, &OB::MouseUp, &frmSweep::MarkLogChanged);
  on(optMiss, &OB::MouseUp, &frmSweep::optMiss_MouseUp);
  on(optOther, &OB::MouseUp, &frmSweep::optOther_MouseUp);
  on(CboNumber, &C::Click, &frmSweep::CboNumber_Click);
  on(CboNumber, &C::Change, &frmSweep::MarkLogChanged);

  for (TB* box : {txtDelta, txtFormat, txtxmin, txtxmax, txtymin, txtymax, txtTic, txtXoff, txtYoff})
    on(box, &TB::Change, &frmSweep::MarkLogChanged);
  on(txtDelta, &TB::LostFocus, &frmSweep::txtDelta_LostFocus);
  on(txtFormat, &TB::LostFocus, &frmSweep::txtFormat_LostFocus);
  auto limit = [this](TB* box, double ContourState::*limit_var, const char* title) {
    connect(box, &TB::LostFocus, this, [this, box, limit_var, title] {
      program_.run_handler([=, this] { txtLimit_LostFocus(*box, st().*limit_var, title); });
    });
  };
  limit(txtxmax, &ContourState::XMax, "Contour - Xmax");
  limit(txtxmin, &ContourState::XMin, "Contour - Xmin");
  limit(txtymax, &ContourState::YMax, "Contour - Ymax");
  limit(txtymin, &ContourState::YMin, "Contour - Ymin");
  auto non_negative = [this](TB* box, double ContourState::*var, const char* title) {
    connect(box, &TB::LostFocus, this, [this, box, var, title] {
      program_.run_handler([=, this] { txtNonNegative_LostFocus(*box, st().*var, title); });
    });
  };
  non_negative(txtTic, &ContourState::TicInterval, "Contour - Tic Interval");
  non_negative(txtXoff, &ContourState::XOffset, "Contour - X offset");
  non_negative(txtYoff, &ContourState::YOffset, "Contour - Y offset");
}

}  // namespace contour
