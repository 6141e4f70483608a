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
#include "outside/axis_labels.h"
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

void set_kind(QGraphicsItem* item, ItemKind kind) { item->setData(kItemKind, static_cast<int>(kind)); }

class SceneBuilder {
 public:
  explicit SceneBuilder(QGraphicsScene& scene) : scene_(scene) {}

  void polyline(const std::vector<drawing::Point>& points, const QColor& colour, ItemKind kind) {
    if (points.empty()) return;
    QPainterPath path(scene_point(points.front()));
    for (std::size_t i = 1; i < points.size(); ++i) path.lineTo(scene_point(points[i]));
    set_kind(scene_.addPath(path, hairline(colour)), kind);
    for (const drawing::Point& p : points) cover(p);
  }

  void curve(const std::vector<drawing::Point>& points, const QColor& colour) {
    if (points.empty()) return;
    std::vector<QPointF> scene_points;
    for (const drawing::Point& p : points) scene_points.push_back(scene_point(p));
    set_kind(scene_.addPath(curve_through(scene_points), hairline(colour)), ItemKind::kData);
    for (const drawing::Point& p : points) cover(p);
  }

  void markers(const std::vector<drawing::Point>& points, const QColor& colour) {
    for (const drawing::Point& p : points) {
      QGraphicsPathItem* item = scene_.addPath(cross(), hairline(colour));
      item->setPos(scene_point(p));
      item->setFlag(QGraphicsItem::ItemIgnoresTransformations);
      set_kind(item, ItemKind::kData);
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
      item = new_text(all, scene_point(at), colour, ItemKind::kText);
    } else {
      item->setText(all);
    }
    cover(at);
  }

  // A tic's label stands at the tic's end; the view sets it beside it. Its
  // blanks (a leading one stands for the plus sign) would put it off centre.
  void axis_label(const drawing::Point& at, const AxisLabelPlace& place, const std::string& line,
                  const QColor& colour) {
    QGraphicsSimpleTextItem* label =
        new_text(QString::fromStdString(line).trimmed(), scene_point(place.tic_end), colour,
                 place.axis == LabelledAxis::kX ? ItemKind::kXAxisLabel : ItemKind::kYAxisLabel);
    label->setData(kFarTicEnd, scene_point(place.far_end));
    cover(at);
  }

  // The lines of all text blocks, in the order of the drawing, in one item
  // that the view sets below the drawing. Its pivot is no place to draw it.
  void block_lines(const std::vector<std::string>& lines, const QColor& colour) {
    if (!block_) block_ = new_text({}, {}, colour, ItemKind::kTextBlock);
    QStringList all = block_->data(kBlockLines).toStringList();
    for (const std::string& line : lines) all << QString::fromStdString(line);
    block_->setData(kBlockLines, all);
    block_->setText(all.join('\n'));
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

  QGraphicsSimpleTextItem* new_text(const QString& text, const QPointF& at, const QColor& colour, ItemKind kind) {
    QGraphicsSimpleTextItem* item = scene_.addSimpleText(text);
    item->setPos(at);
    item->setFlag(QGraphicsItem::ItemIgnoresTransformations);
    item->setBrush(colour);
    set_kind(item, kind);
    return item;
  }

  QGraphicsScene& scene_;
  std::map<std::pair<double, double>, QGraphicsSimpleTextItem*> texts_;
  QGraphicsSimpleTextItem* block_ = nullptr;
  bool covered_ = false;
  double left_ = 0, right_ = 0, top_ = 0, bottom_ = 0;
};

// A segment as read, with its points (none for texts).
struct ReadSegment {
  drawing::Segment segment;
  int type = 0;
  std::vector<drawing::Point> points;
};

bool is_text(int type) { return type == 7 || type == 30 || type == 31; }
bool left_out(int type) { return type == 25 || type == 32 || type == 35; }
bool drawn_as_polyline(int type) { return !is_text(type) && !left_out(type) && type != 16 && type != 17; }

}  // namespace

DrawingScene ReadDrawingScene(const std::string& path) {
  platform::FileTable files;
  platform::OpenedFile in(files, path, platform::OpenMode::Input);
  drawing::DrawingReader reader(in.file(), path);
  DrawingScene result;
  const drawing::DrawingHeader header = reader.ReadHeader();
  result.title = header.title;
  // The whole drawing first: a text is told to be an axis label by the tic
  // marks, wherever they stand in the file.
  std::vector<ReadSegment> segments;
  std::vector<AxisLabels::Line> lines;
  while (!reader.AtEnd()) {
    ReadSegment s{reader.ReadSegment(), 0, {}};
    s.type = static_cast<int>(std::lround(s.segment.record.type));
    if (!is_text(s.type) && !left_out(s.type)) s.points = reader.SegmentPoints(s.segment);
    if (drawn_as_polyline(s.type) && s.points.size() == 2) lines.push_back({s.points[0], s.points[1]});
    segments.push_back(std::move(s));
  }
  const AxisLabels axes(lines);

  result.scene = std::make_unique<QGraphicsScene>();
  result.scene->setBackgroundBrush(Qt::white);
  SceneBuilder builder(*result.scene);
  std::size_t line = 0;
  for (const ReadSegment& s : segments) {
    const drawing::SegmentRecord& record = s.segment.record;
    const QColor colour = colour_of(static_cast<int>(std::lround(record.colour)));
    const drawing::Point at{record.px, record.py};
    if (s.type == 30) {
      builder.block_lines(s.segment.text_lines, colour);
    } else if (const auto label = s.type == 7 && s.segment.text_lines.size() == 1 ? axes.LabelAt(at) : std::nullopt) {
      builder.axis_label(at, *label, s.segment.text_lines.front(), colour);
    } else if (is_text(s.type)) {
      builder.text(at, s.segment.text_lines, colour);
    } else if (s.type == 16) {
      builder.curve(s.points, colour);
    } else if (s.type == 17) {
      builder.markers(s.points, colour);
    } else if (drawn_as_polyline(s.type)) {
      const bool axis = s.points.size() == 2 && axes.IsAxisOrTic(line++);
      builder.polyline(s.points, colour, axis ? ItemKind::kAxis : ItemKind::kData);
    }
  }
  result.frame = builder.covered() ? builder.covered_rect()
                                   : QRectF(QPointF(header.xmin, -header.ymax), QPointF(header.xmax, -header.ymin))
                                         .normalized();
  return result;
}

}  // namespace outside
