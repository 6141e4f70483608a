// sweep-bench runs sweep's passes: it refuses the same inputs as sweep.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "datafiles/little_endian.h"
#include "platform/file_table.h"
#include "tests/platform/as_another_user.h"
#include "tests/platform/ended_process.h"
#include "tests/platform/killed_maker.h"
#include "tests/platform/other_pid_namespace.h"
#include "tests/platform/temp_folder.h"
#include "tests/support/program_run.h"

namespace {

// One aim point of two runs; without records only the header.
std::string impact_file(bool with_records) {
  std::string text = "1bench\r\n 0   0   7 \r\n";
  for (const char* name : {"RANG", "ANG", "XIMP", "YIMP", "VIMP", "AZIM", "DIVE"}) {
    text += std::string(name) + std::string(16 - std::string(name).size(), ' ');
  }
  text += "\r\n";
  if (with_records) text += "1000  0  3  -2  250  0.2  0.5  \r\n1000  0  4  -1  251  0.2  0.5  \r\n";
  return text;
}

// The delivery-accuracy form's names and options after its input file.
const std::vector<std::string> kDeliveryAccuracy = {
    "RANG", "ANG", "XIMP", "YIMP", "VIMP", "AZIM", "DIVE", "--radius", "5", "--granularity", "1",
    "--pcce", "50", "--pcee", "50", "--gesigma", "3"};

struct BenchCase {
  const char* name;
  const char* input;
  bool with_records;
  std::vector<std::string> arguments;  // after the command and the input
  const char* box;                     // the start of the refusal's text
  const char* tle = "";                // a TLE file written beside the input ("--tle" names it)
};

constexpr const char* kTle = "title\r\n1 2 3 4 5 6 7 8 9\r\n";

class BenchRefuses : public ::testing::TestWithParam<BenchCase> {};

// Guards sweep-bench deleting its input named as one of its outputs (da.asc
// for a delivery-accuracy run) before the run began.
TEST_P(BenchRefuses, TheInputBeforeAnythingIsWritten) {
  const BenchCase& c = GetParam();
  platform_test::TempFolder folder;
  folder.write(c.input, impact_file(c.with_records));
  if (*c.tle) folder.write(c.tle, kTle);
  testing_qt::ProgramRun run;
  run.exe = SWEEP_BENCH_EXE;
  run.arguments = c.arguments;
  run.arguments.insert(run.arguments.begin() + 1, c.input);
  run.working_directory = folder.path().string();
  const testing_qt::ProgramOutcome outcome = testing_qt::run_program(run);
  EXPECT_EQ(outcome.status, 1) << outcome.err;
  EXPECT_NE(outcome.err.find(c.box), std::string::npos) << outcome.err;
  EXPECT_EQ(folder.read(c.input), impact_file(c.with_records));
  if (*c.tle) {
    EXPECT_EQ(folder.read(c.tle), kTle);
  }
  std::set<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    left.insert(entry.path().filename().string());
  }
  std::set<std::string> there{c.input};
  if (*c.tle) there.insert(c.tle);
  EXPECT_EQ(left, there);
}

std::vector<std::string> with(std::vector<std::string> head, const std::vector<std::string>& tail) {
  head.insert(head.end(), tail.begin(), tail.end());
  return head;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BenchRefuses,
    ::testing::Values(
        BenchCase{"StatisticsOnItsFile", "sweep.var", true, {"stat", "RANG", "ANG", "2"},
                  "Input File Is Also the Run's SWEEP.VAR"},
        BenchCase{"SmoothingOnItsFile", "Swp_S1.Std", true, {"stat", "RANG", "ANG", "3", "--smooth"},
                  "Input File Is Also the Run's SWP_S1.STD"},
        BenchCase{"TraceStatisticsOnVeskAsc", "Vesk.Asc", true, {"vesk", "RANG", "ANG", "XIMP", "YIMP"},
                  "Input File Is Also the Run's VESK.ASC"},
        BenchCase{"DeliveryAccuracyOnDaAsc", "da.asc", true, with({"da"}, kDeliveryAccuracy),
                  "Input File Is Also the Run's DA.ASC"},
        BenchCase{"DeliveryAccuracyOnAnImpactList", "nmimp.asc", true,
                  with({"da"}, with(kDeliveryAccuracy, {"--impacts"})), "Input File Is Also the Run's NMIMP.ASC"},
        BenchCase{"TraceStatisticsWithoutRecords", "impact.asc", false, {"vesk", "RANG", "ANG", "XIMP", "YIMP"},
                  "Input File Holds No Records|impact.asc"},
        BenchCase{"StatisticsWithoutRecords", "impact.asc", false, {"stat", "RANG", "ANG", "1"},
                  "Input File Holds No Records|impact.asc"},
        BenchCase{"DeliveryAccuracyWithATleNamedVeskAsc", "impact.asc", true,
                  with({"da"}, with(kDeliveryAccuracy, {"--tle", "Vesk.asc"})),
                  "Input File Is Also the Run's VESK.ASC|Vesk.asc", "Vesk.asc"},
        BenchCase{"DeliveryAccuracyWithATleNamedTempDaAsc", "impact.asc", true,
                  with({"da"}, with(kDeliveryAccuracy, {"--tle", "TEMP_DA.ASC"})),
                  "Input File Is Also the Run's TEMP_DA.ASC", "TEMP_DA.ASC"},
        BenchCase{"TraceStatisticsWithATleNamedLikeATemporaryOfOurs", "impact.asc", true,
                  {"vesk", "RANG", "ANG", "XIMP", "YIMP", "--tle", ".~VESK.ASC.99999999.part"},
                  "Input File Is Also the Run's .~VESK.ASC.99999999.part", ".~VESK.ASC.99999999.part"}),
    [](const auto& info) { return std::string(info.param.name); });

// The user's files named alike but for letter case, none as the run
// names it: which one is meant cannot be told.
struct VariantsCase {
  const char* name;
  std::vector<const char*> files;  // beside impact.asc
  std::vector<std::string> arguments;
  const char* box;
};

class BenchRefusesVariants : public ::testing::TestWithParam<VariantsCase> {};

// Fault guarded: the first variant in byte order was taken for the name.
// sweep-bench says which names in one box and ends with status 1 before it
// writes anything; every variant stays.
TEST_P(BenchRefusesVariants, OfANameItTakesInOneBoxBeforeAnythingIsWritten) {
  const VariantsCase& c = GetParam();
  platform_test::TempFolder folder;
  folder.write("impact.asc", impact_file(true));
  for (const char* file : c.files) folder.write(file, file);
  testing_qt::ProgramRun run;
  run.exe = SWEEP_BENCH_EXE;
  run.arguments = c.arguments;
  run.working_directory = folder.path().string();
  const testing_qt::ProgramOutcome outcome = testing_qt::run_program(run);
  EXPECT_EQ(outcome.status, 1) << outcome.err;
  EXPECT_NE(outcome.err.find("box [File Name Matches Several Files] " + std::string(c.box) + " matches " +
                             std::to_string(c.files.size()) + " names in " + folder.path().string()),
            std::string::npos)
      << outcome.err;
  std::set<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    left.insert(entry.path().filename().string());
    if (left.size() > 1 + c.files.size()) break;
  }
  std::set<std::string> there{"impact.asc"};
  for (const char* file : c.files) {
    there.insert(file);
    EXPECT_EQ(folder.read(file), file);
  }
  EXPECT_EQ(left, there);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BenchRefusesVariants,
    ::testing::Values(VariantsCase{"TheStatisticsFile", {"sweep.var", "Sweep.Var"},
                                   {"stat", "impact.asc", "RANG", "ANG", "2"}, "SWEEP.VAR"},
                      VariantsCase{"TheTraceStatistics", {"vesk.asc", "Vesk.Asc", "VESK.asc"},
                                   {"vesk", "impact.asc", "RANG", "ANG", "XIMP", "YIMP"}, "VESK.ASC"},
                      VariantsCase{"TheTleFile", {"tle.asc", "TLE.ASC"},
                                   with({"da", "impact.asc"}, with(kDeliveryAccuracy, {"--tle", "Tle.asc"})),
                                   "Tle.asc"}),
    [](const auto& info) { return std::string(info.param.name); });

using platform_test::ended_process;

class BenchRunsOn : public ::testing::TestWithParam<const char*> {};

// Guards the run that deleted its impact file named like the lock file
// (any case) when it released the lock, and the removal of left-overs that
// deleted a user's file named like the temporary of an ended process (the
// input before it was read): the run writes VESK.ASC (status 0), and of the
// temporaries only those of the suite's own names that a dead run left go.
TEST_P(BenchRunsOn, AnInputOfAnOddNameAndLeavesItAndTheUsersFiles) {
  platform_test::TempFolder folder;
  const std::string dead = std::to_string(ended_process());
  std::string input = GetParam();
  if (const std::size_t at = input.find("PID"); at != std::string::npos) input.replace(at, 3, dead);
  const std::string notes = ".~notes.txt." + dead + ".part", left_over = ".~VESK.ASC." + dead + ".part";
  folder.write(input, impact_file(true));
  folder.write(notes, "the user's\r\n");
  folder.write(left_over, "cut by a killed run\r\n");
  testing_qt::ProgramRun run;
  run.exe = SWEEP_BENCH_EXE;
  run.arguments = {"vesk", input, "RANG", "ANG", "XIMP", "YIMP"};
  run.working_directory = folder.path().string();
  const testing_qt::ProgramOutcome outcome = testing_qt::run_program(run);
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_EQ(folder.read(input), impact_file(true));
  EXPECT_EQ(folder.read(notes), "the user's\r\n");
  EXPECT_FALSE(std::filesystem::exists(folder.path() / left_over));
  EXPECT_TRUE(std::filesystem::exists(folder.path() / "VESK.ASC"));
}

INSTANTIATE_TEST_SUITE_P(Names, BenchRunsOn, ::testing::Values(".~sweep.lock", ".~Sweep.Lock", ".~impact.asc.PID.part"),
                         [](const auto& info) {
                           return std::string(info.index == 0 ? "TheLockFilesName"
                                              : info.index == 1 ? "TheLockFilesNameInAnotherCase"
                                                                : "ATemporaryOfAnEndedProcess");
                         });

// Guards "ended" told by kill(pid, 0): a run started in a PID namespace of
// its own (a container), in a folder where contour run by itself was saving
// its drawing, took contour's temporary for a dead run's and removed it.
// The live writer's stays and reaches its name; a killed writer's goes;
// the run ends whole.
TEST(BenchInAnotherPidNamespace, KeepsALiveWritersTemporaryAndRemovesAKilledWritersOnly) {
  if (!platform_test::own_pid_namespace_permitted()) {
    GTEST_SKIP() << "no new PID namespace permitted here";
  }
  platform_test::TempFolder folder;
  folder.write("impact.asc", impact_file(true));
  platform::FileTable contour;
  const int drawing = contour.open_free(folder.file("CONTOUR.PLM"), platform::OpenMode::Output);
  contour.get(drawing).write("contour's drawing\r\n");
  const platform_test::KilledMaker killed = platform_test::killed_writer(folder.file("VESK.ASC"));
  ASSERT_TRUE(std::filesystem::exists(killed.said()));
  testing_qt::ProgramRun run;
  run.exe = "unshare";
  run.arguments = platform_test::unshare_arguments(SWEEP_BENCH_EXE);
  run.arguments.insert(run.arguments.end(), {"vesk", "impact.asc", "RANG", "ANG", "XIMP", "YIMP"});
  run.working_directory = folder.path().string();
  const testing_qt::ProgramOutcome outcome = testing_qt::run_program(run);
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_TRUE(std::filesystem::exists(folder.path() / "VESK.ASC"));
  EXPECT_FALSE(std::filesystem::exists(killed.said()));
  contour.close(drawing);
  EXPECT_EQ(folder.read("CONTOUR.PLM"), "contour's drawing\r\n");
}

// The statistics file of a sweep-bench run whose temporary cannot be made
// (the seam of the helper stopped-road, the real sweep-bench): a full disk
// keeps the previous file whole, with the box that names the file, its
// folder and the system's reason, and status 1; a folder that refuses new
// files by its permissions has the file written in place.
struct NoTemporaryCase {
  const char* name;
  int error;
  int status;
  const char* box;  // the box's text after "box [File Write Error] "; "" for none
};

class BenchWithoutATemporary : public ::testing::TestWithParam<NoTemporaryCase> {};

TEST_P(BenchWithoutATemporary, KeepsThePreviousFileOrWritesItInPlace) {
  const NoTemporaryCase& c = GetParam();
  platform_test::TempFolder folder;
  folder.write("impact.asc", impact_file(true));
  folder.write("SWEEP.MEA", "the previous whole file\r\n");
  setenv("FAIL_TEMPORARY", ("SWEEP.MEA " + std::to_string(c.error)).c_str(), 1);
  testing_qt::ProgramRun run;
  run.exe = STOPPED_ROAD;
  run.arguments = {"bench", "stat", "impact.asc", "RANG", "ANG", "1"};
  run.working_directory = folder.path().string();
  const testing_qt::ProgramOutcome outcome = testing_qt::run_program(run);
  unsetenv("FAIL_TEMPORARY");
  EXPECT_EQ(outcome.status, c.status) << outcome.err;
  if (*c.box) {
    const std::string box = "box [File Write Error] " + std::string(c.box) + "|Cannot write SWEEP.MEA in the folder " +
                            folder.path().string();
    EXPECT_NE(outcome.err.find(box), std::string::npos) << outcome.err;
    EXPECT_EQ(folder.read("SWEEP.MEA"), "the previous whole file\r\n");
  } else {
    EXPECT_NE(folder.read("SWEEP.MEA"), "the previous whole file\r\n");  // status 0: the run's, whole
  }
  std::set<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    left.insert(entry.path().filename().string());
  }
  EXPECT_EQ(left, (std::set<std::string>{"impact.asc", "SWEEP.MEA"}));
}

INSTANTIATE_TEST_SUITE_P(
    Errors, BenchWithoutATemporary,
    ::testing::Values(NoTemporaryCase{"NoBlockOrInodeLeft", ENOSPC, 1, "Error # 61 Disk full"},
                      NoTemporaryCase{"QuotaSpent", EDQUOT, 1, "Error # 61 Disk full"},
                      NoTemporaryCase{"FolderRefusesNewFiles", EACCES, 0, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// A shared sticky folder (mode 1777: a group's drop folder) that holds the
// statistics file of an earlier run, another user's: the folder takes the
// run's temporary but refuses its rename over that file. A file the run may
// write is written in place, as in an ordinary folder (status 0); one it
// may not write is refused by the box that names the file, the folder and
// the reason (status 1), the earlier file kept.
struct SharedFolderCase {
  const char* name;
  int previous_mode;
  int status;
};

class BenchInASharedStickyFolder : public ::testing::TestWithParam<SharedFolderCase> {};

TEST_P(BenchInASharedStickyFolder, WritesAnotherUsersFileInPlaceOrSaysWhy) {
  const SharedFolderCase& c = GetParam();
  namespace fs = std::filesystem;
  if (geteuid() != 0) GTEST_SKIP() << "only root leaves a file of another user here";
  platform_test::TempFolder folder;
  fs::permissions(folder.path(), fs::perms(0755));
  testing_qt::ProgramRun run;
  run.exe = SWEEP_BENCH_EXE;
  run.arguments = {"stat", "impact.asc", "RANG", "ANG", "1"};
  // What the file holds after a run in an ordinary folder.
  fs::create_directory(folder.path() / "ordinary");
  folder.write("ordinary/impact.asc", impact_file(true));
  run.working_directory = folder.file("ordinary");
  ASSERT_EQ(testing_qt::run_program(run).status, 0);
  const std::string whole = folder.read("ordinary/SWEEP.MEA");

  const fs::path shared = folder.path() / "shared";
  fs::create_directory(shared);
  folder.write("shared/impact.asc", impact_file(true));
  folder.write("shared/SWEEP.MEA", "the earlier run's\r\n");
  fs::permissions(shared / "SWEEP.MEA", static_cast<fs::perms>(c.previous_mode));
  fs::permissions(shared, fs::perms(01777));
  run.working_directory = shared.string();
  run.as_another_user = true;
  const testing_qt::ProgramOutcome outcome = testing_qt::run_program(run);
  if (outcome.status == 90) GTEST_SKIP() << "the user cannot be changed here";
  EXPECT_EQ(outcome.status, c.status) << outcome.err;
  if (c.status == 0) {
    EXPECT_EQ(folder.read("shared/SWEEP.MEA"), whole);
    struct stat info {};
    ASSERT_EQ(::stat((shared / "SWEEP.MEA").c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, 0u) << "not written in place";
    EXPECT_EQ(info.st_mode & 07777, static_cast<unsigned>(c.previous_mode));
  } else {
    EXPECT_NE(outcome.err.find("box [File Write Error] Error # 75 Path/File access error|Cannot write SWEEP.MEA in "
                               "the folder " + shared.string() + ": Permission denied"),
              std::string::npos)
        << outcome.err;
    EXPECT_EQ(folder.read("shared/SWEEP.MEA"), "the earlier run's\r\n");
  }
  std::set<std::string> left;
  for (const auto& entry : fs::directory_iterator(shared)) left.insert(entry.path().filename().string());
  EXPECT_EQ(left, (std::set<std::string>{"impact.asc", "SWEEP.MEA"}));
}

INSTANTIATE_TEST_SUITE_P(Files, BenchInASharedStickyFolder,
                         ::testing::Values(SharedFolderCase{"WritableByAll", 0666, 0},
                                           SharedFolderCase{"ReadOnly", 0644, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// The same folder on a small disk of its own that the run finds full:
// root's SWEEP.VAR there (60,000 bytes, writable by all) stays byte for
// byte as it was whether the run's new file finds no room while it is
// written or no room for its copy over root's file at the close (status 1,
// the box that says so, no temporary left); with room the run ends whole,
// root's file holding the new statistics with its owner and mode.
struct FullDiskCase {
  const char* name;
  enum { WhileWritten, ForTheCopy, Enough } room;
  const char* box;  // FOLDER stands for the folder
};

class BenchInAFullStickyFolder : public ::testing::TestWithParam<FullDiskCase> {
 protected:
  void TearDown() override {
    if (mounted_ && std::system(("umount " + disk_.string()).c_str()) != 0) ADD_FAILURE() << "cannot unmount";
  }
  platform_test::TempFolder folder_;
  std::filesystem::path disk_;
  bool mounted_ = false;
};

TEST_P(BenchInAFullStickyFolder, LeavesAnotherUsersFileWholeOrWritesItWhole) {
  const FullDiskCase& c = GetParam();
  namespace fs = std::filesystem;
  if (geteuid() != 0) GTEST_SKIP() << "only root leaves a file of another user here";
  fs::permissions(folder_.path(), fs::perms(0755));
  testing_qt::ProgramRun run;
  run.exe = SWEEP_BENCH_EXE;
  run.working_directory = folder_.path().string();
  run.arguments = {"make-impact", "impact.asc", "3000"};
  ASSERT_EQ(testing_qt::run_program(run).status, 0);
  const std::string input = folder_.file("impact.asc");
  run.arguments = {"stat", input, "RANG", "ANG", "2"};
  ASSERT_EQ(testing_qt::run_program(run).status, 0);
  const std::string whole = folder_.read("SWEEP.VAR");
  ASSERT_GT(whole.size(), 200000u);

  disk_ = folder_.path() / "shared";
  fs::create_directory(disk_);
  if (std::system(("mount -t tmpfs -o size=1m,mode=1777 tmpfs " + disk_.string() + " 2>/dev/null").c_str()) != 0) {
    GTEST_SKIP() << "no small file system can be mounted here";
  }
  mounted_ = true;
  std::string earlier;
  for (int i = 0; earlier.size() < 60000; ++i) earlier += "root's statistics " + std::to_string(i) + "\r\n";
  earlier.resize(60000);
  folder_.write("shared/SWEEP.VAR", earlier);
  fs::permissions(disk_ / "SWEEP.VAR", fs::perms(0666));
  // The room the case leaves, the rest taken by a file of root's.
  const std::size_t room = c.room == FullDiskCase::WhileWritten ? 100000
                           : c.room == FullDiskCase::ForTheCopy ? whole.size() + (whole.size() - earlier.size()) / 2
                                                                : 700000;
  {
    const int fd = ::open((disk_ / "filler").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0);
    const std::string block(64 * 1024, 'f');
    off_t size = 0;
    for (ssize_t put; (put = ::write(fd, block.data(), block.size())) > 0;) size += put;
    ASSERT_GT(size, static_cast<off_t>(room));
    ASSERT_EQ(::ftruncate(fd, size - static_cast<off_t>(room)), 0);
    ::close(fd);
  }
  run.working_directory = disk_.string();
  run.as_another_user = true;
  const testing_qt::ProgramOutcome outcome = testing_qt::run_program(run);
  if (outcome.status == 90) GTEST_SKIP() << "the user cannot be changed here";
  const std::string box = platform_test::naming_folder(c.box, disk_.string());
  if (box.empty()) {
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_TRUE(folder_.read("shared/SWEEP.VAR") == whole) << "not the run's statistics";
  } else {
    EXPECT_EQ(outcome.status, 1) << outcome.err;
    EXPECT_NE(outcome.err.find(box), std::string::npos) << outcome.err;
    EXPECT_TRUE(folder_.read("shared/SWEEP.VAR") == earlier) << "root's file changed";
  }
  struct stat info {};
  ASSERT_EQ(::stat((disk_ / "SWEEP.VAR").c_str(), &info), 0);
  EXPECT_EQ(info.st_uid, 0u);
  EXPECT_EQ(info.st_mode & 07777, 0666u);
  std::set<std::string> left;
  for (const auto& entry : fs::directory_iterator(disk_)) left.insert(entry.path().filename().string());
  EXPECT_EQ(left, (std::set<std::string>{"SWEEP.VAR", "filler"}));
}

INSTANTIATE_TEST_SUITE_P(
    Rooms, BenchInAFullStickyFolder,
    ::testing::Values(FullDiskCase{"NoneWhileItIsWritten", FullDiskCase::WhileWritten,
                                   "Error # 61 Disk full|In module WriteRecord|FOLDER/SWEEP.VAR"},
                      FullDiskCase{"NoneForTheCopyOverRootsFile", FullDiskCase::ForTheCopy,
                                   "Error # 61 Disk full|In module CloseFile|Cannot write SWEEP.VAR in the folder "
                                   "FOLDER: No space left on device"},
                      FullDiskCase{"Enough", FullDiskCase::Enough, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// A run in a folder where the system gives no lock (one the user may write
// but not read): one box that says so and status 1, before anything is
// written. Run as a user other than root, whom no mode keeps out.
TEST(BenchInAFolderWithoutALock, SaysSoAndWritesNothing) {
  platform_test::TempFolder folder;
  namespace fs = std::filesystem;
  fs::permissions(folder.path(), fs::perms(0755));
  fs::create_directory(folder.path() / "input");
  folder.write("input/impact.asc", impact_file(true));
  fs::permissions(folder.path() / "input/impact.asc", fs::perms(0644));
  const fs::path run_folder = folder.path() / "run";
  fs::create_directory(run_folder);
  fs::permissions(run_folder, fs::perms(0333));
  const platform_test::ChildOutcome child = platform_test::as_another_user([&] {
    if (chdir(run_folder.c_str()) != 0) _exit(91);
    const std::string input = folder.file("input/impact.asc");
    execl(SWEEP_BENCH_EXE, SWEEP_BENCH_EXE, "vesk", input.c_str(), "RANG", "ANG", "XIMP", "YIMP",
          static_cast<char*>(nullptr));
    _exit(92);
  });
  fs::permissions(run_folder, fs::perms(0755));
  ASSERT_TRUE(WIFEXITED(child.status)) << child.status;
  EXPECT_EQ(WEXITSTATUS(child.status), 1) << child.err;
  EXPECT_NE(child.err.find("SWEEP cannot lock this directory for its run:|" + run_folder.string() + "|"),
            std::string::npos)
      << child.err;
  EXPECT_EQ(std::distance(fs::directory_iterator(run_folder), fs::directory_iterator()), 0);
}

// A binary impact file of RANG ANG X Y as sweep-bench is given it: the
// title, the counts, then `text_end` after the acronyms and the records'
// words, little-endian.
std::string binary_impact_file(const std::string& text_end, const std::vector<std::uint32_t>& words) {
  std::string bytes = "bench";
  bytes.resize(100, ' ');
  const auto append = [&](std::uint32_t le) {
    unsigned char b[4];
    datafiles::write_le_uint32(le, b);
    bytes.append(reinterpret_cast<const char*>(b), 4);
  };
  for (const std::int32_t count : {0, 0, 4}) append(static_cast<std::uint32_t>(count));
  bytes += "RANG ANG X Y" + text_end;
  for (const std::uint32_t word : words) append(word);
  return bytes;
}

// sweep-bench's means of impact.bin in `folder`: status 0 and no box, and
// SWEEP.MEA as `means_line` says.
void expect_bench_means(platform_test::TempFolder& folder, const std::string& means_line) {
  testing_qt::ProgramRun run;
  run.exe = SWEEP_BENCH_EXE;
  run.arguments = {"stat", "impact.bin", "RANG", "ANG", "1"};
  run.working_directory = folder.path().string();
  const testing_qt::ProgramOutcome outcome = testing_qt::run_program(run);
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_EQ(outcome.err.find("box ["), std::string::npos) << outcome.err;
  EXPECT_EQ(folder.read("SWEEP.MEA"), "1bench" + std::string(95, ' ') + "\r\n 0   0   4 \r\n" +
                                          "RANG            ANG             X               Y               \r\n" +
                                          means_line + "\r\n");
}

// A binary impact file whose acronyms end in a blank line (CR LF CR LF),
// as the records begin after it: SWEEP.MEA holds the means of its three
// records, one aim point (1000, 0).
TEST(BenchReadsABinaryFile, WhoseAcronymsEndInABlankLine) {
  platform_test::TempFolder folder;
  std::vector<std::uint32_t> words;
  for (const float value : {1000.0f, 0.0f, 1.5f, 3.0f, 1000.0f, 0.0f, 2.5f, 5.0f, 1000.0f, 0.0f, 3.5f, 7.0f}) {
    words.push_back(std::bit_cast<std::uint32_t>(value));
  }
  folder.write("impact.bin", binary_impact_file("\r\n\r\n", words));
  expect_bench_means(folder, "1000.0000000    0.0000000       2.5000000       5.0000000");
}

// A whole binary impact file whose first range begins with a line-feed byte
// (0A 00 7A 44, 1000.0006) after the acronyms' CR LF, with a column of
// residues of 1e-20: its length and its values say where its records
// begin, and SWEEP.MEA holds their means.
TEST(BenchReadsABinaryFile, WhoseFirstRangeBeginsWithALineFeedBesideAColumnOfResidues) {
  platform_test::TempFolder folder;
  std::vector<std::uint32_t> words;
  for (int r = 0; r < 3; ++r) {
    words.push_back(0x447A000Au);
    for (const float value : {0.0f, 1e-20f * static_cast<float>(r + 1), 1.5f + static_cast<float>(r)}) {
      words.push_back(std::bit_cast<std::uint32_t>(value));
    }
  }
  folder.write("impact.bin", binary_impact_file("\r\n", words));
  expect_bench_means(folder, "1000.0006104    0.0000000       0.0000000       2.5000000");
}

}  // namespace
