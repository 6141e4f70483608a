// The smoothing of a statistics file over the aim-point grid: the index
// file and hole list, the hole filling on the edge cases of open and closed
// grids, the range rebuilding of uneven grids, the trace, SWP_S1.<ext>
// against an independent 3 x 3 average, and the failures.
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "accuracy/grid_index_file.h"
#include "accuracy/hole_filling.h"
#include "accuracy/run_state.h"
#include "accuracy/smoothing.h"
#include "accuracy/smoothing_failure.h"
#include "accuracy/smoothing_grid.h"
#include "accuracy/smoothing_pass.h"
#include "data_file_fixture.h"
#include "platform/file_names.h"
#include "platform/handler_guard.h"
#include "platform/program_end.h"
#include "platform/run_error.h"
#include "platform/temporary_name.h"
#include "platform/ui_service.h"
#include "tests/platform/change_while_read.h"
#include "tests/platform/sync_spy.h"
#include "tests/platform/temporaries_in.h"

namespace {

using accuracy::GridColumns;
using accuracy::GridIndexFile;
using accuracy::SmoothingGrid;
using accuracy_test::DataFile;

// A statistics grid: angle rows first, first + step, ... and the ranges.
struct GridShape {
  std::vector<double> ranges;
  double first = 0, step = 10;
  int rows = 3;
  int degrees = 1;
  bool polar = true;
};

// Column V1 = 100 a + r (linear in both indexes, so that interpolations of
// evenly spaced grids give it back exactly), V2 = a^2 r^3 (not linear).
double v1(int a, int r) { return 100.0 * a + r; }
double v2(int a, int r) { return double(a) * a * r * r * r; }

using Points = std::set<std::pair<int, int>>;  // (a, r)

DataFile stat_file(const GridShape& g, const Points& missing = {}) {
  DataFile f{"Statistics of a sweep", {"RANG", "ANG", "V1", "V2"}, {}};
  for (int a = 1; a <= g.rows; ++a) {
    for (int r = 1; r <= static_cast<int>(g.ranges.size()); ++r) {
      if (missing.count({a, r})) continue;
      f.records.push_back({g.ranges[static_cast<std::size_t>(r - 1)], g.first + (a - 1) * g.step, v1(a, r), v2(a, r)});
    }
  }
  return f;
}

std::string read_text(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class Smoothing : public accuracy_test::ScratchFolder {
 protected:
  // The steps up to a filled index file, on the statistics file SWEEP.MEA.
  void build(const GridShape& g, const DataFile& file) {
    write("SWEEP.MEA", file);
    grid_ = std::make_unique<SmoothingGrid>(SmoothingGrid::Analyse(g.ranges, g.first, g.first + g.step * (g.rows - 1),
                                                                   g.step, g.rows, g.degrees, g.polar));
    stat_ = std::make_unique<datafiles::clsInputTorvaTrajFile>(rt_);
    stat_->OpenFile("SWEEP.MEA", true);
    index_ = std::make_unique<GridIndexFile>(files_, "INDEX41.DAT", stat_->NumAcros());
    count_ = accuracy::BuildIndexedFile(*grid_, *stat_, 1, 2, *index_);
  }

  void fill_holes() { accuracy::FillHoles(count_, *index_, *grid_, columns_, files_, "HOLE.LIS"); }

  // The steps after build() up to SWP_S1.MEA, leaving the working files.
  void smooth_without_cleanup() {
    fill_holes();
    datafiles::clsInputTorvaTrajFile output(rt_);
    accuracy::CreateSmoothedFile(*stat_, output, "SWP_S1.MEA", files_);
    accuracy::SmoothGrid(accuracy::UniformKernel(), *grid_, columns_, *index_, output, files_, "SM_DEBUG.DAT");
    output.CloseFile();
  }

  // Record (a, r) of the open index file.
  std::pair<int, std::vector<double>> point(int a, int r) {
    std::vector<double> values;
    const int hole = index_->Read(grid_->RecordNumber(a, r), values).hole;
    return {hole, values};
  }

  // The sweep state of a smoothing run of SWEEP.<ext> on grid g.
  accuracy::RunState state_for(const GridShape& g) {
    accuracy::RunState s;
    s.RangeTable.assign(1 + accuracy::RunState::kRangeTableLimit, 0.0);
    for (std::size_t i = 0; i < g.ranges.size(); ++i) s.RangeTable[i + 1] = g.ranges[i];
    s.RangeCount = static_cast<int>(g.ranges.size());
    s.FirstAngle = g.first;
    s.LastAngle = g.first + g.step * (g.rows - 1);
    s.AngleStep = g.step;
    s.AngleCount = g.rows;
    s.AngleDegrees = g.degrees;
    s.PolarFlag = g.polar;
    s.RangePos = 1;
    s.AnglePos = 2;
    s.SmoothingMode = 1;
    return s;
  }

  accuracy::SmoothingFiles names(const std::string& ext = "MEA") {
    accuracy::SmoothingFiles f;
    f.StatFileName = "SWEEP." + ext;
    f.StatExtension = ext;
    return f;
  }

  std::unique_ptr<SmoothingGrid> grid_;
  std::unique_ptr<datafiles::clsInputTorvaTrajFile> stat_;
  std::unique_ptr<GridIndexFile> index_;
  std::int64_t count_ = 0;
  GridColumns columns_{1, 2};
};

const GridShape kThreeByFour = {{100, 200, 300, 400}, 0, 10, 3};

// --- the index file and the hole list --------------------------------------------

TEST_F(Smoothing, FullGridHasNoHoles) {
  build(kThreeByFour, stat_file(kThreeByFour));
  EXPECT_EQ(count_, 12);
  accuracy::WriteHoleList(count_, *index_, files_, "HOLE.LIS");
  EXPECT_EQ(read_text(folder_ / "HOLE.LIS"), "");
  for (int a = 1; a <= 3; ++a) {
    for (int r = 1; r <= 4; ++r) {
      const auto [hole, values] = point(a, r);
      EXPECT_EQ(hole, 0);
      EXPECT_EQ(values[3], v1(a, r));
    }
  }
  EXPECT_EQ(std::filesystem::file_size(folder_ / "INDEX41.DAT"), 12u * (16 + 8 * 4)) << "sized by the variables";
}

TEST_F(Smoothing, MissingAimPointIsAHoleOfZeros) {
  build(kThreeByFour, stat_file(kThreeByFour, {{2, 3}}));
  accuracy::WriteHoleList(count_, *index_, files_, "HOLE.LIS");
  EXPECT_EQ(read_text(folder_ / "HOLE.LIS"), "7,2,3\r\n");
  const auto [hole, values] = point(2, 3);
  EXPECT_EQ(hole, 1);
  EXPECT_EQ(values, (std::vector<double>{0, 0, 0, 0, 0}));
  EXPECT_EQ(point(2, 4).second[3], v1(2, 4)) << "the records after it match as before";
}

TEST_F(Smoothing, RecordsMatchWithinTheTolerance) {
  DataFile f = stat_file(kThreeByFour);
  f.records[1][0] = 200.009;  // (1, 2) within 0.01
  f.records[6][0] = 300.011;  // (2, 3) not: a hole, and the record then matches nothing
  build(kThreeByFour, f);
  index_->Open();
  EXPECT_EQ(point(1, 2).first, 0);
  EXPECT_EQ(point(2, 3).first, 1);
  EXPECT_EQ(point(2, 4).first, 1) << "the unmatched record holds up the walk";
}

TEST_F(Smoothing, DescendingAnglesLeaveHolesAfterTheFirstRow) {
  // Angles 20, 10, 0 in the file; the writers leave first angle 20, step 10.
  GridShape g = kThreeByFour;
  g.first = 20;
  DataFile f = stat_file(g);
  for (auto& rec : f.records) rec[1] = 40 - rec[1];
  build(g, f);
  accuracy::WriteHoleList(count_, *index_, files_, "HOLE.LIS");
  EXPECT_EQ(read_text(folder_ / "HOLE.LIS"),
            "5,2,1\r\n6,2,2\r\n7,2,3\r\n8,2,4\r\n9,3,1\r\n10,3,2\r\n11,3,3\r\n12,3,4\r\n");
}

TEST_F(Smoothing, DumpHoldsEveryValueTwice) {
  const GridShape g = {{100, 200, 300}, 0, 10, 2};
  DataFile f = stat_file(g);
  for (int k = 5; k <= 10; ++k) {
    f.names.push_back("W" + std::to_string(k));
    for (auto& rec : f.records) rec.push_back(k);
  }
  build(g, f);
  index_->Open();
  accuracy::DumpIndexedFile(*grid_, *index_, files_, "SM_INTRM.DAT");
  const std::string dump = read_text(folder_ / "SM_INTRM.DAT");
  EXPECT_EQ(std::count(dump.begin(), dump.end(), '\n'), 120) << "6 points x 10 values x 2";
  EXPECT_EQ(dump.substr(0, 16), "100\r\n0\r\n101\r\n1\r\n");
}

// --- hole filling ------------------------------------------------------------------

struct HoleCase {
  const char* name;
  GridShape grid;
  Points holes;
  // Expected after the filling: (a, r) -> V1, or NaN for a hole that stays.
  std::vector<std::pair<std::pair<int, int>, double>> expected;
  double angleOfFirst = NAN;  // the angle of the first expected point, when checked
};

class HoleFilling : public Smoothing, public ::testing::WithParamInterface<HoleCase> {};

TEST_P(HoleFilling, FromCompletePatches) {
  const HoleCase& c = GetParam();
  build(c.grid, stat_file(c.grid, c.holes));
  columns_ = {1, 2};
  fill_holes();
  for (const auto& [at, value] : c.expected) {
    const auto [hole, values] = point(at.first, at.second);
    if (std::isnan(value)) {
      EXPECT_EQ(hole, 1) << "(" << at.first << ", " << at.second << ") stays a hole";
    } else {
      EXPECT_EQ(hole, 0) << "(" << at.first << ", " << at.second << ")";
      EXPECT_NEAR(values[3], value, 1e-9) << "(" << at.first << ", " << at.second << ")";
      EXPECT_NEAR(values[1], c.grid.ranges[static_cast<std::size_t>(at.second - 1)], 1e-9) << "range interpolated";
    }
  }
  if (!std::isnan(c.angleOfFirst)) {
    const auto& [a, r] = c.expected[0].first;
    EXPECT_NEAR(point(a, r).second[2], c.angleOfFirst, 1e-9) << "the angle interpolated";
  }
}

const GridShape kFourByFour = {{100, 200, 300, 400}, 0, 10, 4};
const GridShape kClosed = {{100, 200, 300}, 0, 30, 13};            // 0 to 360 degrees
const GridShape kFromRangeZero = {{0, 100, 200}, 0, 10, 3};
const GridShape kXyLayout = {{100, 200, 300}, 0, 180, 3, 1, false};  // Y 0, 180, 360

const HoleCase kHoleCases[] = {
    // Patch 1: the mean of (a-1, r) and (a+1, r).
    {"interior", kFourByFour, {{2, 2}}, {{{2, 2}, 202}}, 10},
    // Row 1 of an open grid: only patch 3, along the range on row 1.
    {"first_row_open_grid", kFourByFour, {{1, 2}}, {{{1, 2}, 102}}, 0},
    // Column 1: only patch 2, the mean of (a-1, 1) and (a+1, 1).
    {"first_range_column", kFourByFour, {{2, 1}}, {{{2, 1}, 201}}},
    {"corner_stays", kFourByFour, {{1, 1}}, {{{1, 1}, NAN}}},
    // (1, 3) has neither 7 (the hole (2, 2)) nor 3 (outside); (2, 2) comes
    // from patch 1, then (2, 3) from patch 3 with the filled (2, 2).
    {"holes_in_order", kFourByFour, {{1, 3}, {2, 2}, {2, 3}}, {{{1, 3}, NAN}, {{2, 2}, 202}, {{2, 3}, 203}}},
    // Row 1 of a closed grid takes row 12 (330 degrees) one turn lower, at
    // -30: the angle comes out 0, between -30 and 30.
    {"closed_grid_row_one", kClosed, {{1, 2}}, {{{1, 2}, (v1(12, 2) + v1(2, 2)) / 2}}, 0},
    // Range 0: both polar weights are 0; the plain distances are equal.
    {"hole_at_range_zero", kFromRangeZero, {{2, 1}}, {{{2, 1}, 201}}},
    // X/Y: never closed, so row 1 has only patch 3; the weights are plain
    // distances (180 apart, where the polar sine would vanish).
    {"xy_layout_row_one", kXyLayout, {{1, 2}}, {{{1, 2}, 102}}, 0},
    {"xy_layout_interior", kXyLayout, {{2, 2}}, {{{2, 2}, 202}}, 180},
};

INSTANTIATE_TEST_SUITE_P(Table, HoleFilling, ::testing::ValuesIn(kHoleCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Smoothing, EmptyHoleListChangesNothing) {
  build(kThreeByFour, stat_file(kThreeByFour));
  const std::string before = read_text(folder_ / "INDEX41.DAT");
  fill_holes();
  files_.close_all();
  EXPECT_EQ(read_text(folder_ / "INDEX41.DAT"), before);
}

TEST(InterpolateRecord, EqualRangesOnOneSideAreRefused) {
  const SmoothingGrid g = SmoothingGrid::Analyse({100, 200}, 0, 10, 10, 2, 1, true);
  accuracy::Patch p(2);
  for (int i = 1; i <= 2; ++i) {
    for (int j = 1; j <= 2; ++j) p.Cell(i, j) = {0, 150, 10.0 * (j - 1)};
  }
  try {
    accuracy::InterpolateRecord(150, 5, p, {1, 2}, g);
    FAIL() << "no error";
  } catch (const platform::RunError& e) {
    EXPECT_EQ(e.number(), platform::err::kDivisionByZero);
    EXPECT_NE(e.description().find("share the range 150"), std::string::npos) << e.description();
  }
}

// --- the range rebuilding of uneven grids -----------------------------------------

// A neighbourhood on ranges lo, centre, hi with V = the range on every row.
accuracy::Neighbourhood neighbourhood(double lo, double centre, double hi) {
  accuracy::Neighbourhood nb(3);
  const double ranges[3] = {lo, centre, hi};
  for (int c = 1; c <= 3; ++c) {
    for (int b = 1; b <= 3; ++b) nb.Cell(b, c) = {0, ranges[b - 1], 10.0 * c, ranges[b - 1] * c};
  }
  return nb;
}

TEST(RebuildRangeNeighbours, AtTheSmallestSpacing) {
  const SmoothingGrid g = SmoothingGrid::Analyse({1000, 2000, 4000, 8000}, 10, 30, 10, 3, 1, true);
  ASSERT_FALSE(g.RangesUniform());
  ASSERT_EQ(g.MinRangeSpacing(), 1000);
  // At 2000: 1000 lies at 2000 - 1000 and stays; 4000 is rebuilt at 3000,
  // halfway between the columns.
  accuracy::Neighbourhood at2000 = neighbourhood(1000, 2000, 4000);
  accuracy::RebuildRangeNeighbours(at2000, g, {1, 2});
  for (int c = 1; c <= 3; ++c) {
    EXPECT_EQ(at2000.Cell(1, c)[1], 1000);
    EXPECT_NEAR(at2000.Cell(3, c)[1], 3000, 1e-9);
    EXPECT_NEAR(at2000.Cell(3, c)[3], 3000.0 * c, 1e-9);
    EXPECT_NEAR(at2000.Cell(3, c)[2], 10.0 * c, 1e-9) << "on the cell's own row";
  }
  // At 4000: 2000 rebuilt at 3000 (halfway), 8000 at 5000 (a quarter of the
  // way from 4000 to 8000).
  accuracy::Neighbourhood at4000 = neighbourhood(2000, 4000, 8000);
  accuracy::RebuildRangeNeighbours(at4000, g, {1, 2});
  EXPECT_NEAR(at4000.Cell(1, 2)[3], 6000, 1e-9);
  EXPECT_NEAR(at4000.Cell(3, 2)[3], 10000, 1e-9);
  EXPECT_EQ(at4000.Cell(2, 2)[3], 8000) << "the centre column never changes";
}

TEST(ApplyKernel, AverageKeepsTheAimPoint) {
  accuracy::Neighbourhood nb(3);
  for (int c = 1; c <= 3; ++c) {
    for (int b = 1; b <= 3; ++b) nb.Cell(b, c) = {0, 1000.0 * b, 10.0 * c, 7.25};
  }
  const std::vector<double> v = accuracy::ApplyKernel(accuracy::UniformKernel(), nb, {1, 2});
  EXPECT_EQ(v[1], 2000);
  EXPECT_EQ(v[2], 20);
  EXPECT_NEAR(v[3], 7.25, 1e-14) << "a constant stays, up to the sum of nine ninths";
}

// --- the smoothing pass and its trace ---------------------------------------------------

TEST_F(Smoothing, TraceOfEachAveragedPoint) {
  // 5 rows x 3 ranges, N = 4: interior points (2..4, 2); each cell two lines.
  const GridShape g = {{100, 200, 300}, 0, 10, 5};
  build(g, stat_file(g));
  smooth_without_cleanup();
  const std::string trace = read_text(folder_ / "SM_DEBUG.DAT");
  std::istringstream lines(trace);
  std::vector<std::string> all;
  for (std::string line; std::getline(lines, line);) all.push_back(line);
  ASSERT_EQ(all.size(), 3u * (3 + 9 * 2 + 1));
  EXPECT_EQ(all[0], " ------------------------\r");
  EXPECT_EQ(all[1], "\r");
  EXPECT_EQ(all[2], "  Data Point:   2" + std::string(11, ' ') + " 2 \r");
  EXPECT_EQ(all[3], " 100" + std::string(20, ' ') + " 0 " + std::string(21, ' ') + " 101 \r")
      << "cell (1, 1): values 1 to 3 at columns 1, 25 and 49";
  EXPECT_EQ(all[4], " 1 \r") << "value 4 alone";
  EXPECT_EQ(trace.find("After Gen_Data"), std::string::npos) << "even ranges: no rebuilding";
  EXPECT_EQ(read("SWP_S1.MEA").records.size(), 15u);
}

TEST_F(Smoothing, UnevenRangesTraceTheRebuiltCells) {
  const GridShape g = {{1000, 2000, 4000}, 0, 10, 3};
  build(g, stat_file(g));
  smooth_without_cleanup();
  EXPECT_NE(read_text(folder_ / "SM_DEBUG.DAT").find("After Gen_Data: \r\n"), std::string::npos);
  // The upper column rebuilt at 3000 on each row: V1 = 100 a + 2.5.
  const DataFile out = read("SWP_S1.MEA");
  ASSERT_EQ(out.records.size(), 9u);
  EXPECT_NEAR(out.records[4][2], (3 * 100 * 2 + 1 + 2 + 2.5) / 3, 1e-4);
}

// --- the whole smoothing -------------------------------------------------------------------

TEST_F(Smoothing, CompleteGridAgainstAnIndependentAverage) {
  const GridShape g = {{500, 1000, 1500, 2000, 2500}, 0, 15, 4};
  const DataFile in = stat_file(g);
  write("SWEEP.MEA", in);
  accuracy::RunState state = state_for(g);
  std::swap(state.RangeTable[1], state.RangeTable[4]);  // order of first appearance does not matter
  accuracy::SmoothStatFile(state, names(), progress_, rt_);
  EXPECT_TRUE(ui_.events().empty());

  const DataFile stat = read("SWEEP.MEA");  // the values as read back
  const DataFile out = read("SWP_S1.MEA");
  EXPECT_EQ(out.title, in.title);
  EXPECT_EQ(out.names, in.names);
  ASSERT_EQ(out.records.size(), 20u);
  const auto at = [&](int a, int r) { return stat.records[static_cast<std::size_t>((a - 1) * 5 + (r - 1))]; };
  for (int a = 1; a <= 4; ++a) {
    for (int r = 1; r <= 5; ++r) {
      const std::vector<double>& got = out.records[static_cast<std::size_t>((a - 1) * 5 + (r - 1))];
      EXPECT_EQ(got[0], at(a, r)[0]);
      EXPECT_EQ(got[1], at(a, r)[1]);
      for (int k = 2; k < 4; ++k) {
        double expected = at(a, r)[static_cast<std::size_t>(k)];
        if (a > 1 && a < 4 && r > 1 && r < 5) {
          expected = 0;
          for (int da = -1; da <= 1; ++da) {
            for (int dr = -1; dr <= 1; ++dr) expected += at(a + da, r + dr)[static_cast<std::size_t>(k)] / 9;
          }
        }
        EXPECT_NEAR(got[static_cast<std::size_t>(k)], expected, 1e-6 * std::max(1.0, std::abs(expected)))
            << "(" << a << ", " << r << ") column " << k + 1;
      }
    }
  }
  for (const char* working : {"INDEX41.DAT", "HOLE.LIS", "SM_INTRM.DAT", "SM_DEBUG.DAT"}) {
    EXPECT_FALSE(platform::names::file_exists(working)) << working;
  }
  EXPECT_TRUE(platform::names::file_exists("SWEEP.MEA"));
  EXPECT_EQ(state.RangeTable[1], 500) << "the range table is left sorted";
  EXPECT_EQ(state.RangeTable[5], 2500);
  EXPECT_EQ(progress_.please_wait.history.front(), "   Please Wait - Smoothing Data   ");
  EXPECT_FALSE(progress_.please_wait.visible);
  EXPECT_FALSE(ui_.busy());
  EXPECT_EQ(files_.open_count(), 0u);
}

// The working files are gone when the run ends: the smoothed file alone
// waits on the disk, its bytes and then its folder.
TEST_F(Smoothing, OnlyTheSmoothedFileIsSynced) {
  const GridShape g = kFourByFour;
  write("SWEEP.MEA", stat_file(g, {{2, 3}}));  // a hole to list, points to trace
  accuracy::RunState state = state_for(g);
  platform_test::data_synced().clear();
  platform_test::synced().clear();
  accuracy::SmoothStatFile(state, names(), progress_, rt_);
  EXPECT_TRUE(ui_.events().empty());
  const std::filesystem::path folder = std::filesystem::canonical(folder_);
  EXPECT_EQ(platform_test::data_synced(),
            std::vector<std::string>{platform::temporary_name::of(folder / "SWP_S1.MEA").string()});
  EXPECT_EQ(platform_test::synced(), std::vector<std::string>{folder.string()});
}

TEST_F(Smoothing, UnfilledHolesGiveNoRecordAndStopTheAverage) {
  // The corner (1, 1) stays a hole: no record for it, and the interior
  // point (2, 2) next to it keeps its own values.
  const GridShape g = kFourByFour;
  write("SWEEP.MEA", stat_file(g, {{1, 1}}));
  accuracy::RunState state = state_for(g);
  accuracy::SmoothStatFile(state, names(), progress_, rt_);
  const DataFile out = read("SWP_S1.MEA");
  ASSERT_EQ(out.records.size(), 15u);
  EXPECT_EQ(out.records[0][2], v1(1, 2));
  EXPECT_EQ(out.records[4][2], v1(2, 2));
}

TEST_F(Smoothing, BivariateFileHasRangeAndAngleFirst) {
  // The impact file's range and angle sit in columns 3 and 4; SWEEP.BIV
  // has them in 1 and 2.
  const GridShape g = {{100, 200, 300}, 0, 10, 3};
  write("SWEEP.BIV", stat_file(g));
  accuracy::RunState state = state_for(g);
  state.RangePos = 3;
  state.AnglePos = 4;
  accuracy::SmoothStatFile(state, names("BIV"), progress_, rt_);
  EXPECT_TRUE(ui_.events().empty());
  EXPECT_EQ(read("SWP_S1.BIV").records.size(), 9u);
}

TEST_F(Smoothing, NamesFromTheState) {
  const GridShape g = {{100, 200, 300}, 0, 10, 3};
  write("SWEEP.STD", stat_file(g));
  accuracy::RunState state = state_for(g);
  state.StatFileName = "SWEEP.STD";
  state.StatExtension = "STD";
  state.IndexFileName = "INDEX41.DAT";
  state.HoleFileName = "HOLE.LIS";
  state.SmoothBaseName = "SWP_S1";
  accuracy::SmoothStatFile(state, progress_, rt_);
  EXPECT_EQ(read("SWP_S1.STD").records.size(), 9u);
}

TEST_F(Smoothing, OtherMethodIsNotAvailable) {
  const GridShape g = {{100, 200, 300}, 0, 10, 3};
  write("SWEEP.MEA", stat_file(g));
  accuracy::RunState state = state_for(g);
  state.SmoothingMode = 0;
  accuracy::SmoothStatFile(state, names(), progress_, rt_);
  ASSERT_EQ(ui_.boxes().size(), 1u);
  EXPECT_EQ(ui_.boxes()[0].text, "This chksmoothing Option Not Available at This Time");
  EXPECT_EQ(ui_.boxes()[0].title, "chksmoothing Option Availability");
  EXPECT_EQ(ui_.boxes()[0].style, platform::mb::kExclamation);
  EXPECT_FALSE(platform::names::file_exists("SWP_S1.MEA"));
  EXPECT_FALSE(platform::names::file_exists("INDEX41.DAT"));
}

struct SmoothingFailureCase {
  const char* name;
  GridShape grid;
  void (*spoil)(accuracy::RunState&, DataFile&, bool& writeStat);
  const char* text;
  const char* title;
};

class SmoothingFails : public Smoothing, public ::testing::WithParamInterface<SmoothingFailureCase> {};

TEST_P(SmoothingFails, ReportsStopsAndLeavesNoSmoothedFile) {
  const SmoothingFailureCase& c = GetParam();
  accuracy::RunState state = state_for(c.grid);
  DataFile stat = stat_file(c.grid);
  bool writeStat = true;
  c.spoil(state, stat, writeStat);
  if (writeStat) write("SWEEP.MEA", stat);
  {
    std::ofstream earlier(folder_ / "SWP_S1.MEA");
    earlier << "an earlier run's file\r\n";
  }
  EXPECT_EQ(platform::run_guarded([&] { accuracy::SmoothStatFile(state, names(), progress_, rt_); }), 1);
  ASSERT_EQ(ui_.boxes().size(), 1u);
  EXPECT_EQ(ui_.boxes()[0].text, c.text);
  EXPECT_EQ(ui_.boxes()[0].title, c.title);
  EXPECT_EQ(ui_.boxes()[0].style, platform::mb::kExclamation);
  std::ifstream kept(folder_ / "SWP_S1.MEA", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), std::istreambuf_iterator<char>()),
            "an earlier run's file\r\n")
      << "the file there before stays as it was";
  for (const std::string& working : names().WorkingFileNames()) {
    EXPECT_FALSE(platform::names::file_exists(working)) << working;
  }
  EXPECT_FALSE(ui_.busy());
  EXPECT_EQ(files_.open_count(), 0u);
}

// Guards a smoothed file cut by a full disk (its last flush failed unseen)
// that went on to contour: the data-file member's box alone, exit code 1,
// and the SWP_S1.MEA of an earlier run whole as it was, never deleted.
class SmoothingDiskFull : public Smoothing, public ::testing::WithParamInterface<platform::WriteFault::At> {};

TEST_P(SmoothingDiskFull, TheMembersBoxAloneAndThePreviousSmoothedFileWhole) {
  accuracy::RunState state = state_for(kThreeByFour);
  write("SWEEP.MEA", stat_file(kThreeByFour));
  std::ofstream(folder_ / "SWP_S1.MEA", std::ios::binary) << "the previous smoothed file\r\n";
  files_.fail_writes({"SWP_S1.MEA", 200, GetParam()});
  EXPECT_EQ(platform::run_guarded([&] { accuracy::SmoothStatFile(state, names(), progress_, rt_); }), 1);
  ASSERT_EQ(ui_.boxes().size(), 1u);
  EXPECT_EQ(ui_.boxes()[0].text, accuracy_test::DiskFullBox(GetParam(), (folder_ / "SWP_S1.MEA").string()));
  std::ifstream kept(folder_ / "SWP_S1.MEA", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), std::istreambuf_iterator<char>()),
            "the previous smoothed file\r\n");
  EXPECT_TRUE(platform_test::temporaries_in(folder_).empty());
  EXPECT_TRUE(platform::names::file_exists("SWEEP.MEA"));  // whole, it stays
  EXPECT_EQ(files_.open_count(), 0u);
}

INSTANTIATE_TEST_SUITE_P(At, SmoothingDiskFull, accuracy_test::DiskFullPlaces(), accuracy_test::DiskFullPlaceName);

// Guards the smoothing's work files cut by a full disk, reported as "Bad
// record number" or not at all: the cause and the file lead the box, the
// step's message follows; exit code 1, no smoothed file and no work file.
struct WorkFileCase {
  const char* file;
  std::int64_t after_bytes;
  const char* message;  // the step's, after the cause and the file
  const char* title;
  Points missing = {};  // aim points left out of the statistics file
};

class SmoothingWorkFileDiskFull : public Smoothing, public ::testing::WithParamInterface<WorkFileCase> {};

TEST_P(SmoothingWorkFileDiskFull, NamesTheCauseAndTheFile) {
  const WorkFileCase& c = GetParam();
  accuracy::RunState state = state_for(kThreeByFour);
  write("SWEEP.MEA", stat_file(kThreeByFour, c.missing));
  files_.fail_writes({c.file, c.after_bytes});
  EXPECT_EQ(platform::run_guarded([&] { accuracy::SmoothStatFile(state, names(), progress_, rt_); }), 1);
  ASSERT_EQ(ui_.boxes().size(), 1u);
  EXPECT_EQ(ui_.boxes()[0].text,
            "Error # 61 Disk full\r" + (folder_ / c.file).string() + "\r" + std::string(c.message));
  EXPECT_EQ(ui_.boxes()[0].title, c.title);
  EXPECT_FALSE(platform::names::file_exists("SWP_S1.MEA"));
  for (const std::string& working : names().WorkingFileNames()) {
    EXPECT_FALSE(platform::names::file_exists(working)) << working;
  }
  EXPECT_TRUE(platform_test::temporaries_in(folder_).empty());
  EXPECT_EQ(files_.open_count(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Files, SmoothingWorkFileDiskFull,
    ::testing::Values(WorkFileCase{"INDEX41.DAT", 100, accuracy::kIndexWriteMessage, accuracy::kIndexWriteTitle},
                      // The hole list is written while the statistics file is open.
                      WorkFileCase{"HOLE.LIS", 3, accuracy::kStatFileMessage, accuracy::kStatFileTitle, {{2, 2}}},
                      // Writing the dump is no read: a full disk there has a write title.
                      WorkFileCase{"SM_INTRM.DAT", 10, "Error Writing SM_INTRM.DAT", "File Write Error"},
                      WorkFileCase{"SM_DEBUG.DAT", 10, accuracy::kSmoothingMessage, accuracy::kSmoothingTitle}),
    [](const auto& info) {
      std::string name = info.param.file;
      name.erase(std::remove(name.begin(), name.end(), '.'), name.end());
      name.erase(std::remove(name.begin(), name.end(), '_'), name.end());
      return name;
    });

// Fault guarded: a named pipe, a link or another user's file at a working
// file's name was deleted by the smoothing without a word (the index's make
// and the clean-up of a failed run), or, another user's file in a shared
// folder, written with the index. The step is refused with a box that names
// the file and why, the run ends with status 1, and what stands there stays
// as it was.
struct StandingCase {
  const char* name;
  const char* file;
  enum Kind { Pipe, Link, AnotherUsersFile } kind;
  const char* message;  // the step's, after the cause and the file
  const char* title;
  const char* why;      // after the folder; NAME: the file's path
};

class SmoothingWorkFileNotTheRuns : public Smoothing, public ::testing::WithParamInterface<StandingCase> {};

TEST_P(SmoothingWorkFileNotTheRuns, IsRefusedAndStays) {
  const StandingCase& c = GetParam();
  const std::filesystem::path at = folder_ / c.file;
  switch (c.kind) {
    case StandingCase::Pipe:
      ASSERT_EQ(::mkfifo(at.c_str(), 0666), 0);
      break;
    case StandingCase::Link:
      std::ofstream(folder_ / "notes.txt") << "the person's notes";
      std::filesystem::create_symlink("notes.txt", at);
      break;
    case StandingCase::AnotherUsersFile:
      if (::geteuid() != 0) GTEST_SKIP() << "only root makes a file of another user";
      std::ofstream(at) << "another user's bytes";
      ASSERT_EQ(::chown(at.c_str(), 65534, 65534), 0);
      break;
  }
  struct stat before {};
  ASSERT_EQ(::lstat(at.c_str(), &before), 0);
  accuracy::RunState state = state_for(kThreeByFour);
  write("SWEEP.MEA", stat_file(kThreeByFour, {{2, 2}}));
  EXPECT_EQ(platform::run_guarded([&] { accuracy::SmoothStatFile(state, names(), progress_, rt_); }), 1);
  ASSERT_EQ(ui_.boxes().size(), 1u);
  std::string why = c.why;
  why.replace(why.find("NAME"), 4, at.string());
  const struct passwd* nobody = ::getpwuid(65534);
  if (const std::size_t user = why.find("USER"); user != std::string::npos) why.replace(user, 4, nobody->pw_name);
  EXPECT_EQ(ui_.boxes()[0].text, "Error # 75 Path/File access error\rCannot write " + std::string(c.file) +
                                     " in the folder " + folder_.string() + ": " + why + "\r" + c.message);
  EXPECT_EQ(ui_.boxes()[0].title, c.title);
  struct stat after {};
  ASSERT_EQ(::lstat(at.c_str(), &after), 0) << c.file << " was deleted";
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_mode, before.st_mode);
  if (c.kind == StandingCase::Link) {
    EXPECT_EQ(read_text(folder_ / "notes.txt"), "the person's notes");
  }
  if (c.kind == StandingCase::AnotherUsersFile) {
    EXPECT_EQ(read_text(at), "another user's bytes");
  }
  EXPECT_FALSE(platform::names::file_exists("SWP_S1.MEA"));
  EXPECT_TRUE(platform_test::temporaries_in(folder_).empty());
  EXPECT_EQ(files_.open_count(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, SmoothingWorkFileNotTheRuns,
    ::testing::Values(
        StandingCase{"IndexPipe", "INDEX41.DAT", StandingCase::Pipe, accuracy::kIndexOpenMessage,
                     accuracy::kIndexOpenTitle, "NAME is a named pipe (FIFO), not a plain file: nothing is written to it"},
        StandingCase{"IndexLink", "INDEX41.DAT", StandingCase::Link, accuracy::kIndexOpenMessage,
                     accuracy::kIndexOpenTitle,
                     "NAME is a symbolic link, not a plain file: the run makes its working file there anew, so "
                     "nothing is written through it and it stays as it is"},
        StandingCase{"IndexOfAnotherUser", "INDEX41.DAT", StandingCase::AnotherUsersFile,
                     accuracy::kIndexOpenMessage, accuracy::kIndexOpenTitle,
                     "NAME belongs to the user USER: a working file is the run's own, so nothing is written to it "
                     "and it stays as it is"},
        // The hole list is written while the statistics file is open; the
        // clean-up of the failed run passes it over.
        StandingCase{"HoleListPipe", "HOLE.LIS", StandingCase::Pipe, accuracy::kStatFileMessage,
                     accuracy::kStatFileTitle, "NAME is a named pipe (FIFO), not a plain file: nothing is written to it"}),
    [](const auto& info) { return std::string(info.param.name); });

// Guards values of the statistics file that the reader refuses (variances
// past a single's 3.4e38) smoothed as the 0 it leaves, with status 0: the
// reader's box, then the smoothing's naming the same, status 1, the earlier
// SWP_S1.MEA whole and no working file. And a statistics file cut while the
// walk reads it: the reader's box alone said so and the grid was smoothed
// with holes.
struct RefusedStatisticsCase {
  const char* name;
  std::vector<std::pair<int, int>> beyond_a_single;  // aim points (a, r) whose V2 is 1e42
  bool cut_during_the_walk;
  const char* description_starts;  // of the smoothing's box, after its message
};

class SmoothingRefusedStatistics : public Smoothing, public ::testing::WithParamInterface<RefusedStatisticsCase> {};

TEST_P(SmoothingRefusedStatistics, RefusesTheFileAndWritesNothing) {
  const RefusedStatisticsCase& c = GetParam();
  accuracy::RunState state = state_for(kThreeByFour);
  DataFile stat = stat_file(kThreeByFour);
  for (const auto& [a, r] : c.beyond_a_single) stat.records[static_cast<std::size_t>((a - 1) * 4 + r - 1)][3] = 1e42;
  const std::string path = write("SWEEP.MEA", stat);
  if (c.cut_during_the_walk) {
    // The walk's reading is the second opening (its rewind); cut in record 7.
    const auto size = static_cast<std::int64_t>(std::filesystem::file_size(path));
    platform_test::change_while_read(files_, "SWEEP.MEA", 2, 0, platform_test::cut_to(size - size / 3));
  }
  std::ofstream(folder_ / "SWP_S1.MEA", std::ios::binary) << "an earlier run's file\r\n";
  EXPECT_EQ(platform::run_guarded([&] { accuracy::SmoothStatFile(state, names(), progress_, rt_); }), 1);
  ASSERT_EQ(ui_.boxes().size(), 2u);
  EXPECT_EQ(ui_.boxes()[0].style, platform::mb::kCritical) << "the reader's: " << ui_.boxes()[0].text;
  const std::string prefix = std::string(accuracy::kStatFileMessage) + "\r" + c.description_starts;
  EXPECT_EQ(ui_.boxes()[1].text.substr(0, prefix.size()), prefix) << ui_.boxes()[1].text;
  EXPECT_NE(ui_.boxes()[1].text.find("SWEEP.MEA"), std::string::npos) << ui_.boxes()[1].text;
  EXPECT_EQ(ui_.boxes()[1].title, accuracy::kStatFileTitle);
  std::ifstream kept(folder_ / "SWP_S1.MEA", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), std::istreambuf_iterator<char>()),
            "an earlier run's file\r\n");
  for (const std::string& working : names().WorkingFileNames()) {
    EXPECT_FALSE(platform::names::file_exists(working)) << working;
  }
  EXPECT_TRUE(platform_test::temporaries_in(folder_).empty());
  EXPECT_EQ(files_.open_count(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SmoothingRefusedStatistics,
    ::testing::Values(RefusedStatisticsCase{"EveryValueOfAColumn",
                                            {{1, 1}, {1, 2}, {1, 3}, {1, 4}, {2, 1}, {2, 2},
                                             {2, 3}, {2, 4}, {3, 1}, {3, 2}, {3, 3}, {3, 4}},
                                            false,
                                            "Overflow: item "},
                      RefusedStatisticsCase{"OneValueInside", {{2, 3}}, false, "Overflow: item "},
                      RefusedStatisticsCase{"CutDuringTheWalk", {}, true, ""}),
    [](const auto& info) { return std::string(info.param.name); });

const SmoothingFailureCase kSmoothingFailures[] = {
    {"no_statistics_file", {{100, 200, 300}, 0, 10, 3},
     [](accuracy::RunState&, DataFile&, bool& writeStat) { writeStat = false; },
     "Error Opening the Statistical File\rThe statistics file SWEEP.MEA does not exist.", "File Open Error"},
    {"range_table_shorter_than_its_count", {{100, 200, 300}, 0, 10, 3},
     [](accuracy::RunState& s, DataFile&, bool&) { s.RangeTable.resize(3); },
     "Error Smoothing the Statistical File\rThe aim-point grid holds 3 ranges, but its range table has room for 2.",
     "Smoothing Error"},
    // Ranges 1000 and 1000.015 both take records at 1000.0075: rebuilding
    // the lower column of (2, 2) would divide by their range difference 0.
    {"rebuilt_column_between_equal_ranges", {{1000, 1000.015, 3000}, 0, 10, 3},
     [](accuracy::RunState&, DataFile& f, bool&) {
       for (auto& rec : f.records) {
         if (rec[0] < 2000) rec[0] = 1000.0075;
       }
     },
     "Error Smoothing the Statistical File\rTwo records of one angle row share the range 1000.00750732422, so no "
     "value can be interpolated between them.",
     "Smoothing Error"},
};

INSTANTIATE_TEST_SUITE_P(Table, SmoothingFails, ::testing::ValuesIn(kSmoothingFailures),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
