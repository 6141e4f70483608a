#include "tests/support/drawing_legibility.h"

#include <QFontMetricsF>
#include <QGraphicsPathItem>
#include <QGraphicsSimpleTextItem>
#include <QPainterPathStroker>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <sstream>

#include "drawing/drawing_reader.h"
#include "platform/file_table.h"
#include "platform/opened_file.h"

namespace testing_drawing {

namespace {

std::string describe(const QRectF& r) {
  std::ostringstream out;
  out << "(" << r.left() << ", " << r.top() << ") " << r.width() << " x " << r.height();
  return out.str();
}

// Axes and tic marks: one straight line along x or y.
bool axis_or_tic(const QPainterPath& path) {
  if (path.elementCount() != 2) return false;
  const QPointF a = path.elementAt(0), b = path.elementAt(1);
  return a.x() == b.x() || a.y() == b.y();
}

// The drawing file's segments.
std::vector<drawing::Segment> segments_of(const std::string& path) {
  platform::FileTable files;
  platform::OpenedFile in(files, path, platform::OpenMode::Input);
  drawing::DrawingReader reader(in.file(), path);
  reader.ReadHeader();
  std::vector<drawing::Segment> segments;
  while (!reader.AtEnd()) segments.push_back(reader.ReadSegment());
  return segments;
}

}  // namespace

ShownDrawing::ShownDrawing(const std::string& path, QSize size)
    : drawing(outside::ReadDrawingScene(path)),
      view(std::make_unique<outside::DrawingView>(drawing.scene.get(), drawing.frame)) {
  view->setAttribute(Qt::WA_DontShowOnScreen);
  view->resize(size);
  view->show();
  view->FitDrawing();
}

QRectF painted_rect(const QGraphicsView& view, const QGraphicsItem& item) {
  return item.deviceTransform(view.viewportTransform()).mapRect(item.boundingRect());
}

const QGraphicsSimpleTextItem* text_item(const QGraphicsView& view, const std::string& text, QPointF near) {
  const QGraphicsSimpleTextItem* nearest = nullptr;
  double distance = std::numeric_limits<double>::infinity();
  for (const QGraphicsItem* item : view.scene()->items()) {
    const auto* shown = qgraphicsitem_cast<const QGraphicsSimpleTextItem*>(item);
    if (!shown || shown->text().trimmed() != QString::fromStdString(text).trimmed()) continue;
    const double d = QLineF(painted_rect(view, *shown).center(), near).length();
    if (d < distance) {
      distance = d;
      nearest = shown;
    }
  }
  return nearest;
}

std::vector<std::string> texts_on_data(const QGraphicsView& view) {
  std::vector<std::pair<QPainterPath, std::string>> data;  // painted, in view pixels
  for (const QGraphicsItem* item : view.scene()->items()) {
    const auto* path = qgraphicsitem_cast<const QGraphicsPathItem*>(item);
    if (!path || axis_or_tic(path->path())) continue;
    QPainterPath painted;
    if (item->flags() & QGraphicsItem::ItemIgnoresTransformations) {  // a marker's cross
      painted.addRect(painted_rect(view, *item));
    } else {
      QPainterPathStroker line;
      line.setWidth(1);
      painted = line.createStroke(item->deviceTransform(view.viewportTransform()).map(path->path()));
    }
    data.emplace_back(painted, describe(painted.boundingRect()));
  }
  std::vector<std::string> faults;
  for (const QGraphicsItem* item : view.scene()->items()) {
    const auto* text = qgraphicsitem_cast<const QGraphicsSimpleTextItem*>(item);
    if (!text) continue;
    const QRectF rect = painted_rect(view, *text);
    for (const auto& [painted, where] : data) {
      if (painted.intersects(rect)) {
        faults.push_back("\"" + text->text().left(40).toStdString() + "\" at " + describe(rect) +
                         " touches the data at " + where);
      }
    }
  }
  return faults;
}

std::vector<std::string> misplaced_axis_labels(const QGraphicsView& view, const std::string& path) {
  const QPointF origin = view.mapFromScene(QPointF(0, 0));
  std::vector<std::string> faults;
  for (const drawing::Segment& segment : segments_of(path)) {
    if (std::lround(segment.record.type) != 7 || segment.text_lines.empty()) continue;
    const std::string& label = segment.text_lines.front();
    char* end = nullptr;
    const double value = std::strtod(label.c_str(), &end);
    if (end == label.c_str()) continue;  // not a number
    const bool of_x = segment.record.px == value, of_y = !of_x && segment.record.py == value;
    if (!of_x && !of_y) continue;
    // The scene holds the drawing's (x, -y).
    const QPointF tic = view.viewportTransform().map(of_x ? QPointF(value, 0) : QPointF(0, -value));
    const QGraphicsSimpleTextItem* text = text_item(view, label, tic);
    if (!text) {
      faults.push_back("no text \"" + label + "\"");
      continue;
    }
    const QRectF rect = painted_rect(view, *text);
    const std::string seen = "\"" + label + "\" at " + describe(rect) + ", its tic at (" +
                             std::to_string(tic.x()) + ", " + std::to_string(tic.y()) + ")";
    // Centred as its figures are seen: a blank on one side would move them.
    QPainterPath figures;
    figures.addText(0, QFontMetricsF(text->font()).ascent(), text->font(), text->text());
    const QRectF ink = text->deviceTransform(view.viewportTransform()).mapRect(figures.boundingRect());
    if (of_x && std::abs(ink.center().x() - tic.x()) > 1) {
      faults.push_back(seen + ": its figures " + describe(ink) + " not centred on its tic");
    }
    if (of_x && rect.top() <= origin.y() && rect.bottom() >= origin.y()) faults.push_back(seen + ": on the x axis");
    if (of_y && rect.right() >= origin.x()) faults.push_back(seen + ": does not end left of the y axis");
    if (of_y && std::abs(rect.center().y() - tic.y()) > 1) faults.push_back(seen + ": not level with its tic");
  }
  return faults;
}

std::vector<std::string> unreadable_text_blocks(const QGraphicsView& view, const std::string& path) {
  std::vector<std::string> faults;
  const QRectF shown(QPointF(0, 0), QSizeF(view.viewport()->size()));
  for (const drawing::Segment& segment : segments_of(path)) {
    if (std::lround(segment.record.type) != 30 || segment.text_lines.empty()) continue;
    const QString first = QString::fromStdString(segment.text_lines.front()).simplified();
    const QGraphicsSimpleTextItem* block = nullptr;
    for (const QGraphicsItem* item : view.scene()->items()) {
      const auto* text = qgraphicsitem_cast<const QGraphicsSimpleTextItem*>(item);
      if (text && text->text().simplified().contains(first)) block = text;
    }
    if (!block) {
      faults.push_back("no text shows \"" + first.toStdString() + "\"");
      continue;
    }
    const QRectF rect = painted_rect(view, *block);
    const std::string seen = "the block of \"" + first.left(40).toStdString() + "\" at " + describe(rect);
    if (block->scale() != 1) faults.push_back(seen + ": shown at " + std::to_string(block->scale()) + " of its size");
    if (!shown.contains(rect)) faults.push_back(seen + ": not inside the view " + describe(shown));
    QString lines;
    for (const std::string& line : segment.text_lines) lines += QString::fromStdString(line) + " ";
    if (!block->text().simplified().contains(lines.simplified()))
      faults.push_back(seen + ": its lines are not all there");
    for (const QGraphicsItem* item : view.scene()->items()) {
      // A line along x or y has no area of its own: it is painted a pixel wide.
      if (item == block || !painted_rect(view, *item).adjusted(-0.5, -0.5, 0.5, 0.5).intersects(rect)) continue;
      const auto* text = qgraphicsitem_cast<const QGraphicsSimpleTextItem*>(item);
      faults.push_back(seen + ": over " + (text ? "the text \"" + text->text().left(20).toStdString() + "\"" : "a line") +
                       " at " + describe(painted_rect(view, *item)));
    }
  }
  return faults;
}

}  // namespace testing_drawing
