// The printer page of Print Screen on a Qt printer: the print surface of
// graph_print.h drawn with QPainter in the user coordinates the printing sets.
#pragma once

#include <QPainter>
#include <memory>

#include "contour/graph_print.h"

class QPrinter;

namespace contour {

class QtPrintSurface : public PrintSurface {
 public:
  explicit QtPrintSurface(QPrinter& printer);
  ~QtPrintSurface() override;

  int PageWidth() override;
  int PageHeight() override;
  int Orientation() override;
  void Scale(double x1, double y1, double x2, double y2) override;
  void Text(double x, double y, const std::string& text) override;
  double LineHeight() override;
  void Line(double x1, double y1, double x2, double y2, ColorValue c) override;
  void Box(double x1, double y1, double x2, double y2, ColorValue c, bool filled) override;
  void Circle(double x, double y, double r, ColorValue c) override;
  void Point(double x, double y, ColorValue c) override;
  void SetLineStyle(PrintLineStyle s) override;
  void SetLineWidth(int w) override;
  void EndDoc() override;
  // Whether the document was drawn and ended without a failure of the printer.
  bool Completed() const { return completed_; }

 private:
  QPainter& painter();  // begun on the first use; RunError 482 when the printer refuses
  QPointF map(double x, double y);
  void pen(ColorValue c);
  QPrinter& printer_;
  QPainter painter_;
  double x1_ = 0, y1_ = 0, x2_ = 1, y2_ = 1;
  Qt::PenStyle style_ = Qt::SolidLine;
  int width_ = 1;
  bool completed_ = false;
};

}  // namespace contour
