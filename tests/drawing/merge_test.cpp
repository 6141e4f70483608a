// Merging drawing files: output names, header, segment cap, failures, and a
// round trip in which every writer's output is read back by the merge.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "drawing/draw_axes.h"
#include "drawing/drawing_reader.h"
#include "drawing/merge.h"
#include "drawing/point_table.h"
#include "drawing/reframe.h"
#include "drawing/segment_table.h"
#include "drawing/segment_writer.h"
#include "drawing_test_support.h"
#include "platform/program_end.h"

namespace drawing {
namespace {

using drawing_test::crlf;
using drawing_test::lines_of;
using drawing_test::matches_golden;
using drawing_test::run_error_of;

// --- output names -----------------------------------------------------------

enum Run { kDeterministic, kEllipse, kContour };

struct NameCase {
  const char* name;
  Run run;
  const char* tag;
  OverlayTicks ticks;
  const char* output;
};

OverlayTicks ticked(std::initializer_list<bool OverlayTicks::*> boxes) {
  OverlayTicks t;
  for (auto b : boxes) t.*b = true;
  return t;
}

using T = OverlayTicks;
const NameCase kNames[] = {
    {"DetImpactsAlone", kDeterministic, "DATAIMP", ticked({&T::chkDataFileImp}), "Sweep.PLM"},
    {"DetImpactsThenTraces", kDeterministic, "DATAIMP", ticked({&T::chkDataFileImp, &T::chkDataFileTT}),
     "Swp_Mer1.TMP"},
    {"DetTracesThenTable", kDeterministic, "DATATT", ticked({&T::chkDataFileTT, &T::chkTorFileImp}), "Swp_Mer2.TMP"},
    {"DetTableImpactsThenTraces", kDeterministic, "TORVAIMP", ticked({&T::chkTorFileImp, &T::chkTorFileTT}),
     "Swp_Mer3.TMP"},
    {"DetTableTracesIsLast", kDeterministic, "TORVATT", ticked({&T::chkTorFileTT, &T::chkDataFileImp}), "Sweep.PLM"},
    {"DetOwnBoxNotTicked", kDeterministic, "DATAIMP", ticked({&T::chkDataFileTT}), "Sweep.PLM"},
    {"EllImpactsThenDrawing", kEllipse, "DATAIMP", ticked({&T::chkDataFileImp, &T::chkDataFileEE}), "Swp_Mer1.TMP"},
    {"EllTracesThenDrawing", kEllipse, "DATATT", ticked({&T::chkDataFileTT, &T::chkDataFileEE}), "Swp_Mer2.TMP"},
    {"EllTracesAlone", kEllipse, "DATATT", ticked({&T::chkDataFileTT, &T::chkDataFileBC}), "Sweep.PLM"},
    {"EllUserDrawing", kEllipse, "", ticked({&T::chkDataFileEE}), "Sweep.PLM"},
    {"ConImpactsThenDrawing", kContour, "DATAIMP", ticked({&T::chkDataFileImp, &T::chkDataFileBC}), "Swp_Mer1.TMP"},
    {"ConTracesThenDuvo", kContour, "DATATT", ticked({&T::chkDataFileTT, &T::chkTrajTraces}), "Swp_Mer2.TMP"},
    {"ConTableImpactsThenTraces", kContour, "TORVAIMP", ticked({&T::chkTorFileImp, &T::chkTorFileTT}),
     "Swp_Mer3.TMP"},
    {"ConTableTracesThenDrawing", kContour, "TORVATT", ticked({&T::chkTorFileTT, &T::chkDataFileBC}), "Swp_Mer4.TMP"},
    {"ConDuvoThenDrawing", kContour, "DUVOTT", ticked({&T::chkTrajTraces, &T::chkDataFileBC}), "Swp_Mer5.TMP"},
    {"ConDuvoAlone", kContour, "DUVOTT", ticked({&T::chkTrajTraces, &T::chkDataFileEE}), "Sweep.PLM"},
    {"ConUserDrawing", kContour, "", ticked({&T::chkDataFileBC}), "Sweep.PLM"},
    {"TagCaseMatters", kContour, "dataimp", ticked({&T::chkDataFileImp, &T::chkDataFileBC}), "Sweep.PLM"},
};

class OutputNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(OutputNames, ByTagAndTickedOverlays) {
  const NameCase& c = GetParam();
  MergeSettings s;
  s.DeterministicCase = c.run == kDeterministic;
  s.EllipseRun = c.run == kEllipse;
  s.ticks = c.ticks;
  EXPECT_EQ(MergeOutputName(s, c.tag), c.output);
  if (c.run == kDeterministic) {  // the ellipse flag plays no part in a deterministic run
    s.EllipseRun = true;
    EXPECT_EQ(MergeOutputName(s, c.tag), c.output);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, OutputNames, ::testing::ValuesIn(kNames),
                         [](const auto& info) { return std::string(info.param.name); });

// --- merging ----------------------------------------------------------------

class Merge : public drawing_test::DrawingTest {
 protected:
  Merge() { settings.DeterministicCase = true; }  // no box ticked: the output is Sweep.PLM

  std::string merge(const std::string& overlay, const std::string& base, std::string_view tag = "") {
    return MergeDrawingFiles(rt, overlay, base, tag, settings);
  }

  std::vector<Segment> segments_of(const std::string& name) { return drawing_test::read_segments(files, name); }

  MergeSettings settings;
};

std::string text_segments(const std::string& title, int count, const std::string& word) {
  std::vector<std::string> lines = {title, " 1 -1 1 -1 0 0 1 0", "h1", "h2"};
  for (int k = 1; k <= count; ++k) {
    lines.push_back(std::to_string(k) + " 7 16 0 0 0 0 10 0 0 0");
    lines.push_back(word + " " + std::to_string(k));
  }
  return crlf(lines);
}

TEST_F(Merge, HeaderWithSevenDecimalsAndNoTicSettingWhenIOneIsOne) {
  copy_data("contour_small.plm");
  write("over.plm", crlf({"overlay title", " 5 -5 1200.5 -5 1 0 3 7", "over 3", "over 4"}));
  EXPECT_EQ(merge("over.plm", "contour_small.plm"), "Sweep.PLM");
  const std::vector<std::string> lines = lines_of(read("Sweep.PLM"));
  EXPECT_EQ(lines[0], "CONTOUR output");  // always the base's title
  // Larger XMAX, YMAX and smaller XMIN, YMIN of the two; I1 1 so no I4.
  EXPECT_EQ(lines[1], "      1000.0000000     -1000.0000000      1200.5000000     -1000.0000000  1  0  3");
  EXPECT_EQ(lines[2], "over 3");
  EXPECT_EQ(lines[3], "over 4");
  // The base's reference points in the overlay's seven decimals.
  EXPECT_EQ(lines[4].substr(0, 4 + 6 + 6 + 7 + 7 + 18),
            "   1  20.0  16.0    2.0     .0          .0000000");
}

TEST_F(Merge, HeaderWithThreeDecimalsAndTicSettingWhenIOneIsZero) {
  copy_data("contour_small.plm");
  write("over.plm", crlf({"overlay", " 5 -2000.25 5 -5", "o3", "o4"}));  // settings missing: all 0
  merge("over.plm", "contour_small.plm");
  EXPECT_EQ(lines_of(read("Sweep.PLM"))[1],
            "      1000.000     -2000.250      1000.000     -1000.000  0  0  0           .000");
}

TEST_F(Merge, SegmentCapOfFiveHundred) {
  write("over.plm", text_segments("over", 300, "overlay"));
  write("base.plm", text_segments("base", 300, "base"));
  merge("over.plm", "base.plm");
  const std::vector<Segment> s = segments_of("Sweep.PLM");
  ASSERT_EQ(s.size(), 500u);
  EXPECT_EQ(s[299].text_lines[0], "overlay 300");
  EXPECT_EQ(s[300].text_lines[0], "base 1");
  EXPECT_EQ(s[499].record.number, 500);
  EXPECT_EQ(s[499].text_lines[0], "base 200");

  write("big.plm", text_segments("big", 501, "overlay"));
  merge("big.plm", "base.plm");
  const std::vector<Segment> only_overlay = segments_of("Sweep.PLM");
  ASSERT_EQ(only_overlay.size(), 500u);
  EXPECT_EQ(only_overlay.back().text_lines[0], "overlay 500");
}

TEST_F(Merge, OverlayWithoutSegmentsGivesTheBaseRenumbered) {
  copy_data("ellipse_small.plm");
  write("empty.plm", crlf({"e", " 0 0 0 0 0 0 1 0", "h", "h"}));
  merge("empty.plm", "ellipse_small.plm");
  std::vector<double> numbers;
  for (const Segment& s : segments_of("Sweep.PLM")) numbers.push_back(s.record.number);
  EXPECT_EQ(numbers, (std::vector<double>{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST_F(Merge, FragmentOverContourGolden) {
  copy_data("contour_small.plm");
  write("table.asc", crlf({"h1", "h2", "100 200", "-50.5 .25", "*", "3 4"}));
  ConvertTableToDrawing(files, ReadDrawingTemplateHeader(files, "contour_small.plm"), "table.asc", "DATAIMP");
  settings.ticks.chkDataFileImp = true;
  settings.ticks.chkDataFileTT = true;
  EXPECT_EQ(merge("Swp_ImpX.asc", "contour_small.plm", "DATAIMP"), "Swp_Mer1.TMP");
  EXPECT_TRUE(matches_golden(read("Swp_Mer1.TMP"), "merged_fragment_contour.plm"));
}

TEST_F(Merge, ForeignOverEllipseGolden) {
  copy_data("foreign_small.plm");
  copy_data("ellipse_small.plm");
  merge("foreign_small.plm", "ellipse_small.plm");
  EXPECT_TRUE(matches_golden(read("Sweep.PLM"), "merged_foreign_ellipse.plm"));
}

struct BrokenCase {
  const char* name;
  bool overlay_broken;
  std::string broken;
  const char* box;
};

const std::string kGood = crlf({"good", " 1 -1 1 -1 0 0 1 0", "h", "h", "1 7 16 0 0 0 0 10 0 0 0", "text"});
const BrokenCase kBroken[] = {
    {"OverlaySegment", true, crlf({"bad", " 1 -1 1 -1 0 0 1 0", "h", "h", "1 7 x"}),
     "*** ERROR READING THE FIRST FILE ***\r*** PROGRAM TERMINATED ***"},
    {"OverlayHeadings", true, crlf({"bad", " 1 -1 1 -1 0 0 1 0"}),
     "*** ERROR READING THE FIRST FILE ***\r*** PROGRAM TERMINATED ***"},
    {"OverlayContinuation", true, crlf({"bad", " 1 -1 1 -1 0 0 1 0", "h", "h", "1 30 0 0 0 0 0 0 0 0 0", "one"}),
     "*** ERROR READING THE FIRST FILE ***\r*** PROGRAM TERMINATED ***"},
    {"BaseSegment", false, crlf({"bad", " 1 -1 1 -1 0 0 1 0", "h", "h", "1 16 16 2 0 0 0 0 0 0 0"}),
     "*** ERROR READING THE SECOND FILE ***\r*** PROGRAM TERMINATED ***"},
};

class BrokenInput : public Merge, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenInput, BoxThenTheProgramEndsAsAFailureLeavingNoPartOfTheOutput) {
  const BrokenCase& c = GetParam();
  write("over.plm", c.overlay_broken ? c.broken : kGood);
  write("base.plm", c.overlay_broken ? kGood : c.broken);
  int status = -1;
  try {
    merge("over.plm", "base.plm");
  } catch (const platform::ProgramEnd& end) {
    status = end.exit_code;
  }
  EXPECT_EQ(status, 1);
  ASSERT_EQ(ui.boxes().size(), 1u);
  EXPECT_EQ(ui.boxes()[0].text, c.box);
  EXPECT_EQ(ui.boxes()[0].style, 0);
  EXPECT_EQ(ui.boxes()[0].title, "");
  EXPECT_EQ(files.open_count(), 0u);
  EXPECT_FALSE(exists("Sweep.PLM"));
  EXPECT_EQ(read("over.plm"), c.overlay_broken ? c.broken : kGood);  // inputs untouched
}

INSTANTIATE_TEST_SUITE_P(Cases, BrokenInput, ::testing::ValuesIn(kBroken),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Merge, FailuresOutsideTheSegmentsGoToTheCaller) {
  write("good.plm", kGood);
  EXPECT_EQ(run_error_of([&] { merge("missing.plm", "good.plm"); }), 53);
  EXPECT_EQ(run_error_of([&] { merge("good.plm", "missing.plm"); }), 53);
  write("no_frame.plm", crlf({"t", " 1 2"}));
  EXPECT_EQ(run_error_of([&] { merge("no_frame.plm", "good.plm"); }), 13);
  EXPECT_TRUE(ui.boxes().empty());
  EXPECT_EQ(files.open_count(), 0u);
}

// Guards the abort of sweep when a merge output or an overlay fragment met a
// full disk at its last flush (or earlier): the error goes to the caller,
// the cut output is gone, the inputs are as they were.
TEST_F(Merge, DiskFullIsAnErrorThatLeavesNoCutOutput) {
  copy_data("contour_small.plm");
  const std::string base = read("contour_small.plm");
  write("table.asc", crlf({"h1", "h2", "100 200", "-50.5 .25", "*", "3 4"}));
  const DrawingTemplate tmpl = ReadDrawingTemplateHeader(files, "contour_small.plm");
  for (const auto at : {platform::WriteFault::At::Flush, platform::WriteFault::At::Write}) {
    files.fail_writes({"Swp_ImpX.asc", 100, at});
    EXPECT_EQ(run_error_of([&] { ConvertTableToDrawing(files, tmpl, "table.asc", "DATAIMP"); }), 61);
    EXPECT_FALSE(exists("Swp_ImpX.asc"));

    files.fail_writes({"Sweep.PLM", 200, at});
    EXPECT_EQ(run_error_of([&] { merge("contour_small.plm", "contour_small.plm"); }), 61);
    EXPECT_FALSE(exists("Sweep.PLM"));
    EXPECT_EQ(read("contour_small.plm"), base);
    EXPECT_EQ(files.open_count(), 0u);
  }
  EXPECT_TRUE(ui.boxes().empty());
}

// --- round trip -------------------------------------------------------------

// Every writer's output goes through the merge (over an empty base) and
// comes out with all its segments and every continuation line in place;
// merging that output again changes nothing; and the other readers (margin,
// re-framing) read it without error.
TEST_F(Merge, EveryWritersOutputIsReadBackWithoutLosingStep) {
  copy_data("contour_small.plm");
  copy_data("ellipse_small.plm");
  copy_data("foreign_small.plm");
  write("empty.plm", crlf({"base", " 0 0 0 0 0 0 1 0", "h", "h"}));

  // The segment-table writer: axes in a drawing with ellipse's header lines.
  {
    SegmentTable t;
    DrawAxes(t, -50, 100, -20, 60);
    const int n = files.open_free("axes.plm", platform::OpenMode::Output);
    files.get(n).write(crlf({"axes", " 100 -50 60 -20 0 0 1 0", "h", "h"}));
    WriteSegments(t, files.get(n));
    files.close(n);
  }
  // The re-framing, on the contour drawing.
  drawing_test::write_aim_points(rt, "aim.asc", {{0, 0}, {1000, 300}}, "X", "Y");
  {
    SegmentTable t;
    ReframeSettings r;
    r.TargetOffsetX = -25.5;
    r.TargetOffsetY = 40;
    r.extents = {"X", "Y", false, 0};
    AddAxesToDrawing(rt, t, "contour_small.plm", "aim.asc", r);
    write("reframed.plm", read(kReframedDrawingName));
  }
  // The conversion, for every tag: blocks of 4, 0 and 2 points.
  write("table.asc", crlf({"h1", "h2", "1 2", "3 4", "5 6", "7 8", "*", "*", "9 10", "11 12"}));
  for (const char* tag : {"DATAIMP", "DATATT", "TORVAIMP", "TORVATT", "DUVOTT"}) {
    ConvertTableToDrawing(files, ReadDrawingTemplateHeader(files, "ellipse_small.plm"), "table.asc", tag);
  }
  // The merge itself: traces over the re-framed drawing.
  merge("Swp_TT.asc", "reframed.plm");
  write("merged.plm", read("Sweep.PLM"));

  struct Case {
    const char* file;
    std::size_t segments;  // counted by hand
  };
  const Case cases[] = {
      {"axes.plm", 10},          {"reframed.plm", 10},     {"Swp_ImpX.asc", 3},      {"Swp_TTX.asc", 3},
      {"Swp_Imp.asc", 3},        {"Swp_TT.asc", 3},        {"Swp_TTM.asc", 3},       {"merged.plm", 13},
      {"contour_small.plm", 5},  {"ellipse_small.plm", 8}, {"foreign_small.plm", 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const std::vector<Segment> original = segments_of(c.file);
    EXPECT_EQ(original.size(), c.segments);

    merge(c.file, "empty.plm");
    const std::vector<Segment> merged = segments_of("Sweep.PLM");
    ASSERT_EQ(merged.size(), original.size());
    for (std::size_t i = 0; i < merged.size(); ++i) {
      EXPECT_EQ(merged[i].record.number, static_cast<double>(i + 1));
      EXPECT_EQ(merged[i].record.type, original[i].record.type);
      EXPECT_EQ(merged[i].text_lines, original[i].text_lines);
      EXPECT_EQ(merged[i].data_lines, original[i].data_lines);
    }
    const std::string once = read("Sweep.PLM");
    write("once.plm", once);
    merge("once.plm", "empty.plm");
    EXPECT_EQ(read("Sweep.PLM"), once);

    write("case.plm", read(c.file));
    std::int16_t margin = 0;
    EXPECT_EQ(run_error_of([&] { ReadDrawingMargin(files, "case.plm", margin); }), 0);
    SegmentTable t;
    ReframeSettings r;
    r.extents = {"X", "Y", false, 0};
    EXPECT_EQ(run_error_of([&] { AddAxesToDrawing(rt, t, "case.plm", "aim.asc", r); }), 0);
    EXPECT_TRUE(ui.boxes().empty());
  }
}

}  // namespace
}  // namespace drawing
