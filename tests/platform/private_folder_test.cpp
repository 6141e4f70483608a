// A folder of the process's own under the temporary folder: made new, held
// while the process lives, removed with the files its user puts there, and
// removed by a later one when the process that made it was killed -- that
// alone: never a look-alike, another user's folder, a link or a mount
// point, never a tree it did not make, never a folder whose maker still
// holds it, whatever a process number in its name says.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_table.h"
#include "platform/maker_lock.h"
#include "platform/output_files.h"
#include "platform/private_folder.h"
#include "platform/run_error.h"
#include "tests/platform/as_another_user.h"
#include "tests/platform/ended_process.h"
#include "tests/platform/killed_maker.h"
#include "tests/platform/other_pid_namespace.h"
#include "tests/platform/own_mount_namespace.h"
#include "tests/platform/temp_folder.h"
#include "tests/platform/temporaries_in.h"
#include "tests/platform/tree_of.h"

namespace {

namespace fs = std::filesystem;
using platform_test::tree_of;

// The files a run puts in its folder (sweep/private_run_folder.h).
const std::vector<std::string> kRunFiles = {"Ellipse.LOG", "SWEEP.END"};

// A prefix of this test's own, so that parallel tests never meet.
std::string prefix() {
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = "sweep-test-" + std::string(test->test_suite_name()) + "-" + test->name();
  for (char& c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '-';
  }
  return name;
}

fs::path left_by(long pid, const std::string& tail = "abcdef") {
  return fs::temp_directory_path() / (prefix() + "." + std::to_string(pid) + "." + tail);
}

TEST(PrivateFolder, IsMadeNewForThisUserAloneAndGoesWithWhatIsInIt) {
  std::string path;
  {
    const platform::PrivateFolder folder(prefix(), kRunFiles);
    path = folder.path();
    EXPECT_EQ(fs::path(path).parent_path(), fs::temp_directory_path());
    EXPECT_EQ(fs::path(path).filename().string().rfind(prefix() + "." + std::to_string(getpid()) + ".", 0), 0u);
    EXPECT_EQ(fs::path(path).filename().string().size(), prefix().size() + std::to_string(getpid()).size() + 8);
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_EQ(folder.file("Ellipse.LOG"), path + "/Ellipse.LOG");
    std::ofstream(folder.file("Ellipse.LOG")) << "the run's";
    std::ofstream(folder.file("SWEEP.END")).flush();
    // What a child that was killed while it wrote the marker left.
    std::ofstream(folder.file(".~SWEEP.END." + std::to_string(platform_test::ended_process()) + ".part")).flush();
    // Held while it lives: a clean-up leaves it.
    EXPECT_EQ(platform::remove_ended_private_folders(prefix(), kRunFiles), 0);
    EXPECT_TRUE(fs::exists(folder.file("Ellipse.LOG")));
  }
  EXPECT_FALSE(fs::exists(path));
}

// Guards the remove_all of a run's end: a file the run does not put there,
// or a folder, keeps the folder with what it holds.
TEST(PrivateFolder, WhatItsUserDidNotPutThereKeepsIt) {
  std::string path;
  {
    const platform::PrivateFolder folder(prefix(), kRunFiles);
    path = folder.path();
    std::ofstream(folder.file("Ellipse.LOG")) << "the run's";
    std::ofstream(folder.file("notes.txt")) << "a person's";
    fs::create_directory(folder.file("inner"));
    std::ofstream(folder.file("inner/SWEEP.END")).flush();
  }
  EXPECT_FALSE(fs::exists(path + "/Ellipse.LOG"));
  EXPECT_TRUE(fs::exists(path + "/notes.txt"));
  EXPECT_TRUE(fs::exists(path + "/inner/SWEEP.END"));
  fs::remove_all(path);
}

// Two runs at once never share one.
TEST(PrivateFolder, TwoAtOnceAreTwoFolders) {
  const platform::PrivateFolder first(prefix(), kRunFiles);
  const platform::PrivateFolder second(prefix(), kRunFiles);
  EXPECT_NE(first.path(), second.path());
  EXPECT_TRUE(fs::is_directory(first.path()));
  EXPECT_TRUE(fs::is_directory(second.path()));
}

// What a killed run left goes when the next one is made, though a program
// it started lives on (its lock is never a child's); a folder a live run
// holds stays, the number in its name that of no process in its place.
TEST(PrivateFolder, TheNextOneRemovesOnlyTheFoldersOfKilledRuns) {
  const platform_test::KilledMaker killed = platform_test::killed_run_folder(prefix(), kRunFiles);
  ASSERT_TRUE(fs::exists(killed.said() + "/Ellipse.LOG"));
  ASSERT_EQ(platform_test::temporaries_in(killed.said()).size(), 1u);  // the marker's
  std::optional<platform::PrivateFolder> live(std::in_place, prefix(), kRunFiles);
  std::ofstream(live->file("Ellipse.LOG")) << "a live run's";
  const fs::path renamed = left_by(platform_test::ended_process());
  fs::rename(live->path(), renamed);  // its name now says nothing of it
  const fs::path live_path = live->path();

  const platform::PrivateFolder next(prefix(), kRunFiles);
  EXPECT_FALSE(fs::exists(killed.said()));
  EXPECT_TRUE(fs::exists(renamed / "Ellipse.LOG"));
  fs::rename(renamed, live_path);
  live.reset();
  EXPECT_FALSE(fs::exists(live_path));
}

// The look-alikes of a run's folder in the temporary folder -- a person's, a
// link, another user's, a name of another form -- stay with what they hold,
// whatever the number in their name.
struct LookAlike {
  const char* name;
  std::string tail;  // after "<prefix>" ("." and the process number of PID where it says so)
  enum Kind { Folder, File, Link, AnotherUsersFolder } kind = Folder;
  std::vector<std::string> inside = {};  // files in the folder ("inner/" a folder)
};

class PrivateFolderLookAlikes : public ::testing::TestWithParam<LookAlike> {};

std::string with_pid(std::string tail) {
  const std::size_t at = tail.find("PID");
  if (at != std::string::npos) tail.replace(at, 3, std::to_string(platform_test::ended_process()));
  return tail;
}

TEST_P(PrivateFolderLookAlikes, AreKeptByTheNextRunsStart) {
  const LookAlike& c = GetParam();
  const fs::path path = fs::temp_directory_path() / (prefix() + with_pid(c.tail));
  const fs::path elsewhere = fs::temp_directory_path() / (prefix() + "-elsewhere");
  struct RemovedAtTheEnd {
    std::vector<fs::path> paths;
    ~RemovedAtTheEnd() {
      std::error_code ec;
      for (const fs::path& p : paths) fs::remove_all(p, ec);
    }
  } const removed_at_the_end{{path, elsewhere}};
  const auto make_folder = [&c](const fs::path& folder) {
    fs::create_directory(folder);
    for (const std::string& file : c.inside) {
      fs::create_directories((folder / file).parent_path());
      std::ofstream(folder / file) << "a person's " << file;
    }
  };
  switch (c.kind) {
    case LookAlike::Folder:
      make_folder(path);
      break;
    case LookAlike::File:
      std::ofstream(path) << "a person's file";
      break;
    case LookAlike::Link:
      make_folder(elsewhere);
      fs::create_directory_symlink(elsewhere, path);
      break;
    case LookAlike::AnotherUsersFolder: {
      if (::geteuid() != 0) GTEST_SKIP() << "no other user to make it as";
      if (!platform_test::another_user_makes_in(fs::temp_directory_path())) {
        // That user cannot make it in this temporary folder: made here, and handed over.
        make_folder(path);
        ASSERT_EQ(::lchown(path.c_str(), 65534, 65534), 0);
        for (const fs::directory_entry& e : fs::recursive_directory_iterator(path)) {
          ASSERT_EQ(::lchown(e.path().c_str(), 65534, 65534), 0);
        }
        break;
      }
      const platform_test::ChildOutcome made = platform_test::as_another_user([&] { make_folder(path); });
      ASSERT_EQ(made.status, 0) << made.err;
      break;
    }
  }
  const std::map<std::string, std::string> before = tree_of(path), before_elsewhere = tree_of(elsewhere);
  ASSERT_FALSE(before.empty());

  const platform::PrivateFolder next(prefix(), kRunFiles);
  EXPECT_EQ(tree_of(path), before);
  EXPECT_EQ(tree_of(elsewhere), before_elsewhere);
}

INSTANTIATE_TEST_SUITE_P(
    Names, PrivateFolderLookAlikes,
    ::testing::Values(
        // A dated folder of results and notes; one with a person's copy of a log.
        LookAlike{"DatedFolderOfNotes", ".2024.12.13", LookAlike::Folder, {"results.txt", "notes.txt"}},
        LookAlike{"DatedFolderWithALog", ".2024.12.13", LookAlike::Folder, {"Ellipse.LOG"}},
        // Other tails after the number, and numbers of other forms.
        LookAlike{"WordTail", ".PID.notes", LookAlike::Folder, {"Ellipse.LOG"}},
        LookAlike{"LongerTail", ".PID.abcdefg", LookAlike::Folder, {"SWEEP.END"}},
        LookAlike{"ShorterTail", ".PID.abcde"},
        LookAlike{"TailWithADot", ".PID.abc.ef"},
        LookAlike{"TailWithADash", ".PID.abc-ef"},
        LookAlike{"NoTail", ".PID"},
        LookAlike{"NoNumber", "..abcdef"},
        LookAlike{"LetterInTheNumber", ".12a4.abcdef"},
        LookAlike{"NumberTooLong", ".12345678901.abcdef"},
        LookAlike{"AnotherPrefix", "-x.PID.abcdef"},
        // A folder in the making: never taken, also when its maker was killed.
        LookAlike{"InTheMaking", "-new.PID.abcdef"},
        // The exact form, but not a run's folder of this user, or holding
        // what no run puts there.
        LookAlike{"AFile", ".PID.afile1", LookAlike::File},
        LookAlike{"ALinkToAFolder", ".PID.alink1", LookAlike::Link, {"Ellipse.LOG"}},
        LookAlike{"AnotherUsersFolder", ".PID.others", LookAlike::AnotherUsersFolder, {"Ellipse.LOG"}},
        LookAlike{"AnotherUsersEmptyFolder", ".PID.other2", LookAlike::AnotherUsersFolder},
        LookAlike{"APersonsFiles", ".PID.mine01", LookAlike::Folder, {"notes.txt", "SWEEP.END"}},
        LookAlike{"ATree", ".PID.tree01", LookAlike::Folder, {"inner/SWEEP.END"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Guards "ended" told by kill(pid, 0): a run in another PID namespace (a
// container, another machine on the same temporary folder) never sees the
// maker of a live run's folder and took it for ended. The live one stays,
// the killed run's goes.
TEST(PrivateFolder, ARunInAnotherPidNamespaceKeepsALiveRunsFolderAndRemovesAKilledOnes) {
  const platform::PrivateFolder live(prefix(), kRunFiles);
  std::ofstream(live.file("Ellipse.LOG")) << "a live run's";
  const platform_test::KilledMaker killed = platform_test::killed_run_folder(prefix(), kRunFiles);
  ASSERT_TRUE(fs::exists(killed.said() + "/Ellipse.LOG"));
  const std::string p = prefix();
  const int removed =
      platform_test::in_another_pid_namespace([&] { return platform::remove_ended_private_folders(p, kRunFiles); });
  if (removed == platform_test::kNoNamespace) GTEST_SKIP() << "no new PID namespace permitted here";
  EXPECT_NE(removed, platform_test::kSeesOutside);
  EXPECT_EQ(removed, 1);
  EXPECT_FALSE(fs::exists(killed.said()));
  EXPECT_TRUE(fs::exists(live.file("Ellipse.LOG")));
}

// The instant between the folder's make and its lock: a clean-up then
// meets it under a name of another form, and leaves it.
TEST(PrivateFolder, ACleanUpWhileItIsMadeNeverTakesIt) {
  int removed = -1;
  std::string making;
  const platform::PrivateFolder folder(prefix(), kRunFiles, [&](const std::string& path) {
    making = path;
    removed = platform::remove_ended_private_folders(prefix(), kRunFiles);
  });
  EXPECT_EQ(removed, 0);
  EXPECT_NE(fs::path(making).filename().string().rfind(prefix() + "-new.", 0), std::string::npos);
  EXPECT_FALSE(fs::exists(making));
  EXPECT_TRUE(fs::is_directory(folder.path()));
}

// A temporary folder that takes no new folder: RunError 75 naming the
// folder and the system's reason.
TEST(PrivateFolder, OneThatCannotBeMadeIsAnErrorNamingIt) {
  const char* before = std::getenv("TMPDIR");
  const std::string kept = before ? before : "";
  setenv("TMPDIR", "/proc", 1);  // no process may make a folder there
  try {
    const platform::PrivateFolder folder(prefix(), kRunFiles);
    ADD_FAILURE() << "made " << folder.path();
  } catch (const platform::RunError& e) {
    EXPECT_EQ(e.number(), 75);
    EXPECT_EQ(e.description().rfind("Cannot make the folder " + prefix() + "." + std::to_string(getpid()) +
                                        ".XXXXXX in /proc: ",
                                    0),
              0u)
        << e.description();
  }
  if (before) {
    setenv("TMPDIR", kept.c_str(), 1);
  } else {
    unsetenv("TMPDIR");
  }
}

TEST(PrivateFolder, RemovingLeftOversCountsWhatWentAndNeverThrows) {
  const fs::path ended = left_by(platform_test::ended_process());
  fs::create_directory(ended);
  EXPECT_EQ(platform::remove_ended_private_folders(prefix(), kRunFiles), 1);
  EXPECT_EQ(platform::remove_ended_private_folders(prefix(), kRunFiles), 0);
  EXPECT_FALSE(fs::exists(ended));
}

// A person's folder that holds only files of a run's names, mounted (mount
// --bind) where the temporary folder has one of a run's folder's exact
// name: a run's own folder lies on its parent's mount, never on one of its
// own. Guards the clean-up that took the mount for a killed run's folder
// and emptied the person's folder (the rmdir alone failed).
class MountedAtARunFoldersName : public ::testing::Test {
 protected:
  MountedAtARunFoldersName() {
    fs::create_directory(notes_);
    for (const std::string& file : kRunFiles) std::ofstream(notes_ / file) << "a person's " << file;
    notes_before_ = tree_of(notes_);
  }

  platform_test::TempFolder person_;
  const fs::path notes_ = person_.path() / "notes";
  std::map<std::string, std::string> notes_before_;
};

TEST_F(MountedAtARunFoldersName, IsKeptWholeByTheNextRunsStart) {
  if (!platform_test::bind_mount_permitted()) GTEST_SKIP() << "no bind mount permitted here";
  const fs::path at = left_by(platform_test::ended_process());
  fs::create_directory(at);
  const std::string p = prefix();
  const int taken = platform_test::with_bind_mount(notes_, at, [&] {
    const int parent = ::open(fs::temp_directory_path().c_str(), O_RDONLY | O_DIRECTORY);
    return platform::maker_lock::take_left_over(parent, at.filename().string(), S_IFDIR) >= 0 ? 1 : 0;
  });
  EXPECT_EQ(taken, 0);
  const int removed =
      platform_test::with_bind_mount(notes_, at, [&] { return platform::remove_ended_private_folders(p, kRunFiles); });
  EXPECT_EQ(removed, 0);
  EXPECT_EQ(tree_of(notes_), notes_before_);
  fs::remove(at);
}

// The run's own folder, when a person's is mounted at its name while it
// lives: its end removes its files through its own descriptor, never
// through the name, and leaves the mount whole.
TEST_F(MountedAtARunFoldersName, IsKeptWholeByTheEndOfTheRunWhoseNameItTook) {
  if (!platform_test::bind_mount_permitted()) GTEST_SKIP() << "no bind mount permitted here";
  const fs::path notes = notes_;
  const std::string p = prefix();
  const int ended = platform_test::in_own_mount_namespace([&] {
    {
      const platform::PrivateFolder folder(p, kRunFiles);
      for (const std::string& file : kRunFiles) std::ofstream(folder.file(file)) << "the run's";
      if (!platform_test::bind_mount(notes, folder.path())) return platform_test::kNoMount;
    }
    return 0;
  });
  ASSERT_EQ(ended, 0);
  EXPECT_EQ(tree_of(notes_), notes_before_);
  // The run's own folder, emptied, stayed under the mount.
  EXPECT_EQ(platform::remove_ended_private_folders(prefix(), {}), 1);
}

// The instant after a clean-up locked a killed run's folder: meanwhile
// another run's start may have removed it (between this one's open and its
// lock), and a run may have made its own folder under that name and hold
// it. That one stays: the name is looked at again once locked.
TEST(PrivateFolder, ARunsFolderThatTookTheNameWhileACleanUpLockedALeftOverStays) {
  const fs::path left = left_by(platform_test::ended_process());
  fs::create_directory(left);
  int live = -1;
  const int removed = platform::remove_ended_private_folders(prefix(), kRunFiles, {.locked = [&] {
    fs::remove(left);
    ASSERT_EQ(::mkdir(left.c_str(), 0700), 0);
    live = ::open(left.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_EQ(::flock(live, LOCK_EX), 0);
  }});
  EXPECT_EQ(removed, 0);
  ASSERT_GE(live, 0);
  EXPECT_TRUE(platform::output_files::leads_to(left.string(), live));
  ::close(live);
  fs::remove(left);
}

// A clean-up lets the lock of a killed run's folder go only once its name
// is gone: were the lock let go first, another run's start could take and
// remove the folder in between, a new run make its own under that name --
// and lose it to the first clean-up's removal. Here that other start and
// that new run come just before the removal.
TEST(PrivateFolder, ARunNeverLosesItsFolderToTheCleanUpOfALeftOverUnderItsName) {
  const fs::path left = left_by(platform_test::ended_process());
  fs::create_directory(left);
  std::ofstream(left / "Ellipse.LOG") << "the killed run's";
  int live = -1;
  const int removed = platform::remove_ended_private_folders(prefix(), kRunFiles, {.removing = [&] {
    platform::remove_ended_private_folders(prefix(), kRunFiles);
    if (::mkdir(left.c_str(), 0700) == 0) {
      live = ::open(left.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      ::flock(live, LOCK_EX);
    }
  }});
  EXPECT_EQ(removed, 1);
  if (live >= 0) {
    EXPECT_TRUE(platform::output_files::leads_to(left.string(), live)) << "a live run's folder went";
    ::close(live);
  }
  fs::remove(left);
}

}  // namespace
