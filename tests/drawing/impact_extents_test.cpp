// The extents of the aim points of a data file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drawing/impact_extents.h"
#include "drawing_test_support.h"

namespace drawing {
namespace {

using drawing_test::AimRecord;

struct ExtentsCase {
  const char* name;
  bool polar;
  int degrees;
  std::vector<AimRecord> records;
  int taken;
  Frame frame;
  bool mirror = false;  // the drawing shows y negated, as contour draws
};

// Expected frames worked by hand; x = r cos(angle), y = r sin(angle).
const ExtentsCase kCases[] = {
    // The angle of 90 degrees in radians is held in single precision, so x
    // comes out slightly below 0 (cos(1.5707964) = -4.37e-8).
    {"PolarDegrees", true, 1, {{1000, 90}, {500, 0}}, 2, {-4.371139e-5, 500, 0, 1000}},
    {"PolarRadians", true, 0, {{200, 0}, {100, 3.1415927}}, 2, {-100, 200, -8.742278e-6, 0}},
    // A negative range is skipped in the polar layout ...
    {"NegativeRangeSkippedWhenPolar", true, 1, {{-300, 0}, {100, 0}, {200, 0}}, 2, {100, 200, 0, 0}},
    // ... but a negative X is an ordinary point in the X/Y layout.
    {"NegativeXTakenInXY", false, 0, {{-300, 50}, {200, -100}}, 2, {-300, 200, -100, 50}},
    // The last record counts like any other (it once was left out).
    {"LastRecordTaken", false, 0, {{0, 0}, {10, 10}, {-40, 70}}, 3, {-40, 10, 0, 70}},
    // So a file of one record gives that record's point.
    {"OneRecord", false, 0, {{12.5, -3}}, 1, {12.5, 12.5, -3, -3}},
    // Contour draws an aim point at (r cos a, -r sin a), or (X, -Y): the
    // frame of its drawing is the mirror image in y.
    {"MirroredPolar", true, 1, {{1000, 90}, {500, 0}}, 2, {-4.371139e-5, 500, -1000, 0}, true},
    {"MirroredXY", false, 0, {{100, 50}, {200, -30}}, 2, {100, 200, -50, 30}, true},
};

class ExtentsTable : public drawing_test::DrawingTest, public ::testing::WithParamInterface<ExtentsCase> {};

TEST_P(ExtentsTable, FrameOfTheAimPoints) {
  const ExtentsCase& c = GetParam();
  drawing_test::write_aim_points(rt, "aim.asc", c.records);
  Frame f{1, 2, 3, 4};
  const ExtentSettings s{"RANG", "ANG", c.polar, c.degrees, c.mirror};
  EXPECT_EQ(GetImpactExtents(rt, "aim.asc", s, f), c.taken);
  constexpr double kTol = 1e-9;
  EXPECT_NEAR(f.xmin, c.frame.xmin, kTol);
  EXPECT_NEAR(f.xmax, c.frame.xmax, kTol);
  EXPECT_NEAR(f.ymin, c.frame.ymin, kTol);
  EXPECT_NEAR(f.ymax, c.frame.ymax, kTol);
  EXPECT_TRUE(ui.boxes().empty());
  EXPECT_EQ(files.open_count(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, ExtentsTable, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ExtentsTable, NoRecordTakenLeavesTheFrame) {
  drawing_test::write_aim_points(rt, "aim.asc", {{-1, 0}, {-2, 0}});
  Frame f{1, 2, 3, 4};
  EXPECT_EQ(GetImpactExtents(rt, "aim.asc", {"RANG", "ANG", true, 1}, f), 0);
  EXPECT_EQ(f.xmin, 1);
  EXPECT_EQ(f.ymax, 4);
}

TEST_F(ExtentsTable, MissingFileStopsWithTheFrameUnchanged) {
  // The reader reports the failure in its own box; the routine ends instead
  // of asking for the end of a file that is not open for ever.
  Frame f{1, 2, 3, 4};
  EXPECT_EQ(GetImpactExtents(rt, "missing.asc", {"RANG", "ANG", true, 1}, f), 0);
  EXPECT_EQ(f.xmin, 1);
  EXPECT_EQ(f.xmax, 2);
  EXPECT_EQ(f.ymin, 3);
  EXPECT_EQ(f.ymax, 4);
  EXPECT_EQ(ui.boxes().size(), 1u);
  EXPECT_EQ(files.open_count(), 0u);
}

}  // namespace
}  // namespace drawing
