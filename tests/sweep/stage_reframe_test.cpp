// The aim points of VESK.ASC as the re-framing of the ellipse drawing finds
// them: VESK.ASC holds its column names in eight characters, so longer
// range and angle names are looked up as it holds them.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>

#include "accuracy/vesk_asc_file.h"
#include "datafiles/torva_traj_file.h"
#include "drawing/impact_extents.h"
#include "drawing/reframe.h"
#include "platform/progress_sink.h"
#include "platform/write_failure.h"
#include "stage_support.h"
#include "sweep/reframe_in_place.h"
#include "sweep/sweep_state.h"
#include "tests/platform/as_another_user.h"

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

// --- the re-framed drawing in a shared sticky folder -----------------------------

// Two aim points in the X/Y layout, RANG and ANG, in "impact.asc" of the
// current directory.
void write_aim_points(platform::Runtime rt) {
  datafiles::clsInputTorvaTrajFile impact(rt);
  impact.OpenFile("impact.asc", false);
  impact.FileTitle("Aim points");
  impact.NumAcros(2);
  impact.Acronym(1, "RANG");
  impact.Acronym(2, "ANG");
  impact.WriteHeaderInfo();
  for (const auto& r : {std::array{1000.0, 30.0}, {2000.0, -40.0}}) {
    impact.value(1, r[0]);
    impact.value(2, r[1]);
    impact.WriteRecord();
  }
  impact.CloseFile();
}

// Contour's drawing in the current directory re-framed around the offset
// (100, -50): the re-framed drawing takes its name. What failed, or "".
std::string reframe_contour_drawing() {
  platform::ScriptedUi ui{"SWEEP"};
  platform::FileTable files;
  try {
    write_aim_points({ui, files});
    sweep::SweepState s;
    s.RangeAcronym = "RANG";
    s.AngleAcronym = "ANG";
    s.PolarFlag = 0;
    s.TargetAtOrigin = false;
    s.TargetOffsetX = 100;
    s.TargetOffsetY = -50;
    sweep::ReframeInPlace({ui, files}, s, "CONTOUR.PLM", "impact.asc", sweep::ContourDrawingExtents(s));
  } catch (const platform::WriteError& e) {
    return platform::write_failure_text(e);
  } catch (const platform::RunError& e) {
    return "RunError " + std::to_string(e.number());
  }
  return {};
}

// A shared sticky folder (mode 1777, root's) whose contour drawing is
// root's (mode `mode`), re-framed by a user of its own: the folder refuses
// the rename of the re-framed drawing over root's file. One root's user may
// write takes the re-framed drawing in place, as an ordinary folder's takes
// it by the rename, and stays root's; one it may not write stays as it
// was, the box says why, and no "EllTemp.Tmp" is left beside it.
struct ReframeCase {
  const char* name;
  int mode;
  const char* box;  // FOLDER for the folder; "" when re-framed
};

class ReframeInASharedStickyFolder : public ::testing::TestWithParam<ReframeCase> {};

TEST_P(ReframeInASharedStickyFolder, TakesRootsDrawingInPlaceOrLeavesIt) {
  const ReframeCase& c = GetParam();
  namespace fs = std::filesystem;
  if (::geteuid() != 0) GTEST_SKIP() << "only root leaves a file of another user here";
  const char* data = std::getenv("SWEEP_TEST_DATA");
  const fs::path contour = fs::path(data ? data : "tests/data") / "drawing/contour_small.plm";
  sweep_test::TempFolder temp("reframe_shared");
  const std::string cwd = platform::names::current_dir();
  const fs::path ordinary = temp.make_folder("ordinary"), shared = temp.make_folder("shared");
  fs::copy_file(contour, ordinary / "CONTOUR.PLM");
  platform::names::set_current_dir(ordinary.string());
  const std::string in_ordinary = reframe_contour_drawing();
  platform::names::set_current_dir(cwd);
  ASSERT_EQ(in_ordinary, "");
  const std::string reframed = sweep_test::file_text((ordinary / "CONTOUR.PLM").string());
  ASSERT_NE(reframed, sweep_test::file_text(contour.string()));

  fs::copy_file(contour, shared / "CONTOUR.PLM");
  fs::permissions(shared / "CONTOUR.PLM", static_cast<fs::perms>(c.mode));
  fs::permissions(shared, fs::perms(01777));
  const platform_test::ChildOutcome outcome = platform_test::as_another_user([&] {
    if (::chdir(shared.c_str()) != 0) _exit(91);
    const std::string failed = reframe_contour_drawing();
    std::fputs(failed.c_str(), stderr);
  });
  if (WIFEXITED(outcome.status) && WEXITSTATUS(outcome.status) == 90) GTEST_SKIP() << "the user cannot be changed";
  ASSERT_TRUE(WIFEXITED(outcome.status) && WEXITSTATUS(outcome.status) == 0) << outcome.err;
  const std::string box = platform_test::naming_folder(c.box, shared.string());
  EXPECT_EQ(outcome.err, box);
  const std::string now = sweep_test::file_text((shared / "CONTOUR.PLM").string());
  EXPECT_TRUE(now == (box.empty() ? reframed : sweep_test::file_text(contour.string())))
      << (box.empty() ? "not the re-framed drawing" : "root's drawing changed");
  EXPECT_FALSE(fs::exists(shared / drawing::kReframedDrawingName));
  struct stat info {};
  ASSERT_EQ(::stat((shared / "CONTOUR.PLM").c_str(), &info), 0);
  EXPECT_EQ(info.st_uid, 0u);
  EXPECT_EQ(info.st_mode & 07777, static_cast<unsigned>(c.mode));
}

INSTANTIATE_TEST_SUITE_P(
    Drawings, ReframeInASharedStickyFolder,
    ::testing::Values(ReframeCase{"WritableByAll", 0666, ""},
                      ReframeCase{"ReadOnly", 0644,
                                  "Error # 75 Path/File access error\rCannot write CONTOUR.PLM in the folder FOLDER: "
                                  "Permission denied (the folder is sticky and the file is another user's)"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
