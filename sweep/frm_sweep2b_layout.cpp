// The controls of window 2 and where they sit: the acronym lists on the left;
// on the right the input file, the output grid and, in one band below it,
// the statistics frame or the delivery-accuracy frame; along the bottom the
// header data and Continue. The notice, counter and progress panels float
// over the foot of that band. The page scrolls when the window is made
// smaller than its controls need.
#include <QAction>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "accuracy/aim_point_accuracy.h"
#include "platform/progress_sink.h"
#include "statistics/writer_frame.h"
#include "sweep/frm_sweep1.h"
#include "sweep/frm_sweep2b.h"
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
using layout::keep_place;
using layout::plain_frame;

platform::widgets::Panel* floating_panel(const QString& name, Label*& label, const QString& label_name) {
  auto* panel = new platform::widgets::Panel(name);
  label = new Label(label_name, QString(), panel);
  label->setAlignment(Qt::AlignCenter);
  label->setMinimumWidth(24 * label->fontMetrics().averageCharWidth());
  (new QHBoxLayout(panel))->addWidget(label);
  panel->hide();
  return panel;
}

// The width of the counter's widest text: either pass's caption and an aim
// point's number of the most digits, each the font's widest.
int widest_count(const Label& label) {
  const QFontMetrics metrics = label.fontMetrics();
  QChar widest_digit = '0';
  for (const QChar digit : QStringLiteral("123456789")) {
    if (metrics.horizontalAdvance(digit) > metrics.horizontalAdvance(widest_digit)) widest_digit = digit;
  }
  const QString number(platform::kMostCountDigits, widest_digit);
  int width = 0;
  for (const char* caption : {statistics::kCounterCaption, accuracy::kAimPointCaption}) {
    width = std::max(width, metrics.horizontalAdvance(QString::fromLatin1(caption) + number));
  }
  return width + 2 * (label.margin() + label.frameWidth());
}

}  // namespace

void frmSweep2B::build_layout() {
  setObjectName("frmSweep2B");
  setWindowTitle(QString());

  // --- menus -------------------------------------------------------------------
  mnuFile = named_menu(menuBar(), "mnuFile", "&File");
  mnuOpen = named_menu(mnuFile, "mnuOpen", "&Open");
  mnuHeader = menu_item(mnuOpen, "mnuHeader", "Header File...");
  mnuExit = menu_item(mnuFile, "mnuExit", "E&xit");
  layout::add_help_menu(*this);

  auto* central = new QWidget;
  auto* page = new QVBoxLayout(central);

  lblLeadCaption = layout::lead_caption(kLead2First);
  page->addWidget(lblLeadCaption);

  auto* middle = new QHBoxLayout;
  page->addLayout(middle, 1);

  // --- left: the acronym lists ----------------------------------------------------
  auto* left = new QVBoxLayout;
  middle->addLayout(left, 0);
  fraAlAcroList = frame("fraAlAcroList", "Acronym List");
  lstAcroList = new ListBox("lstAcroList", false, fraAlAcroList);
  lstAlAcroList = new ListBox("lstAlAcroList", true, fraAlAcroList);
  lstAlAcroList->hide();
  optAcroSeq = new OptionButton("optAcroSeq", "Sequential", fraAlAcroList);
  optAcroAlpha = new OptionButton("optAcroAlpha", "Alphabetical", fraAlAcroList);
  auto* lists = new QVBoxLayout(fraAlAcroList);
  lists->addWidget(lstAcroList, 1);
  lists->addWidget(lstAlAcroList, 1);
  auto* order = new QHBoxLayout;
  order->addWidget(optAcroSeq);
  order->addWidget(optAcroAlpha);
  order->addStretch(1);
  lists->addLayout(order);
  for (ListBox* list : {lstAcroList, lstAlAcroList}) {
    list->setMinimumHeight(8 * list->fontMetrics().lineSpacing());
    list->setMaximumWidth(24 * list->fontMetrics().averageCharWidth());  // names of at most 16 letters
  }
  left->addWidget(fraAlAcroList, 1);

  left->addWidget(layout::variable_count_frame(*this));

  // --- right -----------------------------------------------------------------------
  auto* right = new QVBoxLayout;
  middle->addLayout(right, 1);

  right->addWidget(layout::input_info_frame(*this));

  // The output grid: one row per kind of output, one column per source, all
  // cells in one grid so that each row's boxes and data-file name line up
  // with its caption. The column frames lie behind their cells.
  fraOutput = frame("fraOutput", "Output Desired");
  auto* grid = new QGridLayout(fraOutput);
  grid->setVerticalSpacing(2);
  fraGenSta = plain_frame("fraGenSta");
  fraDAStats = plain_frame("fraDAStats");
  fraTorvaFile = plain_frame("fraTorvaFile");
  fraDataFile = plain_frame("fraDataFile");
  fraFileNames = frame("fraFileNames", "Data File Names:");
  fraFileNames->setFlat(true);
  enum Column { kCaption, kGeneral, kDelivery, kTorva, kPrevious, kNames, kColumns };
  constexpr int kRows = 5;
  layout::lay_behind(grid, fraGenSta, 1, kCaption, kRows, 2);
  layout::lay_behind(grid, fraDAStats, 1, kDelivery, kRows, 1);
  layout::lay_behind(grid, fraTorvaFile, 1, kTorva, kRows, 1);
  layout::lay_behind(grid, fraDataFile, 1, kPrevious, kRows, 1);
  layout::lay_behind(grid, fraFileNames, 0, kNames, kRows + 1, 1);

  lblGenStat = new Label("lblGenStat", "General Statistics");
  lblDAS = new Label("lblDAS", "Delivery Accuracy Statistics");
  lblTorFile = new Label("lblTorFile", "TORVA File");
  lblDataFile = new Label("lblDataFile", "Previous Data File");
  const QList<Label*> headings{lblGenStat, lblDAS, lblTorFile, lblDataFile};
  for (int c = 0; c < headings.size(); ++c) {
    headings[c]->setAlignment(Qt::AlignCenter);
    grid->addWidget(headings[c], 0, kGeneral + c);
  }
  lblImpactPoints = new Label("lblImpactPoints", "Impact Points");
  lblTrajectoryTr = new Label("lblTrajectoryTr", "Trajectory Traces");
  lblErrorEllipses = new Label("lblErrorEllipses", "Error Ellipses");
  lblBoundCon = new Label("lblBoundCon", "Boundaries and Contours");
  lblRangeOver = new Label("lblRangeOver", "Range Map Overlay");
  chkTrajTraces = new CheckBox("chkTrajTraces", QString());
  chkErrorEllips = new CheckBox("chkErrorEllips", QString());
  chkBouCon = new CheckBox("chkBouCon", QString());
  chkDAImpact = new CheckBox("chkDAImpact", QString());
  chkDAErrorEll = new CheckBox("chkDAErrorEll", QString());
  chkTorFileImp = new CheckBox("chkTorFileImp", QString());
  chkTorFileTT = new CheckBox("chkTorFileTT", QString());
  chkDataFileImp = new CheckBox("chkDataFileImp", QString());
  chkDataFileTT = new CheckBox("chkDataFileTT", QString());
  chkDataFileEE = new CheckBox("chkDataFileEE", QString());
  chkDataFileBC = new CheckBox("chkDataFileBC", QString());
  chkDataFileRM = new CheckBox("chkDataFileRM", QString());
  lblIPDataFN = new FieldLabel("lblIPDataFN", QString());
  lblTTDFN = new FieldLabel("lblTTDFN", QString());
  lblEEDFN = new FieldLabel("lblEEDFN", QString());
  lblBCDFN = new FieldLabel("lblBCDFN", QString());
  lblRMODFN = new FieldLabel("lblRMODFN", QString());
  // Row by row: caption, then the box of each source column (none where the
  // row has no such source), then the data-file name.
  const QList<Label*> captions{lblImpactPoints, lblTrajectoryTr, lblErrorEllipses, lblBoundCon, lblRangeOver};
  const QList<QList<CheckBox*>> boxes{{nullptr, chkDAImpact, chkTorFileImp, chkDataFileImp},
                                      {chkTrajTraces, nullptr, chkTorFileTT, chkDataFileTT},
                                      {chkErrorEllips, chkDAErrorEll, nullptr, chkDataFileEE},
                                      {chkBouCon, nullptr, nullptr, chkDataFileBC},
                                      {nullptr, nullptr, nullptr, chkDataFileRM}};
  const QList<FieldLabel*> names{lblIPDataFN, lblTTDFN, lblEEDFN, lblBCDFN, lblRMODFN};
  for (int r = 0; r < kRows; ++r) {
    grid->addWidget(captions[r], 1 + r, kCaption);
    for (int c = 0; c < 4; ++c) {
      if (boxes[r][c]) grid->addWidget(boxes[r][c], 1 + r, kGeneral + c, Qt::AlignCenter);
    }
    grid->addWidget(names[r], 1 + r, kNames);
    names[r]->SetPreferredChars(44);
  }
  chkDAImpact->hide();
  for (QWidget* w : std::initializer_list<QWidget*>{chkDAImpact, chkTorFileImp, chkTorFileTT}) keep_place(w);
  grid->setColumnStretch(kNames, 1);

  // GE SIGMA lies over the "TORVA File" column, whose boxes hide with it shown.
  fraGESIGMA = plain_frame("fraGESIGMA");
  lblGESIGMA = new Label("lblGESIGMA", "GE SIGMA", fraGESIGMA);
  txtGESIGMA = new TextBox("txtGESIGMA", fraGESIGMA);
  txtGESIGMA->setMaximumWidth(8 * txtGESIGMA->fontMetrics().averageCharWidth());
  {
    auto* sigma = new QVBoxLayout(fraGESIGMA);
    sigma->setContentsMargins(0, 0, 0, 0);
    sigma->addStretch(1);
    sigma->addWidget(lblGESIGMA, 0, Qt::AlignCenter);
    sigma->addWidget(txtGESIGMA, 0, Qt::AlignCenter);
    sigma->addStretch(1);
  }
  grid->addWidget(fraGESIGMA, 1, kTorva, kRows, 1);
  fraGESIGMA->hide();

  // The X and Y traces with the TLE file, below the grid inside the output frame.
  fraXYTraces = frame("fraXYTraces", "X and Y Traces");
  cmdXTrace = new CommandButton("cmdXTrace", "X Trace", fraXYTraces);
  cmdYTrace = new CommandButton("cmdYTrace", "Y Trace", fraXYTraces);
  lblXTrace = new FieldLabel("lblXTrace", QString(), false, fraXYTraces);
  lblYTrace = new FieldLabel("lblYTrace", QString(), false, fraXYTraces);
  chkTLE = new CheckBox("chkTLE", "Target Location Errors", fraXYTraces);
  lblTLEName = new Label("lblTLEName", "Name", fraXYTraces);
  lblTLEFileName = new FieldLabel("lblTLEFileName", QString(), false, fraXYTraces);
  lblTLETitle = new Label("lblTLETitle", "Title", fraXYTraces);
  lblTLETitleName = new FieldLabel("lblTLETitleName", QString(), false, fraXYTraces);
  {
    auto* traces = new QGridLayout(fraXYTraces);
    traces->addWidget(cmdXTrace, 0, 0);
    traces->addWidget(lblXTrace, 0, 1);
    traces->addWidget(cmdYTrace, 0, 2);
    traces->addWidget(lblYTrace, 0, 3);
    auto* tle = new QHBoxLayout;
    tle->addWidget(chkTLE);
    tle->addWidget(lblTLEName);
    tle->addWidget(lblTLEFileName, 3);
    tle->addWidget(lblTLETitle);
    tle->addWidget(lblTLETitleName, 2);
    traces->addLayout(tle, 1, 0, 1, 4);
    traces->setColumnStretch(1, 1);
    traces->setColumnStretch(3, 1);
  }
  for (QWidget* w : std::initializer_list<QWidget*>{lblTLEName, lblTLEFileName, lblTLETitle, lblTLETitleName}) {
    keep_place(w);
    w->hide();
  }
  grid->addWidget(fraXYTraces, 1 + kRows, 0, 1, kColumns);
  fraXYTraces->hide();
  right->addWidget(fraOutput);

  // --- the band below the grid: statistics or delivery accuracy -------------------------
  fraStatisticalAnalysis = frame("fraStatisticalAnalysis", "Statistical Analysis:");
  const char* statistic_captions[] = {"",
                                      "Mean",
                                      "Variance",
                                      "Standard Deviation",
                                      "Mean Deviation",
                                      "Root Mean Squared",
                                      "RSS of Mean and Standard Deviation",
                                      "UniVarient CEP"};
  auto* options = new QWidget(fraStatisticalAnalysis);
  auto* option_grid = new QGridLayout(options);
  option_grid->setContentsMargins(0, 0, 0, 0);
  for (int i = 1; i <= 7; ++i) {
    optStatAnalysis[i] =
        new OptionButton(QString("optStatAnalysis%1").arg(i), statistic_captions[i], options);
    option_grid->addWidget(optStatAnalysis[i], (i - 1) % 4, (i - 1) / 4);
  }
  keep_place(optStatAnalysis[7]);
  optStatAnalysis[7]->hide();  // never offered here
  optStatAnalysis[7]->setEnabled(false);

  fraBivar = frame("fraBivar", "Bivariate Statistics");
  chkBiVar = new CheckBox("chkBiVar", "CEP", fraBivar);
  cmdBivCEPX = new CommandButton("cmdBivCEPX", "X Trace", fraBivar);
  cmdBivCEPY = new CommandButton("cmdBivCEPY", "Y Trace", fraBivar);
  lblBivCEPX = new FieldLabel("lblBivCEPX", QString(), false, fraBivar);
  lblBivCEPY = new FieldLabel("lblBivCEPY", QString(), false, fraBivar);
  lblCEPPercent = new Label("lblCEPPercent", "CEP Percent", fraBivar);
  txtCEPPercent = new TextBox("txtCEPPercent", fraBivar);
  txtCEPPercent->SetText("50");
  txtCEPPercent->setMaximumWidth(8 * txtCEPPercent->fontMetrics().averageCharWidth());
  for (QWidget* w : std::initializer_list<QWidget*>{cmdBivCEPX, cmdBivCEPY, lblCEPPercent, txtCEPPercent}) {
    w->setEnabled(false);
  }
  {
    auto* bivar = new QGridLayout(fraBivar);
    bivar->addWidget(chkBiVar, 0, 0);
    bivar->addWidget(lblCEPPercent, 0, 1, Qt::AlignRight);
    bivar->addWidget(txtCEPPercent, 0, 2);
    bivar->addWidget(cmdBivCEPX, 1, 0);
    bivar->addWidget(lblBivCEPX, 1, 1, 1, 2);
    bivar->addWidget(cmdBivCEPY, 2, 0);
    bivar->addWidget(lblBivCEPY, 2, 1, 1, 2);
    bivar->setColumnStretch(1, 1);
  }
  fraSmooth = plain_frame("fraSmooth");
  chkSmoothing = new CheckBox("chkSmoothing", "Smoothing", fraSmooth);
  (new QHBoxLayout(fraSmooth))->addWidget(chkSmoothing);
  QSizePolicy no_place = fraSmooth->sizePolicy();
  no_place.setRetainSizeWhenHidden(false);
  fraSmooth->setSizePolicy(no_place);
  fraSmooth->hide();  // the box is never offered; its value comes from SweepF2.Log
  {
    auto* statistics = new QHBoxLayout(fraStatisticalAnalysis);
    statistics->addWidget(options, 2);
    statistics->addWidget(fraBivar, 2);
    statistics->addWidget(fraSmooth);
  }
  fraStatisticalAnalysis->hide();

  fraDASA = frame("fraDASA", "Delivery Accuracy Statistical Analysis");
  lblTargetRadius = new Label("lblTargetRadius", "Target Radius", fraDASA);
  txtTargetRadius = new TextBox("txtTargetRadius", fraDASA);
  lblGranularity = new Label("lblGranularity", "Granularity", fraDASA);
  txtGranularity = new TextBox("txtGranularity", fraDASA);
  lblPCCE = new Label("lblPCCE", "% Circular Error", fraDASA);
  txtPCCE = new TextBox("txtPCCE", fraDASA);
  lblPCEE = new Label("lblPCEE", "% Elliptical Error", fraDASA);
  txtPCEE = new TextBox("txtPCEE", fraDASA);
  cmdSpeed = new CommandButton("cmdSpeed", "Speed", fraDASA);
  lblSpeed = new FieldLabel("lblSpeed", QString(), false, fraDASA);
  cmdAzim = new CommandButton("cmdAzim", "Azimuth", fraDASA);
  lblAzim = new FieldLabel("lblAzim", QString(), false, fraDASA);
  cmdDive = new CommandButton("cmdDive", "Dive", fraDASA);
  lblDive = new FieldLabel("lblDive", QString(), false, fraDASA);
  fraAzimUnits = frame("fraAzimUnits", "Units");
  lblAzimUnits = new UnitLabel("lblAzimUnits", fraAzimUnits);
  fraDiveUnits = frame("fraDiveUnits", "Units");
  lblDiveUnits = new UnitLabel("lblDiveUnits", fraDiveUnits);
  // A unit frame sits on its row: its caption at the left of the unit.
  for (auto [units, unit] : {std::pair{fraAzimUnits, lblAzimUnits}, std::pair{fraDiveUnits, lblDiveUnits}}) {
    units->setFlat(true);
    auto* row = new QHBoxLayout(units);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(unit);
    unit->setMinimumWidth(5 * unit->fontMetrics().averageCharWidth());
  }
  {
    auto* da = new QGridLayout(fraDASA);
    const QList<QPair<Label*, TextBox*>> entries{{lblTargetRadius, txtTargetRadius},
                                                 {lblGranularity, txtGranularity},
                                                 {lblPCCE, txtPCCE},
                                                 {lblPCEE, txtPCEE}};
    for (int r = 0; r < entries.size(); ++r) {
      da->addWidget(entries[r].first, r, 0);
      da->addWidget(entries[r].second, r, 1);
      entries[r].second->setMaximumWidth(12 * entries[r].second->fontMetrics().averageCharWidth());
    }
    const QList<QPair<CommandButton*, FieldLabel*>> pickers{{cmdSpeed, lblSpeed}, {cmdAzim, lblAzim}, {cmdDive, lblDive}};
    for (int r = 0; r < pickers.size(); ++r) {
      da->addWidget(pickers[r].first, r, 2);
      da->addWidget(pickers[r].second, r, 3);
    }
    da->addWidget(fraAzimUnits, 1, 4);
    da->addWidget(fraDiveUnits, 2, 4);
    da->setColumnStretch(3, 1);
  }
  fraDASA->hide();

  // Both frames share one band, where they overlap; the notice, the aim-point
  // counter and the progress text float over its foot.
  auto* band = new QWidget;
  auto* stack = new QGridLayout(band);
  stack->setContentsMargins(0, 0, 0, 0);
  stack->addWidget(fraStatisticalAnalysis, 0, 0);
  stack->addWidget(fraDASA, 0, 0);
  pnlTimerMes = floating_panel("pnlTimerMes", lblTimerMes, "lblTimerMes");
  pnlCount = floating_panel("pnlCount", lblCount, "lblCount");
  // A pass shows one count after another with no event loop between, where
  // the layout would follow the text: the counter holds its widest from the
  // first count on, and stays put.
  lblCount->setMinimumWidth(std::max(lblCount->minimumWidth(), widest_count(*lblCount)));
  pnlPleaseWait = floating_panel("pnlPleaseWait", lblPleaseWait, "lblPleaseWait");
  stack->addWidget(pnlTimerMes, 0, 0, Qt::AlignLeft | Qt::AlignBottom);
  stack->addWidget(pnlCount, 0, 0, Qt::AlignHCenter | Qt::AlignBottom);
  stack->addWidget(pnlPleaseWait, 0, 0, Qt::AlignRight | Qt::AlignBottom);
  right->addWidget(band);
  right->addStretch(1);

  // --- bottom: definitions and Continue ---------------------------------------------------
  auto* bottom = new QHBoxLayout;
  fraHeaderData = frame("fraHeaderData", "Header Data");
  lblHeaderData = new FieldLabel("lblHeaderData", kHeaderDataPrompt, true);
  lblHeaderData->setMinimumHeight(2 * lblHeaderData->fontMetrics().lineSpacing() + 10);
  lblHeaderData->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  (new QVBoxLayout(fraHeaderData))->addWidget(lblHeaderData);
  bottom->addWidget(fraHeaderData, 1);
  cmdContinue1 = new CommandButton("cmdContinue1", "Continue");
  cmdContinue1->setMinimumWidth(cmdContinue1->sizeHint().width() + 20);
  bottom->addWidget(cmdContinue1, 0, Qt::AlignBottom);
  page->addLayout(bottom);

  platform::widgets::SetScrollingPage(*this, central);

  tmrTimer = new QTimer(this);
  tmrTimer->setObjectName("tmrTimer");
  tmrTimer->setInterval(3000);
}

}  // namespace sweep
