#include "outside/text_placement.h"

#include <QFontMetricsF>
#include <QGraphicsPathItem>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsView>
#include <QPainterPathStroker>
#include <algorithm>
#include <vector>

#include "outside/drawing_scene.h"

namespace outside {

namespace {

constexpr double kGap = 3;        // pixels between a label or the block and what it stands by
constexpr double kClearance = 1;  // pixels kept free between a label and the data
constexpr int kFarthest = 40;     // pixels an axis's labels move on at most to clear the data
constexpr double kSide = 4;       // pixels the block leaves free at the view's sides

ItemKind kind_of(const QGraphicsItem* item) { return static_cast<ItemKind>(item->data(kItemKind).toInt()); }

std::vector<QGraphicsSimpleTextItem*> texts_of(const QGraphicsScene& scene, ItemKind kind) {
  std::vector<QGraphicsSimpleTextItem*> texts;
  for (QGraphicsItem* item : scene.items(Qt::AscendingOrder)) {
    auto* text = qgraphicsitem_cast<QGraphicsSimpleTextItem*>(item);
    if (text && kind_of(item) == kind) texts.push_back(text);
  }
  return texts;
}

// The data near an area of the view, as painted: a marker fills its
// rectangle, a line is a pixel wide.
class PaintedData {
 public:
  PaintedData(const QGraphicsView& view, const QRectF& near) {
    for (const QGraphicsItem* item : view.scene()->items()) {
      const auto* path = qgraphicsitem_cast<const QGraphicsPathItem*>(item);
      if (!path || kind_of(item) != ItemKind::kData) continue;
      Painted painted{PaintedRect(view, *item).adjusted(-0.5, -0.5, 0.5, 0.5), {}};
      if (!painted.bounds.intersects(near)) continue;
      if (!(item->flags() & QGraphicsItem::ItemIgnoresTransformations)) {
        QPainterPathStroker line;
        line.setWidth(1);
        painted.line = line.createStroke(item->deviceTransform(view.viewportTransform()).map(path->path()));
      }
      painted_.push_back(std::move(painted));
    }
  }

  bool Touches(const QRectF& rect) const {
    return std::any_of(painted_.begin(), painted_.end(), [&](const Painted& p) {
      return p.bounds.intersects(rect) && (p.line.isEmpty() || p.line.intersects(rect));
    });
  }

 private:
  struct Painted {
    QRectF bounds;
    QPainterPath line;  // empty for a marker
  };
  std::vector<Painted> painted_;
};

// Where the labels of one axis would be painted (their rectangles, in
// pixels): on the first side of the axis (under it or left of it) or the
// other, `shift` pixels further from the tic's end than the gap.
std::vector<QRectF> axis_label_places(const QGraphicsView& view, const std::vector<QGraphicsSimpleTextItem*>& labels,
                                      bool of_x, bool other_side, int shift) {
  std::vector<QRectF> places;
  for (const QGraphicsSimpleTextItem* label : labels) {
    const QPointF end = view.viewportTransform().map(other_side ? label->data(kFarTicEnd).toPointF() : label->pos());
    const QSizeF size = label->boundingRect().size();
    const double away = kGap + shift;
    const QPointF top_left =
        of_x ? QPointF(end.x() - size.width() / 2, other_side ? end.y() - away - size.height() : end.y() + away)
             : QPointF(other_side ? end.x() + away : end.x() - away - size.width(), end.y() - size.height() / 2);
    places.emplace_back(top_left, size);
  }
  return places;
}

// The labels of one axis, beside their tics where they touch no data: the
// first side of the axis as near the tics as that allows, else the other
// side; where neither has room, the first, next to the tics. The labels of
// one axis move together, so that they stay in line.
void place_axis_labels(QGraphicsView& view, ItemKind kind) {
  const std::vector<QGraphicsSimpleTextItem*> labels = texts_of(*view.scene(), kind);
  if (labels.empty()) return;
  const bool of_x = kind == ItemKind::kXAxisLabel;
  const auto places = [&](bool other_side, int shift) {
    std::vector<QRectF> rects = axis_label_places(view, labels, of_x, other_side, shift);
    for (QRectF& r : rects) r.adjust(-kClearance, -kClearance, kClearance, kClearance);
    return rects;
  };
  QRectF reach;
  for (const bool other_side : {false, true}) {
    for (const int shift : {0, kFarthest}) {
      for (const QRectF& r : places(other_side, shift)) reach |= r;
    }
  }
  const PaintedData data(view, reach);
  const auto clear = [&](const std::vector<QRectF>& rects) {
    return std::none_of(rects.begin(), rects.end(), [&](const QRectF& r) { return data.Touches(r); });
  };
  std::vector<QRectF> chosen;
  for (const bool other_side : {false, true}) {
    for (int shift = 0; shift <= kFarthest && chosen.empty(); ++shift) {
      if (clear(places(other_side, shift))) chosen = axis_label_places(view, labels, of_x, other_side, shift);
    }
  }
  if (chosen.empty()) chosen = axis_label_places(view, labels, of_x, false, 0);
  for (std::size_t i = 0; i < labels.size(); ++i) {
    const QPointF offset = chosen[i].topLeft() - view.viewportTransform().map(labels[i]->pos());
    labels[i]->setTransform(QTransform::fromTranslate(offset.x(), offset.y()));
  }
}

// The block's lines wrapped to the view's width, under everything else
// drawn and centred on the drawing.
void place_text_block(QGraphicsView& view, QGraphicsSimpleTextItem& block, const QRectF& frame) {
  const QStringList lines = block.data(kBlockLines).toStringList();
  block.setText(WrappedLines(lines, QFontMetricsF(block.font()), view.viewport()->width() - 2 * kSide).join('\n'));
  const QTransform to_view = view.viewportTransform();
  double bottom = to_view.map(frame.bottomLeft()).y();
  for (const QGraphicsItem* item : view.scene()->items()) {
    if (item != &block) bottom = std::max(bottom, PaintedRect(view, *item).bottom());
  }
  const double left = to_view.map(frame.center()).x() - block.boundingRect().width() / 2;
  block.setPos(to_view.inverted().map(QPointF(left, bottom + kGap)));
}

// Texts keep their size in pixels, so the room they have depends on the scale.
void fit_other_texts(QGraphicsView& view, double right) {
  const double right_side = view.viewportTransform().map(QPointF(right, 0)).x();
  for (QGraphicsSimpleTextItem* text : texts_of(*view.scene(), ItemKind::kText)) {
    const double room = right_side - view.viewportTransform().map(text->pos()).x();
    const double width = text->boundingRect().width();
    text->setScale(room > 0 && width > room ? room / width : 1);
  }
}

}  // namespace

QRectF PaintedRect(const QGraphicsView& view, const QGraphicsItem& item) {
  return item.deviceTransform(view.viewportTransform()).mapRect(item.boundingRect());
}

QGraphicsSimpleTextItem* TextBlock(const QGraphicsScene& scene) {
  const std::vector<QGraphicsSimpleTextItem*> blocks = texts_of(scene, ItemKind::kTextBlock);
  return blocks.empty() ? nullptr : blocks.front();
}

QStringList WrappedLines(const QStringList& lines, const QFontMetricsF& metrics, double width) {
  // No room at all (a view no wider than the block's margins at its sides):
  // no break would make a line fit, and broken lines would only make the
  // block taller, for the drawing to give up its room to. The lines stay
  // whole, under the drawing as in a wider view.
  if (!(width > 0)) return lines;
  QStringList wrapped;
  for (QString rest : lines) {
    bool broken = false;
    while (metrics.horizontalAdvance(rest) > width) {
      broken = true;
      qsizetype fits = 1;  // a line holds one character at least
      while (fits < rest.size() && metrics.horizontalAdvance(rest.left(fits + 1)) <= width) ++fits;
      // At the last blank that fits, the blanks before it dropped too.
      qsizetype cut = rest.lastIndexOf(' ', fits);
      while (cut > 0 && rest[cut - 1] == ' ') --cut;
      if (cut <= 0) cut = fits;
      wrapped << rest.left(cut);
      rest = rest.mid(cut);
      while (rest.startsWith(' ')) rest.remove(0, 1);
    }
    if (!broken || !rest.isEmpty()) wrapped << rest;
  }
  return wrapped;
}

void PlaceTexts(QGraphicsView& view, const QRectF& frame, double right) {
  place_axis_labels(view, ItemKind::kXAxisLabel);
  place_axis_labels(view, ItemKind::kYAxisLabel);
  fit_other_texts(view, right);
  if (QGraphicsSimpleTextItem* block = TextBlock(*view.scene())) place_text_block(view, *block, frame);
}

}  // namespace outside
