// The controls of window 1 and where they sit.
#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QVBoxLayout>

#include "sweep/frm_sweep1.h"
#include "sweep/window_layout.h"
#include "platform/widgets/menus.h"
#include "platform/widgets/window_fit.h"

namespace sweep {

namespace {

using platform::widgets::menu_item;
using platform::widgets::named_menu;

using platform::widgets::CheckBox;
using platform::widgets::FieldLabel;
using platform::widgets::Label;

using layout::frame;
using layout::plain_frame;

}  // namespace

void frmSweep1::build_layout() {
  setObjectName("frmSweep1");
  setWindowTitle(QString());

  // --- menus ---------------------------------------------------------------
  mnuFile = named_menu(menuBar(), "mnuFile", "&File");
  mnuOpen = named_menu(mnuFile, "mnuOpen", "&Open");
  mnuImpact = menu_item(mnuOpen, "mnuImpact", "IMPACT.ASC File...");
  mnuHeader = menu_item(mnuOpen, "mnuHeader", "Header File...");
  mnuExit = menu_item(mnuFile, "mnuExit", "E&xit");
  layout::add_help_menu(*this);

  auto* central = new QWidget;
  auto* page = new QVBoxLayout(central);

  // --- guidance and progress ------------------------------------------------
  lblLeadCaption = layout::lead_caption(QString());
  page->addWidget(lblLeadCaption);

  pnlPleaseWait = new Panel("pnlPleaseWait");
  lblPleaseWait = new Label("lblPleaseWait", QString(), pnlPleaseWait);
  lblPleaseWait->setAlignment(Qt::AlignCenter);
  (new QHBoxLayout(pnlPleaseWait))->addWidget(lblPleaseWait);
  pnlPleaseWait->hide();
  page->addWidget(pnlPleaseWait);

  // --- the input file ----------------------------------------------------------
  page->addWidget(layout::input_info_frame(*this));

  auto* middle = new QHBoxLayout;
  page->addLayout(middle, 1);

  // --- left: the acronym lists -------------------------------------------------
  auto* left = new QVBoxLayout;
  middle->addLayout(left, 2);
  fraAlAcroList = frame("fraAlAcroList", "Acronym List");
  optAcroAlpha = new OptionButton("optAcroAlpha", "Alphabetical", fraAlAcroList);
  optAcroSeq = new OptionButton("optAcroSeq", "Sequential", fraAlAcroList);
  lstAcroList = new ListBox("lstAcroList", false, fraAlAcroList);
  lstAlphaAcros = new ListBox("lstAlphaAcros", true, fraAlAcroList);
  lstAlphaAcros->hide();
  auto* lists = new QVBoxLayout(fraAlAcroList);
  auto* order = new QHBoxLayout;
  order->addWidget(optAcroAlpha);
  order->addWidget(optAcroSeq);
  order->addStretch(1);
  lists->addLayout(order);
  lists->addWidget(lstAcroList, 1);
  lists->addWidget(lstAlphaAcros, 1);
  for (ListBox* list : {lstAcroList, lstAlphaAcros}) {
    list->setMinimumHeight(8 * list->fontMetrics().lineSpacing());
    list->setMaximumWidth(24 * list->fontMetrics().averageCharWidth());  // names of at most 16 letters
  }
  left->addWidget(fraAlAcroList, 1);

  left->addWidget(layout::variable_count_frame(*this));

  // --- right: range and angle, layout, units, display options -----------------
  auto* right = new QVBoxLayout;
  middle->addLayout(right, 3);
  fraRangeAngle2 = frame("fraRangeAngle2", "Range and Angle");
  cmdRange = new CommandButton("cmdRange", "Range");
  cmdAzimuth = new CommandButton("cmdAzimuth", "Angle");
  lblRange = new FieldLabel("lblRange", QString());
  lblAzimuth = new FieldLabel("lblAzimuth", QString());
  auto* chosen = new QGridLayout(fraRangeAngle2);
  chosen->addWidget(cmdRange, 0, 0);
  chosen->addWidget(cmdAzimuth, 0, 1);
  chosen->addWidget(lblRange, 1, 0);
  chosen->addWidget(lblAzimuth, 1, 1);
  chosen->setColumnStretch(0, 1);
  chosen->setColumnStretch(1, 1);
  right->addWidget(fraRangeAngle2);

  auto option_pair = [](QGroupBox* box, OptionButton* first, OptionButton* second) {
    auto* column = new QVBoxLayout(box);
    column->addWidget(first);
    column->addWidget(second);
    column->addStretch(1);
  };
  fraPolar = frame("fraPolar", "Polar");
  optPolarYes = new OptionButton("optPolarYes", "Yes", fraPolar);
  optPolarNo = new OptionButton("optPolarNo", "No", fraPolar);
  optPolarYes->SetValue(true);
  option_pair(fraPolar, optPolarYes, optPolarNo);
  fraAzUnits = frame("fraAzUnits", "Angle Units");
  optAzRad = new OptionButton("optAzRad", "Radians", fraAzUnits);
  optAzDeg = new OptionButton("optAzDeg", "Degrees", fraAzUnits);
  optAzRad->SetValue(true);
  option_pair(fraAzUnits, optAzRad, optAzDeg);
  fraAzUnits->hide();
  fraUnits = frame("fraUnits", "Input Data Units");
  optMetric = new OptionButton("optMetric", "SI", fraUnits);
  optEnglish = new OptionButton("optEnglish", "English", fraUnits);
  optMetric->SetValue(true);
  option_pair(fraUnits, optMetric, optEnglish);
  auto* choices = new QHBoxLayout;
  choices->addWidget(fraPolar, 1);
  choices->addWidget(fraAzUnits, 1);
  choices->addWidget(fraUnits, 1);
  right->addLayout(choices);

  // Display options: three rows (what is laid over the drawing) against the
  // columns "TORVA File", "Previous Data File" and the chosen file's name.
  fraDisplayOpts = frame("fraDisplayOpts", "Display Options");
  lblImpactPoints = new Label("lblImpactPoints", "Impact Points");
  lblTrajectoryTr = new Label("lblTrajectoryTr", "Trajectory Traces");
  lblRangeOver = new Label("lblRangeOver", "Range Map Overlay");
  Label1 = new Label("Label1", "TORVA File");
  Label2 = new Label("Label2", "Previous Data File");
  Label1->setAlignment(Qt::AlignCenter);
  Label2->setAlignment(Qt::AlignCenter);
  // One grid for the captions, the boxes and the file names, so that each
  // row lines up; the two box columns' frames lie behind their cells.
  auto* options = new QGridLayout(fraDisplayOpts);
  options->setVerticalSpacing(2);
  fraTORVAF = plain_frame("fraTORVAF");
  fraPrev = plain_frame("fraPrev");
  layout::lay_behind(options, fraTORVAF, 1, 1, 3, 1);
  layout::lay_behind(options, fraPrev, 1, 2, 3, 1);
  chkTorFileImp = new CheckBox("chkTorFileImp", QString());
  chkTorFileTT = new CheckBox("chkTorFileTT", QString());
  chkDataFileImp = new CheckBox("chkDataFileImp", QString());
  chkDataFileTT = new CheckBox("chkDataFileTT", QString());
  chkDataFileRM = new CheckBox("chkDataFileRM", QString());
  lblIPDataFN = new FieldLabel("lblIPDataFN", QString());
  lblTTDFN = new FieldLabel("lblTTDFN", QString());
  lblRMODFN = new FieldLabel("lblRMODFN", QString());
  chkTorFileImp->setToolTip("Impact points of the input file, tabulated by TABLOR");
  chkTorFileTT->setToolTip("Trajectory traces of Traj.ASC, tabulated by TABLOR");
  chkDataFileImp->setToolTip("A user made impact points file");
  chkDataFileTT->setToolTip("A user made trajectory traces file");
  chkDataFileRM->setToolTip("A range map file");

  options->addWidget(Label1, 0, 1);
  options->addWidget(Label2, 0, 2);
  const QList<Label*> row_names{lblImpactPoints, lblTrajectoryTr, lblRangeOver};
  const QList<CheckBox*> torva{chkTorFileImp, chkTorFileTT, nullptr};
  const QList<CheckBox*> previous{chkDataFileImp, chkDataFileTT, chkDataFileRM};
  const QList<FieldLabel*> file_names{lblIPDataFN, lblTTDFN, lblRMODFN};
  for (int row = 0; row < 3; ++row) {
    options->addWidget(row_names[row], row + 1, 0);
    if (torva[row]) options->addWidget(torva[row], row + 1, 1, Qt::AlignCenter);
    options->addWidget(previous[row], row + 1, 2, Qt::AlignCenter);
    options->addWidget(file_names[row], row + 1, 3);
  }
  options->setColumnStretch(3, 1);
  options->setColumnMinimumWidth(3, 24 * lblIPDataFN->fontMetrics().averageCharWidth());

  pnlTimerMes = new Panel("pnlTimerMes");
  lblTimerMes = new Label("lblTimerMes", QString(), pnlTimerMes);
  lblTimerMes->setAlignment(Qt::AlignCenter);
  (new QHBoxLayout(pnlTimerMes))->addWidget(lblTimerMes);
  layout::keep_place(pnlTimerMes);
  pnlTimerMes->hide();
  // The notice shows above the file names, beside the column headings.
  options->addWidget(pnlTimerMes, 0, 3);
  right->addWidget(fraDisplayOpts);
  fraDisplayOpts->hide();
  right->addStretch(1);

  // --- bottom: definitions and Continue ------------------------------------------
  auto* bottom = new QHBoxLayout;
  fraHeaderData = frame("fraHeaderData", "Header Data");
  lblHeaderData = new FieldLabel("lblHeaderData", kHeaderDataPrompt, true);
  lblHeaderData->setMinimumHeight(2 * lblHeaderData->fontMetrics().lineSpacing() + 10);
  lblHeaderData->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  (new QVBoxLayout(fraHeaderData))->addWidget(lblHeaderData);
  bottom->addWidget(fraHeaderData, 1);

  cmdContinue1 = new CommandButton("cmdContinue1", "Continue");
  cmdContinue2 = new CommandButton("cmdContinue2", "Continue");
  cmdContinue2->hide();
  cmdContinue2->setEnabled(false);
  auto* buttons = new QGridLayout;
  buttons->addWidget(cmdContinue1, 0, 0, Qt::AlignBottom);
  buttons->addWidget(cmdContinue2, 0, 0, Qt::AlignBottom);  // the same place
  for (CommandButton* b : {cmdContinue1, cmdContinue2}) {
    b->setMinimumWidth(110);
    layout::keep_place(b);
  }
  bottom->addLayout(buttons);
  page->addLayout(bottom);

  platform::widgets::SetScrollingPage(*this, central);

  tmrTimer = new QTimer(this);
  tmrTimer->setObjectName("tmrTimer");
  tmrTimer->setInterval(3000);
}

}  // namespace sweep
