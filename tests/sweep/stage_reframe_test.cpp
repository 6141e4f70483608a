// The aim points of VESK.ASC as the re-framing of the ellipse drawing finds
// them: VESK.ASC holds its column names in eight characters, so longer
// range and angle names are looked up as it holds them.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>

#include "accuracy/vesk_asc_file.h"
#include "datafiles/torva_traj_file.h"
#include "drawing/impact_extents.h"
#include "platform/progress_sink.h"
#include "stage_support.h"
#include "sweep/reframe_in_place.h"
#include "sweep/sweep_state.h"

namespace {

class EllipseExtents : public sweep_test::StageFolder {};

TEST_F(EllipseExtents, FindTheAimPointsWhateverTheLengthOfTheNames) {
  for (const auto& [range, angle] : {std::pair{"RANG", "ANG"}, std::pair{"RANGE_KM1", "AZIMUTH_DEG"}}) {
    // Two aim points of two trajectories, in the X/Y layout.
    {
      datafiles::clsInputTorvaTrajFile impact(rt());
      impact.OpenFile("impact.asc", false);
      impact.FileTitle("Long names");
      impact.NumAcros(4);
      const std::array<std::string, 4> names{range, angle, "XTR", "YTR"};
      for (const int i : {1, 2, 3, 4}) impact.Acronym(i, names[static_cast<std::size_t>(i - 1)]);
      impact.WriteHeaderInfo();
      for (const auto& r : {std::array{1000.0, 30.0, 1.0, 2.0}, {1000.0, 30.0, 3.0, 4.0}, {2000.0, -40.0, 5.0, 6.0},
                            {2000.0, -40.0, 7.0, 8.0}}) {
        for (const int i : {1, 2, 3, 4}) impact.value(i, r[static_cast<std::size_t>(i - 1)]);
        impact.WriteRecord();
      }
      impact.CloseFile();
    }
    accuracy::VeskAscSettings vesk;
    vesk.SweepFileName = "impact.asc";
    vesk.RangePos = 1;
    vesk.AnglePos = 2;
    vesk.XTraceAcronym = "XTR";
    vesk.YTraceAcronym = "YTR";
    vesk.AngleDegrees = 1;
    vesk.PolarFlag = false;
    datafiles::clsInputTorvaTrajFile input(rt()), output(rt());
    accuracy::TargetOffset offset;
    platform::RecordingProgress progress;
    accuracy::WriteVeskAscFile(vesk, input, output, offset, progress, rt());

    sweep::SweepState s;
    s.RangeAcronym = range;
    s.AngleAcronym = angle;
    s.PolarFlag = 0;
    drawing::Frame frame;
    EXPECT_EQ(drawing::GetImpactExtents(rt(), "VESK.ASC", sweep::EllipseDrawingExtents(s), frame), 2) << range;
    EXPECT_EQ(frame.xmin, 1000) << range;
    EXPECT_EQ(frame.xmax, 2000) << range;
    EXPECT_EQ(frame.ymin, -30) << range;  // VESK.ASC holds the angles negated
    EXPECT_EQ(frame.ymax, 40) << range;
    EXPECT_TRUE(ui.boxes().empty()) << range;
  }
}

}  // namespace
