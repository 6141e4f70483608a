// The body of the drawing-file readers: the reader's own walk as the
// plotting program takes a drawing, then every procedure that reads a
// drawing: the margin count, the template of the point tables, the merge
// (the input as overlay and as base) and the re-framing.
#include <cstdint>
#include <string>

#include "drawing/drawing_reader.h"
#include "drawing/merge.h"
#include "drawing/point_table.h"
#include "drawing/reframe.h"
#include "drawing/segment_table.h"
#include "fuzz/body_support.h"
#include "fuzz/fuzz_target.h"
#include "platform/file_table.h"
#include "platform/opened_file.h"

namespace fuzz {

namespace {

// A drawing of one ellipse outline and a margin segment.
constexpr const char* kSmallDrawing =
    "ELLIPSE output\r\n 100  0  100  0  0  0  1  0\r\n heading one\r\n heading two\r\n"
    " 1  20  16  3  0  10  10  16  0  0  0\r\n 10  10  20  20  30  10\r\n"
    " 2  35  2  2  0  5  5  0  0  3  0\r\n 1  2\r\n 3  4\r\n";

// Aim points for the re-framing.
constexpr const char* kAimPoints =
    "1Aim points\r\n 0   0   2 \r\nRANG            ANG             \r\n"
    "    1000.0000000       0.0000000\r\n    2000.0000000       0.5000000\r\n";

// A point table of two blocks.
constexpr const char* kPointTable = "TABLOR TORVAIMP table\r\nPOINT X Y\r\n1 10 20\r\n2 30 40\r\n0 * *\r\n1 5 6\r\n0 * *\r\n";

void walk(platform::FileTable& files, const std::string& name) {
  platform::OpenedFile in(files, name, platform::OpenMode::Input);
  drawing::DrawingReader reader(in.file(), name);
  const drawing::DrawingHeader header = reader.ReadHeader();
  (void)reader.SettingsIntegers(header);
  while (!reader.AtEnd()) {
    const drawing::Segment segment = reader.ReadSegment();
    if (segment.record.type == 35) {
      (void)reader.MarginValues(segment);
    } else if (drawing::ContinuationOf(segment.record).data_lines > 0) {
      (void)reader.SegmentPoints(segment);
    }
  }
}

}  // namespace

void DrawingFile(std::string_view input) {
  Scratch scratch;
  AnsweringUi ui;
  platform::FileTable files;
  const platform::Runtime rt{ui, files};
  const std::string drawing = scratch.write("INPUT.PLM", input);
  scratch.write("SMALL.PLM", kSmallDrawing);
  scratch.write("AIM.ASC", kAimPoints);
  scratch.write("TABLOIMP.ASC", kPointTable);

  Refusable([&] { walk(files, drawing); });
  Refusable([&] {
    std::int16_t count = 0;
    drawing::ReadDrawingMargin(files, drawing, count);
  });
  Refusable([&] {
    const drawing::DrawingTemplate tmpl = drawing::ReadDrawingTemplateHeader(files, drawing);
    drawing::ConvertTableToDrawing(files, tmpl, "TABLOIMP.ASC", "TORVAIMP");
  });
  const drawing::MergeSettings merge;
  Refusable([&] { drawing::MergeDrawingFiles(rt, drawing, "SMALL.PLM", "DATAEE", merge); });
  files.close_all();
  Refusable([&] { drawing::MergeDrawingFiles(rt, "SMALL.PLM", drawing, "DATAEE", merge); });
  files.close_all();
  Refusable([&] {
    drawing::SegmentTable table;
    drawing::ReframeSettings settings;
    settings.TargetOffsetX = 5;
    settings.TargetOffsetY = -5;
    settings.extents.RangeAcronym = "RANG";
    settings.extents.AngleAcronym = "ANG";
    drawing::AddAxesToDrawing(rt, table, drawing, "AIM.ASC", settings);
  });
  files.close_all();
}

}  // namespace fuzz
