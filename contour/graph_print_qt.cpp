#include "contour/graph_print_qt.h"

#include <QPrinter>
#include <cmath>

#include "contour/frm_graph_canvas.h"
#include "platform/run_error.h"

namespace contour {

namespace {
constexpr int kPrinterError = 482;
}

QtPrintSurface::QtPrintSurface(QPrinter& printer) : printer_(printer) {}

QtPrintSurface::~QtPrintSurface() {
  if (painter_.isActive()) painter_.end();
}

QPainter& QtPrintSurface::painter() {
  if (!painter_.isActive() && !painter_.begin(&printer_)) {
    throw platform::RunError(kPrinterError, "Printer error");
  }
  return painter_;
}

int QtPrintSurface::PageWidth() { return printer_.pageLayout().fullRectPixels(printer_.resolution()).width(); }
int QtPrintSurface::PageHeight() { return printer_.pageLayout().fullRectPixels(printer_.resolution()).height(); }
int QtPrintSurface::Orientation() {
  return printer_.pageLayout().orientation() == QPageLayout::Landscape ? 2 : 1;
}

void QtPrintSurface::Scale(double x1, double y1, double x2, double y2) {
  x1_ = x1;
  y1_ = y1;
  x2_ = x2;
  y2_ = y2;
}

QPointF QtPrintSurface::map(double x, double y) {
  const QRect page = painter().viewport();
  return {(x - x1_) / (x2_ - x1_) * page.width(), (y - y1_) / (y2_ - y1_) * page.height()};
}

void QtPrintSurface::pen(ColorValue c) {
  QPen p(ToQColor(c));
  p.setStyle(style_);
  p.setWidth(width_);
  painter().setPen(p);
}

void QtPrintSurface::Text(double x, double y, const std::string& text) {
  pen(kBlack);
  // The whole text, however long: a title wider than the room given is not cut.
  painter().drawText(QRectF(map(x, y), QSizeF(2000, 200)), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip,
                     QString::fromStdString(text));
}

double QtPrintSurface::LineHeight() {
  const QRect page = painter().viewport();
  return painter().fontMetrics().height() * std::fabs(y2_ - y1_) / page.height();
}

void QtPrintSurface::Line(double x1, double y1, double x2, double y2, ColorValue c) {
  pen(c);
  painter().drawLine(map(x1, y1), map(x2, y2));
}

void QtPrintSurface::Box(double x1, double y1, double x2, double y2, ColorValue c, bool filled) {
  pen(c);
  painter().setBrush(filled ? QBrush(ToQColor(c)) : QBrush(Qt::NoBrush));
  painter().drawRect(QRectF(map(x1, y1), map(x2, y2)).normalized());
  painter().setBrush(Qt::NoBrush);
}

void QtPrintSurface::Circle(double x, double y, double r, ColorValue c) {
  pen(c);
  const double rx = std::fabs(map(x + r, y).x() - map(x, y).x());
  painter().drawEllipse(map(x, y), rx, rx);
}

void QtPrintSurface::Point(double x, double y, ColorValue c) {
  pen(c);
  painter().drawPoint(map(x, y));
}

void QtPrintSurface::SetLineStyle(PrintLineStyle s) {
  style_ = s == PrintLineStyle::Dotted ? Qt::DotLine : s == PrintLineStyle::Dashed ? Qt::DashLine : Qt::SolidLine;
}

void QtPrintSurface::SetLineWidth(int w) { width_ = w; }

void QtPrintSurface::EndDoc() {
  if (painter_.isActive()) completed_ = painter_.end();
}

}  // namespace contour
