// GraphSurface: what the main window's Continue needs of the graph window
// (frmGraph): showing it in data units, the axes, the labelled points and
// the splines kept in Temp.DAT. The graph window implements it; tests put a
// recording surface in its place.
#pragma once

#include <string>

#include "contour/colours.h"

namespace contour {

class GraphSurface {
 public:
  virtual ~GraphSurface() = default;

  // What the window reports once its data scale is set.
  struct Scale {
    float FormHeight0 = 0;  // inner height before the data scale, the window's own units
    float FormWidth0 = 0;   // inner width likewise
    double KeyWidth = 0;    // width of the colour-key frame in data units
  };

  // Shows the window (loading it the first time) with the focus and sets its
  // coordinates: upper-left (xmin, ymax), lower-right (xmax, ymin), y upwards.
  virtual Scale ShowInDataUnits(double xmin, double xmax, double ymin, double ymax) = 0;
  // A straight line in a colour and pen width (data units).
  virtual void DrawLine(double x1, double y1, double x2, double y2, ColorValue color, int pen_width) = 0;
  // A single point in a colour and pen width.
  virtual void SetPoint(double x, double y, ColorValue color, int pen_width) = 0;
  // The label printed at (x, y) in the window's drawing colour, and its
  // record x, y, label, 0 appended to Text.tmp.
  virtual void LabelPoint(double x, double y, const std::string& label) = 0;
  // Reads back and draws the splines of Temp.DAT.
  virtual void LoadTempSplines() = 0;
  // The title label of the graph window (loads it without showing it).
  virtual void SetTitle(const std::string& title) = 0;
  // False when the window's load was refused (its box said why): it has no
  // Text.tmp to record what is drawn.
  virtual bool Loaded() const { return true; }
};

}  // namespace contour
