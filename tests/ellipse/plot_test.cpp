// ELLIPSE.tmp, the run and ELLIPSE.plm: the working file's lines, the
// drawing file byte for byte (golden files in data/), the legend, the
// margins, the DA.ASC block and what a failing run leaves.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "drawing/drawing_reader.h"
#include "drawing_programs/drawing_notice.h"
#include "platform/file_table.h"

#include "ellipse/ellipse_records.h"
#include "ellipse/plot_file.h"
#include "ellipse/run_flow.h"
#include "ellipse/validate_input.h"
#include "platform/file_names.h"
#include "tests/ellipse/ellipse_fixture.h"

namespace {

using ellipse_test::VeskRow;

// Two aim points of a small sweep: one uncorrelated, one correlated.
const std::vector<VeskRow> kTwoAimPoints = {
    {1000, 0, 10, 100, -5, 50, 0, 20},
    {1500, 10, 0, 40, 0, 20, 0.5, 20},
};

const char* kDaAsc =
    "IMPACT title\r\n"
    "  5   13   7 \r\n"
    "Impact Conditions and Univariate Statistics for 50% Confidence\r\n"
    "Bivariate Statistics for 50% Confidence\r\n"
    "\"RANG\" \"ANG\"\r\n"
    "\"CEP\" \"DH\"\r\n"
    " 1000  0\r\n";

class Plot : public ellipse_test::EllipseFixture {
 protected:
  // The data file open in the reader with its eight columns chosen, slot 1
  // selected without an icon, the percent at 50.
  void open_vesk(const std::vector<VeskRow>& rows) {
    const std::string vesk = write("VESK.ASC", ellipse_test::vesk_text(rows));
    ctx.InputTrajFile().filename(vesk);
    ctx.InputTrajFile().OpenFile(vesk, true);
    for (int i = 1; i <= 8; ++i) {
      ctx.state.AcroPos[i] = i;
      ctx.form.SetText(ellipse::kColumnBoxes[i], ctx.InputTrajFile().Acronym(i));
    }
    ctx.form.SetText("lblTitleBox", "VESK test");
    ctx.state.IconSel[1] = true;
    ctx.state.IconMag[1] = 1;
    ctx.state.IconFlags[1] = {0, 1, 0, 1};
  }
  std::string tmp_text() {
    double x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    ellipse::BuildTempFile(ctx, x0, x1, y0, y1);
    files.close(ctx.state.TmpFileNo);
    ctx.state.TmpFileNo = 0;
    return ellipse_test::read_bytes(path("ELLIPSE.tmp"));
  }
};

TEST_F(Plot, TheWorkingFileHoldsEightNumbersInPrintZonesPerRecord) {
  open_vesk({{1000, 0, 10, 100, -5, 50, 0.25, 20}});
  // x, y, XSig, YSig, Rho, XMean, YMean, 0 at columns 1, 15, 29, ...
  EXPECT_EQ(tmp_text(),
            " 1000          0             100           50            .25           10           -5             0 \r\n");
}

TEST_F(Plot, NegativeRangesAreLeftOutAndTheExtentsFollowTheAcceptedAimPoints) {
  open_vesk({{-1, 5, 0, 1, 0, 1, 0, 1}, {200, -30, 0, 1, 0, 1, 0, 1}, {100, 40, 0, 1, 0, 1, 0, 1}});
  double x0 = -9, x1 = -9, y0 = -9, y1 = -9;
  ellipse::BuildTempFile(ctx, x0, x1, y0, y1);
  EXPECT_EQ(x0, 100);
  EXPECT_EQ(x1, 200);
  EXPECT_EQ(y0, -30);
  EXPECT_EQ(y1, 40);
}

TEST_F(Plot, AllRecordsSkippedLeaveTheExtentsAsTheyWere) {
  open_vesk({{-1, 5, 0, 1, 0, 1, 0, 1}});
  double x0 = -9, x1 = 9, y0 = -8, y1 = 8;
  ellipse::BuildTempFile(ctx, x0, x1, y0, y1);
  EXPECT_EQ(x0, -9);
  EXPECT_EQ(y1, 8);
}

TEST_F(Plot, PolarAimPointsAreTurnedIntoXAndY) {
  open_vesk({{1000, 90, 0, 1, 0, 1, 0, 1}});
  ctx.state.PolarFlag = true;
  double x0 = 0, x1 = 0, y0 = 0, y1 = 0;
  ellipse::BuildTempFile(ctx, x0, x1, y0, y1);
  EXPECT_GT(x0, 0);  // the degree factor is a little below pi/180
  EXPECT_LT(x0, 1e-6);
  EXPECT_DOUBLE_EQ(y0, 1000);
}

TEST_F(Plot, TheDrawingOfASmallSweepWithIconsAndTheDeliveryAccuracyBlock) {
  // Axes, two icons turned with their ellipses, two ellipses, the legend
  // and the DA.ASC title block.
  open_vesk(kTwoAimPoints);
  write("cross.icn", " 1 Cross 0\r\nC1 FT\r\n");
  ctx.form.SetText("lblIcnFName1", "cross.icn");
  ctx.form.SetText("txticAng1", "Y");
  ctx.state.IconNum[1] = 1;
  write("DA.ASC", kDaAsc);
  ctx.state.DapFlag = 1;
  ui.answer_input("feet");
  std::vector<std::string> notices;
  ctx.notice = [&notices](const std::string& text) { notices.push_back(text); };
  ASSERT_TRUE(ellipse::ContinuePlot(ctx, "ELLIPSE - Continue"));
  ellipse_test::expect_golden(ellipse_test::read_bytes(path("ELLIPSE.plm")), "small_sweep.plm");
  // Where the drawing is and how to see it.
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0], drawing_programs::DrawingWrittenNotice("ELLIPSE", ctx.program_directory, "ELLIPSE.plm"));
  EXPECT_NE(notices[0].find(path("ELLIPSE.plm")), std::string::npos) << notices[0];
  EXPECT_FALSE(platform::names::exists(path("ELLIPSE.tmp")));
  EXPECT_EQ(files.open_count(), 2u);  // the reader's data file and slot 1's icon file
  ASSERT_EQ(ui.events().size(), 1u);
  EXPECT_EQ(ui.events()[0].text, "Please select simulation units.");
  EXPECT_EQ(ui.events()[0].title, "Units");
  EXPECT_EQ(ui.events()[0].default_text, "feet");
}

TEST_F(Plot, SweepsDrawingReaderReadsTheDrawingBack) {
  // sweep re-frames and merges ELLIPSE.plm through this reader.
  platform::FileTable table;
  const int f = table.open_free(ellipse_test::golden_path("small_sweep.plm"), platform::OpenMode::Input);
  drawing::DrawingReader reader(table.get(f), "small_sweep.plm");
  const drawing::DrawingHeader header = reader.ReadHeader();
  EXPECT_EQ(reader.SettingsIntegers(header), (std::array<std::int32_t, 4>{0, 0, 1, 0}));
  std::vector<int> types;
  while (!reader.AtEnd()) {
    const drawing::Segment segment = reader.ReadSegment();
    types.push_back(static_cast<int>(segment.record.type));
    if (segment.record.type == 32) {
      ASSERT_EQ(reader.SegmentPoints(segment).size(), 1u);
      EXPECT_EQ(reader.SegmentPoints(segment)[0].x, segment.record.px);
    }
  }
  EXPECT_EQ(std::count(types.begin(), types.end(), 32), 2);
  EXPECT_EQ(std::count(types.begin(), types.end(), 31), 1);
  EXPECT_EQ(std::count(types.begin(), types.end(), 30), 2);
  EXPECT_EQ(types.back(), 30);
}

TEST_F(Plot, EllipsesAreClosedPolylinesTurnedByTheirAngle) {
  open_vesk(kTwoAimPoints);
  ui.answer_input("meters");
  ellipse::MakePlot(ctx);
  const drawing::SegmentTable& seg = ctx.state.Seg;
  std::vector<int> rows;
  for (int r = 1; r <= seg.SegLast; ++r)
    if (seg.SegTable(r, 1) == 20 && seg.SegTable(r, 3) == 127) rows.push_back(r);
  ASSERT_EQ(rows.size(), 2u);
  // The second aim point: sx 40, sy 20, rho 0.5 around (1500, 10), k2 = 2 ln 2.
  const int r = rows[1];
  EXPECT_EQ(seg.SegTable(r, 5), 1500);
  EXPECT_EQ(seg.SegTable(r, 6), 10);
  EXPECT_NEAR(seg.SegTable(r, 10), 16.84503376303168, 1e-9);
  const double semi_major = 244.23172610764362 / 2 * 0.4;  // the hand case scaled by 40/100
  EXPECT_NEAR(std::hypot(seg.SegTable(r, 11) - 1500, seg.SegTable(r, 12) - 10), semi_major, 1e-9);
  EXPECT_EQ(seg.SegTable(r, 11 + 2 * 126), seg.SegTable(r, 11));
  // AxisScale of a tenth of the 663-unit x extent: step 20.
  EXPECT_EQ(seg.SegText(0), "1 tic = 20 meters");
}

TEST_F(Plot, TheLegendIsCyanWithoutEllipsesAndWrittenWithColour16) {
  open_vesk(kTwoAimPoints);
  ctx.state.IconSel[1] = false;
  ui.answer_input("feet");
  ellipse::MakePlot(ctx);
  const drawing::SegmentTable& seg = ctx.state.Seg;
  EXPECT_EQ(seg.SegTable(seg.SegLast, 1), 31);
  EXPECT_EQ(seg.SegTable(seg.SegLast, 2), 16);  // 5 (cyan) before writing
}

TEST_F(Plot, TheLegendIsGreenAfterEllipses) {
  open_vesk(kTwoAimPoints);
  ui.answer_input("feet");
  ellipse::MakePlot(ctx);
  EXPECT_EQ(ctx.state.Seg.SegTable(ctx.state.Seg.SegLast, 2), 3);
}

TEST_F(Plot, TheLegendTicIsTheMagnifiedStepInSinglePrecision) {
  ctx.state.IconMag[1] = 1.1;
  ctx.state.PlotXMin = 0;
  ctx.state.PlotXMax = 1000;  // AxisScale of a tenth over 1.1: step 30
  ctx.state.PlotYMin = 0;
  ctx.state.PlotYMax = 700;
  ui.answer_input("feet");
  ellipse::DrawScaleLegend(ctx);
  const drawing::SegmentTable& seg = ctx.state.Seg;
  EXPECT_EQ(seg.SegText(0), "1 tic = 30 feet");
  EXPECT_EQ(seg.SegTable(seg.SegLast, 7), 33);  // not 33.0000007152557
}

TEST_F(Plot, TheMarginIsFourTimesTheRoundedMagnification) {
  struct {
    double mag;
    double margin;
  } cases[] = {{2.5, 8}, {0.5, 4}, {3.5, 16}};
  for (const auto& c : cases) {
    ctx.state.IconSel = {false, true, false, false};
    ctx.state.IconMag[1] = c.mag;
    ctx.state.PlotXMin = 0;
    ctx.state.PlotXMax = 10000;  // wide: the aspect fit widens y only
    ctx.state.PlotYMin = 0;
    ctx.state.PlotYMax = 100;
    ellipse::WritePlotFile(ctx);
    files.close(ctx.state.PlotFileNo);
    ctx.state.PlotFileNo = 0;
    EXPECT_EQ(ctx.state.PlotXMin, -c.margin) << c.mag;
    EXPECT_EQ(ctx.state.PlotXMax, 10000 + c.margin) << c.mag;
  }
}

TEST_F(Plot, DaCountsAreTheFirstThreeNumbersOfLineTwo) {
  const ellipse::DaCounts c = ellipse::ParseDaCounts("  5   13   7 ");
  EXPECT_EQ(c.aim_points, 5);
  EXPECT_EQ(c.univariate, 13);
  EXPECT_EQ(c.bivariate, 7);
  const ellipse::DaCounts missing = ellipse::ParseDaCounts(" 2.5");
  EXPECT_EQ(missing.aim_points, 2);
  EXPECT_EQ(missing.bivariate, 0);
}

TEST_F(Plot, AMissingDaAscIsReportedAndLeavesNoDrawing) {
  // Guards against a failed run leaving a partial ELLIPSE.plm that sweep
  // would take for the drawing; the drawing there before stays as it was.
  open_vesk(kTwoAimPoints);
  write("ELLIPSE.plm", "an earlier drawing\r\n");
  ctx.state.DapFlag = 1;
  ui.answer_input("feet");
  std::vector<std::string> notices;
  ctx.notice = [&notices](const std::string& text) { notices.push_back(text); };
  EXPECT_FALSE(ellipse::ContinuePlot(ctx, "ELLIPSE - Continue"));
  EXPECT_TRUE(notices.empty());  // nothing said of a drawing not written
  std::ifstream kept(path("ELLIPSE.plm"), std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), std::istreambuf_iterator<char>()),
            "an earlier drawing\r\n");
  EXPECT_FALSE(platform::names::exists(path("ELLIPSE.tmp")));
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].text, "Error # 53 was generated by ELLIPSE\rFile not found");
  EXPECT_EQ(boxes()[0].title, "ELLIPSE - Continue");
  EXPECT_EQ(files.open_count(), 1u);
}

// A full disk at the drawing or at the working file: the box names the file,
// its folder and the reason; the drawing there before stays, the working
// file goes.
struct DiskFullCase {
  const char* name;
  const char* file;
  platform::WriteFault::At at;
};

class PlotOnAFullDisk : public Plot, public ::testing::WithParamInterface<DiskFullCase> {};

TEST_P(PlotOnAFullDisk, TheBoxNamesTheFileItsFolderAndWhy) {
  open_vesk(kTwoAimPoints);
  write("ELLIPSE.plm", "an earlier drawing\r\n");
  files.fail_writes({GetParam().file, 100, GetParam().at});
  ui.answer_input("feet");
  EXPECT_FALSE(ellipse::ContinuePlot(ctx, "ELLIPSE - Continue"));
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].text, std::string("Error # 61 was generated by ELLIPSE\rDisk full\rCannot write ") +
                                 GetParam().file + " in the folder " + temp.path().string() +
                                 ": No space left on device");
  EXPECT_EQ(boxes()[0].title, "ELLIPSE - Continue");
  EXPECT_EQ(ellipse_test::read_bytes(path("ELLIPSE.plm")), "an earlier drawing\r\n");
  EXPECT_FALSE(platform::names::exists(path("ELLIPSE.tmp")));
}

INSTANTIATE_TEST_SUITE_P(Cases, PlotOnAFullDisk,
                         ::testing::Values(DiskFullCase{"DrawingAtAWrite", "ELLIPSE.plm", platform::WriteFault::At::Write},
                                           DiskFullCase{"DrawingAtItsLastFlush", "ELLIPSE.plm",
                                                        platform::WriteFault::At::Flush},
                                           DiskFullCase{"WorkingFile", "ELLIPSE.tmp", platform::WriteFault::At::Flush}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Plot, AShortDaAscAppendsNothingAndIsReported) {
  open_vesk(kTwoAimPoints);
  write("DA.ASC", "title\r\n 1 2 3\r\n");
  ctx.state.DapFlag = 1;
  ui.answer_input("feet");
  EXPECT_FALSE(ellipse::ContinuePlot(ctx, "ELLIPSE - Continue"));
  EXPECT_FALSE(platform::names::exists(path("ELLIPSE.plm")));
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].text, "Error # 62 was generated by ELLIPSE\rInput past end of file");
}

TEST_F(Plot, AFullSegmentTableDropsLaterEllipsesAndStopsBeforeRow700) {
  std::vector<VeskRow> many;
  for (int i = 0; i < 720; ++i) many.push_back({1000.0 + i, 0, 0, 10, 0, 10, 0, 1});
  open_vesk(many);
  ui.answer_input("feet");
  ellipse::MakePlot(ctx);
  EXPECT_EQ(ctx.state.Seg.SegLast, 700);
  const std::string plm = ellipse_test::read_bytes(path("ELLIPSE.plm"));
  EXPECT_NE(plm.find("\r\n   699   20 "), std::string::npos);
  EXPECT_EQ(plm.find("\r\n   700 "), std::string::npos);
}

TEST_F(Plot, TheExtentsHoldATurnedEllipseAsItIsDrawn) {
  // Guards against widening the frame by the outline before it is turned,
  // which left the tips of a turned ellipse outside the drawing.
  ctx.state.CurrentMag = 1;
  ellipse::DrawEllipse(ctx, 200, 20, 0, 0, 45);
  EXPECT_NEAR(ctx.state.PlotYMax, 100 * std::sqrt(0.5), 0.5);
  EXPECT_NEAR(ctx.state.PlotXMin, -100 * std::sqrt(0.5), 0.5);
}

TEST_F(Plot, WithoutAnIconFileTheIconLineSaysNull) {
  open_vesk(kTwoAimPoints);
  ctx.state.IconNum[1] = 1;  // no icon file: the rows are placed all the same
  ui.answer_input("feet");
  ellipse::MakePlot(ctx);
  EXPECT_EQ(ctx.state.Seg.SegTable(13, 1), 32);
  EXPECT_EQ(ctx.state.Seg.SegTable(14, 1), 32);
  const std::string plm = ellipse_test::read_bytes(path("ELLIPSE.plm"));
  EXPECT_NE(plm.find("\r\n   13   32   16    1 "), std::string::npos);
  EXPECT_NE(plm.find("\r\nNull           0             0 \r\n"), std::string::npos);
  EXPECT_NE(plm.find("\r\n   15   20   16    127 "), std::string::npos);
}

TEST_F(Plot, IconsStopQuietlyAtAFullSegmentTable) {
  std::vector<VeskRow> many;
  for (int i = 0; i < 720; ++i) many.push_back({1000.0 + i, 0, 0, 10, 0, 10, 0, 1});
  open_vesk(many);
  ctx.state.IconNum[1] = 1;
  ui.answer_input("feet");
  ellipse::MakePlot(ctx);
  // Icons for records 1 to 500, then ellipses until the table is full.
  const drawing::SegmentTable& seg = ctx.state.Seg;
  EXPECT_EQ(seg.SegLast, 700);
  int icons = 0, last_icon_row = 0;
  for (int r = 1; r < 700; ++r) {
    if (seg.SegTable(r, 1) != 32) continue;
    ++icons;
    last_icon_row = r;
  }
  EXPECT_EQ(icons, 500);
  EXPECT_EQ(seg.SegTable(last_icon_row, 9), 500);
  EXPECT_EQ(seg.SegTable(last_icon_row + 1, 1), 20);
  EXPECT_EQ(seg.SegTable(699, 1), 20);
  EXPECT_TRUE(platform::names::file_exists(path("ELLIPSE.plm")));
}

// --- validation -----------------------------------------------------------------

struct ValidationCase {
  const char* name;
  const char* column_box;  // set to "Required"
  const char* percent;
  bool ok;
  const char* message;
};

const ValidationCase kValidation[] = {
    {"AllGiven", nullptr, "50", true, nullptr},
    {"ColumnRequired", "txtYSig", "50", false, "Invalid Input Data"},
    {"RhoAndCountAreNotChecked", "txtRho", "50", true, nullptr},
    {"PercentAboveHundred", nullptr, "100.5", false, "Invalid Ellipse Data"},
    {"PercentNegative", nullptr, "-1", false, "Invalid Ellipse Data"},
    // A percent of 100 would make every ellipse infinite.
    {"PercentHundredIsRefused", nullptr, "100", false, "Invalid Ellipse Data"},
    {"PercentZeroPasses", nullptr, "0", true, nullptr},
    {"NoNumberCountsZero", nullptr, "Auto", true, nullptr},
};

class Validation : public ellipse_test::EllipseFixture, public ::testing::WithParamInterface<ValidationCase> {};

TEST_P(Validation, ChecksTheBoxes) {
  const ValidationCase& c = GetParam();
  for (int i = 1; i <= 8; ++i) ctx.form.SetText(ellipse::kColumnBoxes[i], "X" + std::to_string(i));
  if (c.column_box) ctx.form.SetText(c.column_box, "Required");
  ctx.form.SetText("txtEllip", c.percent);
  ctx.state.IconSel[1] = true;
  EXPECT_EQ(ellipse::ValidateInput(ctx), c.ok);
  if (c.message) {
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, c.message);
    EXPECT_EQ(boxes()[0].title, "Check Input Data");
  } else {
    EXPECT_TRUE(boxes().empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, Validation, ::testing::ValuesIn(kValidation),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Plot, NoIconSelectedWarnsAndStillPasses) {
  for (int i = 1; i <= 8; ++i) ctx.form.SetText(ellipse::kColumnBoxes[i], "X");
  EXPECT_TRUE(ellipse::ValidateInput(ctx));
  EXPECT_EQ(box_texts(), std::vector<std::string>{"No Icons have been selected"});
}

TEST_F(Plot, TheFirstSelectedSlotWithAnIconTakesTheMagnificationBoxesOver) {
  for (int i = 1; i <= 8; ++i) ctx.form.SetText(ellipse::kColumnBoxes[i], "X");
  ctx.state.IconSel[2] = true;
  ctx.state.IconNum[2] = 1;
  ctx.state.IconMag = {0, 1, 1, 1};
  ctx.form.SetText("txticmag1", "2.5");
  ctx.form.SetText("txticmag2", "0");
  ctx.form.SetText("txticmag3", "x");
  EXPECT_TRUE(ellipse::ValidateInput(ctx));
  EXPECT_EQ(ctx.state.IconMag[1], 2.5);
  EXPECT_EQ(ctx.state.IconMag[2], 1);
  EXPECT_EQ(ctx.state.IconMag[3], 1);
}

TEST_F(Plot, ContinueWithARequiredColumnWritesNothing) {
  ctx.form.SetText("txtRange", "Required");
  EXPECT_FALSE(ellipse::ContinuePlot(ctx, "ELLIPSE - Continue"));
  EXPECT_EQ(box_texts(), (std::vector<std::string>{"Invalid Input Data", "More data required"}));
  EXPECT_EQ(boxes()[1].title, "ELLIPSE - Continue");
  EXPECT_FALSE(platform::names::exists(path("ELLIPSE.plm")));
}

}  // namespace
