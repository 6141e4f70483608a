// frmColor "Color Values Setup", the editor of the graph window's colour
// key: a swatch and a lower-bound box per class, the marker size and the
// number of classes, Ok (the typed bounds and colours reach the key),
// Cancel, "Save to file" and "Restore Default" (the settings key). frmPick
// "Select Color": the colour picker of a swatch click.
#pragma once

#include <QDialog>
#include <QPointer>
#include <array>

#include "contour/colours.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/labels.h"

class QFrame;

namespace contour {

class ContourProgram;
struct ContourState;
class frmGraph;

inline constexpr const char* kColorEditorCaption = "Color Values Setup";
inline constexpr const char* kPickerCaption = "Select Color";
inline constexpr const char* kDataErrorRetry = "Error in data, Retry";
inline constexpr const char* kNumberOfColorsTitle = "Contour - number of colors";
inline constexpr const char* kPixelSizeTitle = "Contour - Pixel Size";
// The picker's palette, swatches 0..19.
inline constexpr std::array<ColorValue, 20> kPickerPalette{
    4194368, 12583104, 16711935, 4194304, 12582912, 16711680, 16776960, 16384,    49152,   65280,
    49344,   65535,    16576,    33023,   192,      255,      16777215, 12632256, 8421504, 0};

// A filled rectangle of one colour.
class Swatch : public QFrame {
  Q_OBJECT
 public:
  Swatch(const QString& name, QWidget* parent);
  ColorValue FillColor() const { return fill_; }
  void SetFillColor(ColorValue c);
  void SetBorderColor(ColorValue c);
  ColorValue BorderColor() const { return border_; }

 private:
  void restyle();
  ColorValue fill_ = kWhite;
  ColorValue border_ = kBlack;
};

class frmPick : public QDialog {
  Q_OBJECT
 public:
  explicit frmPick(ContourState& state, QWidget* parent = nullptr);
  std::array<Swatch*, 20> shpColor{};
  platform::widgets::CommandButton *cmdOk, *cmdCancel;
  int SelectedSwatch = 0;

  void Form_Load();
  void Form_MouseUp(double x, double y);  // twips
  void cmdOk_Click();
  void cmdCancel_Click();
  // Where swatch i lies in the window, in twips (the unit of Form_MouseUp).
  QRect SwatchRect(int i) const;

 protected:
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  ContourState& state_;
};

class frmColor : public QDialog {
  Q_OBJECT
 public:
  // A child of the graph window. It tells the graph when it unloads itself;
  // when it is deleted with the graph it tells nothing, since by then the
  // graph is no longer there to be told.
  frmColor(ContourProgram& program, frmGraph& graph);

  using Label = platform::widgets::Label;
  std::array<Swatch*, 16> shpColor{};
  std::array<platform::widgets::TextBox*, 16> txtColor{};
  Label *lblSize, *lblNumber, *lblCmin, *lblCmax;
  platform::widgets::ComboBox *cboSize, *cboNumber;
  platform::widgets::CommandButton *cmdICancel, *cmdIExit, *cmdSave, *cmdRestore;
  std::int16_t InitialMarkerSize = 0;
  std::int16_t InitialNumColors = 0;

  void Form_Load();
  void cboNumber_Click();
  void cboSize_Click();
  void Form_MouseUp(double x, double y);  // twips
  void cmdIExit_Click();
  void cmdICancel_Click();
  void cmdSave_Click();
  void cmdRestore_Click();

  // Source.FillRangeTexts, FillColorLists, CopyKeyColors.
  void FillRangeTexts();
  void FillColorLists();
  void CopyKeyColors();

  // Shows the editor modally; returns when Ok or Cancel has unloaded it.
  void ShowModal();
  // The picker of a swatch click, shown modally. Tests replace it.
  std::function<void(frmPick&)> show_picker;
  // Where swatch i lies in the window, in twips (the unit of Form_MouseUp);
  // a hidden swatch keeps its place.
  QRect SwatchRect(int i) const;

 protected:
  void mouseReleaseEvent(QMouseEvent* e) override;
  void reject() override;

 private:
  void show_count(int count);
  void unload();
  ContourProgram& program_;
  ContourState& state_;
  frmGraph& graph_;
};

}  // namespace contour
