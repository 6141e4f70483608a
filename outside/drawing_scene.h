// A drawing file as our plotting program paints it: one graphics scene that
// both its window and its picture file show.
//
// What is drawn, in the drawing's plane (x to the right, y up; the scene holds
// (x, -y)): curve segments (type 16) as smooth curves through their points,
// other point segments as polylines, marker segments (17) as small crosses,
// texts (7: axis labels), text blocks (30) and legends (31) as their lines
// from the reference point down (the lines of texts at one point follow each
// other), in the colour of the segment's colour index (the 16 basic colours).
// Lines keep one pixel's width, and crosses and texts their size, at any
// zoom. Icons, margins and the other types are left out.
#pragma once

#include <QGraphicsScene>
#include <QRectF>
#include <memory>
#include <string>

namespace outside {

struct DrawingScene {
  std::string title;                     // line 1 of the file
  std::unique_ptr<QGraphicsScene> scene;
  QRectF frame;  // what the drawing covers, in scene units: its points, else its header's frame
};

// Reads the whole drawing; a file that cannot be read is a platform::RunError.
DrawingScene ReadDrawingScene(const std::string& path);

}  // namespace outside
