// Window 1's first Continue: the checks of the choices, each with its own
// message, in order; a SWEEP.END of the working directory stays.
#include <QGroupBox>

#include "data_fixtures.h"
#include "platform/file_names.h"
#include "statistics/vesk_main_window.h"

namespace {

// Clears every option of a group, which a person cannot do.
void clear_group(platform::widgets::OptionButton* a, platform::widgets::OptionButton* b) {
  for (auto* option : {a, b}) {
    option->setAutoExclusive(false);
    option->SetValue(false);
    option->setAutoExclusive(true);
  }
}

struct CheckCase {
  const char* name;
  int first_failing;  // 0 range/angle, 1 angle units, 2 polar, 3 data units
  const char* message;
};

class ContinueChecks : public sweep_test::SweepFixture, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(ContinueChecks, TheFirstFailingCheckShowsItsMessageAndNothingElseHappens) {
  start_on_ranges({1000, 1500});
  temp.write("data/Sweep.end", "");
  // Every check from the first failing one on fails, so the order shows.
  const int first = GetParam().first_failing;
  if (first <= 0) w().lblAzimuth->SetCaption("");
  if (first <= 1) clear_group(w().optAzRad, w().optAzDeg);
  if (first <= 2) clear_group(w().optPolarYes, w().optPolarNo);
  if (first <= 3) clear_group(w().optMetric, w().optEnglish);
  ui.answer_box(platform::mb::kOk);

  testing_qt::click(w().cmdContinue1);

  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].text, GetParam().message);
  EXPECT_EQ(boxes()[0].style, platform::mb::kOkOnly | platform::mb::kExclamation);
  EXPECT_EQ(boxes()[0].title, "");  // the program's title, "SWEEP"
  EXPECT_TRUE(platform::names::file_exists(data_dir + "/SWEEP.END"));  // a person's, perhaps: no run obeys it
  EXPECT_FALSE(program->state.DeterministicCase);
  EXPECT_TRUE(w().isVisible());
  EXPECT_TRUE(w().cmdContinue1->isVisible());
  EXPECT_EQ(program->VESKMain().lblRange.Caption, "");
  EXPECT_FALSE(ui.busy());
}

INSTANTIATE_TEST_SUITE_P(InOrder, ContinueChecks,
                         ::testing::Values(CheckCase{"RangeOrAngle", 0, "Range or Angle missing!"},
                                           CheckCase{"AngleUnits", 1, "Must Choose Angle Units - Radians or Degrees"},
                                           CheckCase{"Polar", 2, "Must Choose Polar - Yes or No"},
                                           CheckCase{"DataUnits", 3, "Must Choose Data Units - Metric or English"}),
                         [](const auto& info) { return std::string(info.param.name); });

class Continue : public sweep_test::SweepFixture {};

TEST_F(Continue, AngleUnitsAreRequiredAlsoWithoutThePolarLayout) {
  start_on_ranges({1000, 1500});
  testing_qt::click(w().optPolarNo, Qt::LeftButton, w().optPolarNo->ClickPoint());
  clear_group(w().optAzRad, w().optAzDeg);
  ui.answer_box(platform::mb::kOk);
  testing_qt::click(w().cmdContinue1);
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].text, "Must Choose Angle Units - Radians or Degrees");
}

TEST_F(Continue, AcceptedChoicesGoToTheSettingsWindow) {
  start_on_ranges({1000, 1500});
  testing_qt::click(w().cmdContinue1);
  EXPECT_TRUE(boxes().empty());
  EXPECT_EQ(program->VESKMain().lblRange.Caption, "RANG");
  EXPECT_EQ(program->VESKMain().lblAngle.Caption, "ANG");
  EXPECT_FALSE(ui.busy());
}

TEST_F(Continue, OnlyTheReleaseOfAMouseButtonContinues) {
  start_on_ranges({1000, 1500});
  w().cmdContinue1->click();  // the keyboard or code: no release of a mouse button
  EXPECT_FALSE(program->state.DeterministicCase);
  testing_qt::click(w().cmdContinue1, Qt::RightButton);
  EXPECT_TRUE(program->state.DeterministicCase);
}

}  // namespace
