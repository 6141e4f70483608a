// What a person reads off a drawing in our plotting program's view: where
// its texts are painted, in the view's pixels, against the painted lines of
// its data and the tic marks of its axes. Each check returns one line for
// each fault it finds, so that a test shows them all.
#pragma once

#include <QGraphicsView>
#include <QRectF>
#include <QSize>
#include <memory>
#include <string>
#include <vector>

#include "outside/drawing_scene.h"
#include "outside/drawing_view.h"

class QGraphicsItem;
class QGraphicsSimpleTextItem;

namespace testing_drawing {

// A drawing file in the view, laid out as its window shows it when it opens
// (kept off the screen).
struct ShownDrawing {
  explicit ShownDrawing(const std::string& path, QSize size = outside::DrawingView::kDefaultSize);
  outside::DrawingScene drawing;
  std::unique_ptr<outside::DrawingView> view;
};

// Where the view paints `item`, in its pixels.
QRectF painted_rect(const QGraphicsView& view, const QGraphicsItem& item);

// The text item of the view's scene that shows `text` (blanks at either end
// aside) nearest to `near` (view pixels); null when there is none.
const QGraphicsSimpleTextItem* text_item(const QGraphicsView& view, const std::string& text, QPointF near = {});

// Each text that touches a data item: a marker (the rectangle its cross
// fills), a curve or a polyline other than a straight two-point line (the
// axes and tic marks), by the one-pixel line the view paints.
std::vector<std::string> texts_on_data(const QGraphicsView& view);

// Each axis label of the drawing file `path` that is not where a person
// reads it. An axis label is a type-7 text whose number is its x (a label of
// the x axis, its tic mark at (x, 0)) or its y (of the y axis, at (0, y)).
// An x label is centred on its tic, within a pixel, clear of the x axis; a
// y label ends left of the y axis and is centred on its tic's height,
// within a pixel.
std::vector<std::string> misplaced_axis_labels(const QGraphicsView& view, const std::string& path);

// Each text block (type 30) of the drawing file `path` that a person cannot
// read whole where the view shows it: the text that shows its first line
// must be at its full size, inside the view, clear of everything else drawn
// (its painted rectangle meets no other item's), and hold all its lines,
// word for word (a line may wrap).
std::vector<std::string> unreadable_text_blocks(const QGraphicsView& view, const std::string& path);

}  // namespace testing_drawing
