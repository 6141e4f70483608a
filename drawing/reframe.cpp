#include "drawing/reframe.h"

#include <cmath>
#include <vector>

#include "drawing/draw_axes.h"
#include "drawing/drawing_reader.h"
#include "drawing/segment_line.h"
#include "drawing/segment_writer.h"
#include "platform/file_table.h"
#include "platform/numbers.h"
#include "platform/opened_file.h"
#include "platform/printed_line.h"
#include "platform/run_error.h"

namespace drawing {

namespace {

using platform::Precision;
using platform::PrintedLine;

constexpr double kMarginType = 35;
constexpr double kEllipseOutlineMark = 16;  // P1 of the ellipse program's outlines
constexpr int kPointsPerLine = 3;

std::int16_t truncate_to_int16(double v) {
  const double t = std::trunc(v);
  if (!(t >= -32768.0 && t <= 32767.0)) throw platform::RunError(platform::err::kOverflow);
  return static_cast<std::int16_t>(t);
}

// How one segment of the old drawing is carried into the new one.
enum class Carry { Drop, Shift, ShiftSingle, Keep };

Carry carry_of(const SegmentRecord& r) {
  const double type = r.type;
  if (type == 16 || type == 32 || type == kMarginType) return Carry::Shift;
  if (type == 17) return Carry::ShiftSingle;
  if (type == 20 && r.P1 == kEllipseOutlineMark) return Carry::Shift;
  if (type == 30 || type == 31) return Carry::Keep;
  return Carry::Drop;
}

class ReframeWriter {
 public:
  ReframeWriter(platform::File& out, const DrawingReader& reader, const ReframeSettings& s)
      : out_(out), reader_(reader), dx_(s.TargetOffsetX), dy_(s.TargetOffsetY) {}

  void write_segment(int number, const Segment& segment, Carry carry) {
    SegmentRecord values = segment.record;
    if (carry == Carry::Shift) {
      values.px += dx_;
      values.py += dy_;
    } else if (carry == Carry::ShiftSingle) {
      values.px += static_cast<float>(dx_);
      values.py += static_cast<float>(dy_);
    }
    // Everything is checked and built before the first line is written.
    std::vector<std::string> lines{FixedSegmentLine(number, values, kThreeDecimals)};
    for (const std::string& text : segment.text_lines) lines.push_back(text);
    if (segment.record.type == kMarginType) {
      append_margin_lines(segment, lines);
    } else if (carry != Carry::Keep) {
      append_point_lines(segment, lines);
    }
    for (const std::string& line : lines) platform::print_line(out_, line);
  }

 private:
  void append_point_lines(const Segment& segment, std::vector<std::string>& lines) const {
    const std::vector<Point> points = reader_.SegmentPoints(segment);
    for (std::size_t first = 0; first < points.size(); first += kPointsPerLine) {
      PrintedLine line;
      for (std::size_t k = first; k < points.size() && k < first + kPointsPerLine; ++k) {
        line.number(points[k].x + dx_, Precision::Double).zone();
        line.number(points[k].y + dy_, Precision::Double).zone();
      }
      lines.push_back(line.str());
    }
  }

  void append_margin_lines(const Segment& segment, std::vector<std::string>& lines) const {
    for (std::vector<double> values : reader_.MarginValues(segment)) {
      if (values.size() > 0) values[0] += dx_;
      if (values.size() > 1) values[1] += dy_;
      PrintedLine line;
      for (double v : values) line.number(v, Precision::Double).zone();
      lines.push_back(line.str());
    }
  }

  platform::File& out_;
  const DrawingReader& reader_;
  double dx_, dy_;
};

}  // namespace

void ReadDrawingMargin(platform::FileTable& files, const std::string& drawing, std::int16_t& count) {
  platform::OpenedFile in(files, drawing, platform::OpenMode::Input);
  DrawingReader reader(in.file(), drawing);
  reader.ReadHeader();
  while (!reader.AtEnd()) {
    Segment segment;
    segment.record = reader.ReadRecord();
    if (segment.record.type == kMarginType) {
      count = truncate_to_int16(platform::to_single(segment.record.P3));  // the margin reader reads singles
      return;
    }
    reader.ReadContinuation(segment);
  }
}

void OffsetFrame(Frame& f, double offset_x, double offset_y) {
  if (offset_x > 0) {
    f.xmax += offset_x;
  } else {
    f.xmin += offset_x;
  }
  if (offset_y > 0) {
    f.ymax += offset_y;
  } else {
    f.ymin += offset_y;
  }
}

Frame AddAxesToDrawing(platform::Runtime rt, SegmentTable& table, const std::string& drawing,
                       const std::string& data_file, const ReframeSettings& settings) {
  std::int16_t margin = 0;
  ReadDrawingMargin(rt.files, drawing, margin);

  Frame frame;
  GetImpactExtents(rt, data_file, settings.extents, frame);
  OffsetFrame(frame, settings.TargetOffsetX, settings.TargetOffsetY);
  FitAspect(frame);
  DrawAxes(table, frame.xmin, frame.xmax, frame.ymin, frame.ymax);
  WidenRange(frame.xmin, frame.xmax, margin);
  WidenRange(frame.ymin, frame.ymax, margin);
  FitAspect(frame);

  platform::OpenedFile in(rt.files, drawing, platform::OpenMode::Input);
  platform::OpenedFile out(rt.files, kReframedDrawingName, platform::OpenMode::Output);
  DrawingReader reader(in.file(), drawing);

  DrawingHeader header;
  reader.ReadTitle(header);
  platform::print_line(out.file(), header.title);
  reader.ReadFrameLine(header);
  PrintedLine frame_line;
  for (double v : {frame.xmax, frame.xmin, frame.ymax, frame.ymin}) frame_line.number(v, Precision::Double).zone();
  frame_line.text(header.settings);
  platform::print_line(out.file(), frame_line);
  reader.ReadHeadings(header);
  platform::print_line(out.file(), header.heading1);
  platform::print_line(out.file(), header.heading2);

  WriteSegments(table, out.file());

  ReframeWriter writer(out.file(), reader, settings);
  int number = table.SegCount + 1;
  while (!reader.AtEnd()) {
    const Segment segment = reader.ReadSegment();
    const Carry carry = carry_of(segment.record);
    if (carry == Carry::Drop) continue;
    writer.write_segment(number, segment, carry);
    ++number;
  }
  out.close();
  return frame;
}

}  // namespace drawing
