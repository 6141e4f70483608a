// Re-framing a contour or ellipse drawing around the target offset.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drawing/drawing_reader.h"
#include "drawing/reframe.h"
#include "drawing/segment_table.h"
#include "drawing_test_support.h"
#include "platform/file_table.h"

namespace drawing {
namespace {

using drawing_test::matches_golden;
using drawing_test::run_error_of;

struct OffsetCase {
  const char* name;
  double dx, dy;
  Frame out;
};

// Aim points spanning x 0 to 1000 and y -200 to 300.
const OffsetCase kOffsetCases[] = {
    {"PositiveXNegativeY", 100, -50, {0, 1100, -250, 300}},
    {"ZeroChangesNothing", 0, 0, {0, 1000, -200, 300}},
    {"NegativeXPositiveY", -30, 20, {-30, 1000, -200, 320}},
};

class OffsetTable : public ::testing::TestWithParam<OffsetCase> {};

TEST_P(OffsetTable, FrameHoldsTheAimPointsAndTheirShiftedImage) {
  Frame f{0, 1000, -200, 300};
  OffsetFrame(f, GetParam().dx, GetParam().dy);
  EXPECT_EQ(f.xmin, GetParam().out.xmin);
  EXPECT_EQ(f.xmax, GetParam().out.xmax);
  EXPECT_EQ(f.ymin, GetParam().out.ymin);
  EXPECT_EQ(f.ymax, GetParam().out.ymax);
}

INSTANTIATE_TEST_SUITE_P(Cases, OffsetTable, ::testing::ValuesIn(kOffsetCases),
                         [](const auto& info) { return std::string(info.param.name); });

class Reframe : public drawing_test::DrawingTest {
 protected:
  Reframe() {
    // X/Y layout; x 0 to 1000, y -200 to 300.
    drawing_test::write_aim_points(rt, "aim.asc", {{0, 0}, {1000, -200}, {500, 300}}, "X", "Y");
    settings.TargetOffsetX = 100;
    settings.TargetOffsetY = -50;
    settings.extents = {"X", "Y", false, 0};
  }

  // The segments of the re-framed drawing.
  std::vector<Segment> reframed_segments(DrawingHeader* header = nullptr) {
    return drawing_test::read_segments(files, kReframedDrawingName, header);
  }

  ReframeSettings settings;
  SegmentTable table;
};

TEST_F(Reframe, ContourDrawingKeepsCurvesAndMarkersShifted) {
  copy_data("contour_small.plm");
  const Frame f = AddAxesToDrawing(rt, table, "contour_small.plm", "aim.asc", settings);

  // 0..1100 by -250..300 fitted to the aspect: y widens by 116.82 a side.
  EXPECT_NEAR(f.xmin, 0, 1e-9);
  EXPECT_NEAR(f.xmax, 1100, 1e-9);
  EXPECT_NEAR(f.ymin, -366.82, 1e-9);
  EXPECT_NEAR(f.ymax, 416.82, 1e-9);
  // Step 400: x tics at 400 and 800, y tic at 400; rows up to 12.
  EXPECT_EQ(table.SegCount, 12);

  DrawingHeader h;
  const std::vector<Segment> s = reframed_segments(&h);
  EXPECT_EQ(h.title, "CONTOUR output");
  EXPECT_EQ(h.xmax, 1100);
  EXPECT_NEAR(h.ymin, -366.82, 1e-9);
  EXPECT_EQ(h.settings.substr(h.settings.size() - 3), "500");  // contour's settings pass as text

  // The new axes (rows 1, 2, 4, 8, 9 and the labels 3, 5, 10), then the
  // markers and the curve numbered on from 13; the old axes and ring are gone.
  std::vector<double> numbers, types;
  for (const Segment& seg : s) {
    numbers.push_back(seg.record.number);
    types.push_back(seg.record.type);
  }
  EXPECT_EQ(numbers, (std::vector<double>{1, 2, 3, 4, 5, 8, 9, 10, 13, 14}));
  EXPECT_EQ(types, (std::vector<double>{20, 20, 7, 20, 7, 20, 20, 7, 17, 16}));

  const int n = files.open_free(kReframedDrawingName, platform::OpenMode::Input);
  DrawingReader reader(files.get(n), kReframedDrawingName);
  const std::vector<Point> markers = reader.SegmentPoints(s[8]);
  ASSERT_EQ(markers.size(), 4u);
  EXPECT_DOUBLE_EQ(markers[1].x, 300);
  EXPECT_DOUBLE_EQ(markers[1].y, -29.5);
  EXPECT_EQ(s[9].record.px, 250);  // the curve's reference point, shifted
  EXPECT_EQ(s[9].record.py, -125);

  EXPECT_TRUE(matches_golden(read(kReframedDrawingName), "reframed_contour.plm"));
  EXPECT_EQ(files.open_count(), 1u);  // only the reader of this test
}

// Regression: contour draws an aim point of range r and angle a at
// (r cos a, -r sin a), but the frame was taken from (r cos a, r sin a), so
// the new y axis ran from the offset up to +1000 while every point of the
// drawing lay below the x axis.
TEST_F(Reframe, ContourDrawingIsFramedWhereContourDrawsTheAimPoints) {
  drawing_test::write_aim_points(rt, "polar.asc", {{1000, 0}, {500, 0}, {1000, 90}, {500, 90}});
  copy_data("contour_polar.plm");
  settings.extents = {"RANG", "ANG", true, 1, true};
  const Frame f = AddAxesToDrawing(rt, table, "contour_polar.plm", "polar.asc", settings);

  // Aim points x 0..1000 by y -1000..0, offset (100, -50): y -1050..0, and
  // x widens to 1050 / 0.7124 about its centre 550.
  EXPECT_NEAR(f.ymin, -1050, 1e-9);
  EXPECT_NEAR(f.ymax, 0, 1e-9);
  EXPECT_NEAR(f.xmax - f.xmin, 1050 / 0.7124, 1e-6);
  EXPECT_NEAR((f.xmax + f.xmin) / 2, 550, 1e-4);

  // Every shifted marker and curve point lies inside the new frame.
  const std::vector<Segment> s = reframed_segments();
  const int n = files.open_free(kReframedDrawingName, platform::OpenMode::Input);
  DrawingReader reader(files.get(n), kReframedDrawingName);
  int points = 0;
  for (const Segment& seg : s) {
    if (seg.record.number <= table.SegCount) continue;  // the new axes
    for (const Point& p : reader.SegmentPoints(seg)) {
      EXPECT_TRUE(p.x >= f.xmin && p.x <= f.xmax && p.y >= f.ymin && p.y <= f.ymax) << p.x << ", " << p.y;
      ++points;
    }
  }
  EXPECT_EQ(points, 7);

  EXPECT_TRUE(matches_golden(read(kReframedDrawingName), "reframed_contour_polar.plm"));
}

TEST_F(Reframe, EllipseDrawingKeepsItsEllipsesShifted) {
  copy_data("ellipse_small.plm");
  AddAxesToDrawing(rt, table, "ellipse_small.plm", "aim.asc", settings);

  const std::vector<Segment> s = reframed_segments();
  std::vector<double> old;  // what follows the new axes
  for (const Segment& seg : s) {
    if (seg.record.number > table.SegCount) old.push_back(seg.record.type);
  }
  // The outline (P1 16), the legend and the two title blocks; the old axes,
  // tic mark and label are left out.
  EXPECT_EQ(old, (std::vector<double>{20, 31, 30, 30}));

  const Segment& outline = s[s.size() - 4];
  EXPECT_EQ(outline.record.number, 13);
  EXPECT_EQ(outline.record.px, 600);
  EXPECT_EQ(outline.record.py, 200);
  EXPECT_EQ(outline.record.Rot, 30);
  const int n = files.open_free(kReframedDrawingName, platform::OpenMode::Input);
  DrawingReader reader(files.get(n), kReframedDrawingName);
  const std::vector<Point> p = reader.SegmentPoints(outline);
  ASSERT_EQ(p.size(), 4u);
  EXPECT_DOUBLE_EQ(p[0].x, 700);
  EXPECT_DOUBLE_EQ(p[0].y, 200);
  EXPECT_DOUBLE_EQ(p[1].y, 250);

  // The legend and the title blocks stay where they were, texts unchanged.
  EXPECT_EQ(s[s.size() - 3].record.px, 948);
  EXPECT_EQ(s[s.size() - 3].text_lines, std::vector<std::string>{"1 tic = 400 feet"});
  EXPECT_EQ(s.back().text_lines, (std::vector<std::string>{"   BIVARIATE", "   CEP"}));

  EXPECT_TRUE(matches_golden(read(kReframedDrawingName), "reframed_ellipse.plm"));
}

TEST_F(Reframe, ForeignDrawingWithMarginAndUncopiedTypesKeepsStep) {
  copy_data("foreign_small.plm");
  const Frame f = AddAxesToDrawing(rt, table, "foreign_small.plm", "aim.asc", settings);
  // Margin 3: 12 units out on each side of the fitted frame (1100 by
  // 783.64), so 1124 by 807.64, which is now the taller: x widens to
  // 807.64 / 0.7124 about its centre 550.
  EXPECT_NEAR(f.ymin, -378.82, 1e-9);
  EXPECT_NEAR(f.ymax, 428.82, 1e-9);
  EXPECT_NEAR(f.xmax - f.xmin, 807.64 / 0.7124, 1e-9);
  EXPECT_NEAR((f.xmax + f.xmin) / 2, 550, 1e-9);

  const std::vector<Segment> s = reframed_segments();
  std::vector<double> old;
  for (const Segment& seg : s) {
    if (seg.record.number > table.SegCount) old.push_back(seg.record.type);
  }
  // Types 25, 12 and 7 are left out with their continuation lines skipped,
  // so the icon and the curve after them are still read in step.
  EXPECT_EQ(old, (std::vector<double>{35, 32, 16}));
  const Segment& margin = s[s.size() - 3];
  EXPECT_EQ(margin.data_lines.size(), 2u);
  EXPECT_EQ(s[s.size() - 2].text_lines, std::vector<std::string>{"Null          0             0"});
  EXPECT_EQ(s.back().record.px, 200);

  EXPECT_TRUE(matches_golden(read(kReframedDrawingName), "reframed_foreign.plm"));
}

TEST_F(Reframe, MissingDrawingFailsBeforeAnythingIsWritten) {
  EXPECT_EQ(run_error_of([&] { AddAxesToDrawing(rt, table, "Contour.PLM", "aim.asc", settings); }), 53);
  EXPECT_FALSE(exists(kReframedDrawingName));
  EXPECT_EQ(files.open_count(), 0u);
}

TEST_F(Reframe, PointThatIsNotANumberIsAClearErrorAndClosesTheFiles) {
  write("bad.plm", drawing_test::crlf({"t", " 1 0 1 0 0 0 1 0", "h", "h", "1 16 16 2 0 0 0 0 0 0 0", " 1 1 x 2"}));
  EXPECT_EQ(run_error_of([&] { AddAxesToDrawing(rt, table, "bad.plm", "aim.asc", settings); }), 13);
  EXPECT_EQ(files.open_count(), 0u);
  EXPECT_FALSE(exists(kReframedDrawingName));  // no part of a drawing passes for one
}

// Guards the abort of sweep when the re-framed drawing met a full disk: the
// failure reaches the caller as an error (no exception out of a destructor),
// the cut EllTemp.Tmp is gone and the drawing is as it was.
TEST_F(Reframe, DiskFullWhileWritingIsAnErrorThatLeavesTheDrawingAsItWas) {
  copy_data("contour_small.plm");
  const std::string before = read("contour_small.plm");
  for (const auto at : {platform::WriteFault::At::Flush, platform::WriteFault::At::Write}) {
    files.fail_writes({kReframedDrawingName, 300, at});
    EXPECT_EQ(run_error_of([&] { AddAxesToDrawing(rt, table, "contour_small.plm", "aim.asc", settings); }), 61);
    EXPECT_EQ(files.open_count(), 0u);
    EXPECT_FALSE(exists(kReframedDrawingName));
    EXPECT_EQ(read("contour_small.plm"), before);
  }
}

}  // namespace
}  // namespace drawing
