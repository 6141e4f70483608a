// The aim-point grid and the target offset that the statistics writers
// leave in sweep's state.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/ui_service.h"
#include "tests/statistics/stats_fixture.h"

namespace statistics::testing {
namespace {

struct GridCase {
  const char* name;
  Records records;  // RANG, ANG, X
  std::size_t aim_points;
  std::vector<double> ranges;
  double first_angle, last_angle, angle_step;
  int angle_count;
};

class GridOfAPass : public StatsTest, public ::testing::WithParamInterface<GridCase> {};

TEST_P(GridOfAPass, IsLeftInTheState) {
  const GridCase& c = GetParam();
  write_impact({"RANG", "ANG", "X"}, c.records);
  ASSERT_FALSE(run(settings(1)));
  EXPECT_EQ(read_data_file("SWEEP.MEA").records.size(), c.aim_points);
  const accuracy::RunState& s = *state;
  ASSERT_EQ(s.RangeCount, static_cast<int>(c.ranges.size()));
  for (std::size_t i = 0; i < c.ranges.size(); ++i) EXPECT_NEAR(s.RangeTable[i + 1], c.ranges[i], 1e-4);
  EXPECT_NEAR(s.FirstAngle, c.first_angle, 1e-6);
  EXPECT_NEAR(s.LastAngle, c.last_angle, 1e-6);
  EXPECT_NEAR(s.AngleStep, c.angle_step, 1e-6);
  EXPECT_EQ(s.AngleCount, c.angle_count);
}

INSTANTIATE_TEST_SUITE_P(
    Grids, GridOfAPass,
    ::testing::Values(
        // angle by angle, ranges ascending: the order the smoothing expects
        GridCase{"AngleByAngle",
                 {{1000, 0, 1}, {2000, 0, 1}, {1000, 0.5, 1}, {2000, 0.5, 1}, {1000, 1, 1}, {2000, 1, 1}},
                 6,
                 {1000, 2000},
                 0,
                 1,
                 0.5,
                 3},
        // equality groups, the tolerance does not: two aim points, one range, one angle
        GridCase{"CloseValuesAreSeparateAimPointsOfOneGridPoint",
                 {{1000, 0, 1}, {1000.005, 0.005, 1}},
                 2,
                 {1000},
                 0,
                 0,
                 0,
                 1},
        // every change of angle counts, back and forth
        GridCase{"AlternatingAnglesCountEveryChange",
                 {{1000, 0, 1}, {1000, 1, 1}, {2000, 0, 1}, {2000, 1, 1}},
                 4,
                 {1000, 2000},
                 0,
                 1,
                 1,
                 4},
        GridCase{"RangesInOrderOfFirstAppearance",
                 {{3000, 0.25, 1}, {1000, 0.25, 1}, {2000, 0.25, 1}, {1000, 0.25, 1}},
                 4,
                 {3000, 1000, 2000},
                 0.25,
                 0.25,
                 0,
                 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StatsTest, GridResetClearsTheFirstFifteenRangesOnly) {
  state->RangeTable.assign(1 + accuracy::RunState::kRangeTableLimit, 0.0);
  for (int i = 1; i <= 20; ++i) state->RangeTable[static_cast<std::size_t>(i)] = 77;
  write_impact({"RANG", "ANG", "X"}, {{1000, 0, 1}, {2000, 0, 1}});
  ASSERT_FALSE(run(settings(1)));
  EXPECT_EQ(state->RangeTable[2], 2000);
  EXPECT_EQ(state->RangeTable[3], 0);
  EXPECT_EQ(state->RangeTable[15], 0);
  EXPECT_EQ(state->RangeTable[16], 77);
}

Records distinct_ranges(int count) {
  Records records;
  for (int r = 1; r <= count; ++r) records.push_back({100.0 * r, 0, 1});
  return records;
}

int range_warnings(const std::vector<platform::UiEvent>& boxes) {
  int n = 0;
  for (const auto& box : boxes) {
    if (box.text == "Number Ranges Exceeds Limit") {
      EXPECT_EQ(box.title, "Array Size Error");
      EXPECT_EQ(box.style, platform::mb::kExclamation);
      ++n;
    }
  }
  return n;
}

TEST_F(StatsTest, EveryRangeFromThe51stWarnsAndTheFileIsStillWritten) {
  write_impact({"RANG", "ANG", "X"}, distinct_ranges(52));
  ASSERT_FALSE(run(settings(1)));
  EXPECT_EQ(range_warnings(boxes()), 2);
  EXPECT_EQ(state->RangeCount, 52);
  EXPECT_EQ(read_data_file("SWEEP.MEA").records.size(), 52u);
}

TEST_F(StatsTest, The501stRangeTakesTheErrorPath) {
  write_impact({"RANG", "ANG", "X"}, distinct_ranges(501));
  EXPECT_TRUE(run(settings(1)));
  EXPECT_EQ(range_warnings(boxes()), 451);
  EXPECT_EQ(boxes().back().title, "Error Reading Input File");
  EXPECT_FALSE(std::filesystem::exists("SWEEP.MEA"));  // a cut file never passes for a finished one
}

struct OffsetCase {
  const char* name;
  std::vector<std::string> acronyms;  // after RANG, ANG
  std::vector<double> first, second;  // values after range and angle
  bool present;
  double x, y;
  bool at_origin;
};

class TargetOffsetOfAPass : public StatsTest, public ::testing::WithParamInterface<OffsetCase> {};

TEST_P(TargetOffsetOfAPass, ComesFromTheFirstRecord) {
  const OffsetCase& c = GetParam();
  std::vector<std::string> acronyms = {"RANG", "ANG"};
  acronyms.insert(acronyms.end(), c.acronyms.begin(), c.acronyms.end());
  Records records = {{1000, 0}, {2000, 0}};
  records[0].insert(records[0].end(), c.first.begin(), c.first.end());
  records[1].insert(records[1].end(), c.second.begin(), c.second.end());
  write_impact(acronyms, records);
  // What a dispatcher sets before the run, and positions an earlier pass left.
  state->ScelPresent = false;
  state->TargetAtOrigin = true;
  state->Scel1Pos = state->Scel2Pos = 1;
  ASSERT_FALSE(run(settings(1)));
  EXPECT_EQ(state->ScelPresent, c.present);
  if (c.present) {
    EXPECT_EQ(state->TargetOffsetX, c.x);
    EXPECT_EQ(state->TargetOffsetY, c.y);
  }
  EXPECT_EQ(state->TargetAtOrigin, c.at_origin);
}

INSTANTIATE_TEST_SUITE_P(
    Offsets, TargetOffsetOfAPass,
    ::testing::Values(OffsetCase{"NoOffsetColumns", {"X"}, {5}, {6}, false, 0, 0, true},
                      OffsetCase{"BothZero", {"SCEL1", "SCEL2"}, {0, 0}, {4, 4}, true, 0, 0, true},
                      OffsetCase{"NonZero", {"SCEL1", "SCEL2"}, {120, -80}, {0, 0}, true, 120, -80, false},
                      OffsetCase{"OnlyScel1", {"SCEL1"}, {3}, {3}, true, 3, 0, false},
                      OffsetCase{"OnlyScel2", {"SCEL2"}, {-3}, {-3}, true, 0, -3, false},
                      OffsetCase{"ScelParenAndTheNextColumn", {"SCEL(", "SCELY"}, {7, 8}, {0, 0}, true, 7, 8, false},
                      OffsetCase{"ScelParenInTheLastColumn", {"SCEL("}, {7}, {0}, true, 7, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StatsTest, NoOffsetColumnsSetsTargetAtOriginWhateverItWas) {
  write_impact({"RANG", "ANG", "X"}, {{1000, 0, 1}});
  state->TargetAtOrigin = false;
  ASSERT_FALSE(run(settings(5)));
  EXPECT_TRUE(state->TargetAtOrigin);
}

}  // namespace
}  // namespace statistics::testing
