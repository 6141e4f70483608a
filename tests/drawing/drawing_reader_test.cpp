// The one reader of the drawing grammar: headers, segments across lines,
// continuation lines by type, the end of a drawing and clear errors.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drawing/drawing_reader.h"
#include "drawing/reframe.h"
#include "drawing_test_support.h"
#include "platform/file_table.h"
#include "platform/run_error.h"

namespace drawing {
namespace {

using drawing_test::crlf;

class Reader : public drawing_test::DrawingTest {
 protected:
  // All segments of a drawing given as text.
  std::vector<Segment> segments_of(const std::string& text, DrawingHeader* header = nullptr) {
    write("d.plm", text);
    return drawing_test::read_segments(files, "d.plm", header);
  }

  // The RunError raised while reading the drawing and the points of each
  // of its segments.
  platform::RunError error_of(const std::string& text) {
    write("d.plm", text);
    const int n = files.open_free("d.plm", platform::OpenMode::Input);
    DrawingReader reader(files.get(n), "d.plm");
    try {
      reader.ReadHeader();
      while (!reader.AtEnd()) reader.SegmentPoints(reader.ReadSegment());
    } catch (const platform::RunError& e) {
      return e;
    }
    return platform::RunError(0, "no error");
  }
};

const std::string kHeader = crlf({"title", " 10  -10  5  -5  0  0  1  250", "h1", "h2"});

TEST_F(Reader, HeaderLinesAndSettings) {
  DrawingHeader h;
  segments_of(kHeader, &h);
  EXPECT_EQ(h.title, "title");
  EXPECT_EQ(h.xmax, 10);
  EXPECT_EQ(h.xmin, -10);
  EXPECT_EQ(h.ymax, 5);
  EXPECT_EQ(h.ymin, -5);
  EXPECT_EQ(h.settings, "0  0  1  250");
  EXPECT_EQ(h.heading1, "h1");
  EXPECT_EQ(h.heading2, "h2");
}

struct SettingsCase {
  const char* name;
  const char* line2;
  std::array<std::int32_t, 4> values;
};

const SettingsCase kSettingsCases[] = {
    // The merge's own output when I1 is 1 has no I4: it is 0, not a word of line 3.
    {"SevenValuesGiveIFourZero", "  1.5  -1.5  2  -2  1  0  3", {1, 0, 3, 0}},
    // Contour's tic spacing is a single; rounded half to even.
    {"TicSpacingRoundedHalfToEven", " 1 -1 1 -1 0 0 1 2.5", {0, 0, 1, 2}},
    {"NoSettings", " 1 -1 1 -1", {0, 0, 0, 0}},
    {"LargeIntegersAreThirtyTwoBit", " 1 -1 1 -1 0 0 1 100000", {0, 0, 1, 100000}},
};

class SettingsTable : public Reader, public ::testing::WithParamInterface<SettingsCase> {};

TEST_P(SettingsTable, ReadOnLineTwoAlone) {
  write("d.plm", crlf({"t", GetParam().line2, "9 9 9 9", "h2"}));
  const int n = files.open_free("d.plm", platform::OpenMode::Input);
  DrawingReader reader(files.get(n), "d.plm");
  EXPECT_EQ(reader.SettingsIntegers(reader.ReadHeader()), GetParam().values);
}

INSTANTIATE_TEST_SUITE_P(Cases, SettingsTable, ::testing::ValuesIn(kSettingsCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Reader, ContinuationLinesByType) {
  const std::vector<Segment> s = segments_of(kHeader + crlf({
                                                 "1 7 16 0 0 1 2 10 0 0 0", "  a text, with blanks  ",
                                                 "2 25 16 1 0 0 0 0 0 1 0", "icon row",
                                                 "3 30 0 13 0 0 0 0 0 0 0", "title 1", "title 2",
                                                 "4 31 16 5 0 0 0 0 0 0 0", "1 tic = 400 feet",
                                                 "5 32 16 2 0 0 0 0 0 0 0", "Null 0 0", " 1 2 3 4",
                                                 "6 35 2.5 2 0 0 0 0 0 3 0", " 1 2", " 3 4",
                                                 "7 12 16 2.7 0 0 0 0 0 0 0", " 1 2 3 4",
                                                 "8 16.0 16 0 0 0 0 0 0 0 0",
                                                 "9 20 16 4 0 0 0 0 0 0 0", " 1 1 2 2 3 3", " 4 4",
                                             }));
  ASSERT_EQ(s.size(), 9u);
  EXPECT_EQ(s[0].text_lines, std::vector<std::string>{"  a text, with blanks  "});
  EXPECT_EQ(s[1].text_lines, std::vector<std::string>{"icon row"});
  EXPECT_EQ(s[2].text_lines, (std::vector<std::string>{"title 1", "title 2"}));
  EXPECT_EQ(s[3].text_lines.size(), 1u);
  EXPECT_EQ(s[4].text_lines, std::vector<std::string>{"Null 0 0"});
  EXPECT_EQ(s[4].data_lines.size(), 1u);
  EXPECT_EQ(s[5].data_lines.size(), 2u);  // colour 2.5 rounds to 2
  EXPECT_EQ(s[6].data_lines.size(), 1u);  // 2.7 points are two
  EXPECT_TRUE(s[7].data_lines.empty());   // 16.0 is type 16, with no points
  EXPECT_EQ(s[8].data_lines.size(), 2u);
  EXPECT_EQ(s[8].record.number, 9);
}

TEST_F(Reader, SegmentLineAcrossTwoLinesAndBlankLinesBetweenSegments) {
  const std::vector<Segment> s = segments_of(
      kHeader + crlf({"1 16 16 1 0 .5 -.25", "1 0 0 0", " 7 8", "", "2 17 16 1 0 1E-05 2 0 0 0 0", " 1 2"}));
  ASSERT_EQ(s.size(), 2u);
  EXPECT_EQ(s[0].record.px, 0.5);
  EXPECT_EQ(s[0].record.py, -0.25);
  EXPECT_EQ(s[0].record.P1, 1);
  EXPECT_EQ(s[0].data_lines, std::vector<std::string>{" 7 8"});
  EXPECT_EQ(s[1].record.px, 1e-5);
  EXPECT_EQ(s[1].record.line, 9);
}

TEST_F(Reader, TrailingBlankLinesEndTheDrawing) {
  EXPECT_EQ(segments_of(kHeader + crlf({"1 7 16 0 0 0 0 10 0 0 0", "text", "", "   ", ""})).size(), 1u);
  EXPECT_TRUE(segments_of(kHeader + "\r\n \r\n").empty());
}

TEST_F(Reader, PointsMustStandThreeToALine) {
  write("d.plm", kHeader + crlf({"1 16 16 3 0 0 0 0 0 0 0", " 1 2 3 4", " 5 6"}));
  const int n = files.open_free("d.plm", platform::OpenMode::Input);
  DrawingReader reader(files.get(n), "d.plm");
  reader.ReadHeader();
  const Segment s = reader.ReadSegment();  // one point line is read, two numbers are left over
  try {
    reader.SegmentPoints(s);
    FAIL() << "no error";
  } catch (const platform::RunError& e) {
    EXPECT_EQ(e.number(), 13);
    EXPECT_NE(std::string(e.what()).find("line 5 of d.plm"), std::string::npos) << e.what();
  }
}

struct BadDrawingCase {
  const char* name;
  std::string text;
  int error;
  const char* where;
};

const BadDrawingCase kBadDrawings[] = {
    {"NotANumber", kHeader + crlf({"1 16 16 x 0 0 0 0 0 0 0"}), 13, "line 5 of d.plm"},
    {"TwelveItems", kHeader + crlf({"1 16 16 0 0 0 0 0 0 0 0 9"}), 13, "line 5 of d.plm"},
    {"EndInsideASegmentLine", kHeader + crlf({"1 16 16 0 0"}), 62, "line 6 of d.plm"},
    {"EndInsideThePoints", kHeader + crlf({"1 16 16 4 0 0 0 0 0 0 0", " 1 1 2 2 3 3"}), 62, "line 7 of d.plm"},
    {"FrameOfThreeNumbers", crlf({"t", " 1 2 3", "h", "h"}), 13, "line 2 of d.plm"},
    {"NoHeadings", crlf({"t", " 1 2 3 4"}), 62, "line 3 of d.plm"},
};

// A word of a megabyte where a number stands: the error quotes its start
// and tells its length.
TEST_F(Reader, AWordOfAMegabyteIsQuotedByItsStart) {
  const platform::RunError e = error_of(kHeader + crlf({"1 16 16 " + std::string(1 << 20, 'x') + " 0 0 0 0 0 0 0"}));
  EXPECT_EQ(e.number(), 13);
  EXPECT_EQ(e.description(), "Type mismatch: \"" + std::string(32, 'x') +
                                 "...\" (1048576 characters) of a segment line is not a number (line 5 of d.plm)");
}

class BadDrawings : public Reader, public ::testing::WithParamInterface<BadDrawingCase> {};

TEST_P(BadDrawings, ClearErrorNamingFileAndLine) {
  const platform::RunError e = error_of(GetParam().text);
  EXPECT_EQ(e.number(), GetParam().error) << e.what();
  EXPECT_NE(std::string(e.what()).find(GetParam().where), std::string::npos) << e.what();
}

INSTANTIATE_TEST_SUITE_P(Cases, BadDrawings, ::testing::ValuesIn(kBadDrawings),
                         [](const auto& info) { return std::string(info.param.name); });

// --- the margin reader --------------------------------------------------

TEST_F(Reader, MarginCountOfTheFirstMarginSegment) {
  copy_data("foreign_small.plm");
  std::int16_t count = 99;
  ReadDrawingMargin(files, "foreign_small.plm", count);
  EXPECT_EQ(count, 3);
  EXPECT_EQ(files.open_count(), 0u);
}

TEST_F(Reader, MarginCountIsTheSinglePrecisionP3Truncated) {
  const std::pair<const char*, std::int16_t> cases[] = {
      {"2.99999999", 3},  // 3 in single precision
      {"2.7", 2},
      {"-1.5", -1},
  };
  for (const auto& [p3, expected] : cases) {
    write("m.plm", kHeader + crlf({std::string("  1  35  0  2  0  0  0  0  0  ") + p3 + "  0"}));
    std::int16_t count = 99;
    ReadDrawingMargin(files, "m.plm", count);
    EXPECT_EQ(count, expected) << "P3 " << p3;
  }
}

TEST_F(Reader, MarginLeftUnchangedWithoutMarginSegment) {
  copy_data("contour_small.plm");
  std::int16_t count = 7;
  ReadDrawingMargin(files, "CONTOUR_SMALL.PLM", count);  // names are matched without regard to case
  EXPECT_EQ(count, 7);
}

TEST_F(Reader, MarginReaderReportsAMissingDrawing) {
  std::int16_t count = 0;
  EXPECT_EQ(drawing_test::run_error_of([&] { ReadDrawingMargin(files, "none.plm", count); }), 53);
}

}  // namespace
}  // namespace drawing
