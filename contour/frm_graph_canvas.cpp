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
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  image_ = QImage(1, 1, QImage::Format_RGB32);
  image_.fill(Qt::white);
}

void GraphCanvas::SetPreferredSide(int side) {
  preferred_side_ = side;
  updateGeometry();
}

void GraphCanvas::SetScale(double x1, double y1, double x2, double y2) {
  left_ = x1;
  top_ = y1;
  width_ = x2 - x1;
  height_ = y2 - y1;
}

// The picture's size in the canvas's own pixels (it holds more on a scaled screen).
static QSize logical_size(const QImage& image) { return image.deviceIndependentSize().toSize(); }

int GraphCanvas::square_side() const {
  const QSize size = logical_size(image_);
  return std::min(size.width(), size.height());
}

QPointF GraphCanvas::square_origin() const {
  const QSize size = logical_size(image_);
  const int side = square_side();
  return {static_cast<double>((size.width() - side) / 2), static_cast<double>((size.height() - side) / 2)};
}

int GraphCanvas::PlotWidth() const { return std::max(square_side() - 2 * kPlotInset, 1); }
int GraphCanvas::PlotHeight() const { return PlotWidth(); }

QPointF GraphCanvas::ToPixel(double x, double y) const {
  const double w = PlotWidth(), h = PlotHeight();
  const QPointF o = square_origin();
  return {o.x() + kPlotInset + (width_ != 0 ? (x - left_) / width_ * w : 0),
          o.y() + kPlotInset + (height_ != 0 ? (y - top_) / height_ * h : 0)};
}

QPointF GraphCanvas::ToData(const QPointF& p) const {
  const double w = PlotWidth(), h = PlotHeight();
  const QPointF o = square_origin();
  return {left_ + (p.x() - o.x() - kPlotInset) / w * width_, top_ + (p.y() - o.y() - kPlotInset) / h * height_};
}

double GraphCanvas::PixelsPerUnitX() const { return width_ != 0 ? PlotWidth() / std::fabs(width_) : 0; }

void GraphCanvas::begin(QPainter& p, const Stroke& stroke) const {
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setClipRect(QRectF(square_origin(), QSizeF(square_side(), square_side())));
  if (stroke.mode == DrawMode::NotXorPen) p.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
  QPen pen(ToQColor(stroke.colour));
  pen.setWidth(stroke.width);
  pen.setStyle(stroke.style == PenStyle::Dotted ? Qt::DotLine : Qt::SolidLine);
  pen.setCapStyle(Qt::FlatCap);
  p.setPen(pen);
  p.setBrush(Qt::NoBrush);
}

void GraphCanvas::paint(const Stroke& stroke) {
  QPainter p(&image_);
  begin(p, stroke);
  switch (stroke.kind) {
    case Stroke::Kind::Dot: {
      const QPointF px = ToPixel(stroke.x1, stroke.y1);
      const int w = std::max(stroke.width, 1);
      const QRect dot(static_cast<int>(std::floor(px.x())) - (w - 1) / 2,
                      static_cast<int>(std::floor(px.y())) - (w - 1) / 2, w, w);
      p.setPen(Qt::NoPen);
      p.setBrush(ToQColor(stroke.colour));
      p.drawRect(dot);
      break;
    }
    case Stroke::Kind::Line: p.drawLine(ToPixel(stroke.x1, stroke.y1), ToPixel(stroke.x2, stroke.y2)); break;
    case Stroke::Kind::Circle: {
      const double r = stroke.radius * PixelsPerUnitX();
      p.drawEllipse(ToPixel(stroke.x1, stroke.y1), r, r);
      break;
    }
    case Stroke::Kind::Text:
      p.drawText(QRectF(ToPixel(stroke.x1, stroke.y1), QSizeF(400, 40)), Qt::AlignLeft | Qt::AlignTop, stroke.text);
      break;
  }
}

void GraphCanvas::draw(Stroke stroke) {
  stroke.width = draw_width;
  stroke.mode = draw_mode;
  paint(stroke);
  strokes_.push_back(std::move(stroke));
  update();
}

void GraphCanvas::PSet(double x, double y, ColorValue c) { draw({.x1 = x, .y1 = y, .colour = c}); }

void GraphCanvas::Line(double x1, double y1, double x2, double y2, ColorValue c) {
  draw({.kind = Stroke::Kind::Line, .x1 = x1, .y1 = y1, .x2 = x2, .y2 = y2, .colour = c, .style = draw_style});
}

void GraphCanvas::Circle(double x, double y, double radius, ColorValue c) {
  draw({.kind = Stroke::Kind::Circle, .x1 = x, .y1 = y, .radius = radius, .colour = c, .style = draw_style});
}

void GraphCanvas::Print(double x, double y, const QString& text) {
  draw({.kind = Stroke::Kind::Text, .x1 = x, .y1 = y, .text = text, .colour = fore_color});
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
  strokes_.clear();
  image_.fill(Qt::white);
  update();
}

void GraphCanvas::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawImage(0, 0, image_);
}

// The picture has as many pixels as the screen shows, so that it is sharp
// on a scaled screen too; a new size draws the plot again to fit.
void GraphCanvas::resizeEvent(QResizeEvent*) {
  const qreal ratio = devicePixelRatioF();
  if ((logical_size(image_) == size() && image_.devicePixelRatio() == ratio) || width() < 1 || height() < 1) return;
  const bool sized = logical_size(image_) != QSize(1, 1);
  const int plot_before = PlotWidth();
  std::vector<std::pair<QWidget*, QPointF>> places;
  for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) places.emplace_back(child, ToData(child->pos()));

  image_ = QImage((QSizeF(size()) * ratio).toSize(), QImage::Format_RGB32);
  image_.setDevicePixelRatio(ratio);
  image_.fill(Qt::white);
  for (const Stroke& stroke : strokes_) paint(stroke);
  update();
  if (!sized) return;
  for (const auto& [child, data] : places) {
    const QPointF p = ToPixel(data.x(), data.y());
    child->move(static_cast<int>(std::lround(p.x())), static_cast<int>(std::lround(p.y())));
  }
  if (PlotWidth() != plot_before) emit PlotResized(static_cast<double>(PlotWidth()) / plot_before);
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
