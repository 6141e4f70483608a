// The real contour program driven end to end by UI scripts, headless: a log
// on the command line, Continue to the graph window, Exit and its marker.
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>

#include "drawing_programs/end_marker.h"
#include "tests/platform/as_another_user.h"
#include "tests/platform/temporaries_in.h"
#include "tests/contour/contour_fixtures.h"
#include "tests/contour/program_fixture.h"
#include "tests/support/marker_places.h"
#include "tests/support/program_run.h"
#include "tests/support/qt_test_app.h"
#include "tests/support/unopened_logs.h"

namespace {

using Outcome = testing_qt::ProgramOutcome;

class ContourExe : public ::testing::Test {
 protected:
  ContourExe() {
    testing_qt::app();
    cwd.make_folder("settings");
    cwd.make_folder("run dir");
    cwd.write("run dir/STAT.ASC", contour_test::polar_stat_file());
    cwd.write("run dir/CONTOUR.LOG",
              contour_test::log_for("STAT.ASC", "\"RANG\",\"ANGX\",\"DPT     \",\"TRCOND  \"", "DEGREES",
                                    "MonteCarlo"));
  }

  // `signal_at`: when given, SIGTERM comes once that file exists (and holds
  // `signal_at_holds`, where that is given).
  Outcome run_script(const std::string& script, const std::vector<std::string>& args,
                     const std::string& signal_at = {}, const std::string& signal_at_holds = {},
                     int signal = SIGTERM) {
    testing_qt::ProgramRun run{CONTOUR_EXE, args, cwd.path("run dir"), cwd.path("settings"), {}};
    run.scripts["CONTOUR_UI_SCRIPT"] = cwd.write("script.txt", script);
    if (!signal_at.empty()) {
      run.signal = signal;
      run.signal_at = signal_at;
      run.signal_at_holds = signal_at_holds;
    }
    run.environment = environment;
    return testing_qt::run_program(run);
  }

  // A run stopped (SIGTERM) with the graph up and the drawing saved: the
  // earlier Text.tmp, holding `earlier`, is back as the same file, untouched.
  void stop_with_the_drawing_saved_and_expect_back(const std::string& earlier);

  contour_test::TempCwd cwd{"exe"};
  std::map<std::string, std::string> environment;  // for contour, besides its script
};

TEST_F(ContourExe, LoadsTheLogOfItsCommandLineContinuesAndExits) {
  // The path holds a blank: the whole command line is the one path.
  const std::string log = cwd.path("run dir/CONTOUR.LOG");
  const Outcome r = run_script(
      "wait frmSweep\n"
      "expect frmSweep CONTOUR Version: 1.0\n"
      "expect lblLogName " + log + "\n"
      "expect txtradial RANG\n"
      "expect txtContour DPT\n"
      "expect txtxmax 2200\n"
      "click cmdContinue\n"
      "wait frmGraph\n"
      "click frmSweep.mnuExit\n",
      {cwd.path("run"), "dir/CONTOUR.LOG"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(std::filesystem::exists(cwd.path("run dir/Trace.Dat")));
  EXPECT_TRUE(std::filesystem::exists(cwd.path("run dir/SWEEP.END")));
}

TEST_F(ContourExe, AboutBoxThenClosingTheWindowByItsFrameLeavesNoMarker) {
  const Outcome r = run_script(
      "wait frmSweep\n"
      "expect txtradial RANG\n"
      "click mnuAbout\n"
      "wait frmAbout\n"
      "click frmAbout.cmdOK\n"
      "exit\n",
      {});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_FALSE(std::filesystem::exists(cwd.path("run dir/SWEEP.END")));
}

// What sweep reads of contour's end: 0 for every end the user chose, after
// a cancelled dialog too; a run that could not contour its data is a failure.
TEST_F(ContourExe, CancelledDialogsThenExitEndWithStatusZero) {
  const Outcome r = run_script(
      "wait frmSweep\n"
      "click mnuTorva\n"
      "cancel\n"
      "click mnuLog\n"
      "cancel\n"
      "click frmSweep.mnuExit\n",
      {});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(std::filesystem::exists(cwd.path("run dir/SWEEP.END")));
}

TEST_F(ContourExe, DataOfOneRayEndWithStatusOne) {
  cwd.write("run dir/STAT.ASC", contour_test::data_file("one ray", {"RANG", "ANGX", "DPT", "TRCOND"},
                                                        {{1000, 10, 5, 1}, {2000, 10, 6, 2}}));
  const Outcome r = run_script("wait frmSweep\nclick cmdContinue\nbox OK ONLY 1 RAY, CHECK YOUR DATA\n", {});
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_FALSE(std::filesystem::exists(cwd.path("run dir/SWEEP.END")));
}

class ContourExeUnopenedLog : public ContourExe, public ::testing::WithParamInterface<testing_qt::UnopenedLog> {};

// Fault guarded: "Path not found" without the path, which left the person
// to guess which log was meant. The box keeps its number and text and names
// the log, its folder and the system's reason; the window waits as before.
TEST_P(ContourExeUnopenedLog, TheErrorBoxNamesTheLog) {
  const testing_qt::UnopenedLog& c = GetParam();
  const std::string log = testing_qt::make_unopened_log(cwd.path("run dir"), c, "CONTOUR.LOG");
  const Outcome r = run_script("wait frmSweep\nbox OK Error #  " + std::to_string(c.number) +
                                   " was generated by Contour\\n" + c.description + "\\n" +
                                   testing_qt::unopened_log_line(log, c) + "\nexit\n",
                               {log});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_FALSE(std::filesystem::exists(cwd.path("run dir/SWEEP.END")));
}

INSTANTIATE_TEST_SUITE_P(Logs, ContourExeUnopenedLog, ::testing::ValuesIn(testing_qt::kUnopenedLogs),
                         [](const auto& info) { return std::string(info.param.name); });

// Fault guarded: a picture of the handed-over drawing that the file layer
// would not write was said as "cannot write the picture" alone, with nothing
// of why. The box names the picture, its folder and the system's reason, and
// contour ends with status 1, the folder in the picture's place as it was.
TEST_F(ContourExe, APictureThatCannotBeWrittenIsNamedWithTheReason) {
  const char* root = std::getenv("SWEEP_TEST_DATA");
  const std::string drawing = cwd.path("run dir/Drawing.plm");
  std::filesystem::copy_file(std::string(root ? root : "tests/data") + "/drawing/contour_small.plm", drawing);
  cwd.make_folder("run dir/Drawing.plm.png");
  // The entry is there once a log has been chosen from the menu.
  const Outcome r = run_script("wait frmSweep\nclick mnuLog\nopen " + cwd.path("run dir/CONTOUR.LOG") +
                                   "\nclick mnuCont\nopen " + drawing +
                                   "\nclick cmdContinue\nbox OK Error #  75 Path/File access error\\nCannot write "
                                   "Drawing.plm.png in the folder " + cwd.path("run dir") + ": Is a directory\n",
                               {});
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_TRUE(std::filesystem::is_directory(drawing + ".png"));
}

class ContourExeMarkerAt : public ContourExe, public ::testing::WithParamInterface<testing_qt::MarkerPlace> {};

// Fault guarded: File > Exit replaced whatever SWEEP_END_MARKER named with an
// empty file (a person's notes emptied, through a link too), and a path
// whose folder was gone, or a folder, ended it in "Run-time error". Now
// nothing there changes, the box says why, and contour ends as Exit asks.
TEST_P(ContourExeMarkerAt, ExitLeavesWhatIsThereAndSaysWhy) {
  const std::string places = cwd.make_folder("places");
  testing_qt::make_marker_places(places);
  environment[drawing_programs::kEndMarkerVariable] = places + "/" + GetParam().path;
  const Outcome r = run_script(
      "wait frmSweep\nclick frmSweep.mnuExit\nbox OK " + testing_qt::marker_place_line(places, GetParam()) + "\n", {});
  EXPECT_EQ(r.status, 0) << r.err;
  testing_qt::expect_marker_places_as_made(places);
  EXPECT_FALSE(std::filesystem::exists(cwd.path("run dir/SWEEP.END")));
}

INSTANTIATE_TEST_SUITE_P(Places, ContourExeMarkerAt, ::testing::ValuesIn(testing_qt::kMarkerPlaces),
                         [](const auto& info) { return std::string(info.param.name); });

using platform_test::temporaries_in;

// Where contour waits for its user when SIGTERM comes, and the file whose
// making tells the test that it is there.
struct Waiting {
  const char* name;
  const char* script;
  const char* signal_at;  // in the folder of the test
  const char* signal_at_holds = "";  // what that file holds then ("" for anything)
};

class ContourExeStopped : public ContourExe, public ::testing::WithParamInterface<Waiting> {};

// A stop signal while contour waits in its event loop ends the run as a
// failed run: status 128 + 15, no temporary left, the previous run's
// SWEEP.END whole and none of its own (sweep would take it for an Exit).
// Fault guarded: the graph window's scratch file Text.tmp, and Trace.Dat,
// stayed behind. The working files the run made go.
TEST_P(ContourExeStopped, EndsWithTheSignalsStatusAndLeavesThePreviousFilesWhole) {
  const std::string previous = "the previous run's SWEEP.END\r\n";
  cwd.write("run dir/SWEEP.END", previous);
  const Outcome r = run_script(std::string(GetParam().script) + "timeout 100\nwait frmNeverShown\n", {},
                               cwd.path(GetParam().signal_at), GetParam().signal_at_holds);
  EXPECT_EQ(r.status, 128 + SIGTERM) << r.err;
  EXPECT_EQ(contour_test::read_bytes(cwd.path("run dir/SWEEP.END")), previous);
  EXPECT_EQ(temporaries_in(cwd.path("run dir")), std::set<std::string>{});
  EXPECT_EQ(temporaries_in(cwd.path("settings")), std::set<std::string>{});
  EXPECT_FALSE(std::filesystem::exists(cwd.path("run dir/Text.tmp")));
  EXPECT_FALSE(std::filesystem::exists(cwd.path("run dir/Trace.Dat")));
}

// The graph up with a spline drawn by hand, Temp.DAT saved and CONTOUR.PLM
// saved with automatic tic marks: the drawing's making tells that the run
// is there.
constexpr const char* kDrawingSaved =
    "wait frmSweep\nclick cmdContinue\nwait frmGraph\nclick mnuStartPoints\nclick-at frmGraph 1410 -513\n"
    "click-at frmGraph 1300 -750\nclick-at frmGraph 1150 -965\nclick mnuSplinePoints\nclick mnuSaveTemp\n"
    "click mnuShape\ninput auto\n";

void ContourExe::stop_with_the_drawing_saved_and_expect_back(const std::string& earlier) {
  struct stat before {};
  ASSERT_EQ(stat(cwd.path("run dir/Text.tmp").c_str(), &before), 0);
  const Outcome r = run_script(std::string(kDrawingSaved) + "timeout 100\nwait frmNeverShown\n", {},
                               cwd.path("run dir/CONTOUR.plm"));
  EXPECT_EQ(r.status, 128 + SIGTERM) << r.err;
  EXPECT_EQ(contour_test::read_bytes(cwd.path("run dir/Text.tmp")), earlier);
  struct stat after {};
  ASSERT_EQ(stat(cwd.path("run dir/Text.tmp").c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
}

INSTANTIATE_TEST_SUITE_P(
    Waits, ContourExeStopped,
    ::testing::Values(
        // The graph drawn and shown: Trace.Dat is the last file of Continue.
        Waiting{"TheGraphShown", "wait frmSweep\nclick cmdContinue\nwait frmGraph\n", "run dir/Trace.Dat"},
        // Inside the modal colour key editor: its Save writes the colour key
        // into the settings (which the main window's load wrote already).
        Waiting{"TheModalColourKeyEditorOpen",
                "wait frmSweep\nclick cmdContinue\nwait frmGraph\nclick mnuAlter\nwait frmColor\nclick cmdSave\n",
                "settings/settings.ini", "npoints="},
        Waiting{"TheGraphWithTheDrawingSaved", kDrawingSaved, "run dir/CONTOUR.plm"}),
    [](const ::testing::TestParamInfo<Waiting>& info) { return std::string(info.param.name); });

// The files an earlier run left: the graph window's load takes Text.tmp
// from its name to start its own, and the stop puts it back as it was (the
// same file); Trace.Dat, which Continue wrote over whole, stays whole; the
// drawing and Temp.DAT the person saved stay.
TEST_F(ContourExe, AStopPutsBackTheEarlierTextItemsAsTheyWereAndKeepsWhatThePersonSaved) {
  const std::string earlier = "1000,0,\"T1\",0\r\n";
  cwd.write("run dir/Text.tmp", earlier);
  cwd.write("run dir/Trace.Dat", "the earlier run's rays\r\n");
  stop_with_the_drawing_saved_and_expect_back(earlier);
  EXPECT_TRUE(std::filesystem::exists(cwd.path("run dir/Trace.Dat")));
  EXPECT_TRUE(std::filesystem::exists(cwd.path("run dir/CONTOUR.plm")));
  EXPECT_TRUE(std::filesystem::exists(cwd.path("run dir/TEMP.DAT")));
  EXPECT_EQ(temporaries_in(cwd.path("run dir")), std::set<std::string>{});
}

// The files kept aside in `folder` (platform/kept_aside.h) with their bytes.
std::map<std::string, std::string> kept_in(const std::string& folder) {
  std::map<std::string, std::string> kept;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with(".~Text.tmp.") && name.ends_with(".kept")) kept[name] = contour_test::read_bytes(entry.path().string());
  }
  return kept;
}

// Fault guarded: a kill (SIGKILL) while the graph window was up left the
// person's earlier Text.tmp under a temporary's name, and the next run's
// clean-up of left-over temporaries deleted it. It stays kept, whole,
// through that clean-up and a next run while the killed run's own Text.tmp
// has the name, and the next run's start puts it back once the name is free.
TEST_F(ContourExe, AKillNeverCostsTheEarlierTextItems) {
  const std::string earlier = "1000,0,\"T1\",0\r\n";
  cwd.write("run dir/Text.tmp", earlier);
  const Outcome killed = run_script(std::string(kDrawingSaved) + "timeout 100\nwait frmNeverShown\n", {},
                                    cwd.path("run dir/CONTOUR.plm"), {}, SIGKILL);
  EXPECT_EQ(killed.status, -1) << killed.err;
  ASSERT_EQ(kept_in(cwd.path("run dir")).size(), 1u);
  EXPECT_EQ(kept_in(cwd.path("run dir")).begin()->second, earlier);

  // What the next run of sweep in the folder removes first.
  platform::temporary_name::remove_left_over(cwd.path("run dir"), {"Text.tmp", "Trace.DAT"});
  const Outcome next = run_script("wait frmSweep\nclick frmSweep.mnuExit\n", {});
  EXPECT_EQ(next.status, 0) << next.err;
  ASSERT_EQ(kept_in(cwd.path("run dir")).size(), 1u);
  EXPECT_EQ(kept_in(cwd.path("run dir")).begin()->second, earlier);

  std::filesystem::remove(cwd.path("run dir/Text.tmp"));  // the killed run's own
  const Outcome put_back = run_script("wait frmSweep\nclick frmSweep.mnuExit\n", {});
  EXPECT_EQ(put_back.status, 0) << put_back.err;
  EXPECT_EQ(contour_test::read_bytes(cwd.path("run dir/Text.tmp")), earlier);
  EXPECT_EQ(kept_in(cwd.path("run dir")).size(), 0u);
}

// Fault guarded: another user of a shared sticky folder who put files
// under the names that the coming runs keep their earlier Text.tmp under
// (a process number is easy to guess) left the graph window's load unable
// to keep it aside, the load deleted it, and a stop lost it. The kept name
// has a random part: the load keeps it aside all the same, the stop puts it
// back as it was, and what the other user put there stays.
TEST_F(ContourExe, NamesPutFirstByAnotherUserInASharedFolderCostNothing) {
  if (geteuid() != 0) GTEST_SKIP() << "only root runs work as another user";
  const std::string folder = cwd.path("run dir");
  ASSERT_EQ(chmod(folder.c_str(), 01777), 0);
  const std::string earlier = "1000,0,\"T1\",0\r\n";
  cwd.write("run dir/Text.tmp", earlier);
  // The names of the process numbers to come, from the last one given.
  long last = 0;
  std::ifstream("/proc/sys/kernel/ns_last_pid") >> last;
  ASSERT_GT(last, 0);
  constexpr long kComing = 4000;
  const platform_test::ChildOutcome planted = platform_test::as_another_user([&] {
    for (long pid = last + 1; pid <= last + kComing; ++pid) {
      std::ofstream(folder + "/.~Text.tmp." + std::to_string(pid) + ".kept") << "another user's";
    }
  });
  if (WIFEXITED(planted.status) && WEXITSTATUS(planted.status) == 90) GTEST_SKIP() << "the user cannot be changed";
  ASSERT_EQ(planted.status, 0) << planted.err;

  stop_with_the_drawing_saved_and_expect_back(earlier);
  const std::map<std::string, std::string> kept = kept_in(folder);
  EXPECT_EQ(kept.size(), static_cast<std::size_t>(kComing));
  for (const auto& [name, bytes] : kept) EXPECT_EQ(bytes, "another user's") << name;
}

// Fault guarded: in a folder without room for one more file (here a small
// file system whose every inode is taken once Continue has written
// Trace.Dat), the graph window's load kept the earlier Text.tmp aside, could
// not make its own, and the program's end deleted the kept one; the box said
// only "Path/File access error". Now the earlier Text.tmp is back as the
// same file, and the box names Text.tmp, its folder and the system's reason.
TEST_F(ContourExe, AFolderWithNoRoomForTheRunsTextItemsLeavesTheEarlierOne) {
  if (geteuid() != 0) GTEST_SKIP() << "only root mounts a small file system";
  // A mount namespace of the test's own: the small file system goes with it.
  if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
    GTEST_SKIP() << "no mount namespace here";
  }
  const std::string small = cwd.make_folder("small");
  // The folder itself, STAT.ASC, CONTOUR.LOG, Text.tmp and Trace.Dat.
  if (mount("tmpfs", small.c_str(), "tmpfs", 0, "size=1m,nr_inodes=5") != 0) GTEST_SKIP() << "no tmpfs here";
  for (const char* name : {"STAT.ASC", "CONTOUR.LOG"}) {
    std::filesystem::copy_file(cwd.path("run dir/") + name, small + "/" + name);
  }
  const std::string earlier = "1000,0,\"T1\",0\r\n";
  cwd.write("small/Text.tmp", earlier);
  struct stat before {};
  ASSERT_EQ(stat((small + "/Text.tmp").c_str(), &before), 0);

  testing_qt::ProgramRun run{CONTOUR_EXE, {}, small, cwd.path("settings"), {}};
  run.scripts["CONTOUR_UI_SCRIPT"] =
      cwd.write("script.txt", "wait frmSweep\nclick cmdContinue\nbox OK Run-time error '61':\\n\\nDisk full\\n"
                              "Cannot write Text.tmp in the folder " + small + ": No space left on device\nexit\n");
  const Outcome r = testing_qt::run_program(run);
  EXPECT_EQ(r.status, 0) << r.err;
  struct stat after {};
  ASSERT_EQ(stat((small + "/Text.tmp").c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(contour_test::read_bytes(small + "/Text.tmp"), earlier);
  EXPECT_EQ(temporaries_in(small), std::set<std::string>{});
  EXPECT_EQ(kept_in(small).size(), 0u);
  umount2(small.c_str(), MNT_DETACH);
}

// What stands at Text.tmp and cannot be kept aside for the run (a link,
// another user's file, a device, a pipe) is never deleted to make the run's
// own: the graph window's load is refused with a box that names the file
// and why, the plot stops there without a further box, and it stays as it
// was.
struct NotKept {
  const char* name;
  enum Kind { Link, AnotherUsersFile, Device, Pipe } kind;
  const char* why;  // after "Cannot write Text.tmp in the folder <run dir>: "; NAME: Text.tmp's path
};

class ContourExeNotKept : public ContourExe, public ::testing::WithParamInterface<NotKept> {};

TEST_P(ContourExeNotKept, TheLoadIsRefusedAndSaysWhy) {
  const NotKept& c = GetParam();
  const std::string folder = std::filesystem::canonical(cwd.path("run dir")).string();
  const std::string text = folder + "/Text.tmp";
  const std::string earlier = "1000,0,\"T1\",0\r\n";
  switch (c.kind) {
    case NotKept::Link:
      cwd.write("run dir/items.txt", earlier);
      std::filesystem::create_symlink("items.txt", text);
      break;
    case NotKept::AnotherUsersFile:
      if (geteuid() != 0) GTEST_SKIP() << "only root makes a file of another user";
      cwd.write("run dir/Text.tmp", earlier);
      ASSERT_EQ(chown(text.c_str(), 65534, 65534), 0);
      break;
    case NotKept::Device:
      // As /dev/null is.
      if (mknod(text.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0) GTEST_SKIP() << "only root makes a device";
      break;
    case NotKept::Pipe:
      ASSERT_EQ(mkfifo(text.c_str(), 0666), 0);
      break;
  }
  struct stat before {};
  ASSERT_EQ(lstat(text.c_str(), &before), 0);
  std::string why = c.why;
  if (const std::size_t at = why.find("NAME"); at != std::string::npos) why.replace(at, 4, text);
  // Each Continue loads the window anew, and its load looks again.
  const std::string refused =
      "click cmdContinue\nbox OK Run-time error '75':\\n\\nPath/File access error\\nCannot write Text.tmp in the "
      "folder " + folder + ": " + why + "\n";
  const Outcome r = run_script("wait frmSweep\n" + refused + refused + "exit\n", {});
  EXPECT_EQ(r.status, 0) << r.err;
  struct stat after {};
  ASSERT_EQ(lstat(text.c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_mode, before.st_mode);
  if (S_ISREG(after.st_mode)) {
    EXPECT_EQ(contour_test::read_bytes(text), earlier);
  }
  if (S_ISLNK(after.st_mode)) {
    EXPECT_EQ(contour_test::read_bytes(folder + "/items.txt"), earlier);
  }
  EXPECT_EQ(kept_in(folder).size(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ContourExeNotKept,
    ::testing::Values(
        NotKept{"Link", NotKept::Link,
                "the earlier Text.tmp there cannot be kept aside while the run makes its own (it is a symbolic "
                "link), so it stays as it is"},
        NotKept{"AnotherUsersFile", NotKept::AnotherUsersFile,
                "the earlier Text.tmp there cannot be kept aside while the run makes its own (it is another "
                "user's file), so it stays as it is"},
        NotKept{"Device", NotKept::Device, "NAME is a device, not a plain file: nothing is written to it"},
        NotKept{"Pipe", NotKept::Pipe, "NAME is a named pipe (FIFO), not a plain file: nothing is written to it"}),
    [](const ::testing::TestParamInfo<NotKept>& info) { return std::string(info.param.name); });

}  // namespace
