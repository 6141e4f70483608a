// A drawing file as our plotting program paints it: one graphics scene that
// both its window and its picture file show.
//
// What is drawn, in the drawing's plane (x to the right, y up; the scene holds
// (x, -y)): curve segments (type 16) as smooth curves through their points,
// other point segments as polylines, marker segments (17) as small crosses,
// texts (7) and legends (31) as their lines from the reference point down
// (the lines of texts at one point follow each other), in the colour of the
// segment's colour index (the 16 basic colours). A text that labels a tic
// mark (axis_labels.h) and the lines of the text blocks (30, all in one
// item) are placed by the view instead, in pixels (text_placement.h). Lines
// keep one pixel's width, and crosses and texts their size, at any zoom.
// Icons, margins and the other types are left out.
#pragma once

#include <QGraphicsScene>
#include <QRectF>
#include <memory>
#include <string>

namespace outside {

// What each item shows, in its data(kItemKind) (an ItemKind as an int).
inline constexpr int kItemKind = 0;
enum class ItemKind {
  kAxis,        // an axis or a tic mark
  kData,        // a curve, a polyline, a marker
  kText,        // a text at its point
  kXAxisLabel,  // a tic's label, standing at the tic's lower end
  kYAxisLabel,  // a tic's label, standing at the tic's left end
  kTextBlock,   // the lines of the text blocks, in data(kBlockLines)
};
// The text blocks' lines as the drawing has them (a QStringList).
inline constexpr int kBlockLines = 1;
// An axis label's tic's other end (upper or right), a scene point (QPointF).
inline constexpr int kFarTicEnd = 2;

struct DrawingScene {
  std::string title;                     // line 1 of the file
  std::unique_ptr<QGraphicsScene> scene;
  // What the drawing covers, in scene units: its points and the points of
  // its texts (not of its text blocks), else its header's frame.
  QRectF frame;
};

// Reads the whole drawing; a file that cannot be read is a platform::RunError.
DrawingScene ReadDrawingScene(const std::string& path);

}  // namespace outside
