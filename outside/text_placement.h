// Where the view of a drawing sets its texts at the view's present scale, in
// pixels, as texts keep their size at any zoom (the kinds: drawing_scene.h):
// - an x axis label centred under its tic, a y axis label left of its tic,
//   ending there and centred on its height, a few pixels off the tic's end;
//   where one would touch the data (curves, polylines and markers that are
//   not axes or tics), the labels of that axis move on together, further
//   down or left, until none does; where that takes too far, they go to the
//   other side of the axis (over it, right of it) the same way, and where
//   that fails too, they stay next to their tics under or left of the axis;
// - the text block under everything else drawn, centred on the drawing,
//   its lines wrapped at blanks to the view's width;
// - any other text at its point, made smaller where it would run past the
//   drawing's right side `right` (scene units), so that it ends there.
#pragma once

#include <QRectF>
#include <QStringList>

class QFontMetricsF;
class QGraphicsItem;
class QGraphicsScene;
class QGraphicsSimpleTextItem;
class QGraphicsView;

namespace outside {

// `frame`: what the drawing covers, in scene units.
void PlaceTexts(QGraphicsView& view, const QRectF& frame, double right);

// The text block of the scene, if it has one.
QGraphicsSimpleTextItem* TextBlock(const QGraphicsScene& scene);

// Where the view paints `item`, in its pixels.
QRectF PaintedRect(const QGraphicsView& view, const QGraphicsItem& item);

// `lines` broken into lines of at most `width` pixels: at the last blank
// that fits (the blank dropped), or in a word longer than a line. A width
// of 0 or less (or NaN) leaves the lines as they are.
QStringList WrappedLines(const QStringList& lines, const QFontMetricsF& metrics, double width);

}  // namespace outside
