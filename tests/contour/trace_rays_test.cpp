// Trace.Dat written exactly from small data files; the rays, classes,
// labels and plotted points read back from it.
#include <gtest/gtest.h>

#include <cmath>

#include "contour/graph_surface.h"
#include "contour/polar_xy.h"
#include "contour/ray_table.h"
#include "contour/trace_file.h"
#include "datafiles/torva_traj_file.h"
#include "platform/file_table.h"
#include "platform/run_error.h"
#include "platform/scripted_ui.h"
#include "platform/settings_store.h"
#include "tests/contour/contour_fixtures.h"
#include "tests/contour/program_fixture.h"

using namespace contour;

namespace {

class TraceFile : public ::testing::Test {
 protected:
  contour_test::TempCwd cwd{"trace"};
  platform::ScriptedUi ui{"CONTOUR"};
  platform::FileTable files;
  datafiles::clsInputTorvaTrajFile traj{{ui, files}};
  ContourState state;

  void open(const std::vector<std::string>& names, const std::vector<std::vector<double>>& records) {
    cwd.write("STAT.ASC", contour_test::data_file("Stats", names, records));
    traj.OpenFile("STAT.ASC", true);
    for (int k = 0; k < 4; ++k) {
      state.AcroName[k] = names[k];
      state.AcroPos[k] = static_cast<std::int16_t>(k + 1);
    }
  }
};

TEST_F(TraceFile, PolarDegreesSkipsEmptyAimPointsAndTakesTheTimeColumn) {
  open({"RANG", "ANG", "DPT", "TRC", "Time"},
       {{1000, 0, 5, 13, 1}, {2000, 0, 6, 10, 2}, {0, 0, 0, 0, 0}, {1000, 90, 0, 7, 0}, {2000, 90, 8, 3, 4}});
  state.PolarFlag = 1;
  WriteTraceFile({ui, files}, state, traj, /*degrees=*/true);
  EXPECT_EQ(contour_test::read_bytes(cwd.path("Trace.Dat")),
            "\"Stats\"\r\n0,0,5\r\n\"RANG\",\"ANG\",\"DPT\",\"TRC\",\"Time  \"\r\n"
            "1000,0,5,13,1\r\n2000,0,6,10,2\r\n"
            "1000,-1.57079631344577,0,7,0\r\n2000,-1.57079631344577,8,3,4\r\n");
  EXPECT_NEAR(state.XRangeMin, -0.05 * 2000, 0.01);
  EXPECT_NEAR(state.XRangeMax, 2000 + 0.05 * 2100, 0.01);
}

TEST_F(TraceFile, ARecordWithOnlyTheTimeSetIsKept) {
  open({"RANG", "ANG", "DPT", "TRC", "Time"}, {{0, 0, 0, 0, 7}});
  state.PolarFlag = 1;
  WriteTraceFile({ui, files}, state, traj, false);
  EXPECT_NE(contour_test::read_bytes(cwd.path("Trace.Dat")).find("0,0,0,0,7\r\n"), std::string::npos);
}

TEST_F(TraceFile, XYDataTurnsIntoRangeAndNegatedAngleWithoutATimeColumn) {
  // an upper-case TIME is not "Time": the time column is 0
  open({"X", "Y", "V", "E", "TIME"}, {{3, 4, 1.5, 2, 9}, {-3, 0, 2, 3, 9}, {0, -2, 0, 0, 9}, {3, -4, 1, 1, 9}});
  state.PolarFlag = 0;
  WriteTraceFile({ui, files}, state, traj, /*degrees has no effect*/ true);
  EXPECT_EQ(contour_test::read_bytes(cwd.path("Trace.Dat")),
            "\"Stats\"\r\n0,0,7\r\n\"Range  \",\"Angle   \",\"V\",\"E\",\"Time  \",\"X\",\"Y\"\r\n"
            "5,-.9272952,1.5,2,0,3,4\r\n3,-3.141593,2,3,0,-3,0\r\n2,-4.712389,0,0,0,0,-2\r\n"
            "5,-5.35589,1,1,0,3,-4\r\n");
  EXPECT_NEAR(state.XRangeMin, -3.3, 1e-9);
  EXPECT_NEAR(state.XRangeMax, 3.315, 1e-9);
}

TEST_F(TraceFile, NoRecordLeavesTheThreeHeaderLines) {
  open({"RANG", "ANG", "DPT", "TRC"}, {});
  state.PolarFlag = 1;
  WriteTraceFile({ui, files}, state, traj, false);
  EXPECT_EQ(contour_test::read_bytes(cwd.path("Trace.Dat")),
            "\"Stats\"\r\n0,0,5\r\n\"RANG\",\"ANG\",\"DPT\",\"TRC\",\"Time  \"\r\n");
}

struct PolarCase {
  const char* name;
  float x, y;
  float range, angle;
};

class XYToPolarCases : public ::testing::TestWithParam<PolarCase> {};

TEST_P(XYToPolarCases, PicksTheQuadrant) {
  const PolarPoint p = XYToPolar(GetParam().x, GetParam().y);
  EXPECT_FLOAT_EQ(p.range, GetParam().range);
  EXPECT_FLOAT_EQ(p.angle, GetParam().angle);
}

INSTANTIATE_TEST_SUITE_P(
    Axes, XYToPolarCases,
    ::testing::Values(PolarCase{"Origin", 0, 0, 0, 3.1415927f / 2}, PolarCase{"PositiveY", 0, 2, 2, 3.1415927f / 2},
                      PolarCase{"NegativeY", 0, -2, 2, 3 * (3.1415927f / 2)},
                      PolarCase{"NegativeX", -3, 0, 3, 3.1415927f}, PolarCase{"PositiveX", 3, 0, 3, 0},
                      PolarCase{"SecondQuadrant", -1, 1, std::sqrt(2.0f), 3.1415927f - 0.7853982f},
                      PolarCase{"FourthQuadrant", 1, -1, std::sqrt(2.0f), 6.2831853f - 0.7853982f}),
    [](const auto& info) { return std::string(info.param.name); });

// --- rays ------------------------------------------------------------------------

using contour_test::RecordingSurface;

class Rays : public ::testing::Test {
 protected:
  contour_test::TempCwd cwd{"rays"};
  platform::ScriptedUi ui{"CONTOUR"};
  platform::FileTable files;
  std::unique_ptr<ContourState> state = std::make_unique<ContourState>();

  int read(const std::string& records) {
    return read_whole("\"t\"\r\n0,0,5\r\n\"R\",\"A\",\"V\",\"E\",\"Time  \"\r\n" + records);
  }
  int read_whole(const std::string& content) {
    cwd.write("Trace.Dat", content);
    files.open(3, "Trace.Dat", platform::OpenMode::Input);
    const int n = ReadRays(files.get(3), *state);
    files.close(3);
    return n;
  }
};

TEST_F(Rays, CutsRaysByAngleChangeWithinTheTolerance) {
  const int n = read(
      "1000,0,5,13,0\r\n2000,0,6,10,0\r\n3000,-.001,7,0,0\r\n"  // within 0.001: one ray
      "1000,-.5,0,7,0\r\n2000,-.5,8,3,0\r\n"
      "1000,0,-2,1,0\r\n");  // back to an earlier angle: a ray of its own
  EXPECT_EQ(n, 3);
  const auto& t = state->RayTable;
  EXPECT_EQ(t[0][1], 3);
  EXPECT_EQ(t[0][2], 0);
  EXPECT_EQ(t[0][9], 3000);
  EXPECT_EQ(t[1][1], 2);
  EXPECT_EQ(t[1][2], -0.5);
  EXPECT_EQ(t[2][1], 1);
  EXPECT_EQ(t[3][1], 0);
  EXPECT_EQ(state->DataMin, -2);
  EXPECT_EQ(state->DataMax, 8);
  EXPECT_EQ(state->FirstAngle, 0);
  EXPECT_EQ(state->LastAngle, 0);
  EXPECT_EQ(state->RaySpacing, 0.5);
  EXPECT_EQ(state->DecreasingFlag, 0);  // the last change went up
}

TEST_F(Rays, AllNegativeValuesLiftTheTopToOne) {
  read("1000,0,-5,0,0\r\n1000,-1,-3,0,0\r\n");
  EXPECT_EQ(state->DataMin, -5);
  EXPECT_EQ(state->DataMax, 1);
  EXPECT_EQ(state->DecreasingFlag, 1);
}

TEST_F(Rays, OneRayIsReported) { EXPECT_EQ(read("1000,0,5,0,0\r\n2000,0,6,0,0\r\n"), 1); }

TEST_F(Rays, MoreThanAHundredRaysIsAClearErrorNotACrash) {
  std::string records;
  for (int r = 0; r <= 100; ++r) records += "1000," + std::to_string(-r) + ",1,0,0\r\n";
  try {
    read(records);
    FAIL() << "no error";
  } catch (const platform::RunError& e) {
    EXPECT_EQ(e.number(), 9);
    EXPECT_NE(std::string(e.what()).find("more than 100 rays"), std::string::npos);
  }
}

// An item count that fits no integer was once converted unchecked (undefined
// behaviour); a count of none would read no record at all.
class RayItemCounts : public Rays, public ::testing::WithParamInterface<const char*> {};

TEST_P(RayItemCounts, ThatAreNoCountAreAClearError) {
  try {
    read_whole(std::string("\"t\"\r\n0,0,") + GetParam() + "\r\n\"R\"\r\n1000,0,5,13,0\r\n");
    FAIL() << "no error";
  } catch (const platform::RunError& e) {
    EXPECT_EQ(e.number(), 6);
    EXPECT_NE(std::string(e.what()).find("Trace.Dat line 2"), std::string::npos) << e.what();
  }
}

INSTANTIATE_TEST_SUITE_P(Table, RayItemCounts, ::testing::Values("2222222222", "-2222222222", "1e+300", "0", "-5", ".5", "32768"));

TEST_F(Rays, TheLargestItemCountIsRead) {
  EXPECT_EQ(read_whole("\"t\"\r\n0,0,32767.4\r\n\"R\"\r\n"), 0);
}

TEST_F(Rays, ARayTooLongForADrawingElementIsAClearErrorNotACrash) {
  std::string records;
  for (int k = 1; k <= 151; ++k) records += std::to_string(k) + ",0,1,0,0\r\n";
  read(records + "1,-1,1,0,0\r\n");
  RecordingSurface graph;
  try {
    PlotTracePoints(*state, graph);
    FAIL() << "no error";
  } catch (const platform::RunError& e) {
    EXPECT_NE(std::string(e.what()).find("Ray 1 has 151 points"), std::string::npos);
  }
  EXPECT_TRUE(graph.calls.empty());  // nothing half drawn
}

TEST_F(Rays, PlotsAndRecordsTheFirstFortyRays) {
  read("1000,0,5,13,0\r\n2000,0,6,10,0\r\n1000,-.5,0,7,0\r\n2000,-.5,8,3,0\r\n1000,0,-2,1,0\r\n");
  state->Ndec = 1;
  state->MissDistance = true;
  state->ElemLast = state->ElemCount = 2;
  RecordingSurface graph;
  PlotTracePoints(*state, graph);
  EXPECT_EQ(graph.calls, (std::vector<std::string>{"point 0 2", "label 5.", "point 0 2", "label 6.", "point 0 2",
                                                   "label T7", "point 0 2", "label 8.", "point 0 2", "label T1"}));
  EXPECT_EQ(state->TraceFirst, 3);
  EXPECT_EQ(state->TraceLast, 43);
  EXPECT_EQ(state->ElemLast, 43);
  EXPECT_EQ(state->ElemCount, 43);
  EXPECT_EQ(state->SplineTable[4][3], 2);
  EXPECT_DOUBLE_EQ(state->SplineTable[4][13], 2000);  // x of point 2
  EXPECT_NEAR(state->SplineTable[5][11], 1000 * std::cos(-0.5), 1e-9);
  EXPECT_NEAR(state->SplineTable[5][12], 1000 * std::sin(-0.5), 1e-9);
  EXPECT_EQ(state->SplineTable[7][3], 0);  // rays beyond the file: empty elements
  EXPECT_EQ(state->SplineTable[43][3], 0);
}

TEST_F(Rays, ATermLabelBeforeAnyValueKeepsPenOne) {
  read("1000,0,0,13,0\r\n1000,-1,4,0,0\r\n");
  state->MissDistance = true;
  RecordingSurface graph;
  PlotTracePoints(*state, graph);
  EXPECT_EQ(graph.calls[0], "point 0 1");
  EXPECT_EQ(graph.calls[1], "label T3");
}

TEST_F(Rays, MonteCarloRunsOrOtherCriteriaLabelZeroWithItsValue) {
  read("1000,0,0,13,0\r\n1000,-1,4,0,0\r\n");
  state->MissDistance = true;
  state->RunType = "montecarlo";
  state->Ndec = 1;
  RecordingSurface graph;
  PlotTracePoints(*state, graph);
  EXPECT_EQ(graph.calls[1], "label .");
}

struct LabelCase {
  const char* name;
  float value;
  int ndec;
  const char* label;
};

class ValueLabels : public ::testing::TestWithParam<LabelCase> {};

TEST_P(ValueLabels, FollowTheDecimalsPattern) {
  EXPECT_EQ(ValueLabel(GetParam().value, GetParam().ndec), GetParam().label);
}

INSTANTIATE_TEST_SUITE_P(Patterns, ValueLabels,
                         ::testing::Values(LabelCase{"WholeOneDecimal", 12, 1, "12."},
                                           LabelCase{"SmallRoundsUp", 0.05f, 1, ".1"},
                                           LabelCase{"Zero", 0, 1, "."}, LabelCase{"NoDecimals", 3.6f, 0, "4"},
                                           LabelCase{"TooSmallForTwo", 0.004f, 2, "."},
                                           LabelCase{"Negative", -2.25f, 1, "-2.3"},
                                           LabelCase{"FiveDecimals", 1.5f, 5, "1.5"},
                                           LabelCase{"DecimalsBeyondFiveTakeFive", 1.5f, 9, "1.5"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TermLabels, LastDigitOfTheEndValue) {
  EXPECT_EQ(TermLabel(13), "T3");
  EXPECT_EQ(TermLabel(10), "T10");
  EXPECT_EQ(TermLabel(7), "T7");
  EXPECT_EQ(TermLabel(0), "T10");
}

TEST_F(Rays, ClassLevelsTakeStoredValuesFirst) {
  platform::SettingsStore store(cwd.make_folder("settings"));
  store.write("Software\\Trelvane\\Contour", "range3", "4.5");  // names match without regard to case
  state->DataMin = -2;
  state->DataMax = 13;
  state->NumColors = 16;
  ComputeContourRanges({ui, files}, store, *state);
  EXPECT_FLOAT_EQ(state->RangeLevels[0], -2);
  EXPECT_FLOAT_EQ(state->RangeLevels[1], -1);
  EXPECT_FLOAT_EQ(state->RangeLevels[3], 4.5f);
  EXPECT_FLOAT_EQ(state->DefaultRanges[3], 1);
  EXPECT_FLOAT_EQ(state->RangeLevels[15], 13);
  // a value on a level is in the class that starts there; at the top level or above, the last class
  state->RangeLevels[3] = 1;
  EXPECT_EQ(FindRangeIndex(*state, 1), 3);
  EXPECT_EQ(FindRangeIndex(*state, 1.5f), 3);
  EXPECT_EQ(FindRangeIndex(*state, 13), 15);
  EXPECT_EQ(FindRangeIndex(*state, 99), 15);
  EXPECT_EQ(FindRangeIndex(*state, -5), 0);
}

TEST_F(Rays, InterpolatesBetweenTheTwoRaysAroundThePoint) {
  read("1000,0,5,0,0\r\n2000,0,6,0,0\r\n1000,-.5,0,0,0\r\n2000,-.5,8,0,0\r\n");
  ASSERT_EQ(state->DecreasingFlag, 1);
  const float x = static_cast<float>(1500 * std::cos(-0.25)), y = static_cast<float>(1500 * std::sin(-0.25));
  const Interpolated v = InterpolateValue(*state, x, y);
  ASSERT_TRUE(v.found);
  EXPECT_NEAR(v.value, 4.75, 1e-3);  // 5.5 on one ray, 4 on the other, equally far
  const float x0 = static_cast<float>(900 * std::cos(-0.25)), y0 = static_cast<float>(900 * std::sin(-0.25));
  EXPECT_FALSE(InterpolateValue(*state, x0, y0).found);  // inside the first point's range
  EXPECT_FALSE(InterpolateValue(*state, 0, 1500).found);  // outside the rays' angles
}

}  // namespace
