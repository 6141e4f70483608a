// Printing the graph: the graph redrawn on the printer page from the program
// state, element by element, in the graph's data coordinates with a margin
// of a tenth of each span, stretched by the page's aspect about the origin:
//   q = page width / page height (landscape) or height / width (portrait),
//   landscape corners ((PlotXMin - dx) q, PlotYMax + dy), ((PlotXMax + dx) q,
//   PlotYMin - dy); portrait ((PlotXMin - dx), (PlotYMax + dy) q) ...
// In order: axis labels (the readout line and the title, above the plot),
// axes, range rings, rays, text items (Text.tmp), user splines (when
// SplineFirst > 0), the colour key (when it is shown). A point is printed
// when the screen shows it: inside the plot or on an edge (InsidePlot).
// A step that fails is reported and printing goes on with the next step; the
// document is ended in any case.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "contour/contour_state.h"
#include "contour/colours.h"

namespace platform {
class File;
}

namespace contour {

inline constexpr const char* kPrintErrorMessage = "Error Printing the screen.";
inline constexpr const char* kPrintErrorTitle = "print Screen";
inline constexpr const char* kClipboardErrorMessage = "Error using clipboard";
inline constexpr const char* kClipboardErrorTitle = "mnuCopy - ";
inline constexpr int kPrintSetupFlags = 64;

enum class PrintLineStyle { Solid, Dashed, Dotted };

// The printer operations the printing uses. The Qt printer implements it;
// tests record.
class PrintSurface {
 public:
  virtual ~PrintSurface() = default;
  virtual int PageWidth() = 0;
  virtual int PageHeight() = 0;
  virtual int Orientation() = 0;  // 1 portrait, 2 landscape
  // User coordinates: (x1, y1) the top-left corner, (x2, y2) the bottom-right.
  virtual void Scale(double x1, double y1, double x2, double y2) = 0;
  // Text printed with its top-left corner at (x, y).
  virtual void Text(double x, double y, const std::string& text) = 0;
  // The height of a line of text in user units.
  virtual double LineHeight() = 0;
  virtual void Line(double x1, double y1, double x2, double y2, ColorValue c) = 0;
  virtual void Box(double x1, double y1, double x2, double y2, ColorValue c, bool filled) = 0;
  virtual void Circle(double x, double y, double r, ColorValue c) = 0;
  virtual void Point(double x, double y, ColorValue c) = 0;
  virtual void SetLineStyle(PrintLineStyle s) = 0;
  virtual void SetLineWidth(int w) = 0;
  virtual void EndDoc() = 0;
};

// One record of Text.tmp: x, y, the text, the colour.
struct TextItem {
  float x = 0, y = 0;
  std::string text;
  ColorValue colour = 0;
};
// Reads the records of Text.tmp to its end. A bad record raises RunError.
std::vector<TextItem> ReadTextItems(platform::File& file);

// What the printing reads of the graph window.
struct GraphPrintView {
  std::string lblR1, lblXPosition, lblT1, lblYPosition, lblResult, lblVar, lblTitle;
  bool show_position = true, show_value = true, show_variable = true, show_title = true;  // View checks
  bool key_shown = false;                  // mnuColorKey checked
  double key_left = 0, key_top = 0, key_width = 0, key_height = 0;  // data units
  std::array<bool, 16> key_label_visible{};
  std::array<std::string, 16> key_labels;
  std::array<ColorValue, 16> key_colours{};
  ColorValue background = kWhite;
};

// Half-size factor of the printed marker symbol by MarkerSize (0..11).
double PrintSymbolFactor(int marker_size);

// Runs the whole print. `items` are the records of Text.tmp. `on_error` is
// called once for every step that failed.
void PrintGraph(const ContourState& state, const GraphPrintView& view, const std::vector<TextItem>& items,
                PrintSurface& surface, const std::function<void()>& on_error);

}  // namespace contour
