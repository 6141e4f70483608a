#include "contour/frm_graph_canvas.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace contour {

QColor ToQColor(ColorValue c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }
ColorValue FromQColor(const QColor& c) { return c.red() | (c.green() << 8) | (c.blue() << 16); }

GraphCanvas::GraphCanvas(QWidget* parent) : QWidget(parent) {
  setObjectName("graphCanvas");
  setMouseTracking(true);
  image_ = QImage(1, 1, QImage::Format_RGB32);
  image_.fill(Qt::white);
}

void GraphCanvas::SetScale(double x1, double y1, double x2, double y2) {
  left_ = x1;
  top_ = y1;
  width_ = x2 - x1;
  height_ = y2 - y1;
}

// The picture's size in the canvas's own pixels (it holds more on a scaled screen).
static QSize logical_size(const QImage& image) { return image.deviceIndependentSize().toSize(); }

int GraphCanvas::PlotWidth() const { return std::max(logical_size(image_).width() - 2 * kPlotInset, 1); }
int GraphCanvas::PlotHeight() const { return std::max(logical_size(image_).height() - 2 * kPlotInset, 1); }

QPointF GraphCanvas::ToPixel(double x, double y) const {
  const double w = PlotWidth(), h = PlotHeight();
  return {kPlotInset + (width_ != 0 ? (x - left_) / width_ * w : 0),
          kPlotInset + (height_ != 0 ? (y - top_) / height_ * h : 0)};
}

QPointF GraphCanvas::ToData(const QPointF& p) const {
  const double w = PlotWidth(), h = PlotHeight();
  return {left_ + (p.x() - kPlotInset) / w * width_, top_ + (p.y() - kPlotInset) / h * height_};
}

double GraphCanvas::PixelsPerUnitX() const { return width_ != 0 ? PlotWidth() / std::fabs(width_) : 0; }

void GraphCanvas::begin(QPainter& p, ColorValue c, PenStyle style) const {
  p.setRenderHint(QPainter::Antialiasing, false);
  if (draw_mode == DrawMode::NotXorPen) p.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
  QPen pen(ToQColor(c));
  pen.setWidth(draw_width);
  pen.setStyle(style == PenStyle::Dotted ? Qt::DotLine : Qt::SolidLine);
  pen.setCapStyle(Qt::FlatCap);
  p.setPen(pen);
  p.setBrush(Qt::NoBrush);
}

void GraphCanvas::PSet(double x, double y, ColorValue c) {
  QPainter p(&image_);
  begin(p, c, PenStyle::Solid);
  const QPointF px = ToPixel(x, y);
  const int w = std::max(draw_width, 1);
  const QRect dot(static_cast<int>(std::floor(px.x())) - (w - 1) / 2, static_cast<int>(std::floor(px.y())) - (w - 1) / 2,
                  w, w);
  p.setPen(Qt::NoPen);
  p.setBrush(ToQColor(c));
  p.drawRect(dot);
  update();
}

void GraphCanvas::Line(double x1, double y1, double x2, double y2, ColorValue c) {
  QPainter p(&image_);
  begin(p, c, draw_style);
  p.drawLine(ToPixel(x1, y1), ToPixel(x2, y2));
  update();
}

void GraphCanvas::Circle(double x, double y, double radius, ColorValue c) {
  QPainter p(&image_);
  begin(p, c, draw_style);
  const double r = radius * PixelsPerUnitX();
  p.drawEllipse(ToPixel(x, y), r, r);
  update();
}

void GraphCanvas::Print(double x, double y, const QString& text) {
  QPainter p(&image_);
  begin(p, fore_color, PenStyle::Solid);
  const QPointF at = ToPixel(x, y);
  p.drawText(QRectF(at, QSizeF(400, 40)), Qt::AlignLeft | Qt::AlignTop, text);
  update();
}

void GraphCanvas::Draw(const GraphFigure& f) {
  const PenStyle keep = draw_style;
  draw_style = f.style;
  switch (f.kind) {
    case GraphFigure::Kind::Point: PSet(f.x1, f.y1, f.colour); break;
    case GraphFigure::Kind::Line: Line(f.x1, f.y1, f.x2, f.y2, f.colour); break;
    case GraphFigure::Kind::Circle: Circle(f.x1, f.y1, f.radius, f.colour); break;
  }
  draw_style = keep;
}

void GraphCanvas::Clear() {
  image_.fill(Qt::white);
  update();
}

void GraphCanvas::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawImage(0, 0, image_);
}

// The picture has as many pixels as the screen shows, so that it is sharp
// on a scaled screen too.
void GraphCanvas::resizeEvent(QResizeEvent*) {
  const qreal ratio = devicePixelRatioF();
  if ((logical_size(image_) == size() && image_.devicePixelRatio() == ratio) || width() < 1 || height() < 1) return;
  QImage bigger((QSizeF(size()) * ratio).toSize(), QImage::Format_RGB32);
  bigger.setDevicePixelRatio(ratio);
  bigger.fill(Qt::white);
  QPainter p(&bigger);
  p.drawImage(0, 0, image_);
  image_ = bigger;
}

void GraphCanvas::mouseMoveEvent(QMouseEvent* e) {
  const QPointF d = ToData(e->position());
  emit MouseMove(d.x(), d.y());
}

void GraphCanvas::mouseReleaseEvent(QMouseEvent* e) {
  const QPointF d = ToData(e->position());
  emit MouseUp(e->button(), d.x(), d.y());
}

}  // namespace contour
