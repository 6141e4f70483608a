#include "outside/drawing_scene.h"

#include <QGraphicsPathItem>
#include <QGraphicsSimpleTextItem>
#include <QLineF>
#include <QPainterPath>
#include <QPen>
#include <cmath>
#include <map>
#include <utility>

#include "drawing/drawing_reader.h"
#include "platform/file_table.h"
#include "platform/opened_file.h"

namespace outside {

namespace {

constexpr double kCrossHalf = 3;  // pixels

QColor colour_of(int index) {
  static const Qt::GlobalColor basic[16] = {Qt::black,     Qt::darkBlue,  Qt::darkGreen, Qt::darkCyan,
                                            Qt::darkRed,   Qt::darkMagenta, Qt::darkYellow, Qt::lightGray,
                                            Qt::darkGray,  Qt::blue,      Qt::green,     Qt::cyan,
                                            Qt::red,       Qt::magenta,   Qt::yellow,    Qt::black};
  return basic[((index % 16) + 16) % 16];
}

QPointF scene_point(const drawing::Point& p) { return {p.x, -p.y}; }

// One pixel wide at any zoom.
QPen hairline(const QColor& colour) {
  QPen pen(colour, 0);
  pen.setCosmetic(true);
  return pen;
}

const QPainterPath& cross() {
  static const QPainterPath path = [] {
    QPainterPath p;
    p.moveTo(-kCrossHalf, -kCrossHalf);
    p.lineTo(kCrossHalf, kCrossHalf);
    p.moveTo(-kCrossHalf, kCrossHalf);
    p.lineTo(kCrossHalf, -kCrossHalf);
    return p;
  }();
  return path;
}

// A smooth curve through the points: one cubic piece between neighbours, the
// tangent at each point along the chord between the points either side of it
// (a Catmull-Rom curve over the chord length, so uneven spacing neither loops
// nor overshoots). Two points give a straight line.
QPainterPath curve_through(const std::vector<QPointF>& p) {
  QPainterPath path(p.front());
  const std::size_t last = p.size() - 1;
  const auto chord = [&](std::size_t i) { return QLineF(p[i], p[i + 1]).length(); };
  const auto tangent = [&](std::size_t i) {  // per unit of chord length
    const std::size_t before = i == 0 ? 0 : i - 1, after = i == last ? last : i + 1;
    double length = 0;
    for (std::size_t k = before; k < after; ++k) length += chord(k);
    return length > 0 ? (p[after] - p[before]) / length : QPointF();
  };
  for (std::size_t i = 0; i < last; ++i) {
    const double third = chord(i) / 3;
    path.cubicTo(p[i] + tangent(i) * third, p[i + 1] - tangent(i + 1) * third, p[i + 1]);
  }
  return path;
}

class SceneBuilder {
 public:
  explicit SceneBuilder(QGraphicsScene& scene) : scene_(scene) {}

  void polyline(const std::vector<drawing::Point>& points, const QColor& colour) {
    if (points.empty()) return;
    QPainterPath path(scene_point(points.front()));
    for (std::size_t i = 1; i < points.size(); ++i) path.lineTo(scene_point(points[i]));
    scene_.addPath(path, hairline(colour));
    for (const drawing::Point& p : points) cover(p);
  }

  void curve(const std::vector<drawing::Point>& points, const QColor& colour) {
    if (points.empty()) return;
    std::vector<QPointF> scene_points;
    for (const drawing::Point& p : points) scene_points.push_back(scene_point(p));
    scene_.addPath(curve_through(scene_points), hairline(colour));
    for (const drawing::Point& p : points) cover(p);
  }

  void markers(const std::vector<drawing::Point>& points, const QColor& colour) {
    for (const drawing::Point& p : points) {
      QGraphicsPathItem* item = scene_.addPath(cross(), hairline(colour));
      item->setPos(scene_point(p));
      item->setFlag(QGraphicsItem::ItemIgnoresTransformations);
      cover(p);
    }
  }

  // Text blocks at one reference point (the title lines of a table) stack
  // downwards instead of printing over each other.
  void text(const drawing::Point& at, const std::vector<std::string>& lines, const QColor& colour) {
    QGraphicsSimpleTextItem*& item = texts_[{at.x, at.y}];
    QString all = item ? item->text() + "\n" : QString();
    for (std::size_t i = 0; i < lines.size(); ++i) all += (i ? "\n" : "") + QString::fromStdString(lines[i]);
    if (!item) {
      item = scene_.addSimpleText(all);
      item->setPos(scene_point(at));
      item->setFlag(QGraphicsItem::ItemIgnoresTransformations);
      item->setBrush(colour);
    } else {
      item->setText(all);
    }
    cover(at);
  }

  bool covered() const { return covered_; }
  QRectF covered_rect() const { return QRectF(QPointF(left_, top_), QPointF(right_, bottom_)); }

 private:
  void cover(const drawing::Point& p) {
    const QPointF s = scene_point(p);
    if (!covered_) {
      left_ = right_ = s.x();
      top_ = bottom_ = s.y();
      covered_ = true;
      return;
    }
    left_ = std::min(left_, s.x());
    right_ = std::max(right_, s.x());
    top_ = std::min(top_, s.y());
    bottom_ = std::max(bottom_, s.y());
  }

  QGraphicsScene& scene_;
  std::map<std::pair<double, double>, QGraphicsSimpleTextItem*> texts_;
  bool covered_ = false;
  double left_ = 0, right_ = 0, top_ = 0, bottom_ = 0;
};

}  // namespace

DrawingScene ReadDrawingScene(const std::string& path) {
  platform::FileTable files;
  platform::OpenedFile in(files, path, platform::OpenMode::Input);
  drawing::DrawingReader reader(in.file(), path);
  DrawingScene result;
  const drawing::DrawingHeader header = reader.ReadHeader();
  result.title = header.title;
  result.scene = std::make_unique<QGraphicsScene>();
  result.scene->setBackgroundBrush(Qt::white);
  SceneBuilder builder(*result.scene);
  while (!reader.AtEnd()) {
    const drawing::Segment segment = reader.ReadSegment();
    const int type = static_cast<int>(std::lround(segment.record.type));
    const QColor colour = colour_of(static_cast<int>(std::lround(segment.record.colour)));
    if (type == 7 || type == 30 || type == 31) {
      builder.text({segment.record.px, segment.record.py}, segment.text_lines, colour);
    } else if (type == 16) {
      builder.curve(reader.SegmentPoints(segment), colour);
    } else if (type == 17) {
      builder.markers(reader.SegmentPoints(segment), colour);
    } else if (type != 25 && type != 32 && type != 35) {
      builder.polyline(reader.SegmentPoints(segment), colour);
    }
  }
  result.frame = builder.covered() ? builder.covered_rect()
                                   : QRectF(QPointF(header.xmin, -header.ymax), QPointF(header.xmax, -header.ymin))
                                         .normalized();
  return result;
}

}  // namespace outside
