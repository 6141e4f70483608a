// Axis labels told from the drawing itself: the axes and tic marks of
// DrawAxes' form (an x axis along y = 0, a y axis along x = 0, tics of half
// length t = 50 at x = 2000 and y = -2000) and texts at, beside and away from
// the tics.
#include "outside/axis_labels.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using outside::AxisLabels;
using outside::LabelledAxis;

const std::vector<AxisLabels::Line> kAxes = {
    {{-2500, 0}, {5500, 0}},        // x axis
    {{2000, -50}, {2000, 50}},      // its tic at 2000
    {{-2000, 50}, {-2000, -50}},    // its tic at -2000, drawn upwards
    {{0, -5500}, {0, 500}},         // y axis
    {{-50, -2000}, {50, -2000}},    // its tic at -2000
    {{1000, -1000}, {1100, -1000}}, // a short line that crosses nothing: data
};

TEST(AxisLabels, AxesAndTicsAreToldFromTheOtherLines) {
  const AxisLabels axes(kAxes);
  for (std::size_t i = 0; i < kAxes.size(); ++i) EXPECT_EQ(axes.IsAxisOrTic(i), i != 5) << i;
}

struct LabelCase {
  const char* name;
  drawing::Point text;
  std::optional<LabelledAxis> axis;  // none: not a label
  drawing::Point tic_end;
};

class AxisLabelAt : public ::testing::TestWithParam<LabelCase> {};

TEST_P(AxisLabelAt, IsATextOnATicsLineNearTheAxis) {
  const std::optional<outside::AxisLabelPlace> place = AxisLabels(kAxes).LabelAt(GetParam().text);
  ASSERT_EQ(place.has_value(), GetParam().axis.has_value());
  if (!place) return;
  EXPECT_EQ(place->axis, *GetParam().axis);
  EXPECT_EQ(place->tic_end.x, GetParam().tic_end.x);
  EXPECT_EQ(place->tic_end.y, GetParam().tic_end.y);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, AxisLabelAt,
    ::testing::Values(LabelCase{"UnderAnXTic", {2000, -150}, LabelledAxis::kX, {2000, -50}},
                      LabelCase{"AtANegativeXTic", {-2000, -50}, LabelledAxis::kX, {-2000, -50}},
                      LabelCase{"RightOfAYTic", {50, -2000}, LabelledAxis::kY, {-50, -2000}},
                      LabelCase{"BesideTheTicsLine", {2100, -150}, std::nullopt, {}},
                      LabelCase{"FarFromTheAxis", {2000, -250}, std::nullopt, {}},
                      LabelCase{"AtAnUnmarkedPlace", {3000, -150}, std::nullopt, {}},
                      LabelCase{"ByAShortLineThatIsNoTic", {1050, -1000}, std::nullopt, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Two crossing lines of one length are not axis and tic, nor is a line
// that runs past the axis without its middle on it.
TEST(AxisLabels, ALineIsATicOnlyWithItsMiddleOnAMuchLongerAxis) {
  const AxisLabels crossing({{{-1000, 0}, {1000, 0}}, {{0, -1000}, {0, 1000}}});
  EXPECT_FALSE(crossing.IsAxisOrTic(0));
  EXPECT_FALSE(crossing.IsAxisOrTic(1));
  const AxisLabels off_centre({{{-1000, 0}, {1000, 0}}, {{500, -10}, {500, 90}}});
  EXPECT_FALSE(off_centre.IsAxisOrTic(1));
  EXPECT_FALSE(off_centre.LabelAt({500, -150}).has_value());
}

}  // namespace
