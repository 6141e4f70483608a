#include "contour/colour_key_editor.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QMouseEvent>
#include <QPalette>
#include <QPointer>
#include <cmath>

#include "contour/colour_key_settings.h"
#include "contour/contour_program.h"
#include "contour/frm_graph.h"
#include "contour/number_text.h"
#include "platform/number_pattern.h"
#include "platform/numbers.h"
#include "platform/run_error.h"
#include "platform/ui_service.h"
#include "platform/widgets/window_fit.h"

namespace contour {

namespace {

// A control's place in the dialog in twips.
QRect twips_rect(const QWidget& w) {
  const QRect r = w.geometry();
  return QRect(r.topLeft() * kTwipsPerPixel, r.size() * kTwipsPerPixel);
}

// The value of a box's text, as the editor takes it: its leading number.
double value_of(const QString& text) { return platform::leading_number(text.toStdString()); }

// A 16-bit whole number from a list's text; RunError 6 when it does not fit.
int list_value(const QString& text, double add = 0) {
  return platform::round_to_int16(value_of(text) + add);
}

QString shortest_single(double v) {
  return QString::fromStdString(platform::round_trip_number(v, platform::Precision::Single));
}
}  // namespace

// --- Swatch --------------------------------------------------------------------

Swatch::Swatch(const QString& name, QWidget* parent) : QFrame(parent) {
  setObjectName(name);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  restyle();
}

void Swatch::SetFillColor(ColorValue c) {
  fill_ = c;
  restyle();
}

void Swatch::SetBorderColor(ColorValue c) {
  border_ = c;
  restyle();
}

void Swatch::restyle() {
  const QColor f = ToQColor(fill_), b = ToQColor(border_);
  setStyleSheet(QString("QFrame#%1 { background-color: %2; border: 1px solid %3; }")
                    .arg(objectName(), f.name(), b.name()));
}

// --- frmPick -------------------------------------------------------------------

QRect frmPick::SwatchRect(int i) const { return twips_rect(*shpColor[static_cast<std::size_t>(i)]); }

frmPick::frmPick(ContourState& state, QWidget* parent) : QDialog(parent), state_(state) {
  setObjectName("frmPick");
  setWindowTitle(kPickerCaption);
  // Four rows of five swatches, Ok and Cancel at the right.
  auto* page = new QHBoxLayout(this);
  page->setSizeConstraint(QLayout::SetFixedSize);
  auto* swatches = new QGridLayout;
  const int side = fontMetrics().height();
  for (int i = 0; i < 20; ++i) {
    Swatch* s = new Swatch(QString("shpColor%1").arg(i), this);
    s->setFixedSize(5 * side / 4, 3 * side / 2);
    s->SetFillColor(kPickerPalette[static_cast<std::size_t>(i)]);
    shpColor[static_cast<std::size_t>(i)] = s;
    swatches->addWidget(s, i / 5, i % 5);
  }
  page->addLayout(swatches);
  cmdOk = new platform::widgets::CommandButton("cmdOk", "Ok", this);
  cmdOk->setDefault(true);
  cmdCancel = new platform::widgets::CommandButton("cmdCancel", "Cancel", this);
  auto* buttons = new QVBoxLayout;
  buttons->addWidget(cmdOk);
  buttons->addStretch(1);
  buttons->addWidget(cmdCancel);
  page->addLayout(buttons);
  layout()->activate();
  connect(cmdOk, &platform::widgets::CommandButton::Click, this, [this] { cmdOk_Click(); });
  connect(cmdCancel, &platform::widgets::CommandButton::Click, this, [this] { cmdCancel_Click(); });
  Form_Load();
}

void frmPick::Form_Load() {
  state_.PickedColor = -1;
  SelectedSwatch = 0;
}

void frmPick::Form_MouseUp(double x, double y) {
  for (int i = 0; i < 20; ++i) {
    const QRect r = SwatchRect(i);
    if (r.left() < x && x < r.left() + r.width() && r.top() < y && y < r.top() + r.height()) {
      SelectedSwatch = i;
      shpColor[static_cast<std::size_t>(i)]->SetBorderColor(kWhite);
      break;
    }
  }
  for (int i = 0; i < 20; ++i) {
    if (i != SelectedSwatch) shpColor[static_cast<std::size_t>(i)]->SetBorderColor(kBlack);
  }
}

void frmPick::cmdOk_Click() {
  state_.PickedColor = shpColor[static_cast<std::size_t>(SelectedSwatch)]->FillColor();
  accept();
}

void frmPick::cmdCancel_Click() {
  state_.PickedColor = -1;
  reject();
}

void frmPick::mouseReleaseEvent(QMouseEvent* e) {
  Form_MouseUp(e->position().x() * kTwipsPerPixel, e->position().y() * kTwipsPerPixel);
}

// --- frmColor ------------------------------------------------------------------

QRect frmColor::SwatchRect(int i) const { return twips_rect(*shpColor[static_cast<std::size_t>(i)]); }

frmColor::frmColor(ContourProgram& program, frmGraph& graph)
    : QDialog(&graph), program_(program), state_(program.state), graph_(graph) {
  setObjectName("frmColor");
  setWindowTitle(kColorEditorCaption);
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  setPalette(white);
  setAutoFillBackground(true);
  // Left: the classes in two columns of eight, each a swatch and its bound;
  // hidden classes keep their place. Right: the lists and the data's range.
  // Below: the four buttons, each as wide as its caption needs.
  auto* page = new QVBoxLayout(this);
  page->setSizeConstraint(QLayout::SetFixedSize);
  auto* top = new QHBoxLayout;
  page->addLayout(top);
  auto* classes = new QGridLayout;
  top->addLayout(classes);
  const int side = fontMetrics().height();
  const int bound = fontMetrics().horizontalAdvance("-00000.0000");
  for (int i = 0; i < 16; ++i) {
    Swatch* s = new Swatch(QString("shpColor%1").arg(i), this);
    s->setFixedSize(3 * side / 2, side);
    shpColor[static_cast<std::size_t>(i)] = s;
    auto* t = new platform::widgets::TextBox(QString("txtColor%1").arg(i), this);
    t->setMinimumWidth(bound);
    txtColor[static_cast<std::size_t>(i)] = t;
    platform::widgets::keep_place(s);  // hidden classes keep their place
    platform::widgets::keep_place(t);
    classes->addWidget(s, i % 8, i < 8 ? 0 : 2);
    classes->addWidget(t, i % 8, i < 8 ? 1 : 3);
  }
  classes->setColumnMinimumWidth(2, 3 * side / 2 + side);  // the gap between the columns
  auto* lists = new QVBoxLayout;
  top->addSpacing(side);
  top->addLayout(lists);
  lblSize = new Label("lblSize", "Marker Size   ", this);
  cboSize = new platform::widgets::ComboBox("cboSize", true, false, this);
  lblNumber = new Label("lblNumber", "Number of colors", this);
  cboNumber = new platform::widgets::ComboBox("cboNumber", true, false, this);
  lblCmin = new Label("lblCmin", "", this);
  lblCmax = new Label("lblCmax", "", this);
  for (Label* l : {lblCmin, lblCmax}) l->setMinimumWidth(fontMetrics().horizontalAdvance("Data Max = -00000.0000"));
  for (QWidget* w : std::initializer_list<QWidget*>{lblSize, cboSize, lblNumber, cboNumber}) lists->addWidget(w);
  lists->addSpacing(side);
  lists->addWidget(lblCmin);
  lists->addWidget(lblCmax);
  lists->addStretch(1);
  const auto button = [this](const char* name, const char* caption) {
    return new platform::widgets::CommandButton(name, caption, this);
  };
  cmdICancel = button("cmdICancel", "Cancel");
  cmdIExit = button("cmdIExit", "Ok");
  cmdSave = button("cmdSave", "Save to file");
  cmdRestore = button("cmdRestore", "Restore Default");
  auto* buttons = new QHBoxLayout;
  for (auto* b : {cmdICancel, cmdIExit, cmdSave, cmdRestore}) buttons->addWidget(b);
  page->addLayout(buttons);
  layout()->activate();
  const auto hook = [this](auto* sender, auto signal, void (frmColor::*handler)()) {
    connect(sender, signal, this, [this, handler] { program_.run_handler([this, handler] { (this->*handler)(); }); });
  };
  hook(cmdICancel, &platform::widgets::CommandButton::Click, &frmColor::cmdICancel_Click);
  hook(cmdIExit, &platform::widgets::CommandButton::Click, &frmColor::cmdIExit_Click);
  hook(cmdSave, &platform::widgets::CommandButton::Click, &frmColor::cmdSave_Click);
  hook(cmdRestore, &platform::widgets::CommandButton::Click, &frmColor::cmdRestore_Click);
  hook(cboNumber, &platform::widgets::ComboBox::Click, &frmColor::cboNumber_Click);
  hook(cboSize, &platform::widgets::ComboBox::Click, &frmColor::cboSize_Click);
  show_picker = [](frmPick& pick) { pick.exec(); };
  Form_Load();
}

void frmColor::FillRangeTexts() {
  for (int i = 0; i < 16; ++i) {
    txtColor[static_cast<std::size_t>(i)]->SetText(shortest_single(state_.RangeLevels[static_cast<std::size_t>(i)]));
  }
}

void frmColor::FillColorLists() {
  const QSignalBlocker a(cboSize), b(cboNumber);
  cboSize->Clear();
  for (int i = 0; i <= 10; ++i) cboSize->AddItem(QString::number(i));
  cboNumber->Clear();
  for (int i = 1; i <= 16; ++i) cboNumber->AddItem(QString::number(i));
}

void frmColor::CopyKeyColors() {
  for (int i = 0; i < 16; ++i) shpColor[static_cast<std::size_t>(i)]->SetFillColor(graph_.KeyColour(i));
}

void frmColor::show_count(int count) {
  for (int i = 0; i < 16; ++i) {
    shpColor[static_cast<std::size_t>(i)]->setVisible(i < count);
    txtColor[static_cast<std::size_t>(i)]->setVisible(i < count);
  }
}

void frmColor::Form_Load() {
  FillRangeTexts();
  FillColorLists();
  const QSignalBlocker a(cboSize), b(cboNumber);
  cboSize->SetText(QString::number(state_.MarkerSize));
  InitialMarkerSize = state_.MarkerSize;
  InitialNumColors = state_.NumColors;
  cboNumber->SetText(QString::number(state_.NumColors));
  CopyKeyColors();
  show_count(state_.NumColors);
  lblCmin->SetCaption(QString::fromStdString("Data Min = " + platform::format_pattern(state_.DataMin, "0.####")));
  lblCmax->SetCaption(QString::fromStdString("Data Max = " + platform::format_pattern(state_.DataMax, "0.####")));
}

void frmColor::cboNumber_Click() {
  try {
    int n = list_value(cboNumber->Text());
    if (n < 1 || n > 16) {
      n = 1;
      const QSignalBlocker block(cboNumber);
      cboNumber->SetText("1");
    }
    state_.NumColors = static_cast<std::int16_t>(n);
    show_count(n);
  } catch (const platform::RunError&) {
    program_.ui.beep();
    program_.ui.message_box(kDataErrorRetry, platform::mb::kExclamation, kNumberOfColorsTitle);
  }
}

void frmColor::cboSize_Click() {
  try {
    int m = list_value(cboSize->Text(), 1);
    const QSignalBlocker block(cboSize);
    if (m < 1) {
      m = 1;
      cboSize->SetText("1");
    } else if (m > 10) {
      m = 10;
      cboSize->SetText("10");
    }
    state_.MarkerSize = static_cast<std::int16_t>(m);
  } catch (const platform::RunError&) {
    program_.ui.beep();
    program_.ui.message_box(kDataErrorRetry, platform::mb::kExclamation, kPixelSizeTitle);
  }
}

void frmColor::Form_MouseUp(double x, double y) {
  layout()->activate();
  for (int i = 0; i < 16; ++i) {
    const QRect r = SwatchRect(i);
    if (!(r.left() < x && x < r.left() + r.width() && r.top() < y && y < r.top() + r.height())) continue;
    try {
      frmPick pick(state_, this);
      show_picker(pick);
      if (state_.PickedColor >= 1) shpColor[static_cast<std::size_t>(i)]->SetFillColor(state_.PickedColor);
    } catch (const platform::RunError& e) {
      if (e.number() != 0) {
        program_.ui.message_box("Error # " + str_text(e.number()) + " was generated by Contour\r" + e.description(),
                                platform::mb::kExclamation, "Error");
      }
    }
    return;
  }
}

void frmColor::cmdIExit_Click() {
  state_.UserRanges = true;
  std::array<double, 16> b{};
  for (int k = 0; k < 16; ++k) b[static_cast<std::size_t>(k)] = value_of(txtColor[static_cast<std::size_t>(k)]->Text());
  if (b[0] < 0) state_.UserRanges = false;
  for (int k = 0; k < 15; ++k) {
    if (b[static_cast<std::size_t>(k)] >= b[static_cast<std::size_t>(k + 1)]) state_.UserRanges = false;
  }
  if (state_.NumColors != InitialNumColors) state_.UserRanges = true;
  for (int i = 0; i < 16; ++i) {
    graph_.lblColor[static_cast<std::size_t>(i)]->SetCaption(
        QString::fromStdString(shortest_text(b[static_cast<std::size_t>(i)])));
    state_.RangeLevels[static_cast<std::size_t>(i)] = static_cast<float>(b[static_cast<std::size_t>(i)]);
  }
  for (int i = 0; i < 16; ++i) {
    graph_.SetKeyColour(i, shpColor[static_cast<std::size_t>(i)]->FillColor());
    graph_.shpKey[static_cast<std::size_t>(i)]->setVisible(i < state_.NumColors);
    graph_.lblColor[static_cast<std::size_t>(i)]->setVisible(i < state_.NumColors);
  }
  graph_.SetKeyWidthData(state_.NumColors < 9 ? state_.KeyHalfWidth : state_.KeyWidth);
  unload();
}

void frmColor::cmdICancel_Click() {
  state_.MarkerSize = InitialMarkerSize;
  state_.NumColors = InitialNumColors;
  state_.UserRanges = false;
  unload();
}

void frmColor::reject() { cmdICancel_Click(); }  // Escape answers Cancel

void frmColor::cmdSave_Click() {
  std::array<ColorValue, 16> colours{};
  std::array<std::string, 16> bounds;
  for (int i = 0; i < 16; ++i) {
    colours[static_cast<std::size_t>(i)] = shpColor[static_cast<std::size_t>(i)]->FillColor();
    bounds[static_cast<std::size_t>(i)] = txtColor[static_cast<std::size_t>(i)]->Text().toStdString();
  }
  SaveColourKey(program_.rt(), program_.settings, colours, cboNumber->Text().toStdString(),
                cboSize->Text().toStdString(), bounds);
}

void frmColor::cmdRestore_Click() {
  std::array<ColorValue, 16> key{};
  for (int i = 0; i < 16; ++i) key[static_cast<std::size_t>(i)] = graph_.KeyColour(i);
  state_.NumColors = 16;
  const RestoredColourKey r = ReadColourKeyDefaults(program_.rt(), program_.settings, key);
  for (int i = 0; i < 16; ++i) {
    shpColor[static_cast<std::size_t>(i)]->SetFillColor(r.colours[static_cast<std::size_t>(i)]);
    state_.RangeLevels[static_cast<std::size_t>(i)] = state_.DefaultRanges[static_cast<std::size_t>(i)];
    txtColor[static_cast<std::size_t>(i)]->SetText(shortest_single(state_.DefaultRanges[static_cast<std::size_t>(i)]));
  }
  const QSignalBlocker a(cboSize), b(cboNumber);
  state_.NumColors = static_cast<std::int16_t>(r.num_colors);
  cboNumber->SetText(QString::number(state_.NumColors));
  state_.MarkerSize = static_cast<std::int16_t>(r.marker_size);
  cboSize->SetText(QString::number(state_.MarkerSize - 1));
  show_count(state_.NumColors);
}

void frmColor::ShowModal() {
  QPointer<frmColor> self(this);
  exec();
  if (self) unload();  // closed some other way: unloaded all the same
}

void frmColor::unload() {
  if (isVisible()) done(QDialog::Accepted);
  deleteLater();
  graph_.ColorEditorUnloaded();
}

void frmColor::mouseReleaseEvent(QMouseEvent* e) {
  const double x = e->position().x() * kTwipsPerPixel, y = e->position().y() * kTwipsPerPixel;
  program_.run_handler([this, x, y] { Form_MouseUp(x, y); });
}

}  // namespace contour
