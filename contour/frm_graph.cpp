#include "contour/frm_graph.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "contour/colour_key_editor.h"
#include "contour/colour_key_settings.h"
#include "contour/contour_program.h"
#include "contour/frm_sweep.h"
#include "contour/graph_readout.h"
#include "contour/number_text.h"
#include "contour/polar_xy.h"
#include "contour/ray_table.h"
#include "platform/file_names.h"
#include "platform/file_table.h"
#include "platform/number_pattern.h"
#include "platform/quoted_record.h"
#include "platform/ui_service.h"
#include "platform/widgets/menus.h"
#include "platform/widgets/window_fit.h"

namespace contour {

void OpenTextItems(ContourProgram& program, bool emptied) {
  platform::FileTable& files = program.files;
  files.close(kTextFileNumber);
  if (emptied) {
    program.working_files.EmptyTextItems();
    try {
      files.open_anew(kTextFileNumber, kTextFileName, platform::OpenMode::Binary);
    } catch (const platform::RunError& e) {
      program.working_files.TextItemsNotMade(e);
    }
  } else {
    files.open(kTextFileNumber, kTextFileName, platform::OpenMode::Binary);
  }
  platform::File& items = files.get(kTextFileNumber);
  if (emptied) program.working_files.MadeTextItems(items.path(), items.state());
  items.seek(items.length() + 1);
}

namespace {
constexpr int kCanvasPixels = 660;       // the square drawing area, when the screen has room
constexpr int kLeastCanvasPixels = 300;  // and on the smallest screens
constexpr int kSmallestPlotPixels = 120;  // the window made as small as a plot can be read
using platform::widgets::menu_item;
using platform::widgets::named_menu;
}  // namespace

frmGraph::frmGraph(ContourProgram& program) : program_(program), state_(program.state) {
  setAttribute(Qt::WA_DeleteOnClose);
  build();
  run([this] { Form_Load(); });
}

frmGraph::~frmGraph() {
  if (color_editor_) delete color_editor_.data();
}

void frmGraph::run(const std::function<void()>& handler) { program_.run_handler(handler); }

// --- building the window -------------------------------------------------------

void frmGraph::build() {
  setObjectName("frmGraph");
  setWindowTitle(kGraphCaption);
  auto* page = new QWidget;
  auto* column = new QVBoxLayout(page);
  column->setSpacing(2);

  // The readout strip above the plot: each value after its caption, with
  // room for the widest value it shows; hidden labels keep their place.
  const auto label = [](const char* name, const char* caption) {
    Label* l = new Label(name, caption);
    platform::widgets::keep_place(l);
    return l;
  };
  lblR1 = label("lblR1", "Range");
  lblXPosition = label("lblXPosition", "");
  lblT1 = label("lblT1", "Azmiuth");
  lblYPosition = label("lblYPosition", "");
  lblResult = label("lblResult", "Value");
  lblVar = label("lblVar", "Variable");
  lblTitle = label("lblTitle", "Title");
  const int number = lblXPosition->fontMetrics().horizontalAdvance("-0000000.00");
  for (Label* value : {lblXPosition, lblYPosition}) value->setMinimumWidth(number);
  lblResult->setMinimumWidth(number);
  auto* strip = new QHBoxLayout;
  strip->setSpacing(lblR1->fontMetrics().averageCharWidth());
  for (Label* l : {lblR1, lblXPosition, lblT1, lblYPosition, lblResult}) strip->addWidget(l);
  strip->setStretch(strip->indexOf(lblResult), 1);
  strip->addWidget(lblVar);
  column->addLayout(strip);
  lblTitle->setWordWrap(true);
  column->addWidget(lblTitle);
  setCentralWidget(page);
  build_menus();

  // The square plot, first as large as the screen leaves room for; then as
  // large as the window holds, when the window is made smaller or larger.
  const QSize room = platform::widgets::ScreenRoom(*this);
  const int chrome = menuBar()->sizeHint().height() + page->sizeHint().height() + column->spacing();
  const int side = std::clamp(std::min(room.height() - chrome, room.width() - 2 * column->contentsMargins().left()),
                              kLeastCanvasPixels, kCanvasPixels);
  canvas = new GraphCanvas;
  canvas->SetPreferredSide(side);
  canvas->setMinimumSize(kSmallestPlotPixels, kSmallestPlotPixels);
  column->addWidget(canvas, 1);
  lblTitle->setMaximumWidth(side);
  build_key();
  connect(canvas, &GraphCanvas::MouseMove, this, [this](double x, double y) { run([=, this] { Form_MouseMove(x, y); }); });
  connect(canvas, &GraphCanvas::MouseUp, this,
          [this](Qt::MouseButton b, double x, double y) { run([=, this] { Form_MouseUp(b, x, y); }); });
  connect(canvas, &GraphCanvas::PlotResized, this, [this](double factor) { plot_resized(factor); });
  // The whole square plot at first (adjustSize alone would stop at two
  // thirds of the screen); the side was chosen to fit the screen's room.
  resize(sizeHint());
}

void frmGraph::build_key() {
  fraColor = new QGroupBox("Color Key", canvas);
  fraColor->setObjectName("fraColor");
  fraColor->setAutoFillBackground(true);
  fraColor->installEventFilter(this);
  // Two columns of eight classes under the data minimum and maximum. Each
  // column brings its own left margin, so that the key at half width holds
  // the left column exactly.
  auto* key = new QVBoxLayout(fraColor);
  const QMargins m = key->contentsMargins();
  key->setContentsMargins(0, m.top(), 0, m.bottom());
  lblCminMax = new Label("lblCminMax", "", fraColor);
  lblCminMax->setIndent(m.left());
  lblCminMax->setAttribute(Qt::WA_TransparentForMouseEvents);
  key->addWidget(lblCminMax);
  auto* columns = new QHBoxLayout;
  columns->setSpacing(0);
  key->addLayout(columns);
  const int square = fraColor->fontMetrics().height();
  const int number = fraColor->fontMetrics().horizontalAdvance("-00000.0000");
  for (int half = 0; half < 2; ++half) {
    auto* holder = new QWidget(fraColor);
    holder->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* entries = new QGridLayout(holder);
    entries->setContentsMargins(m.left(), 0, 0, 0);
    entries->setVerticalSpacing(3);
    for (int row = 0; row < 8; ++row) {
      const int i = 8 * half + row;
      QFrame* sq = new QFrame(holder);
      sq->setObjectName(QString("shpKey%1").arg(i));
      sq->setFixedSize(square, square);
      sq->setAutoFillBackground(true);
      sq->setAttribute(Qt::WA_TransparentForMouseEvents);
      shpKey[static_cast<std::size_t>(i)] = sq;
      Label* l = new Label(QString("lblColor%1").arg(i), QString("color%1").arg(i), holder);
      l->setMinimumWidth(number);
      l->setAttribute(Qt::WA_TransparentForMouseEvents);
      lblColor[static_cast<std::size_t>(i)] = l;
      entries->addWidget(sq, row, 0);
      entries->addWidget(l, row, 1);
      SetKeyColour(i, kKeyDesignColours[static_cast<std::size_t>(i)]);
    }
    holder->setFixedWidth(holder->sizeHint().width());
    columns->addWidget(holder, 0, Qt::AlignLeft | Qt::AlignTop);
  }
  fraColor->resize(fraColor->sizeHint());
  fraColor->hide();  // the key starts hidden
}

void frmGraph::build_menus() {
  QMenuBar* bar = menuBar();
  mnuGfile = named_menu(bar, "mnuGfile", "&File");
  mnuSaveTemp = menu_item(mnuGfile, "mnuSaveTemp", "Save Temp.dat");
  mnuShape = menu_item(mnuGfile, "mnuShape", "Save CONTOUR.PLM...");
  mnuGfile->addSeparator();
  mnuCopy = menu_item(mnuGfile, "mnuCopy", "Copy to Clipboard");
  mnuCopy->setShortcut(QKeySequence("Ctrl+C"));
  mnuGfile->addSeparator();
  mnuPsetup = menu_item(mnuGfile, "mnuPsetup", "Print Set&up...");
  mnuPScreen = menu_item(mnuGfile, "mnuPScreen", "&Print Screen...");
  mnuPScreen->setShortcut(QKeySequence("Ctrl+P"));
  mnuGfile->addSeparator();
  mnuGexit = menu_item(mnuGfile, "mnuGexit", "E&xit Graphics Screen");

  mnuColorBar = named_menu(bar, "mnuColorBar", "&Edit");
  mnuAlter = menu_item(mnuColorBar, "mnuAlter", "&Alter Color Key...");
  mnuDeleteSpline = menu_item(mnuColorBar, "mnuDeleteSpline", "&Delete Spline...");
  mnuOptions = menu_item(mnuColorBar, "mnuOptions", "&Options...");

  mnuView = named_menu(bar, "mnuView", "&View");
  mnuColorKey = menu_item(mnuView, "mnuColorKey", "&Color Key");
  mnuPosition = menu_item(mnuView, "mnuPosition", "&Position");
  mnuTitle = menu_item(mnuView, "mnuTitle", "&Title");
  mnuContourValue = menu_item(mnuView, "mnuContourValue", "&Contour Value");
  mnuContourVariable = menu_item(mnuView, "mnuContourVariable", "Contour &Variable");
  for (QAction* a : {mnuColorKey, mnuPosition, mnuTitle, mnuContourValue, mnuContourVariable}) a->setCheckable(true);
  for (QAction* a : {mnuPosition, mnuTitle, mnuContourValue, mnuContourVariable}) a->setChecked(true);

  mnuPoints = named_menu(bar, "mnuPoints", "&Spline");
  mnuStartPoints = menu_item(mnuPoints, "mnuStartPoints", "&Start Points...");
  mnuSplinePoints = menu_item(mnuPoints, "mnuSplinePoints", "Spline &Points");
  mnuExitSpline = menu_item(mnuPoints, "mnuExitSpline", "E&xit");

  mnuAuto = menu_item(bar, "mnuAuto", "&Auto");
  mnuAutoCan = menu_item(bar, "mnuAutoCan", "Ca&ncel Auto");
  mnuAutoCan->setVisible(false);

  mnuHelp = named_menu(bar, "mnuHelp", "&Help");
  mnuContents = menu_item(mnuHelp, "mnuContents", "&Contents");
  mnuContents->setShortcut(QKeySequence(Qt::Key_F1));
  mnuSearch = menu_item(mnuHelp, "mnuSearch", "&Search for Help on...");
  mnuHelp->addSeparator();
  mnuAbout = menu_item(mnuHelp, "mnuAbout", "&About Program CONTOUR");

  for (QAction* a : {mnuSaveTemp, mnuShape, mnuDeleteSpline, mnuSplinePoints, mnuExitSpline}) a->setEnabled(false);

  const auto hook = [this](QAction* a, void (frmGraph::*handler)()) {
    connect(a, &QAction::triggered, this, [this, handler] { run([this, handler] { (this->*handler)(); }); });
  };
  hook(mnuSaveTemp, &frmGraph::mnuSaveTemp_Click);
  hook(mnuShape, &frmGraph::mnuShape_Click);
  hook(mnuCopy, &frmGraph::mnuCopy_Click);
  hook(mnuPsetup, &frmGraph::mnuPsetup_Click);
  hook(mnuPScreen, &frmGraph::mnuPScreen_Click);
  hook(mnuGexit, &frmGraph::mnuGexit_Click);
  hook(mnuAlter, &frmGraph::mnuAlter_Click);
  hook(mnuDeleteSpline, &frmGraph::mnuDeleteSpline_Click);
  hook(mnuOptions, &frmGraph::mnuOptions_Click);
  hook(mnuColorKey, &frmGraph::mnuColorKey_Click);
  hook(mnuPosition, &frmGraph::mnuPosition_Click);
  hook(mnuTitle, &frmGraph::mnuTitle_Click);
  hook(mnuContourValue, &frmGraph::mnuContourValue_Click);
  hook(mnuContourVariable, &frmGraph::mnuContourVariable_Click);
  hook(mnuStartPoints, &frmGraph::mnuStartPoints_Click);
  hook(mnuSplinePoints, &frmGraph::mnuSplinePoints_Click);
  hook(mnuExitSpline, &frmGraph::mnuExitSpline_Click);
  hook(mnuAuto, &frmGraph::mnuAuto_Click);
  hook(mnuAutoCan, &frmGraph::mnuAutoCan_Click);
  hook(mnuContents, &frmGraph::mnuContents_Click);
  hook(mnuSearch, &frmGraph::mnuSearch_Click);
  hook(mnuAbout, &frmGraph::mnuAbout_Click);
}

// --- load ----------------------------------------------------------------------

void frmGraph::Form_Load() {
  ContourState& s = state_;
  s.CircleFlag = false;
  frmSweep& main = program_.Sweep();
  lblTitle->SetCaption(main.lblTitleBox->Caption());
  lblVar->SetCaption(QString::fromStdString(s.AcroName[2]));
  lblR1->SetCaption(s.PolarFlag == 1 ? "Range" : "X");
  lblT1->SetCaption(s.PolarFlag == 1 ? "Angle" : "Y");
  OpenTextItems(program_, true);
  s.ShowPosition = s.ShowTitle = s.ShowValue = s.ShowVariable = true;
  s.AutoRunning = s.AutoDone = s.TicListReset = s.CaptureMode = false;
  s.PenColor = 0;
  s.MarkerSize = 3;
  const GraphKeySettings key = ReadGraphKeySettings(program_.rt(), program_.settings);
  for (int i = 0; i < 16; ++i) SetKeyColour(i, key.colours[static_cast<std::size_t>(i)]);
  s.NumColors = key.num_colors;
  ColorEditor().cboSize->SetText(QString::fromStdString(key.size_text));
  s.MarkerSize = key.marker_size;
  s.KeyTop = key.top;
  s.KeyLeft = key.left;
  loaded_ = true;
}

// --- the cursor readout -----------------------------------------------------------

void frmGraph::Form_MouseMove(double x, double y) {
  ContourState& s = state_;
  if (s.PolarFlag == 1) {
    const PolarPoint p = XYToPolar(static_cast<float>(x), static_cast<float>(y));
    float a = p.angle;
    if (s.DecreasingFlag == 1 && (s.FirstAngle <= 0 || a > 3.1415927f)) a = std::fabs(a - 6.2831853f);
    lblXPosition->SetCaption(QString::fromStdString(platform::format_pattern(p.range, "####.#")));
    frmSweep& main = program_.Sweep();
    if (main.OptRads->Value()) {
      lblYPosition->SetCaption(QString::fromStdString(platform::format_pattern(a, "#.#####")));
    }
    if (main.OptDegs->Value()) {
      lblYPosition->SetCaption(QString::fromStdString(platform::format_pattern(a * 57.29578f, "###.##")));
    }
  } else {
    lblXPosition->SetCaption(QString::fromStdString(platform::format_pattern(x, kFixedPicture)));
    lblYPosition->SetCaption(QString::fromStdString(platform::format_pattern(y, kFixedPicture)));
  }
  if (s.AutoRunning || platform::to_upper(s.InputMode) != "KOLT") return;
  const Interpolated v = InterpolateValue(s, static_cast<float>(x), static_cast<float>(y));
  lblResult->SetCaption(v.found ? QString::fromStdString(FormatReadoutValue(s.FormatSpec, v.value)) : "Unknown");
}

// --- view toggles ---------------------------------------------------------------

namespace {
void toggle(bool& flag, QAction* item, std::initializer_list<QWidget*> labels) {
  flag = !flag;
  for (QWidget* l : labels) l->setVisible(flag);
  item->setChecked(flag);
}
}  // namespace

void frmGraph::mnuPosition_Click() {
  toggle(state_.ShowPosition, mnuPosition, {lblR1, lblXPosition, lblT1, lblYPosition});
}
void frmGraph::mnuTitle_Click() { toggle(state_.ShowTitle, mnuTitle, {lblTitle}); }
void frmGraph::mnuContourValue_Click() { toggle(state_.ShowValue, mnuContourValue, {lblResult}); }
void frmGraph::mnuContourVariable_Click() { toggle(state_.ShowVariable, mnuContourVariable, {lblVar}); }

// --- the colour key ---------------------------------------------------------------

ColorValue frmGraph::KeyColour(int i) const {
  return FromQColor(shpKey[static_cast<std::size_t>(i)]->palette().color(QPalette::Window));
}

void frmGraph::SetKeyColour(int i, ColorValue c) {
  QFrame* sq = shpKey[static_cast<std::size_t>(i)];
  QPalette pal = sq->palette();
  pal.setColor(QPalette::Window, ToQColor(c));
  sq->setPalette(pal);
  sq->setProperty("colourValue", c);
}

bool frmGraph::KeyVisible() const { return key_visible_; }

double frmGraph::KeyLeftData() const { return canvas->ToData(fraColor->pos()).x(); }
double frmGraph::KeyTopData() const { return canvas->ToData(fraColor->pos()).y(); }
double frmGraph::KeyWidthData() const {
  const double ppu = canvas->PixelsPerUnitX();
  return ppu > 0 ? fraColor->width() / ppu : 0;
}
double frmGraph::KeyHeightData() const {
  return std::fabs(canvas->ToData(QPointF(0, fraColor->height())).y() - canvas->ToData(QPointF(0, 0)).y());
}

void frmGraph::MoveKeyTo(double left, double top) {
  const QPointF p = canvas->ToPixel(left, top);
  fraColor->move(static_cast<int>(std::lround(p.x())), static_cast<int>(std::lround(p.y())));
}

void frmGraph::SetKeyWidthData(double width) {
  fraColor->resize(static_cast<int>(std::lround(width * canvas->PixelsPerUnitX())), fraColor->height());
}

void frmGraph::mnuColorKey_Click() {
  ContourState& s = state_;
  double top = s.KeyTop.value_or(0);
  if (top < s.PlotYMin || top > s.PlotYMax) top = s.PlotYMax;
  s.KeyTop = top;
  double left = s.KeyLeft.value_or(0);
  if (left < s.PlotXMin || left > s.PlotXMax) left = s.PlotXMin;
  s.KeyLeft = left;
  MoveKeyTo(left, top);
  for (int i = 0; i < 16; ++i) {
    const bool shown = i < s.NumColors;
    shpKey[static_cast<std::size_t>(i)]->setVisible(shown);
    lblColor[static_cast<std::size_t>(i)]->setVisible(shown);
  }
  if (key_visible_) {
    key_visible_ = false;
    fraColor->hide();
    mnuColorKey->setChecked(false);
  } else {
    key_visible_ = true;
    fraColor->show();
    fraColor->raise();
    mnuColorKey->setChecked(true);
    SetKeyWidthData(s.NumColors <= 8 ? s.KeyHalfWidth : s.KeyWidth);
  }
  if (!s.UserRanges) {
    for (int k = 0; k < 16; ++k) {
      lblColor[static_cast<std::size_t>(k)]->SetCaption(
          QString::fromStdString(platform::format_pattern(s.RangeLevels[static_cast<std::size_t>(k)], "0.####")));
    }
  }
  lblCminMax->SetCaption(QString::fromStdString(platform::format_pattern(s.DataMin, "0.##") + "/" +
                                                platform::format_pattern(s.DataMax, "0.##")));
}

void frmGraph::fraColor_MouseDown(float grab_x, float grab_y) {
  state_.GrabX = grab_x;
  state_.GrabY = grab_y;
  dragging_key_ = true;
}

void frmGraph::fraColor_MouseUp() { dragging_key_ = false; }

void frmGraph::Form_DragDrop(double x, double y) {
  const ContourState& s = state_;
  dragging_key_ = false;
  if (!(s.FormWidth0 > 0 && s.FormHeight0 > 0)) return;
  const double left = x - (canvas->ScaleWidth() / s.FormWidth0) * s.GrabX;
  const double top = y - (canvas->ScaleHeight() / s.FormHeight0) * s.GrabY;
  MoveKeyTo(left, top);
}

void frmGraph::fraColor_DragDrop(float x, float y) {
  const ContourState& s = state_;
  dragging_key_ = false;
  if (!(s.FormWidth0 > 0 && s.FormHeight0 > 0)) return;
  const double left = KeyLeftData() + (x - s.GrabX) * (canvas->ScaleWidth() / s.FormWidth0);
  const double top = KeyTopData() + (y - s.GrabY) * (canvas->ScaleHeight() / s.FormHeight0);
  MoveKeyTo(left, top);
}

bool frmGraph::eventFilter(QObject* watched, QEvent* event) {
  if (watched != fraColor) return QMainWindow::eventFilter(watched, event);
  if (event->type() == QEvent::MouseButtonPress) {
    const auto* m = static_cast<QMouseEvent*>(event);
    const float gx = static_cast<float>(m->position().x() * kTwipsPerPixel);
    const float gy = static_cast<float>(m->position().y() * kTwipsPerPixel);
    run([=, this] { fraColor_MouseDown(gx, gy); });
    return true;
  }
  if (event->type() == QEvent::MouseButtonRelease && dragging_key_) {
    const auto* m = static_cast<QMouseEvent*>(event);
    const QPointF in_key = m->position();
    const QPointF on_canvas = fraColor->mapToParent(in_key);
    if (fraColor->rect().contains(in_key.toPoint())) {
      run([=, this] {
        fraColor_DragDrop(static_cast<float>(in_key.x() * kTwipsPerPixel), static_cast<float>(in_key.y() * kTwipsPerPixel));
      });
    } else if (canvas->rect().contains(on_canvas.toPoint())) {
      const QPointF d = canvas->ToData(on_canvas);
      run([=, this] { Form_DragDrop(d.x(), d.y()); });
    } else {
      run([this] { fraColor_MouseUp(); });
    }
    return true;
  }
  return QMainWindow::eventFilter(watched, event);
}

frmColor& frmGraph::ColorEditor() {
  if (!color_editor_) color_editor_ = new frmColor(program_, *this);
  return *color_editor_;
}

void frmGraph::ColorEditorUnloaded() { color_editor_ = nullptr; }

void frmGraph::mnuAlter_Click() {
  if (!key_visible_) mnuColorKey_Click();
  frmColor& editor = ColorEditor();
  for (int i = 0; i < 16; ++i) {
    editor.txtColor[static_cast<std::size_t>(i)]->SetText(lblColor[static_cast<std::size_t>(i)]->Caption());
  }
  editor.ShowModal();
}

void frmGraph::mnuOptions_Click() { program_.ShowOptions(); }

// --- help ----------------------------------------------------------------------

void frmGraph::mnuContents_Click() {
  try {
    program_.ui.show_help(program_.help_file(), platform::help::kContents);
  } catch (const std::exception&) {
  }
}

void frmGraph::mnuSearch_Click() {
  try {
    program_.ui.show_help(program_.help_file(), platform::help::kPartialKey);
  } catch (const std::exception&) {
  }
}

void frmGraph::mnuAbout_Click() { program_.ShowAbout(); }

// --- leaving -----------------------------------------------------------------------

void frmGraph::Form_Unload() {
  WriteKeyPosition(program_.rt(), program_.settings, KeyTopData(), KeyLeftData());
  state_.UserRanges = false;
  state_.GraphClosed = true;
  mnuShape->setEnabled(false);
}

void frmGraph::mnuGexit_Click() {
  Form_Unload();
  close();
}

void frmGraph::closeEvent(QCloseEvent* e) {
  // The automatic contouring runs inside this window's handler and needs the
  // window until it ends.
  if (state_.AutoRunning) {
    program_.ui.beep();
    e->ignore();
    return;
  }
  run([this] { Form_Unload(); });
  if (color_editor_) color_editor_->close();
  e->accept();
}

// --- GraphSurface ---------------------------------------------------------------

// The key keeps its size in pixels, the data units it spans change; so do
// the pixels of the plot that a drag of the key is measured in.
void frmGraph::plot_resized(double factor) {
  ContourState& s = state_;
  if (!(s.FormWidth0 > 0 && s.FormHeight0 > 0)) return;  // not yet shown in data units
  s.FormHeight0 = static_cast<float>(canvas->PlotHeight() * kTwipsPerPixel);
  s.FormWidth0 = static_cast<float>(canvas->PlotWidth() * kTwipsPerPixel);
  s.KeyWidth /= factor;
  s.KeyHalfWidth /= factor;
}

GraphSurface::Scale frmGraph::ShowInDataUnits(double xmin, double xmax, double ymin, double ymax) {
  show();
  raise();
  activateWindow();
  Scale scale;
  scale.FormHeight0 = static_cast<float>(canvas->PlotHeight() * kTwipsPerPixel);
  scale.FormWidth0 = static_cast<float>(canvas->PlotWidth() * kTwipsPerPixel);
  canvas->SetScale(xmin, ymax, xmax, ymin);
  scale.KeyWidth = KeyWidthData();
  return scale;
}

void frmGraph::DrawLine(double x1, double y1, double x2, double y2, ColorValue color, int pen_width) {
  canvas->draw_width = pen_width;
  canvas->Line(x1, y1, x2, y2, color);
}

void frmGraph::SetPoint(double x, double y, ColorValue color, int pen_width) {
  canvas->draw_width = pen_width;
  canvas->PSet(x, y, color);
}

void frmGraph::LabelPoint(double x, double y, const std::string& label) {
  canvas->Print(x, y, QString::fromStdString(label));
  write_text_record(x, y, label, 0, false);
}

void frmGraph::SetTitle(const std::string& title) { lblTitle->SetCaption(QString::fromStdString(title)); }

void frmGraph::write_text_record(double x, double y, const std::string& text, ColorValue colour, bool single) {
  const platform::Precision p = single ? platform::Precision::Single : platform::Precision::Double;
  platform::QuotedRecord rec;
  rec.number(x, p).number(y, p).str(text).integer(colour);
  rec.write_to(program_.files.get(kTextFileNumber));
}

void frmGraph::draw_figures(const GraphFigures& figures) {
  for (const GraphFigure& f : figures) canvas->Draw(f);
}

}  // namespace contour
