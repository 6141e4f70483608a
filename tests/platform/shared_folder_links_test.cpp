// Links and odd files at an output name. In a folder that is sticky and
// open to all, anyone may put a link under a name a run writes next; the
// run follows it only where the system's guard of such folders would (the
// link is the runner's own or the folder owner's), so that another user's
// link never has the runner's private file written over. Only a plain file
// is written or moved over: a pipe, a device or a socket is refused at
// once, never opened, and a loop of links with the system's reason.
#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <mutex>
#include <string>
#include <thread>

#include "as_another_user.h"
#include "platform/file_names.h"
#include "platform/file_table.h"
#include "platform/move_by_copy.h"
#include "platform/program_end.h"
#include "platform/run_error.h"
#include "platform/stop_signals.h"
#include "platform/temporary_name.h"
#include "platform/write_failure.h"
#include "temp_folder.h"
#include "temporaries_in.h"

namespace {

namespace fs = std::filesystem;
using platform::FileTable;
using platform::OpenMode;
using platform_test::TempFolder;

constexpr uid_t kRunner = 65534;   // who runs, as another user
constexpr uid_t kStranger = 2;     // who put the link there: neither the runner nor the folder's owner
constexpr const char* kPrivate = "the runner's private bytes\n";

std::string bytes_of(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void write_bytes(const fs::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary);
  out << bytes;
}

std::string user_called(uid_t uid) {
  const struct passwd* entry = ::getpwuid(uid);
  return entry ? entry->pw_name : "number " + std::to_string(uid);
}

// The box of a link not followed.
std::string link_box(const std::string& name, const fs::path& link) {
  return "Error # 75 Path/File access error\rCannot write " + name + " in the folder " + link.parent_path().string() +
         ": the symbolic link " + link.string() + " belongs to the user " + user_called(kStranger) +
         ", neither you nor the owner of its folder, which is sticky and writable by all: it is not followed";
}

// What the child did: the box of its WriteError, "RunError n", or "" when it wrote.
std::string outcome_of(const std::function<void()>& work) {
  try {
    work();
  } catch (const platform::WriteError& e) {
    return platform::write_failure_text(e);
  } catch (const platform::RunError& e) {
    return "RunError " + std::to_string(e.number());
  }
  return "";
}

// Writes `name` in the current folder as the run writes it in `mode`
// (Move: a drawing renamed over it, as the drawing's move does).
enum class Road { Output, Append, Scratch, Binary, Random, Move };

void write_as_the_run(Road road, const std::string& name) {
  if (road == Road::Move) {
    write_bytes("ELLIPSE.plm", "the drawing\n");
    platform::names::move_over("ELLIPSE.plm", name);
    return;
  }
  static constexpr OpenMode kModes[] = {OpenMode::Output, OpenMode::Append, OpenMode::Scratch, OpenMode::Binary,
                                        OpenMode::Random};
  FileTable files;
  const int n = files.open_free(name, kModes[static_cast<int>(road)], 16);
  files.get(n).write("the run's output\n");
  files.close(n);
}

// A sticky folder open to all, of root, and the runner's private file in
// a folder only the runner enters.
class SharedFolder : public testing::Test {
 protected:
  void SetUp() override {
    if (geteuid() != 0) GTEST_SKIP() << "only root makes a link of another user (lchown)";
    shared_ = fs::canonical(platform_test::make_shared_sticky_folder(folder_.path()));
    const fs::path home = folder_.path() / "home";
    fs::create_directory(home);
    secret_ = home / "secret";
    write_bytes(secret_, kPrivate);
    ASSERT_EQ(::chmod(secret_.c_str(), 0600), 0);
    ASSERT_EQ(::chown(secret_.c_str(), kRunner, kRunner), 0);
    ASSERT_EQ(::chmod(home.c_str(), 0700), 0);
    ASSERT_EQ(::chown(home.c_str(), kRunner, kRunner), 0);
  }

  // A link at `link` to `to`, of `owner`.
  static void link(const fs::path& link, const fs::path& to, uid_t owner) {
    fs::create_symlink(to, link);
    ASSERT_EQ(::lchown(link.c_str(), owner, owner), 0);
  }

  // `work` as the runner in `where`: what outcome_of gives.
  static std::string as_runner(const fs::path& where, const std::function<void()>& work) {
    const platform_test::ChildOutcome outcome = platform_test::as_another_user([&] {
      if (::chdir(where.c_str()) != 0) _exit(91);
      std::fputs(outcome_of(work).c_str(), stderr);
    });
    if (WIFEXITED(outcome.status) && WEXITSTATUS(outcome.status) == 90) return "the user cannot be changed";
    EXPECT_TRUE(WIFEXITED(outcome.status) && WEXITSTATUS(outcome.status) == 0) << outcome.err;
    return outcome.err;
  }

  TempFolder folder_;
  fs::path shared_, secret_;
};

struct RoadCase {
  const char* name;
  Road road;
  const char* file;
};

const RoadCase kRoads[] = {
    {"Output", Road::Output, "VESK.ASC"},     {"Append", Road::Append, "Text.tmp"},
    {"Scratch", Road::Scratch, "EllTemp.Tmp"}, {"Binary", Road::Binary, "ELLIPSE.tmp"},
    {"Random", Road::Random, "Trace.Dat"},     {"Move", Road::Move, "Sweep.PLM"},
};

std::string road_name(const testing::TestParamInfo<RoadCase>& info) { return info.param.name; }

class AnotherUsersLink : public SharedFolder, public testing::WithParamInterface<RoadCase> {};

// Nothing is written where the link leads, and the box says whose link it
// is and why it is not followed.
TEST_P(AnotherUsersLink, IsNotFollowed) {
  const RoadCase& c = GetParam();
  const fs::path at = shared_ / c.file;
  link(at, secret_, kStranger);
  const std::string box = as_runner(shared_, [&] { write_as_the_run(c.road, c.file); });
  if (box == "the user cannot be changed") GTEST_SKIP() << box;
  EXPECT_EQ(box, link_box(c.file, at));
  EXPECT_EQ(bytes_of(secret_), kPrivate);
  EXPECT_TRUE(fs::is_symlink(at));
  EXPECT_TRUE(platform_test::temporaries_in(shared_).empty());
  EXPECT_TRUE(platform_test::temporaries_in(secret_.parent_path()).empty());
}

INSTANTIATE_TEST_SUITE_P(Roads, AnotherUsersLink, testing::ValuesIn(kRoads), road_name);

// The system checks each link of a chain against the folder it stands in:
// the runner's own link that leads to another user's is refused at that one.
TEST_F(SharedFolder, AnotherUsersLinkFurtherDownAChainIsNotFollowed) {
  const fs::path drop = folder_.path() / "drop";
  fs::create_directory(drop);
  ASSERT_EQ(::chmod(drop.c_str(), 01777), 0);
  link(drop / "VESK.ASC", secret_, kStranger);
  link(shared_ / "VESK.ASC", drop / "VESK.ASC", kRunner);
  const std::string box = as_runner(shared_, [] { write_as_the_run(Road::Output, "VESK.ASC"); });
  if (box == "the user cannot be changed") GTEST_SKIP() << box;
  EXPECT_EQ(box, link_box("VESK.ASC", drop / "VESK.ASC"));
  EXPECT_EQ(bytes_of(secret_), kPrivate);
}

// Where the system would follow the link, the run writes through it as
// ever: the file it leads to has the output, the link stays.
struct FollowedCase {
  const char* name;
  // The folder with the link: the shared one (1777), a plain one open to
  // all (0777), or a sticky one only its group may write (1770, of root
  // and the runner's group), as the system's guard follows any link in.
  enum Folder { Shared, Plain, GroupOnly } folder;
  uid_t owner;    // of the link
  Road road;
  const char* written;  // what the private file holds then
};

class LinkFollowed : public SharedFolder, public testing::WithParamInterface<FollowedCase> {};

TEST_P(LinkFollowed, IsWrittenThrough) {
  const FollowedCase& c = GetParam();
  fs::path where = shared_;
  if (c.folder != FollowedCase::Shared) {
    where = folder_.path() / "plain";
    fs::create_directory(where);
    ASSERT_EQ(::chown(where.c_str(), 0, kRunner), 0);
    ASSERT_EQ(::chmod(where.c_str(), c.folder == FollowedCase::Plain ? 0777 : 01770), 0);
  }
  link(where / "VESK.ASC", secret_, c.owner);
  const std::string box = as_runner(where, [&] { write_as_the_run(c.road, "VESK.ASC"); });
  if (box == "the user cannot be changed") GTEST_SKIP() << box;
  EXPECT_EQ(box, "");
  EXPECT_EQ(bytes_of(secret_), c.written);
  EXPECT_TRUE(fs::is_symlink(where / "VESK.ASC"));
  struct stat info {};
  ASSERT_EQ(::stat(secret_.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0600u);
}

INSTANTIATE_TEST_SUITE_P(
    Owners, LinkFollowed,
    testing::Values(
        FollowedCase{"TheRunnersOwnInTheStickyFolder", FollowedCase::Shared, kRunner, Road::Output,
                     "the run's output\n"},
        FollowedCase{"TheRunnersOwnAppendedTo", FollowedCase::Shared, kRunner, Road::Append,
                     "the runner's private bytes\nthe run's output\n"},
        FollowedCase{"TheRunnersOwnWorkingFile", FollowedCase::Shared, kRunner, Road::Binary,
                     "the run's output\nate bytes\n"},
        FollowedCase{"TheFolderOwners", FollowedCase::Shared, 0, Road::Output, "the run's output\n"},
        FollowedCase{"TheRunnersOwnInAPlainFolder", FollowedCase::Plain, kRunner, Road::Output,
                     "the run's output\n"},
        FollowedCase{"AnotherUsersInAFolderThatIsNotSticky", FollowedCase::Plain, kStranger, Road::Output,
                     "the run's output\n"},
        FollowedCase{"AnotherGroupMembersInAStickyFolderOnlyTheGroupMayWrite", FollowedCase::GroupOnly, kStranger,
                     Road::Output, "the run's output\n"}),
    [](const testing::TestParamInfo<FollowedCase>& info) { return info.param.name; });

// The move checks its target, and a link put in its place after that is
// not followed either: the runner's file keeps its bytes.
TEST_F(SharedFolder, ALinkPutInAfterTheMovesChecksIsNotFollowed) {
  // As root, who would write anything: the guard, not the runner's rights, keeps the file.
  ASSERT_EQ(::chown(secret_.c_str(), 0, 0), 0);
  ASSERT_EQ(::chown(secret_.parent_path().c_str(), 0, 0), 0);
  const fs::path source = shared_ / "ELLIPSE.plm", target = shared_ / "Sweep.PLM";
  write_bytes(source, "the drawing\n");
  write_bytes(target, "another user's drawing\n");
  ASSERT_EQ(::chown(target.c_str(), kStranger, kStranger), 0);
  ASSERT_EQ(::chmod(target.c_str(), 0666), 0);
  platform::names::MoveSteps steps;
  steps.checked = [&] {
    fs::remove(target);
    link(target, secret_, kStranger);
  };
  EXPECT_EQ(outcome_of([&] { platform::names::move_by_copy(source, target, steps); }), link_box("Sweep.PLM", target));
  EXPECT_EQ(bytes_of(secret_), kPrivate);
  EXPECT_EQ(bytes_of(source), "the drawing\n");
  EXPECT_TRUE(platform_test::temporaries_in(shared_).empty());
}

// The copy in place over another user's file opens it at the close, long
// after the open walked its links: a link put in its place meanwhile is
// not followed, and the runner's own file, which it may write, keeps its
// bytes.
TEST_F(SharedFolder, ALinkPutInBeforeTheCopyInPlaceIsNotFollowed) {
  const fs::path source = shared_ / "ELLIPSE.plm", target = shared_ / "Sweep.PLM";
  write_bytes(source, "the drawing\n");
  ASSERT_EQ(::chown(source.c_str(), kRunner, kRunner), 0);
  write_bytes(target, "another user's drawing\n");
  ASSERT_EQ(::chown(target.c_str(), kStranger, kStranger), 0);
  ASSERT_EQ(::chmod(target.c_str(), 0666), 0);
  // The runner cannot swap another user's file in a sticky folder: this
  // process does, while the runner waits in the move's step.
  int copied[2], swapped[2];
  ASSERT_EQ(::pipe(copied), 0);
  ASSERT_EQ(::pipe(swapped), 0);
  std::thread swapper([&] {
    char c;
    if (::read(copied[0], &c, 1) != 1) return;  // the runner never got there
    fs::remove(target);
    link(target, secret_, kStranger);
    if (::write(swapped[1], &c, 1) != 1) std::perror("swapped");
  });
  platform::names::MoveSteps steps;
  steps.copied = [&] {
    char c = 0;
    if (::write(copied[1], &c, 1) == 1 && ::read(swapped[0], &c, 1) != 1) std::perror("swapped");
  };
  const std::string box = as_runner(shared_, [&] { platform::names::move_by_copy(source, target, steps); });
  ::close(copied[1]);
  swapper.join();
  for (const int end : {copied[0], swapped[0], swapped[1]}) ::close(end);
  if (box == "the user cannot be changed") GTEST_SKIP() << box;
  EXPECT_EQ(bytes_of(secret_), kPrivate);
  EXPECT_TRUE(fs::is_symlink(target));
  EXPECT_EQ(bytes_of(source), "the drawing\n");
  EXPECT_EQ(box, "Error # 75 Path/File access error\rCannot write Sweep.PLM in the folder " + shared_.string() +
                     ": Too many levels of symbolic links");
}

// A stop that comes while the drawing is copied leaves it where it was:
// neither name loses it.
TEST(MoveByCopy, AStopDuringTheCopyKeepsTheFileItMoves) {
  TempFolder folder;
  const fs::path source = folder.path() / "ELLIPSE.plm", target = folder.path() / "Sweep.PLM";
  write_bytes(source, "the drawing\n");
  write_bytes(target, "the earlier drawing\n");
  platform::stop_signals::install();
  platform::names::MoveSteps steps;
  steps.copied = [] { ::raise(SIGTERM); };
  bool stopped = false;
  try {
    platform::names::move_by_copy(source, target, steps);
  } catch (const platform::ProgramEnd&) {
    stopped = true;
  }
  platform::stop_signals::reset_for_tests();
  EXPECT_TRUE(stopped);
  EXPECT_EQ(bytes_of(source), "the drawing\n");
  EXPECT_EQ(bytes_of(target), "the earlier drawing\n");
  EXPECT_TRUE(platform_test::temporaries_in(folder.path()).empty());
}

// A loop of links at an output name is refused with the system's reason,
// nothing written, the links as they were.
class LinkLoop : public testing::TestWithParam<RoadCase> {};

TEST_P(LinkLoop, IsRefusedWithTheSystemsReason) {
  const RoadCase& c = GetParam();
  TempFolder folder;
  const fs::path where = fs::canonical(folder.path());
  fs::create_symlink("Other.lnk", where / c.file);
  fs::create_symlink(c.file, where / "Other.lnk");
  const fs::path previous = fs::current_path();
  fs::current_path(where);
  const std::string box = outcome_of([&] { write_as_the_run(c.road, c.file); });
  fs::current_path(previous);
  EXPECT_EQ(box, "Error # 75 Path/File access error\rCannot write " + std::string(c.file) + " in the folder " +
                     where.string() + ": Too many levels of symbolic links");
  EXPECT_TRUE(fs::is_symlink(where / c.file));
  EXPECT_TRUE(fs::is_symlink(where / "Other.lnk"));
  EXPECT_TRUE(platform_test::temporaries_in(where).empty());
}

// A move renames over a link: the loop goes with it.
const RoadCase kWritingRoads[] = {
    {"Output", Road::Output, "VESK.ASC"},      {"Append", Road::Append, "Text.tmp"},
    {"Scratch", Road::Scratch, "EllTemp.Tmp"}, {"Binary", Road::Binary, "ELLIPSE.tmp"},
    {"Random", Road::Random, "Trace.Dat"},
};

INSTANTIATE_TEST_SUITE_P(Roads, LinkLoop, testing::ValuesIn(kWritingRoads), road_name);

// --- odd files ----------------------------------------------------------------

enum class Odd { Pipe, Device, Socket };

struct OddCase {
  const char* name;
  Odd odd;
  Road road;
  const char* what;
};

// Makes the odd file at `at`; false when the system does not let us here.
bool make_odd(Odd odd, const fs::path& at) {
  switch (odd) {
    case Odd::Pipe:
      return ::mkfifo(at.c_str(), 0666) == 0;
    case Odd::Device:
      return ::mknod(at.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;  // as /dev/null is
    case Odd::Socket: {
      const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
      sockaddr_un address {};
      address.sun_family = AF_UNIX;
      if (fd < 0 || at.string().size() >= sizeof address.sun_path) return false;
      std::snprintf(address.sun_path, sizeof address.sun_path, "%s", at.c_str());
      const bool made = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
      ::close(fd);
      return made;
    }
  }
  return false;
}

class OddFile : public testing::TestWithParam<OddCase> {};

// Refused at once with a box that says what is there; a pipe never holds
// the run: a watchdog opens it for reading after a while, which lets a
// writer that waits on it go on, and fails the test.
TEST_P(OddFile, AtAnOutputNameIsRefusedAtOnce) {
  const OddCase& c = GetParam();
  TempFolder folder;
  const fs::path where = fs::canonical(folder.path());
  const fs::path at = where / "Sweep.PLM";
  if (!make_odd(c.odd, at)) GTEST_SKIP() << "the system lets no " << c.what << " be made here";
  // Never opened: a device may act on an open alone.
  const int opens = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  ASSERT_GE(opens, 0);
  ASSERT_GE(::inotify_add_watch(opens, at.c_str(), IN_OPEN), 0);
  std::mutex lock;
  std::condition_variable ended;
  bool done = false;
  std::atomic<bool> held{false};
  std::thread watchdog([&] {
    std::unique_lock<std::mutex> waiting(lock);
    if (ended.wait_for(waiting, std::chrono::seconds(30), [&] { return done; })) return;
    held = true;
    const int reader = ::open(at.c_str(), O_RDONLY | O_NONBLOCK);
    if (reader >= 0) ::close(reader);
  });
  const fs::path previous = fs::current_path();
  fs::current_path(where);
  const std::string box = outcome_of([&] { write_as_the_run(c.road, "Sweep.PLM"); });
  fs::current_path(previous);
  {
    std::lock_guard<std::mutex> guard(lock);
    done = true;
  }
  ended.notify_all();
  watchdog.join();
  EXPECT_FALSE(held) << "the run waited on the pipe";
  alignas(inotify_event) char events[4096];
  EXPECT_LT(::read(opens, events, sizeof events), 0) << "it was opened";
  ::close(opens);
  EXPECT_EQ(box, "Error # 75 Path/File access error\rCannot write Sweep.PLM in the folder " + where.string() + ": " +
                     at.string() + " is " + c.what + ", not a plain file: nothing is written to it");
  struct stat info {};
  ASSERT_EQ(::lstat(at.c_str(), &info), 0);
  EXPECT_FALSE(S_ISREG(info.st_mode));
  EXPECT_TRUE(platform_test::temporaries_in(where).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, OddFile,
    testing::Values(OddCase{"PipeOutput", Odd::Pipe, Road::Output, "a named pipe (FIFO)"},
                    OddCase{"PipeAppend", Odd::Pipe, Road::Append, "a named pipe (FIFO)"},
                    OddCase{"PipeWorkingFile", Odd::Pipe, Road::Binary, "a named pipe (FIFO)"},
                    OddCase{"PipeMovedOver", Odd::Pipe, Road::Move, "a named pipe (FIFO)"},
                    OddCase{"DeviceOutput", Odd::Device, Road::Output, "a device"},
                    OddCase{"DeviceWorkingFile", Odd::Device, Road::Random, "a device"},
                    OddCase{"DeviceMovedOver", Odd::Device, Road::Move, "a device"},
                    OddCase{"SocketOutput", Odd::Socket, Road::Output, "a socket"}),
    [](const testing::TestParamInfo<OddCase>& info) { return info.param.name; });

// A write-only file is written whole: its temporary stays the runner's to
// read back until it takes the file's place, and then has the file's mode.
TEST(WriteOnlyFile, IsWrittenWholeAndKeepsItsMode) {
  if (geteuid() != 0) GTEST_SKIP() << "run as root, the test hands the folder to another user";
  TempFolder folder;
  const fs::path where = fs::canonical(folder.path());
  const fs::path log = where / "SweepF2.Log";
  write_bytes(log, "earlier settings\n");
  ASSERT_EQ(::chmod(log.c_str(), 0222), 0);
  ASSERT_EQ(::chown(log.c_str(), kRunner, kRunner), 0);
  ASSERT_EQ(::chown(where.c_str(), kRunner, kRunner), 0);
  const platform_test::ChildOutcome outcome = platform_test::as_another_user([&] {
    std::string said = outcome_of([&] {
      FileTable files;
      const int n = files.open_free(log.string(), OpenMode::Output);
      files.get(n).write("new settings\n");
      files.get(n).flush();
      const std::string temporary = platform::temporary_name::of(log).string();
      const int back = ::open(temporary.c_str(), O_RDONLY);
      if (back < 0) std::fputs(("the temporary cannot be read back: " + std::string(std::strerror(errno))).c_str(), stderr);
      if (back >= 0) ::close(back);
      files.close(n);
    });
    std::fputs(said.c_str(), stderr);
  });
  if (WIFEXITED(outcome.status) && WEXITSTATUS(outcome.status) == 90) GTEST_SKIP() << "the user cannot be changed";
  EXPECT_EQ(outcome.err, "");
  EXPECT_EQ(bytes_of(log), "new settings\n");
  struct stat info {};
  ASSERT_EQ(::stat(log.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0222u);
  EXPECT_TRUE(platform_test::temporaries_in(where).empty());
}

}  // namespace
