// A drawing area whose points are data coordinates (a graph in data units):
// what a UI script's click-at and double-click-at lines need of it to bring
// the mouse over a point of the data. A window's widget that draws in data
// coordinates implements it beside QWidget.
#pragma once

#include <QPointF>

namespace platform::widgets {

class DataArea {
 public:
  virtual ~DataArea() = default;
  // Where the data point (x, y) lies on the area, in the widget's own pixels
  // (fractions kept, so the handlers get the point back as given).
  virtual QPointF DataToPixel(double x, double y) const = 0;
};

}  // namespace platform::widgets
