#include "outside/plotting_window.h"

#include <QDialog>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "drawing/drawing_reader.h"
#include "platform/file_table.h"
#include "platform/opened_file.h"
#include "platform/run_error.h"

namespace outside {

namespace {

struct Shape {
  enum class Kind { Line, Markers, Text } kind;
  int colour = 0;
  std::vector<drawing::Point> points;
  std::vector<std::string> text;  // the lines of a text block or legend
};

struct Picture {
  drawing::DrawingHeader header;
  std::vector<Shape> shapes;
};

Picture read_picture(const std::string& path) {
  platform::FileTable files;
  platform::OpenedFile in(files, path, platform::OpenMode::Input);
  drawing::DrawingReader reader(in.file(), path);
  Picture picture;
  picture.header = reader.ReadHeader();
  while (!reader.AtEnd()) {
    const drawing::Segment segment = reader.ReadSegment();
    const int type = static_cast<int>(std::lround(segment.record.type));
    const int colour = static_cast<int>(std::lround(segment.record.colour));
    if (type == 30 || type == 31) {
      picture.shapes.push_back(
          {Shape::Kind::Text, colour, {{segment.record.px, segment.record.py}}, segment.text_lines});
    } else if (type != 7 && type != 25 && type != 32 && type != 35) {
      const Shape::Kind kind = type == 17 ? Shape::Kind::Markers : Shape::Kind::Line;
      picture.shapes.push_back({kind, colour, reader.SegmentPoints(segment), {}});
    }
  }
  return picture;
}

QColor colour_of(int index) {
  static const Qt::GlobalColor basic[16] = {Qt::black,     Qt::darkBlue,  Qt::darkGreen, Qt::darkCyan,
                                            Qt::darkRed,   Qt::darkMagenta, Qt::darkYellow, Qt::lightGray,
                                            Qt::darkGray,  Qt::blue,      Qt::green,     Qt::cyan,
                                            Qt::red,       Qt::magenta,   Qt::yellow,    Qt::black};
  return basic[((index % 16) + 16) % 16];
}

class DrawingView : public QWidget {
 public:
  explicit DrawingView(Picture picture) : picture_(std::move(picture)) {
    setMinimumSize(480, 480);
    setAutoFillBackground(true);
    setPalette(QPalette(Qt::white));
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    const drawing::DrawingHeader& h = picture_.header;
    const double w = std::max(h.xmax - h.xmin, 1e-12), hgt = std::max(h.ymax - h.ymin, 1e-12);
    const double scale = std::min((width() - 20) / w, (height() - 20) / hgt);
    auto map = [&](const drawing::Point& p) {
      return QPointF(10 + (p.x - h.xmin) * scale, height() - 10 - (p.y - h.ymin) * scale);
    };
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Text blocks at one reference point (the title lines of a table) stack
    // downwards instead of printing over each other.
    std::map<std::pair<int, int>, int> lines_at;
    const int line_height = painter.fontMetrics().lineSpacing();
    for (const Shape& s : picture_.shapes) {
      painter.setPen(QPen(colour_of(s.colour), 1));
      if (s.kind == Shape::Kind::Text) {
        const QPointF at = map(s.points.front());
        int& used = lines_at[{static_cast<int>(at.x()), static_cast<int>(at.y())}];
        for (const std::string& line : s.text) {
          painter.drawText(at + QPointF(0, used++ * line_height), QString::fromStdString(line));
        }
      } else if (s.kind == Shape::Kind::Markers) {
        for (const drawing::Point& p : s.points) {
          const QPointF c = map(p);
          painter.drawLine(c + QPointF(-3, -3), c + QPointF(3, 3));
          painter.drawLine(c + QPointF(-3, 3), c + QPointF(3, -3));
        }
      } else if (!s.points.empty()) {
        QPainterPath path(map(s.points.front()));
        for (std::size_t i = 1; i < s.points.size(); ++i) path.lineTo(map(s.points[i]));
        painter.drawPath(path);
      }
    }
  }

 private:
  Picture picture_;
};

}  // namespace

void PlottingWindowProgram::DoDRAW() {
  Picture picture = read_picture(filename_);
  QDialog window;
  window.setObjectName("PlottingWindow");
  window.setWindowTitle(QString::fromStdString((caption_.empty() ? "" : caption_ + " - ") + picture.header.title));
  auto* layout = new QVBoxLayout(&window);
  layout->addWidget(new DrawingView(std::move(picture)));
  window.resize(720, 720);
  window.exec();
}

PlottingProgramFactory plotting_window_program() {
  return [] { return std::make_unique<PlottingWindowProgram>(); };
}

}  // namespace outside
