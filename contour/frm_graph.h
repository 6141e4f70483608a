// frmGraph, "Contour Graphics": the contour program's graph window. A square
// plot in data units (y upwards) on which the rays' labelled points, the
// range rings, the hand-drawn splines and the markers of the automatic
// contouring are drawn; the cursor readout of position and interpolated
// value; the colour key (shown, positioned, labelled, dragged); the menus of
// splines, automatic contouring, drawing-file export, printing, the colour
// key editor, options and help.
//
// Creating the window is its load (Form_Load). The handlers carry the
// window's names; the computations they call live in spline_fit,
// auto_contour, range_rings, contour_plm, temp_dat and graph_print.
#pragma once

#include <QGroupBox>
#include <QMainWindow>
#include <QPointer>
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "contour/auto_contour.h"
#include "contour/colour_key_settings.h"
#include "contour/frm_graph_canvas.h"
#include "contour/graph_print.h"
#include "contour/graph_surface.h"
#include "contour/working_files.h"
#include "platform/widgets/labels.h"

class QAction;
class QMenu;

namespace platform {
class FileTable;
}

namespace contour {

class ContourProgram;
struct ContourState;
class frmColor;

inline constexpr const char* kGraphCaption = "Contour Graphics";
// The name of the graph's print, and of its PDF file when there is no printer.
inline constexpr const char* kGraphDocumentName = "Contour graph";
inline constexpr int kTextFileNumber = 55;
// Opens Text.tmp on file 55, emptied or to add to: the window's scratch
// file, which the printing reads back while the window lives, so it is
// written in place (a Binary file) rather than under a temporary name.
void OpenTextItems(ContourProgram& program, bool emptied);
inline constexpr int kTwipsPerPixel = 15;

inline constexpr const char* kTenMoreEntries = "Ten more entries allowed in Spline Table!";
inline constexpr const char* kFiveMoreEntries = "Five more entries allowed in Spline Table!";
inline constexpr const char* kMaxPointsTitle = "Maximum Number of Points Reached.";
inline constexpr const char* kMaxPointsPrompt =
    "Spline Points and Drop More?\rYes - Both\rNo - Spline Only\rCancel - Neither";
inline constexpr const char* kDeleteSplineTitle = "Delete Spline";
inline constexpr const char* kDeleteConfirm = "Delete?";

class frmGraph : public QMainWindow, public GraphSurface {
  Q_OBJECT
 public:
  explicit frmGraph(ContourProgram& program);
  ~frmGraph() override;

  using Label = platform::widgets::Label;

  // --- controls, named as the design names them ------------------------------
  GraphCanvas* canvas;
  Label *lblR1, *lblXPosition, *lblT1, *lblYPosition, *lblResult, *lblVar, *lblTitle;
  QGroupBox* fraColor;
  std::array<QFrame*, 16> shpKey{};
  std::array<Label*, 16> lblColor{};
  Label* lblCminMax;

  QMenu *mnuGfile, *mnuColorBar, *mnuView, *mnuPoints, *mnuHelp;
  QAction *mnuSaveTemp, *mnuShape, *mnuCopy, *mnuPsetup, *mnuPScreen, *mnuGexit;
  QAction *mnuAlter, *mnuDeleteSpline, *mnuOptions;
  QAction *mnuColorKey, *mnuPosition, *mnuTitle, *mnuContourValue, *mnuContourVariable;
  QAction *mnuStartPoints, *mnuSplinePoints, *mnuExitSpline;
  QAction *mnuAuto, *mnuAutoCan;
  QAction *mnuContents, *mnuSearch, *mnuAbout;

  // --- event handlers ----------------------------------------------------------
  void Form_Load();
  void Form_MouseMove(double x, double y);
  void Form_MouseUp(Qt::MouseButton button, double x, double y);
  void Form_DragDrop(double x, double y);            // drop point in data units
  void fraColor_MouseDown(float grab_x, float grab_y);  // twips inside the key
  void fraColor_MouseUp();
  void fraColor_DragDrop(float x, float y);           // twips inside the key
  void Form_Unload();
  void mnuColorKey_Click();
  void mnuPosition_Click();
  void mnuTitle_Click();
  void mnuContourValue_Click();
  void mnuContourVariable_Click();
  void mnuAlter_Click();
  void mnuOptions_Click();
  void mnuGexit_Click();
  void mnuStartPoints_Click();
  void mnuSplinePoints_Click();
  void mnuExitSpline_Click();
  void mnuDeleteSpline_Click();
  void mnuSaveTemp_Click();
  void mnuAuto_Click();
  void mnuAutoCan_Click();
  void mnuShape_Click();
  void mnuPScreen_Click();
  void mnuPsetup_Click();
  void mnuCopy_Click();
  void mnuContents_Click();
  void mnuSearch_Click();
  void mnuAbout_Click();

  // --- the module procedures that work on this window -----------------------
  // Graphics.CompleteSpline: fits the captured points, draws the curve and
  // appends the element; nothing more when the fit is refused.
  void CompleteSpline();
  // Graphics.DrawRangeRings on the program state, drawing on this window.
  void DrawRangeRings();

  // --- GraphSurface (the main window's Continue) -----------------------------
  Scale ShowInDataUnits(double xmin, double xmax, double ymin, double ymax) override;
  void DrawLine(double x1, double y1, double x2, double y2, ColorValue color, int pen_width) override;
  void SetPoint(double x, double y, ColorValue color, int pen_width) override;
  void LabelPoint(double x, double y, const std::string& label) override;
  void LoadTempSplines() override;
  void SetTitle(const std::string& title) override;
  bool Loaded() const override { return loaded_; }

  // --- the colour key ---------------------------------------------------------
  ColorValue KeyColour(int i) const;
  void SetKeyColour(int i, ColorValue c);
  bool KeyVisible() const;
  // Position and size of the key frame in data units.
  double KeyLeftData() const;
  double KeyTopData() const;
  double KeyWidthData() const;
  double KeyHeightData() const;
  void MoveKeyTo(double left, double top);  // data units
  void SetKeyWidthData(double width);
  // The colour key editor, loaded hidden on first use.
  frmColor& ColorEditor();
  // Called by the editor when it unloads itself.
  void ColorEditorUnloaded();

  // The printer page of Print Screen. By default the current printer of the
  // program's printer set-up; tests put a recording surface in its place.
  std::function<std::unique_ptr<PrintSurface>()> make_print_surface;
  // The clipboard of Copy; by default the system clipboard.
  std::function<bool(const QImage&)> put_on_clipboard;

 protected:
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void build();
  void build_menus();
  void build_key();
  void run(const std::function<void()>& handler);
  void set_capture_menus(bool capturing);
  void draw_figures(const GraphFigures& figures);
  // A spline's sampled curve in `colour`, in the current draw mode; false when refused.
  bool draw_fitted(const std::vector<double>& x, const std::vector<double>& y, ColorValue colour);
  void write_text_record(double x, double y, const std::string& text, ColorValue colour, bool single);
  void position_top_strip();
  void plot_resized(double factor);
  GraphPrintView print_view() const;

  ContourProgram& program_;
  ContourState& state_;
  QPointer<frmColor> color_editor_;
  bool key_visible_ = false;
  bool dragging_key_ = false;
  bool unloaded_ = false;
  bool loaded_ = false;  // Form_Load went through
  friend class AutoWalkSink;
};

}  // namespace contour
