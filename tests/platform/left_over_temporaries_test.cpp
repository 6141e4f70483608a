// The temporaries of files being written (platform/temporary_name.h) that a
// later run removes: only those whose writer no longer holds their lock
// (platform/maker_lock.h) -- never a live writer's, whatever PID namespace
// it runs in, never one caught between its create and its lock or made
// under the name while a clean-up held the left-over, never another
// user's, a link, a mount point or anything but a plain file -- and those
// of a file written through a link, beside the file it leads to.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>

#include "platform/file_table.h"
#include "platform/maker_lock.h"
#include "platform/output_files.h"
#include "platform/temporary_name.h"
#include "platform/write_failure_text.h"
#include "tests/platform/as_another_user.h"
#include "tests/platform/ended_process.h"
#include "tests/platform/expect_run_error.h"
#include "tests/platform/killed_maker.h"
#include "tests/platform/other_pid_namespace.h"
#include "tests/platform/own_mount_namespace.h"
#include "tests/platform/temp_folder.h"
#include "tests/platform/temporaries_in.h"

namespace {

namespace fs = std::filesystem;
using platform::FileTable;
using platform::OpenMode;
using platform::temporary_name::remove_left_over;
using platform_test::killed_writer;
using platform_test::TempFolder;
using platform_test::temporaries_in;

// A program killed while it wrote leaves its temporary; the next run
// removes it, though a program the writer started lives on.
TEST(LeftOverTemporaries, AKilledWritersGoesThoughAProgramItStartedLivesOn) {
  TempFolder folder;
  const platform_test::KilledMaker killed = killed_writer(folder.file("SWEEP.VAR"));
  ASSERT_TRUE(fs::exists(killed.said()));
  EXPECT_EQ(remove_left_over(folder.path(), {"SWEEP.VAR"}), 1);
  EXPECT_TRUE(temporaries_in(folder.path()).empty());
}

// Guards "ended" told by kill(pid, 0): a run in another PID namespace never
// sees the writer of a live temporary (contour saving its drawing) and
// removed it. The live writer's stays and reaches its name; the killed
// writer's goes.
TEST(LeftOverTemporaries, ARunInAnotherPidNamespaceKeepsALiveWritersAndRemovesAKilledOnes) {
  TempFolder folder;
  FileTable files;
  const int drawing = files.open_free(folder.file("CONTOUR.PLM"), OpenMode::Output);
  files.get(drawing).write("the drawing");
  const platform_test::KilledMaker killed = killed_writer(folder.file("SWEEP.VAR"));
  const fs::path at = folder.path();
  const int removed =
      platform_test::in_another_pid_namespace([&] { return remove_left_over(at, {"Contour.PLM", "SWEEP.VAR"}); });
  if (removed == platform_test::kNoNamespace) GTEST_SKIP() << "no new PID namespace permitted here";
  EXPECT_NE(removed, platform_test::kSeesOutside);
  EXPECT_EQ(removed, 1);
  EXPECT_FALSE(fs::exists(killed.said()));
  EXPECT_EQ(temporaries_in(folder.path()).size(), 1u);
  files.close(drawing);
  EXPECT_EQ(folder.read("CONTOUR.PLM"), "the drawing");
}

// The instant between the temporary's create and its lock: a clean-up that
// takes the file then has the writer make it again, and the writer holds
// the file under the name before it writes a byte.
TEST(LeftOverTemporaries, ACleanUpBetweenTheCreateAndTheLockNeverTakesTheWritersFile) {
  TempFolder folder;
  const std::string path = platform::temporary_name::of(folder.path() / "SWEEP.VAR").string();
  int makes = 0, taken = 0;
  const int fd = platform::maker_lock::create_held(path, [&] {
    if (++makes == 1) taken = remove_left_over(folder.path(), {"SWEEP.VAR"});
  });
  ASSERT_GE(fd, 0);
  EXPECT_EQ(taken, 1);
  EXPECT_EQ(makes, 2);
  EXPECT_TRUE(platform::output_files::leads_to(path, fd));
  EXPECT_EQ(remove_left_over(folder.path(), {"SWEEP.VAR"}), 0);
  EXPECT_TRUE(fs::exists(path));
  ::close(fd);  // let go without a rename or a removal: left over now
  EXPECT_EQ(remove_left_over(folder.path(), {"SWEEP.VAR"}), 1);
}

// A writer of the same file in another PID namespace may have this
// process's number: its temporary, under this process's temporary name and
// held, is never removed or written through. The file is refused (75,
// "File exists"); the other writer's bytes and the file stay.
TEST(LeftOverTemporaries, OneUnderThisProcesssNameThatAnotherWriterHoldsIsNeverTaken) {
  TempFolder folder;
  folder.write("SWEEP.VAR", "previous");
  const fs::path temporary = platform::temporary_name::of(folder.path() / "SWEEP.VAR");
  folder.write(temporary.filename().string(), "another writer's");
  const int held = ::open(temporary.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  FileTable files;
  EXPECT_EQ(platform_test::run_error_of([&] { files.open_free(folder.file("SWEEP.VAR"), OpenMode::Output); }), 75);
  EXPECT_EQ(folder.read(temporary.filename().string()), "another writer's");
  EXPECT_EQ(folder.read("SWEEP.VAR"), "previous");
  ::close(held);
}

// A whole new file kept under this process's temporary name (an earlier
// run of the same process number, whose copy in place failed where no name
// could be made, marked it kept) is neither removed nor written through:
// the file is refused, and the box names the kept file, why it is there
// and what to do with it; both stay as they were. Fault guarded: the box
// said a bare "File exists", of no file a person could find.
TEST(LeftOverTemporaries, OneUnderThisProcesssNameMarkedKeptIsNamedInTheBox) {
  TempFolder folder;
  folder.write("SWEEP.VAR", "previous");
  const fs::path temporary = platform::temporary_name::of(folder.path() / "SWEEP.VAR");
  folder.write(temporary.filename().string(), "an earlier run's whole new file");
  fs::permissions(temporary, fs::perms::sticky_bit, fs::perm_options::add);
  FileTable files;
  std::string box;
  try {
    files.open_free(folder.file("SWEEP.VAR"), OpenMode::Output);
  } catch (const platform::WriteError& e) {
    box = platform::write_failure_text(e);
  }
  EXPECT_EQ(box, "Error # 75 Path/File access error\rCannot write SWEEP.VAR in the folder " + folder.path().string() +
                     ": File exists (in the way: " + temporary.string() +
                     ", kept as the whole new file of an earlier copy over the file that failed; move it or remove "
                     "it)");
  EXPECT_EQ(folder.read(temporary.filename().string()), "an earlier run's whole new file");
  EXPECT_EQ(folder.read("SWEEP.VAR"), "previous");
}

// What stands under the temporary name of one of the run's files and is no
// writer's left-over stays, whatever the number in its name.
struct NotALeftOver {
  const char* name;
  enum Kind { AnotherUsersFile, Link, Folder, Pipe } kind;
};

class TemporaryLookAlikes : public testing::TestWithParam<NotALeftOver> {};

TEST_P(TemporaryLookAlikes, StayWithWhatTheyLeadTo) {
  TempFolder folder;
  const std::string name = ".~SWEEP.VAR." + std::to_string(platform_test::ended_process()) + ".part";
  const fs::path path = folder.path() / name;
  folder.write("victim", "not to be removed");
  switch (GetParam().kind) {
    case NotALeftOver::AnotherUsersFile: {
      if (::geteuid() != 0) GTEST_SKIP() << "no other user to write it as";
      fs::permissions(folder.path(), fs::perms::all);
      const platform_test::ChildOutcome made = platform_test::as_another_user([&] { folder.write(name, "theirs"); });
      ASSERT_EQ(made.status, 0) << made.err;
      ASSERT_TRUE(fs::exists(path));
      break;
    }
    case NotALeftOver::Link:
      fs::create_symlink(folder.path() / "victim", path);
      break;
    case NotALeftOver::Folder:
      fs::create_directory(path);
      break;
    case NotALeftOver::Pipe:
      ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
      break;
  }
  EXPECT_EQ(remove_left_over(folder.path(), {"SWEEP.VAR"}), 0);
  EXPECT_TRUE(fs::exists(fs::symlink_status(path)));
  EXPECT_EQ(folder.read("victim"), "not to be removed");
}

INSTANTIATE_TEST_SUITE_P(Kinds, TemporaryLookAlikes,
                         testing::Values(NotALeftOver{"AnotherUsersFile", NotALeftOver::AnotherUsersFile},
                                         NotALeftOver{"Link", NotALeftOver::Link},
                                         NotALeftOver{"Folder", NotALeftOver::Folder},
                                         NotALeftOver{"Pipe", NotALeftOver::Pipe}),
                         [](const auto& info) { return std::string(info.param.name); });

// Guards the temporary that a run killed while it wrote through a link
// left beside the file the link leads to, where no run looked: the next
// run's clean-up of its folder finds it there. Other files of that folder
// named like temporaries, and a live writer's there, stay.
TEST(LeftOverTemporaries, ThoseOfAFileWrittenThroughALinkAreFoundBesideTheFileItLeadsTo) {
  TempFolder folder;
  const fs::path run = folder.path() / "run", kept = folder.path() / "kept";
  fs::create_directories(run);
  fs::create_directories(kept);
  folder.write("kept/real.VAR", "previous");
  fs::create_symlink("../kept/real.VAR", run / "SWEEP.VAR");
  const platform_test::KilledMaker killed = killed_writer((run / "SWEEP.VAR").string());
  ASSERT_TRUE(fs::equivalent(fs::path(killed.said()).parent_path(), kept));
  const std::string someone_elses = ".~notes.VAR." + std::to_string(platform_test::ended_process()) + ".part";
  folder.write("kept/" + someone_elses, "a user's");
  FileTable files;
  files.get(files.open_free((kept / "real.VAR").string(), OpenMode::Output)).write("being written");
  const std::set<std::string> live = temporaries_in(kept);

  EXPECT_EQ(remove_left_over(run, {"SWEEP.VAR"}), 1);
  EXPECT_FALSE(fs::exists(killed.said()));
  std::set<std::string> expected = live;
  expected.erase(fs::path(killed.said()).filename().string());
  EXPECT_EQ(temporaries_in(kept), expected);
  EXPECT_EQ(expected.size(), 2u);  // someone else's and the live writer's
  EXPECT_EQ(folder.read("kept/real.VAR"), "previous");
  EXPECT_TRUE(fs::is_symlink(run / "SWEEP.VAR"));
}

// Another user's link in a shared sticky folder is not written through
// (link_target.h): the clean-up does not go where it leads either.
TEST(LeftOverTemporaries, NoneAreLookedForWhereAnotherUsersLinkInASharedFolderLeads) {
  if (geteuid() != 0) GTEST_SKIP() << "only root makes a link of another user (lchown)";
  TempFolder folder;
  const fs::path run = folder.path() / "run", kept = folder.path() / "kept";
  fs::create_directories(run);
  fs::create_directories(kept);
  folder.write("kept/real.VAR", "previous");
  fs::create_symlink("../kept/real.VAR", run / "SWEEP.VAR");
  const platform_test::KilledMaker killed = killed_writer((run / "SWEEP.VAR").string());
  ASSERT_EQ(::lchown((run / "SWEEP.VAR").c_str(), 2, 2), 0);
  fs::permissions(run, fs::perms(01777));

  EXPECT_EQ(remove_left_over(run, {"SWEEP.VAR"}), 0);
  EXPECT_TRUE(fs::exists(killed.said()));
}

// The instant after a clean-up locked a left-over temporary: meanwhile
// another clean-up may have removed it (between this one's open and its
// lock) and a writer made its own under the name and holds it. The writer
// keeps its file: the name is looked at again once locked.
TEST(LeftOverTemporaries, AWriterThatTookTheNameWhileACleanUpLockedTheLeftOverKeepsItsFile) {
  TempFolder folder;
  const platform_test::KilledMaker killed = killed_writer(folder.file("SWEEP.VAR"));
  const std::string path = killed.said();
  const int folder_fd = ::open(folder.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  int writer = -1;
  const bool gone = platform::maker_lock::remove_if_left_over(folder_fd, fs::path(path).filename().string(),
                                                              {.locked = [&] {
                                                                fs::remove(path);
                                                                writer = platform::maker_lock::create_held(path);
                                                              }});
  ::close(folder_fd);
  EXPECT_FALSE(gone);
  ASSERT_GE(writer, 0);
  EXPECT_TRUE(platform::output_files::leads_to(path, writer));
  ::close(writer);
}

// A clean-up lets the lock of a left-over temporary go only once its name
// is gone: were the lock let go first, a writer making that name could take
// the left-over (its own make removes one), make and hold its file -- and
// lose it to the clean-up's removal. Here the writer comes just before the
// removal: it finds the name taken, or keeps what it made.
TEST(LeftOverTemporaries, AWriterNeverLosesItsFileToTheCleanUpOfALeftOverUnderItsName) {
  TempFolder folder;
  const platform_test::KilledMaker killed = killed_writer(folder.file("SWEEP.VAR"));
  const std::string path = killed.said();
  const int folder_fd = ::open(folder.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  int writer = -1;
  const bool gone = platform::maker_lock::remove_if_left_over(
      folder_fd, fs::path(path).filename().string(),
      {.removing = [&] { writer = platform::maker_lock::create_held(path); }});
  ::close(folder_fd);
  EXPECT_TRUE(gone);
  if (writer >= 0) {
    EXPECT_TRUE(platform::output_files::leads_to(path, writer)) << "a live writer's file went";
    ::close(writer);
  }
}

// The same instant seen from the writer's side: once the clean-up has
// removed the name, the left-over's lock is still the clean-up's, so a
// writer that came in between could not have taken it.
TEST(LeftOverTemporaries, TheCleanUpHoldsTheLockUntilTheNameIsGone) {
  TempFolder folder;
  const platform_test::KilledMaker killed = killed_writer(folder.file("SWEEP.VAR"));
  const std::string path = killed.said();
  const int writer_view = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(writer_view, 0);
  const int folder_fd = ::open(folder.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  bool name_there = true, lock_free = true;
  const bool gone = platform::maker_lock::remove_if_left_over(folder_fd, fs::path(path).filename().string(),
                                                              {.removed = [&] {
                                                                name_there = fs::exists(path);
                                                                lock_free = ::flock(writer_view, LOCK_EX | LOCK_NB) == 0;
                                                              }});
  ::close(folder_fd);
  ::close(writer_view);
  EXPECT_TRUE(gone);
  EXPECT_FALSE(name_there);
  EXPECT_FALSE(lock_free) << "the clean-up let the lock go before the name";
}

// A person's file mounted (mount --bind) at the temporary name of a run's
// file is no writer's left-over: it lies on a mount of its own, never on
// its folder's. It is not taken, and stays whole.
TEST(LeftOverTemporaries, AFileMountedAtATemporarysNameIsNeverTaken) {
  if (!platform_test::bind_mount_permitted()) GTEST_SKIP() << "no bind mount permitted here";
  TempFolder folder;
  folder.write("notes.txt", "a person's notes");
  const std::string name = ".~Ellipse.LOG." + std::to_string(platform_test::ended_process()) + ".part";
  folder.write(name, "");
  const fs::path at = folder.path();
  const int taken = platform_test::with_bind_mount(folder.file("notes.txt"), folder.file(name), [&] {
    const int folder_fd = ::open(at.c_str(), O_RDONLY | O_DIRECTORY);
    return platform::maker_lock::take_left_over(folder_fd, name, S_IFREG) >= 0 ? 1 : 0;
  });
  EXPECT_EQ(taken, 0);
  const int removed = platform_test::with_bind_mount(folder.file("notes.txt"), folder.file(name),
                                                     [&] { return remove_left_over(at, {"Ellipse.LOG"}); });
  EXPECT_EQ(removed, 0);
  EXPECT_EQ(folder.read("notes.txt"), "a person's notes");
}

}  // namespace
