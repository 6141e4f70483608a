#include "contour/colour_key_editor.h"

#include <QMouseEvent>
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

namespace contour {

namespace {
int px(int twips) { return twips / kTwipsPerPixel; }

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

QRect frmPick::SwatchRect(int i) {
  static constexpr std::array<int, 5> lefts{200, 700, 1200, 1700, 2200};
  static constexpr std::array<int, 4> tops{100, 600, 1100, 1600};
  int top = tops[static_cast<std::size_t>(i / 5)];
  if (i == 13 || i == 14) top = 1095;
  if (i >= 17) top = 1605;
  return QRect(lefts[static_cast<std::size_t>(i % 5)], top, 375, 495);
}

frmPick::frmPick(ContourState& state, QWidget* parent) : QDialog(parent), state_(state) {
  setObjectName("frmPick");
  setWindowTitle(kPickerCaption);
  setFixedSize(px(4440), px(2355));
  for (int i = 0; i < 20; ++i) {
    Swatch* s = new Swatch(QString("shpColor%1").arg(i), this);
    const QRect r = SwatchRect(i);
    s->setGeometry(px(r.left()), px(r.top()), px(r.width()), px(r.height()));
    s->SetFillColor(kPickerPalette[static_cast<std::size_t>(i)]);
    shpColor[static_cast<std::size_t>(i)] = s;
  }
  cmdOk = new platform::widgets::CommandButton("cmdOk", "Ok", this);
  cmdOk->setGeometry(px(2775), px(450), px(1440), px(390));
  cmdOk->setDefault(true);
  cmdCancel = new platform::widgets::CommandButton("cmdCancel", "Cancel", this);
  cmdCancel->setGeometry(px(2775), px(1425), px(1440), px(390));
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

QRect frmColor::SwatchRect(int i) { return QRect(i < 8 ? 75 : 1725, 150 + 400 * (i % 8), 375, 270); }

frmColor::frmColor(ContourProgram& program, frmGraph& graph)
    : QDialog(&graph), program_(program), state_(program.state), graph_(graph) {
  setObjectName("frmColor");
  setWindowTitle(kColorEditorCaption);
  setFixedSize(px(5265), px(4125));
  setStyleSheet("QDialog#frmColor { background-color: white; }");
  for (int i = 0; i < 16; ++i) {
    Swatch* s = new Swatch(QString("shpColor%1").arg(i), this);
    const QRect r = SwatchRect(i);
    s->setGeometry(px(r.left()), px(r.top()), px(r.width()), px(r.height()));
    shpColor[static_cast<std::size_t>(i)] = s;
    auto* t = new platform::widgets::TextBox(QString("txtColor%1").arg(i), this);
    t->setGeometry(px(i < 8 ? 525 : 2250), px(r.top()), px(1000), px(285));
    txtColor[static_cast<std::size_t>(i)] = t;
  }
  lblSize = new Label("lblSize", "Marker Size   ", this);
  lblSize->move(px(3525), px(150));
  cboSize = new platform::widgets::ComboBox("cboSize", true, false, this);
  cboSize->setGeometry(px(3525), px(525), px(1065), 24);
  lblNumber = new Label("lblNumber", "Number of colors", this);
  lblNumber->move(px(3375), px(1350));
  cboNumber = new platform::widgets::ComboBox("cboNumber", true, false, this);
  cboNumber->setGeometry(px(3525), px(1725), px(1065), 24);
  lblCmin = new Label("lblCmin", "", this);
  lblCmin->move(px(3375), px(2265));
  lblCmax = new Label("lblCmax", "", this);
  lblCmax->move(px(3375), px(2715));
  for (Label* l : {lblCmin, lblCmax}) l->setMinimumWidth(px(1850));
  const auto button = [this](const char* name, const char* caption, int left) {
    auto* b = new platform::widgets::CommandButton(name, caption, this);
    b->setGeometry(px(left), px(3480), px(975), px(400));
    return b;
  };
  cmdICancel = button("cmdICancel", "Cancel", 150);
  cmdIExit = button("cmdIExit", "Ok", 1290);
  cmdSave = button("cmdSave", "Save to file", 2505);
  cmdRestore = button("cmdRestore", "Restore Default", 3795);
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
