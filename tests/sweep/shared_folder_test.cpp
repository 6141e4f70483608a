// The real sweep program, run by a user of its own through window 2 in a
// shared sticky folder (mode 1777, root's: a group's drop folder) that holds
// root's earlier drawings, writable by all. The folder refuses the renames
// of root's files and over them: the drawing reaches Sweep.PLM all the same,
// byte for byte as in an ordinary folder, root's files keeping their owner
// and mode; where root's Sweep.PLM may not be written, the box says why and
// the earlier drawing stays.
#include <gtest/gtest.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "data_fixtures.h"
#include "platform/settings_store.h"
#include "sweep/sweep_program.h"
#include "tests/platform/as_another_user.h"
#include "tests/platform/temporaries_in.h"
#include "tests/support/program_run.h"

namespace {

namespace fs = std::filesystem;
using Outcome = testing_qt::ProgramOutcome;

constexpr uid_t kRunner = 65534;  // as_another_user's
constexpr uid_t kStranger = 2;    // neither the runner nor the folder's owner

std::string bytes_of(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return "(none)";
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string test_data(const std::string& name) {
  const char* root = std::getenv("SWEEP_TEST_DATA");
  return std::string(root ? root : "tests/data") + "/" + name;
}

// Window 1 on IMPACT.ASC (its first record holds a target offset: the
// drawing is re-framed, "EllTemp.Tmp" taking its name), then window 2.
std::string to_window2(const std::string& impact) {
  return "open " + impact + "\nselect lstAcroList RANG\nclick cmdRange\nselect lstAcroList ANG\nclick cmdAzimuth\n"
         "click cmdContinue1\nwait frmSweep2B\n";
}

constexpr const char* kErrorEllipses =
    "check chkErrorEllips\nselect lstAcroList XIMP\nclick cmdXTrace\nselect lstAcroList YIMP\nclick cmdYTrace\n"
    "click frmSweep2B.cmdContinue1\n";
constexpr const char* kContours =
    "check chkBouCon\noption optStatAnalysis1\nclick frmSweep2B.cmdContinue1\n"
    "box Yes A CONTOUR.PLM file exists in this directory\n";

struct SharedCase {
  const char* name;
  bool contour;            // the contour road (a fake contour that draws); else error ellipses
  const char* roots_file;  // root's earlier file in the folder
  int mode;                // its mode
  const char* box;         // "" when the run ends whole; else the box before the stage's problem
};

class SweepInASharedStickyFolder : public ::testing::TestWithParam<SharedCase> {
 protected:
  SweepInASharedStickyFolder() : temp("sticky_drawing") {
    testing_qt::app();
    exe_ = testing_qt::program_in_own_folder(SWEEP_EXE, temp.path("program"));
    // The settings are the run's user's.
    fs::permissions(temp.make_folder("settings"), fs::perms(0777));
    if (GetParam().contour) {
      platform::SettingsStore(temp.path("settings")).write(sweep::kRegistryKey, "Contour Location", FAKE_CHILD);
    }
    for (const auto& entry : fs::directory_iterator(temp.path("settings"))) {
      fs::permissions(entry.path(), fs::perms(0666));
    }
  }

  // A folder with IMPACT.ASC and, for the contour road, the fake contour's plan.
  std::string folder(const std::string& name, fs::perms mode) {
    const std::string path = temp.make_folder(name);
    const char* examples = std::getenv("SWEEP_EXAMPLES");
    fs::copy_file(fs::path(examples ? examples : "") / "IMPACT.ASC", fs::path(path) / "IMPACT.ASC");
    temp.write(name + "/fake_child.plan", "cp '" + test_data("drawing/contour_small.plm") + "' CONTOUR.PLM\n");
    fs::permissions(path, mode);
    return path;
  }

  Outcome run(const std::string& folder, const std::string& boxes) {
    testing_qt::ProgramRun run{exe_, {}, folder, temp.path("settings"), {}};
    const std::string road = GetParam().contour ? kContours : kErrorEllipses;
    run.scripts["SWEEP_UI_SCRIPT"] = temp.write("sweep.script", to_window2(folder + "/IMPACT.ASC") + road + boxes);
    run.scripts["ELLIPSE_UI_SCRIPT"] = temp.write("ellipse.script", "wait frmElip\nclick cmdContinue\ninput feet\n");
    run.as_another_user = true;
    return testing_qt::run_program(run);
  }

  // The runner's private file (0600 in a folder of the runner's, 0700) and,
  // at `link`, another user's link to it; gives the file.
  fs::path strangers_link_to_a_private_file(const fs::path& link) {
    const fs::path home = temp.make_folder("home"), secret = home / "secret";
    std::ofstream(secret, std::ios::binary) << kPrivate;
    EXPECT_EQ(::chmod(secret.c_str(), 0600), 0);
    EXPECT_EQ(::chown(secret.c_str(), kRunner, kRunner), 0);
    EXPECT_EQ(::chmod(home.c_str(), 0700), 0);
    EXPECT_EQ(::chown(home.c_str(), kRunner, kRunner), 0);
    fs::create_symlink(secret, link);
    EXPECT_EQ(::lchown(link.c_str(), kStranger, kStranger), 0);
    return secret;
  }

  // Why the file layer does not follow `link` (in the folder `shared`).
  static std::string not_followed(const std::string& shared, const fs::path& link) {
    const struct passwd* stranger = ::getpwuid(kStranger);
    return "Cannot write " + link.filename().string() + " in the folder " + shared + ": the symbolic link " +
           link.string() + " belongs to the user " + (stranger ? stranger->pw_name : "number 2") +
           ", neither you nor the owner of its folder, which is sticky and writable by all: it is not followed";
  }

  static constexpr const char* kPrivate = "the runner's private bytes\n";
  sweep_test::TempFolder temp;
  std::string exe_;
};

TEST_P(SweepInASharedStickyFolder, EndsWithTheDrawingOrSaysWhy) {
  const SharedCase& c = GetParam();
  if (::geteuid() != 0) GTEST_SKIP() << "only root leaves files of another user here";
  // The drawing of the same run in a folder that refuses no rename.
  const std::string ordinary = folder("ordinary", fs::perms(0777));
  const Outcome in_ordinary = run(ordinary, "");
  if (in_ordinary.status == 90) GTEST_SKIP() << "the user cannot be changed here";
  ASSERT_EQ(in_ordinary.status, 0) << in_ordinary.err;
  const std::string drawing = bytes_of(fs::path(ordinary) / "Sweep.PLM");

  const std::string shared = folder("shared", fs::perms(01777));
  const fs::path roots = fs::path(shared) / c.roots_file;
  const std::string earlier = "root's earlier drawing\r\n";
  std::ofstream(roots, std::ios::binary) << earlier;
  fs::permissions(roots, static_cast<fs::perms>(c.mode));
  const std::string box = platform_test::naming_folder(c.box, shared);
  const Outcome in_shared =
      run(shared, box.empty() ? "" : "box OK " + box + "\nbox OK There is a problem with SWEEP/VESK\n");
  EXPECT_EQ(in_shared.status, box.empty() ? 0 : 1) << in_shared.err;

  struct stat info {};
  ASSERT_EQ(::stat(roots.c_str(), &info), 0);
  EXPECT_EQ(info.st_uid, 0u) << "root's file is no longer root's";
  EXPECT_EQ(info.st_mode & 07777, static_cast<unsigned>(c.mode));
  if (box.empty()) {
    EXPECT_TRUE(bytes_of(fs::path(shared) / "Sweep.PLM") == drawing) << "Sweep.PLM is not the run's drawing";
    EXPECT_NE(in_shared.err.find("plotting program: filename=" + shared + "/Sweep.PLM"), std::string::npos)
        << in_shared.err;
    for (const char* gone : {"EllTemp.Tmp", "VESK.ASC", "SWEEP.MEA"}) {
      EXPECT_FALSE(fs::exists(fs::path(shared) / gone)) << gone;
    }
  } else {
    EXPECT_EQ(bytes_of(fs::path(shared) / "Sweep.PLM"), earlier);
    EXPECT_FALSE(fs::exists(fs::path(shared) / "EllTemp.Tmp"));
  }
  EXPECT_TRUE(platform_test::temporaries_in(shared).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Roads, SweepInASharedStickyFolder,
    ::testing::Values(SharedCase{"ErrorEllipsesOverRootsSweepPlm", false, "Sweep.PLM", 0666, ""},
                      SharedCase{"ErrorEllipsesWithRootsEllipsePlm", false, "ELLIPSE.plm", 0666, ""},
                      SharedCase{"ContoursOverRootsSweepPlm", true, "Sweep.PLM", 0666, ""},
                      SharedCase{"ErrorEllipsesOverRootsReadOnlySweepPlm", false, "Sweep.PLM", 0644,
                                 "Cannot write Sweep.PLM in the folder FOLDER: Permission denied (the folder is "
                                 "sticky and the file is another user's)"}),
    [](const auto& info) { return std::string(info.param.name); });

// Another user's link at Sweep.PLM that leads to the runner's private file
// (0600 in a folder of the runner's, 0700): the drawing's move does not
// follow it, the box names the link, whose it is and why, and the run ends
// with status 1, the private file as it was.
class SweepBesideAnotherUsersLink : public SweepInASharedStickyFolder {};

TEST_P(SweepBesideAnotherUsersLink, LeavesWhatItLeadsToAsItWas) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root makes a link of another user (lchown)";
  const std::string shared = folder("shared", fs::perms(01777));
  const fs::path link = fs::path(shared) / "Sweep.PLM";
  const fs::path secret = strangers_link_to_a_private_file(link);
  const Outcome outcome =
      run(shared, "box OK " + not_followed(shared, link) + "\nbox OK There is a problem with SWEEP/VESK\n");
  if (outcome.status == 90) GTEST_SKIP() << "the user cannot be changed here";
  EXPECT_EQ(outcome.status, 1) << outcome.err;
  EXPECT_EQ(bytes_of(secret), kPrivate);
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_TRUE(platform_test::temporaries_in(shared).empty());
}

INSTANTIATE_TEST_SUITE_P(Roads, SweepBesideAnotherUsersLink,
                         ::testing::Values(SharedCase{"ErrorEllipses", false, "", 0, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

// The plotting stage in the shared folder, where the drawing reached
// Sweep.PLM: a drawing the plotting program cannot read (root's Sweep.PLM,
// writable by all and readable by none, which the run wrote in place), or a
// picture the file layer does not write (another user's link at
// Sweep.PLM.png). Fault guarded: the box said only "There is a problem with
// plotMAR". Now a box before it names the file, its folder and the system's
// reason, and that the plotting program could not read the drawing (or
// write its picture) which is whole in Sweep.PLM; the run ends with status 1
// and what the link leads to stays.
class SweepPlottingInASharedStickyFolder : public SweepInASharedStickyFolder {};

// roots_file: the place, root's file there of `mode`; mode 0: another
// user's link there, to the runner's private file.
TEST_P(SweepPlottingInASharedStickyFolder, NamesTheFileAndWhyBeforeTheStagesProblem) {
  const SharedCase& c = GetParam();
  if (::geteuid() != 0) GTEST_SKIP() << "only root leaves files of another user here";
  const std::string shared = folder("shared", fs::perms(01777));
  const fs::path place = fs::path(shared) / c.roots_file;
  fs::path secret;
  std::string line;
  const std::string whole = shared + "/Sweep.PLM.";
  if (c.mode == 0) {
    secret = strangers_link_to_a_private_file(place);
    line = not_followed(shared, place) +
           "\\nThe plotting program could not write the drawing's picture; the drawing is whole in " + whole;
  } else {
    std::ofstream(place, std::ios::binary) << "root's earlier drawing\r\n";
    fs::permissions(place, static_cast<fs::perms>(c.mode));
    line = "Cannot read " + std::string(c.roots_file) + " in the folder " + shared +
           ": Permission denied\\nThe plotting program could not read the drawing; it is whole in " + whole;
  }
  const Outcome outcome = run(shared, "box OK Error # 75 Path/File access error\\n" + line +
                                          "\nbox OK There is a problem with plotMAR\n");
  if (outcome.status == 90) GTEST_SKIP() << "the user cannot be changed here";
  EXPECT_EQ(outcome.status, 1) << outcome.err;
  EXPECT_NE(outcome.err.find("plotting program: DoDRAW"), std::string::npos) << outcome.err;
  EXPECT_EQ(outcome.err.find("plotting program: picture="), std::string::npos) << outcome.err;
  if (c.mode == 0) {
    EXPECT_EQ(bytes_of(secret), kPrivate);
    EXPECT_TRUE(fs::is_symlink(place));
  }
  EXPECT_TRUE(platform_test::temporaries_in(shared).empty());
}

INSTANTIATE_TEST_SUITE_P(Places, SweepPlottingInASharedStickyFolder,
                         ::testing::Values(SharedCase{"ADrawingNoneMayRead", false, "Sweep.PLM", 0222, ""},
                                           SharedCase{"AnotherUsersLinkAtThePicture", false, "Sweep.PLM.png", 0, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

// Fault guarded: in a shared sticky folder, a plain file another user made
// first at INDEX41.DAT (root's, writable by all) was opened, and the
// smoothing wrote its index into it, where that user's writes meanwhile
// reached the run. sweep-bench, run by a user of its own, refuses it with
// the box that names it, its owner and why, and ends with status 1, root's
// file as it was.
TEST(SmoothingInASharedStickyFolder, RefusesAnotherUsersIndexFile) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root leaves files of another user here";
  testing_qt::app();
  sweep_test::TempFolder temp("sticky_smoothing");
  const fs::path shared = platform_test::make_shared_sticky_folder(temp.path());
  const char* examples = std::getenv("SWEEP_EXAMPLES");
  fs::copy_file(fs::path(examples ? examples : "") / "IMPACT.ASC", shared / "IMPACT.ASC");
  const fs::path roots = shared / "INDEX41.DAT";
  const std::string earlier = "root's working bytes";
  std::ofstream(roots, std::ios::binary) << earlier;
  fs::permissions(roots, fs::perms(0666));

  testing_qt::ProgramRun run{SWEEP_BENCH, {"stat", "IMPACT.ASC", "RANG", "ANG", "1", "--smooth"}, shared.string(),
                             temp.make_folder("settings"), {}};
  run.as_another_user = true;
  const Outcome outcome = testing_qt::run_program(run);
  if (outcome.status == 90) GTEST_SKIP() << "the user cannot be changed here";
  EXPECT_EQ(outcome.status, 1) << outcome.err;
  EXPECT_NE(outcome.err.find("Cannot write INDEX41.DAT in the folder " + shared.string() + ": " + roots.string() +
                             " belongs to the user root: a working file is the run's own, so nothing is written to "
                             "it and it stays as it is|Error Opening Indexed File"),
            std::string::npos)
      << outcome.err;
  EXPECT_EQ(bytes_of(roots), earlier);
  struct stat info {};
  ASSERT_EQ(::stat(roots.c_str(), &info), 0);
  EXPECT_EQ(info.st_uid, 0u);
  EXPECT_EQ(info.st_mode & 07777, 0666u);
  EXPECT_FALSE(fs::exists(shared / "SWP_S1.MEA"));
  EXPECT_TRUE(platform_test::temporaries_in(shared).empty());
}

// sweep's second request while the contour it waits for writes root's
// CONTOUR.PLM over in place (the sticky folder refuses the rename over it):
// the contour asks sweep twice to stop once the copy's first block is
// written, and is held there (held_copy_contour_main.cpp). sweep sends it
// the end-now, continues it, and ends only once it has: the copy runs to
// its end, CONTOUR.PLM whole and new, root's; both end as stopped runs.
// Ending at once, sweep would have had the system kill the contour in the
// middle of the copy, CONTOUR.PLM new at its start and old after. sweep
// says on its standard error which program it waits for, and that a
// further request ends it at once.
TEST(SweepsSecondStop, WaitsForTheCopyInPlaceOfTheProgramItWaitsFor) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root leaves files of another user here";
  testing_qt::app();
  sweep_test::TempFolder temp("sticky_second_stop");
  const std::string exe = testing_qt::program_in_own_folder(SWEEP_EXE, temp.path("program"));
  fs::permissions(temp.make_folder("settings"), fs::perms(0777));
  platform::SettingsStore(temp.path("settings")).write(sweep::kRegistryKey, "Contour Location", HELD_COPY_CONTOUR);
  for (const auto& entry : fs::directory_iterator(temp.path("settings"))) {
    fs::permissions(entry.path(), fs::perms(0666));
  }
  const std::string shared = temp.make_folder("shared");
  const char* examples = std::getenv("SWEEP_EXAMPLES");
  fs::copy_file(fs::path(examples ? examples : "") / "IMPACT.ASC", fs::path(shared) / "IMPACT.ASC");
  std::string drawing(200 * 1024, ' ');
  for (std::size_t i = 0; i < drawing.size(); ++i) drawing[i] = static_cast<char>('A' + i % 23);
  std::ofstream(fs::path(shared) / "new.plm", std::ios::binary) << drawing;
  const fs::path roots = fs::path(shared) / "CONTOUR.PLM";
  std::ofstream(roots, std::ios::binary) << std::string(256 * 1024, 'o');
  fs::permissions(roots, fs::perms(0666));
  fs::permissions(shared, fs::perms(01777));

  testing_qt::ProgramRun run{exe, {}, shared, temp.path("settings"), {}};
  run.scripts["SWEEP_UI_SCRIPT"] = temp.write("sweep.script", to_window2(shared + "/IMPACT.ASC") + kContours);
  run.as_another_user = true;
  const Outcome outcome = testing_qt::run_program(run);
  if (outcome.status == 90) GTEST_SKIP() << "the user cannot be changed here";
  EXPECT_EQ(outcome.status, 128 + SIGTERM) << outcome.err;
  // It said which program it waited for, and what a further request does.
  EXPECT_NE(outcome.err.find("sweep: waiting for " + fs::path(HELD_COPY_CONTOUR).filename().string() +
                             " to end; a further request ends it at once, which can leave a file it is writing "
                             "over part new, part old.\n"),
            std::string::npos)
      << outcome.err;
  EXPECT_TRUE(bytes_of(roots) == drawing) << "CONTOUR.PLM is not the contour's whole: " << fs::file_size(roots)
                                          << " bytes, starting " << bytes_of(roots).substr(0, 8);
  struct stat info {};
  ASSERT_EQ(::stat(roots.c_str(), &info), 0);
  EXPECT_EQ(info.st_uid, 0u) << "root's file is no longer root's";
}

}  // namespace
