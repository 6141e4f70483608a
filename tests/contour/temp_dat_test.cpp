// Temp.DAT: the record form byte for byte, reading back, the last record's
// pen, records outside any spline, bad records.
#include <gtest/gtest.h>

#include "contour/temp_dat.h"
#include "platform/file_table.h"
#include "tests/contour/contour_fixtures.h"

namespace contour {
namespace {

TempDatContent read_text(const std::string& text) {
  contour_test::TempCwd cwd("tempdat");
  cwd.write("TEMP.DAT", text);
  platform::FileTable files;
  files.open(kTempDatFileNumber, kTempDatReadName, platform::OpenMode::Input);
  TempDatContent c = ReadTempDat(files.get(kTempDatFileNumber));
  files.close(kTempDatFileNumber);
  return c;
}

TEST(TempDat, WritesTheExampleByteForByte) {
  contour_test::TempCwd cwd("tempdat");
  platform::FileTable files;
  files.open(kTempDatFileNumber, kTempDatWriteName, platform::OpenMode::Output);
  WriteTempDat(files.get(kTempDatFileNumber),
               {TempDatSpline{2.7, 0, {120.5, 130, 141}, {40, 44.25, 47}},
                TempDatSpline{5, -1.5, {1, 2, 3}, {-1, -2, -3}}});
  files.close(kTempDatFileNumber);
  EXPECT_EQ(contour_test::read_bytes(cwd.path("TEMP.DAT")),
            "120.5,40,0,2,0\r\n130,44.25,1,2,0\r\n141,47,1,2,0\r\n"
            "1,-1,0,5,-1.5\r\n2,-2,1,5,-1.5\r\n3,-3,1,5,-1.5\r\n");
}

TEST(TempDat, ReadsBackWhatWasWritten) {
  const TempDatContent c =
      read_text("120.5,40,0,2,0\r\n130,44.25,1,2,0\r\n141,47,1,2,0\r\n1,-1,0,5,-1.5\r\n2,-2,1,5,-1.5\r\n3,-3,1,5,-1.5\r\n");
  ASSERT_FALSE(c.error);
  ASSERT_EQ(c.splines.size(), 2u);
  EXPECT_EQ(c.splines[0].x, (std::vector<double>{120.5, 130, 141}));
  EXPECT_EQ(c.splines[0].y, (std::vector<double>{40, 44.25, 47}));
  EXPECT_EQ(c.splines[0].colour_index, 2);
  EXPECT_EQ(c.splines[1].value, -1.5);
  EXPECT_EQ(c.splines[1].colour_index, 5);
}

TEST(TempDat, LastRecordWithPenZeroJoinsTheSplineBefore) {
  const TempDatContent c = read_text("1,1,0,2,0\r\n2,2,1,2,0\r\n3,1,1,2,0\r\n9,9,0,3,0\r\n");
  ASSERT_EQ(c.splines.size(), 1u);
  EXPECT_EQ(c.splines[0].x, (std::vector<double>{1, 2, 3, 9}));
}

TEST(TempDat, RecordsBeforeTheFirstPenZeroAndSingleRecordFiles) {
  const TempDatContent c = read_text("7,7,1,2,0\r\n1,1,0,4,0\r\n2,2,1,4,0\r\n3,3,1,4,0\r\n");
  ASSERT_EQ(c.splines.size(), 1u);
  EXPECT_EQ(c.splines[0].x.size(), 3u);
  EXPECT_EQ(c.splines[0].colour_index, 4);
  EXPECT_TRUE(read_text("1,1,0,2,0\r\n").splines.empty());
  EXPECT_TRUE(read_text("").splines.empty());
}

TEST(TempDat, BadRecordStopsWithTheSplinesBeforeIt) {
  const TempDatContent c = read_text("1,1,0,2,0\r\n2,2,1,2,0\r\n3,1,1,2,0\r\n4,4,0,2,0\r\nx,5,1,2,0\r\n6,6,1,2,0\r\n");
  ASSERT_TRUE(c.error);
  EXPECT_EQ(c.error->number(), 13);
  ASSERT_EQ(c.splines.size(), 1u);
  EXPECT_EQ(c.splines[0].x.size(), 3u);
}

// Fault guarded: a colour index beyond every integer was converted unchecked
// (undefined behaviour) when the spline was drawn and written back.
struct ColourCase {
  const char* name;
  const char* colour;
  bool overflow;
};

class TempDatColours : public ::testing::TestWithParam<ColourCase> {};

TEST_P(TempDatColours, BeyondSixteenBitsAreAnOverflowThatStopsTheReading) {
  // Three splines; the third one's colour is the case's.
  const TempDatContent c = read_text(std::string("1,1,0,2,0\r\n2,2,1,2,0\r\n3,1,1,2,0\r\n4,4,0,2,0\r\n5,5,1,2,0\r\n"
                                                 "6,6,0,") +
                                     GetParam().colour + ",0\r\n7,7,1,2,0\r\n8,8,1,2,0\r\n");
  ASSERT_EQ(c.error.has_value(), GetParam().overflow);
  if (c.error) {
    EXPECT_EQ(c.error->number(), 6);
  }
  // The spline being read when the reading stops is dropped.
  EXPECT_EQ(c.splines.size(), GetParam().overflow ? 1u : 3u);
}

INSTANTIATE_TEST_SUITE_P(Table, TempDatColours,
                         ::testing::Values(ColourCase{"Huge", "1e+300", true}, ColourCase{"HugeNegative", "-1e300", true},
                                           ColourCase{"JustBeyond", "32768", true},
                                           ColourCase{"JustBeyondBelow", "-32769", true},
                                           ColourCase{"LargestWholePart", "32767.9", false},
                                           ColourCase{"SmallestWholePart", "-32768.9", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Fault guarded: a foreign file with a spline of more than 150 points wrote
// past the end of the element's row.
TEST(TempDat, SplineOfMoreThan150PointsIsAnError) {
  std::string text = "0,0,0,2,0\r\n";
  for (int k = 1; k <= 151; ++k) text += std::to_string(k) + "," + std::to_string(k) + ",1,2,0\r\n";
  const TempDatContent c = read_text(text);
  ASSERT_TRUE(c.error);
  EXPECT_EQ(c.error->number(), 9);
  EXPECT_TRUE(c.splines.empty());
}

}  // namespace
}  // namespace contour
