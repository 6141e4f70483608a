// A whole file copied over another one in place, where the folder refuses
// the rename over it (a sticky folder, another user's file): room for the
// whole new content is reserved before any byte of the file changes, so a
// disk without that room leaves the file as it was. The moves of whole files
// by name (move_over) that a sticky folder refuses go the same way.
#include <dlfcn.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/file_names.h"
#include "platform/in_place_copy.h"
#include "platform/move_by_copy.h"
#include "platform/run_error.h"
#include "platform/stop_signals.h"
#include "platform/temporary_name.h"
#include "platform/write_failure.h"
#include "tests/platform/another_writer.h"
#include "tests/platform/as_another_user.h"
#include "tests/platform/temp_folder.h"
#include "tests/platform/temporaries_in.h"

namespace {

namespace fs = std::filesystem;
using platform_test::TempFolder;

// What the file system makes of a reservation (fallocate), on demand.
enum class Reservation {
  Real,
  Unsupported,  // none at all (EOPNOTSUPP), as on some network file systems
  Hollow,       // said done, nothing kept: a file system whose reservation does not hold
  NoRoom,       // ENOSPC: a full disk
  FailingDisk,  // reserved, but the copy's writes fail (EIO) once half of the first is written
};

Reservation& reservation() {
  static Reservation kind = Reservation::Real;
  return kind;
}

// The offset of a write at which the process sends itself two SIGINTs,
// once: -1, none.
off_t& two_stops_at() {
  static off_t offset = -1;
  return offset;
}

// What the file system makes of a new name for a file, on demand: the
// error of every hard link, of every rename that replaces nothing, and of
// every mark that keeps a file (the sticky bit; 0: the real call).
struct Naming {
  int link_error = 0;
  int noreplace_error = 0;
  int mark_error = 0;
};

Naming& naming() {
  static Naming faults;
  return faults;
}

// A failing disk that refuses to empty a file too, on demand: the error of
// every truncate to nothing (0: the real call).
int& emptying_error() {
  static int error = 0;
  return error;
}

}  // namespace

extern "C" int fchmod(int fd, mode_t mode) noexcept {
  using Fchmod = int (*)(int, mode_t);
  static const auto real = reinterpret_cast<Fchmod>(dlsym(RTLD_NEXT, "fchmod"));
  if (naming().mark_error == 0 || (mode & S_ISVTX) == 0) return real(fd, mode);
  errno = naming().mark_error;
  return -1;
}

extern "C" int ftruncate(int fd, off_t length) noexcept {
  using Ftruncate = int (*)(int, off_t);
  static const auto real = reinterpret_cast<Ftruncate>(dlsym(RTLD_NEXT, "ftruncate"));
  if (emptying_error() == 0 || length != 0) return real(fd, length);
  errno = emptying_error();
  return -1;
}

extern "C" int link(const char* from, const char* to) noexcept {
  using Link = int (*)(const char*, const char*);
  static const auto real = reinterpret_cast<Link>(dlsym(RTLD_NEXT, "link"));
  if (naming().link_error == 0) return real(from, to);
  errno = naming().link_error;
  return -1;
}

extern "C" int renameat2(int from_fd, const char* from, int to_fd, const char* to, unsigned int flags) noexcept {
  using Renameat2 = int (*)(int, const char*, int, const char*, unsigned int);
  static const auto real = reinterpret_cast<Renameat2>(dlsym(RTLD_NEXT, "renameat2"));
  if (naming().noreplace_error == 0 || (flags & RENAME_NOREPLACE) == 0) return real(from_fd, from, to_fd, to, flags);
  errno = naming().noreplace_error;
  return -1;
}

extern "C" int fallocate(int fd, int mode, off_t offset, off_t len) {
  using Fallocate = int (*)(int, int, off_t, off_t);
  static const auto real = reinterpret_cast<Fallocate>(dlsym(RTLD_NEXT, "fallocate"));
  switch (reservation()) {
    case Reservation::Real:
      return real(fd, mode, offset, len);
    case Reservation::Unsupported:
      errno = EOPNOTSUPP;
      return -1;
    case Reservation::Hollow:
    case Reservation::FailingDisk:
      return 0;
    case Reservation::NoRoom:
      errno = ENOSPC;
      return -1;
  }
  return -1;
}

// A failing disk, on demand: the copy's first write takes half its bytes,
// and the next fails.
extern "C" ssize_t pwrite(int fd, const void* bytes, size_t count, off_t offset) {
  using Pwrite = ssize_t (*)(int, const void*, size_t, off_t);
  static const auto real = reinterpret_cast<Pwrite>(dlsym(RTLD_NEXT, "pwrite"));
  if (offset == two_stops_at()) {
    two_stops_at() = -1;
    const ssize_t written = real(fd, bytes, count, offset);
    raise(SIGINT);
    raise(SIGINT);
    return written;
  }
  if (reservation() != Reservation::FailingDisk) return real(fd, bytes, count, offset);
  if (offset != 0) {
    errno = EIO;
    return -1;
  }
  return real(fd, bytes, count > 1 ? count / 2 : count, offset);
}

namespace {

std::string bytes_of(const fs::path& path) {
  std::FILE* in = std::fopen(path.c_str(), "rb");
  if (!in) return "(none)";
  std::string bytes;
  char block[4096];
  for (std::size_t n; (n = std::fread(block, 1, sizeof block, in)) > 0;) bytes.append(block, n);
  std::fclose(in);
  return bytes;
}

void write_bytes(const fs::path& path, const std::string& bytes) {
  std::FILE* out = std::fopen(path.c_str(), "wb");
  ASSERT_NE(out, nullptr) << path;
  ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), out), bytes.size());
  ASSERT_EQ(std::fclose(out), 0);
}

// Bytes that tell where they stand in the file.
std::string pattern(std::size_t size, char base) {
  std::string bytes(size, ' ');
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(base + static_cast<char>(i % 23));
  return bytes;
}

// A small file system of its own (tmpfs, 1 MiB) whose free room a test
// sets; skipped where none can be mounted.
class SmallDisk : public testing::Test {
 protected:
  void SetUp() override {
    fs::permissions(folder_.path(), fs::perms(0755));
    disk_ = folder_.path() / "disk";
    fs::create_directory(disk_);
    const std::string mount = "mount -t tmpfs -o size=1m tmpfs " + disk_.string() + " 2>/dev/null";
    if (geteuid() != 0 || std::system(mount.c_str()) != 0) {
      GTEST_SKIP() << "no small file system can be mounted here";
    }
    mounted_ = true;
  }
  void TearDown() override {
    reservation() = Reservation::Real;
    if (mounted_ && std::system(("umount " + disk_.string()).c_str()) != 0) ADD_FAILURE() << "cannot unmount";
  }

  // Fills the disk, then gives back about `bytes` of it.
  void leave_free(off_t bytes) {
    const fs::path filler = disk_ / "filler";
    const int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0);
    const std::string block(64 * 1024, 'f');
    off_t size = 0;
    for (ssize_t put; (put = ::write(fd, block.data(), block.size())) > 0;) size += put;
    ASSERT_EQ(errno, ENOSPC);
    ASSERT_GT(size, bytes) << "the disk had less room than the test gives back";
    ASSERT_EQ(::ftruncate(fd, size - bytes), 0);
    ::close(fd);
  }

  TempFolder folder_;
  fs::path disk_;
  bool mounted_ = false;
};

// The file there (60,000 bytes) and the new content (200,000 bytes, written
// beside it on the ordinary disk) on a disk with the room of each case.
struct CopyCase {
  const char* name;
  Reservation reservation;
  off_t free;                // the disk's room before the copy
  int error;                 // what the copy gives
  enum { Kept, New, Gone } after;
  bool whole_kept = false;   // the copy failed after it had begun: the new content kept beside it
};

class CopyInPlace : public SmallDisk, public testing::WithParamInterface<CopyCase> {};

TEST_P(CopyInPlace, LeavesTheFileAsItWasUnlessItHasChanged) {
  const CopyCase& c = GetParam();
  const fs::path file = disk_ / "SWEEP.VAR", source = folder_.path() / "new";
  const std::string previous = pattern(60000, 'a'), fresh = pattern(200000, 'A');
  write_bytes(file, previous);
  write_bytes(source, fresh);
  struct stat before {};
  ASSERT_EQ(::stat(file.c_str(), &before), 0);
  leave_free(c.free);
  reservation() = c.reservation;
  const platform::in_place_copy::Result result = platform::in_place_copy::write_in_place(source.string(), file.string());
  EXPECT_EQ(result.error, c.error);
  reservation() = Reservation::Real;
  struct stat now {};
  switch (c.after) {
    case CopyCase::Kept:
      EXPECT_EQ(fs::file_size(file), previous.size());
      EXPECT_TRUE(bytes_of(file) == previous) << "the file there changed";
      break;
    case CopyCase::New:
      EXPECT_TRUE(bytes_of(file) == fresh) << "not the whole new content";
      ASSERT_EQ(::stat(file.c_str(), &now), 0);
      EXPECT_EQ(now.st_ino, before.st_ino) << "not written in place";
      break;
    case CopyCase::Gone:
      EXPECT_FALSE(fs::exists(file)) << "a cut file stays under the name";
      break;
  }
  if (c.whole_kept) {
    const std::string kept = (folder_.path() / ("SWEEP.VAR.whole-" + std::to_string(getpid()))).string();
    EXPECT_EQ(result.whole_copy, kept);
    EXPECT_TRUE(bytes_of(kept) == fresh) << "the whole new content is not where the result says";
    EXPECT_FALSE(fs::exists(source)) << "kept under its temporary name, which a clean-up takes";
  } else {
    EXPECT_EQ(result.whole_copy, "");
    EXPECT_EQ(bytes_of(source), fresh) << "the new content is the caller's to remove";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Disks, CopyInPlace,
    testing::Values(
        CopyCase{"ReservedWithoutRoom", Reservation::Real, 40 * 1024, ENOSPC, CopyCase::Kept},
        // The new end is written first, and taken away again.
        CopyCase{"NothingReservedWithoutRoom", Reservation::Unsupported, 40 * 1024, ENOSPC, CopyCase::Kept},
        CopyCase{"AReservationThatDoesNotHold", Reservation::Hollow, 40 * 1024, ENOSPC, CopyCase::Gone, true},
        CopyCase{"ReservedWithRoom", Reservation::Real, 400 * 1024, 0, CopyCase::New},
        CopyCase{"NothingReservedWithRoom", Reservation::Unsupported, 400 * 1024, 0, CopyCase::New}),
    [](const auto& info) { return std::string(info.param.name); });

// A shorter new content over a longer file: the file ends where it ends.
TEST(CopyInPlace, AShorterFileEndsWhereTheNewContentEnds) {
  TempFolder folder;
  folder.write("SWEEP.VAR", pattern(5000, 'a'));
  folder.write("new", "short");
  EXPECT_EQ(platform::in_place_copy::write_in_place(folder.file("new"), folder.file("SWEEP.VAR")).error, 0);
  EXPECT_EQ(folder.read("SWEEP.VAR"), "short");
}

// A copy that fails after the file's first byte changed: the file is
// emptied (here, where the folder lets it, removed), and the whole new
// content stays under a name no clean-up of temporaries takes, which the
// box gives.
TEST(CopyInPlace, AFailureAfterItsFirstByteKeepsTheWholeNewFileWhereTheBoxSays) {
  TempFolder folder;
  folder.write("SWEEP.VAR", pattern(60000, 'a'));
  const std::string fresh = pattern(200000, 'A');
  folder.write(".~SWEEP.VAR.1.part", fresh);
  platform::in_place_copy::Seams seams;
  seams.copy_error = EIO;
  const platform::in_place_copy::Result result =
      platform::in_place_copy::write_in_place(folder.file(".~SWEEP.VAR.1.part"), folder.file("SWEEP.VAR"), seams);
  const std::string kept = folder.file("SWEEP.VAR.whole-" + std::to_string(getpid()));
  EXPECT_EQ(result.error, EIO);
  EXPECT_EQ(result.whole_copy, kept);
  EXPECT_TRUE(bytes_of(kept) == fresh);
  EXPECT_FALSE(fs::exists(folder.path() / "SWEEP.VAR")) << "a damaged file stays under the name";
  EXPECT_TRUE(platform_test::temporaries_in(folder.path()).empty());
  EXPECT_EQ(platform::write_failure_text(platform::in_place_copy::refusal(folder.file("SWEEP.VAR"),
                                                                          folder.file("SWEEP.VAR"), result)),
            "Error # 75 Path/File access error\rCannot write SWEEP.VAR in the folder " + folder.path().string() +
                ": Input/output error (the copy over the file failed after it had begun; the file there was emptied "
                "and deleted; the whole new file is " +
                kept + ")");
}

// A copy that fails after the file's first byte changed, on a disk that
// then refuses to empty the file too (the truncate fails), in a folder that
// keeps the file from the run (it may write the file, not delete it): the
// file stays under its name, and the box says it is part new, part old,
// not whole, and where the whole new file is. Fault guarded: the box said
// nothing of it, so a person took the mixed file for the earlier one.
TEST(CopyInPlace, AFileThatCannotBeEmptiedAfterAFailureIsSaidToBePartNewPartOld) {
  TempFolder folder;
  fs::permissions(folder.path(), fs::perms(0755));
  const fs::path closed = folder.path() / "closed", file = closed / "SWEEP.VAR", own = folder.path() / "own";
  fs::create_directory(closed);
  fs::create_directory(own);
  fs::permissions(own, fs::perms(0777));
  const std::string earlier = pattern(300000, 'a'), fresh = pattern(200000, 'A');
  write_bytes(file, earlier);
  fs::permissions(file, fs::perms(0666));
  fs::permissions(closed, fs::perms(0555));
  const fs::path source = own / ".~SWEEP.VAR.1.part";
  emptying_error() = EIO;
  const platform_test::ChildOutcome outcome = platform_test::as_another_user([&] {
    write_bytes(source, fresh);
    platform::in_place_copy::Seams seams;
    seams.copy_error = EIO;
    const platform::in_place_copy::Result result =
        platform::in_place_copy::write_in_place(source.string(), file.string(), seams);
    std::fputs(platform::write_failure_text(platform::in_place_copy::refusal(file.string(), file.string(), result))
                   .c_str(),
               stderr);
  });
  emptying_error() = 0;
  fs::permissions(closed, fs::perms(0755));
  if (WIFEXITED(outcome.status) && WEXITSTATUS(outcome.status) == 90) GTEST_SKIP() << "the user cannot be changed";
  ASSERT_TRUE(WIFEXITED(outcome.status) && WEXITSTATUS(outcome.status) == 0) << outcome.err;
  std::vector<fs::path> kept;
  for (const fs::directory_entry& e : fs::directory_iterator(own)) kept.push_back(e.path());
  ASSERT_EQ(kept.size(), 1u) << outcome.err;
  EXPECT_TRUE(bytes_of(kept[0]) == fresh);
  const std::string left = bytes_of(file);
  EXPECT_FALSE(left == earlier || left == fresh || left.empty()) << "the disk left no mixed file to speak of";
  EXPECT_EQ(outcome.err, "Error # 75 Path/File access error\rCannot write SWEEP.VAR in the folder " + closed.string() +
                             ": Input/output error (the copy over the file failed after it had begun; the file "
                             "could not be emptied (Input/output error): it is part new, part old; the whole new "
                             "file is " +
                             kept[0].string() + ")");
}

// Where no name can be made for the whole new file and it cannot be marked
// kept either (a file system gone read-only), it stays under its temporary
// name, which the next run's clean-up in its folder deletes: the box says
// so, and that it must be moved before then. Fault guarded: the box gave
// that name as where the whole new file was, and the next run deleted it.
class UnmarkedWholeFile : public testing::Test {
 protected:
  ~UnmarkedWholeFile() override { naming() = {}; }
};

TEST_F(UnmarkedWholeFile, IsSaidToGoWithTheNextRunsCleanUp) {
  TempFolder folder;
  folder.write("SWEEP.VAR", pattern(60000, 'a'));
  const std::string temporary = platform::temporary_name::of(folder.path() / "SWEEP.VAR").string();
  write_bytes(temporary, pattern(200000, 'A'));
  platform::in_place_copy::Seams seams;
  seams.copy_error = EIO;
  naming() = {ENOSPC, ENOSPC, EROFS};
  const platform::in_place_copy::Result result =
      platform::in_place_copy::write_in_place(temporary, folder.file("SWEEP.VAR"), seams);
  naming() = {};
  EXPECT_EQ(result.whole_copy, temporary);
  EXPECT_EQ(platform::write_failure_text(platform::in_place_copy::refusal(folder.file("SWEEP.VAR"),
                                                                          folder.file("SWEEP.VAR"), result)),
            "Error # 75 Path/File access error\rCannot write SWEEP.VAR in the folder " + folder.path().string() +
                ": Input/output error (the copy over the file failed after it had begun; the file there was emptied "
                "and deleted; the whole new file is " +
                temporary +
                ", which could not be marked kept (Read-only file system): the next run in its folder deletes it, "
                "so move it before then)");
  // As the box says.
  EXPECT_EQ(platform::temporary_name::remove_left_over(folder.path(), {"SWEEP.VAR"}), 1);
}

// Names of the run's process number already taken -- an earlier run's
// kept file, or names another user can guess and make before the run (in a
// shared folder) -- are never written over: the whole new file takes one
// of random letters after them, which no one could make first, and what
// stood under the others stays as it was.
class TakenNames : public testing::TestWithParam<int> {};

TEST_P(TakenNames, AreNotWrittenOverAndLeaveTheWholeFileANameOfItsOwn) {
  TempFolder folder;
  folder.write("SWEEP.VAR", "earlier");
  folder.write("new", "new");
  const std::string taken = "SWEEP.VAR.whole-" + std::to_string(getpid());
  const auto name = [&](int n) { return n == 0 ? taken : taken + "-" + std::to_string(n); };
  for (int n = 0; n < GetParam(); ++n) folder.write(name(n), "made before");
  platform::in_place_copy::Seams seams;
  seams.copy_error = EIO;
  const platform::in_place_copy::Result result =
      platform::in_place_copy::write_in_place(folder.file("new"), folder.file("SWEEP.VAR"), seams);
  const std::string kept = fs::path(result.whole_copy).filename().string();
  ASSERT_TRUE(kept.starts_with(taken + "-")) << kept;
  const std::string suffix = kept.substr(taken.size() + 1);
  EXPECT_GE(suffix.size(), 12u) << "too few letters to be beyond guessing";
  EXPECT_EQ(suffix.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789"), std::string::npos) << suffix;
  EXPECT_EQ(folder.read(kept), "new");
  for (int n = 0; n < GetParam(); ++n) EXPECT_EQ(folder.read(name(n)), "made before") << name(n);
  EXPECT_FALSE(fs::exists(folder.path() / "new"));
}

// The name of the process alone (an earlier run's kept file), and every
// name of it with "-1" to "-99".
INSTANTIATE_TEST_SUITE_P(Names, TakenNames, testing::Values(1, 100), [](const auto& info) {
  return std::string(info.param == 1 ? "AnEarlierRunsKeptFile" : "EveryNameOfTheProcessNumber");
});

// Where no hard link can be made for the whole new file (a file system
// without them, EMLINK, no room for the link), it still takes its name of
// its own, by a rename that replaces nothing, or where the file system
// has no such rename, over an empty file made there for it. Where no name
// can be made at all, it stays under its temporary name, marked kept, and
// the clean-up of left-over temporaries leaves it; the box names it.
struct NamingCase {
  const char* name;
  Naming faults;
  bool own_name;  // under "SWEEP.VAR.whole-<pid>"; else under its temporary name
};

class KeptWhereNoHardLinkCanBeMade : public testing::TestWithParam<NamingCase> {
 protected:
  ~KeptWhereNoHardLinkCanBeMade() override { naming() = {}; }
};

TEST_P(KeptWhereNoHardLinkCanBeMade, UnderANameNoCleanUpTakes) {
  const NamingCase& c = GetParam();
  TempFolder folder;
  folder.write("SWEEP.VAR", pattern(60000, 'a'));
  const std::string fresh = pattern(200000, 'A');
  const std::string temporary = platform::temporary_name::of(folder.path() / "SWEEP.VAR").string();
  write_bytes(temporary, fresh);
  platform::in_place_copy::Seams seams;
  seams.copy_error = EIO;
  naming() = c.faults;
  const platform::in_place_copy::Result result =
      platform::in_place_copy::write_in_place(temporary, folder.file("SWEEP.VAR"), seams);
  naming() = {};
  const std::string own = folder.file("SWEEP.VAR.whole-" + std::to_string(getpid()));
  EXPECT_EQ(result.whole_copy, c.own_name ? own : temporary);
  EXPECT_EQ(fs::exists(temporary), !c.own_name) << "under both names, or under neither";
  // The next run in the folder cleans up: the whole file stays.
  platform::temporary_name::remove_left_over(folder.path(), {"SWEEP.VAR"});
  EXPECT_TRUE(bytes_of(result.whole_copy) == fresh) << "the whole new file is not where the box says";
}

INSTANTIATE_TEST_SUITE_P(
    FileSystems, KeptWhereNoHardLinkCanBeMade,
    testing::Values(NamingCase{"NoHardLinks", {EPERM, 0}, true},
                    NamingCase{"TooManyLinks", {EMLINK, 0}, true},
                    NamingCase{"NoHardLinksNorARenameThatReplacesNothing", {EPERM, EINVAL}, true},
                    NamingCase{"NoRoomForAnyName", {ENOSPC, ENOSPC}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Guards where the deferral of an end at once begins: on a file system that
// reserves nothing, the part beyond the file's old end is written first,
// and a second stop while it is written runs the copy on to its end, the
// file whole and new, not its old bytes with a part of the new end.
TEST(CopyInPlace, ASecondStopWhileTheNewEndIsWrittenFirstEndsTheProcessOnlyOnceTheCopyIsDone) {
  TempFolder folder;
  const std::string earlier = pattern(100000, 'a'), fresh = pattern(300000, 'A');
  folder.write("SWEEP.VAR", earlier);
  folder.write("new", fresh);
  const pid_t pid = fork();
  if (pid == 0) {
    platform::stop_signals::install();
    reservation() = Reservation::Unsupported;
    two_stops_at() = static_cast<off_t>(earlier.size());  // the new end's first block
    platform::in_place_copy::write_in_place(folder.file("new"), folder.file("SWEEP.VAR"));
    _exit(0);
  }
  ASSERT_GT(pid, 0);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 128 + SIGINT) << status;
  EXPECT_TRUE(bytes_of(folder.path() / "SWEEP.VAR") == fresh)
      << "not the new file whole: " << fs::file_size(folder.path() / "SWEEP.VAR") << " bytes";
}

// SWEEP.VAR ("earlier") held by another writer, and the new content ("new").
class HeldByAnotherWriter : public testing::Test {
 protected:
  void SetUp() override {
    folder_.write("SWEEP.VAR", "earlier");
    folder_.write("new", "new");
    other_ = platform_test::held_by_another_writer(folder_.file("SWEEP.VAR"));
    ASSERT_GE(other_, 0);
  }
  void TearDown() override {
    if (other_ >= 0) ::close(other_);
  }

  platform::in_place_copy::Result write(const platform::in_place_copy::Seams& seams = {}) {
    return platform::in_place_copy::write_in_place(folder_.file("new"), folder_.file("SWEEP.VAR"), seams);
  }

  TempFolder folder_;
  int other_ = -1;
};

// Guards the wait for another writer that a run has when nothing sets one:
// a writer that lets go after a tenth of a second is waited for, and the
// file written whole.
TEST_F(HeldByAnotherWriter, ThatLetsGoSoonIsWaitedForByDefault) {
  std::thread lets_go([this] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ::flock(other_, LOCK_UN);
  });
  const platform::in_place_copy::Result result = write();
  lets_go.join();
  EXPECT_EQ(result.error, 0);
  EXPECT_EQ(folder_.read("SWEEP.VAR"), "new");
}

// A stop while another writer is waited for ends the wait at once: the
// file as it was, the new content the caller's to remove.
TEST_F(HeldByAnotherWriter, AStopEndsTheWaitForIt) {
  platform::stop_signals::install();
  int looks = 0;
  platform::in_place_copy::Seams seams;
  seams.wait = std::chrono::minutes(10);
  seams.waiting = [&] {
    if (++looks == 1) raise(SIGTERM);
    if (looks == 2) ::flock(other_, LOCK_UN);  // the wait went on: the copy is written
  };
  const platform::in_place_copy::Result result = write(seams);
  platform::stop_signals::reset_for_tests();
  EXPECT_EQ(result.error, EINTR);
  EXPECT_EQ(looks, 1);
  EXPECT_EQ(result.whole_copy, "");
  EXPECT_EQ(folder_.read("SWEEP.VAR"), "earlier");
  EXPECT_EQ(folder_.read("new"), "new");
}

// Two runs that write one file in place at once (the second comes while the
// first, its new bytes written, has yet to truncate and sync it) take
// turns: the second waits for the first, then writes, or gives up when its
// wait is over, the file the first's output. Never the bytes of both.
struct TurnCase {
  const char* name;
  std::chrono::milliseconds second_waits;
  int second_error;
  bool second_last;  // the file ends as the second's output; else the first's
};

class TwoWriters : public testing::TestWithParam<TurnCase> {};

TEST_P(TwoWriters, TakeTurns) {
  const TurnCase& c = GetParam();
  TempFolder folder;
  folder.write("SWEEP.VAR", pattern(100000, '0'));
  const std::string first = pattern(60000, 'a'), second = pattern(150000, 'A');
  folder.write("first", first);
  folder.write("second", second);
  // Set once the second has found the file held, or has ended.
  std::mutex mutex;
  std::condition_variable changed;
  bool second_held_or_done = false;
  const auto tell = [&] {
    const std::lock_guard<std::mutex> lock(mutex);
    second_held_or_done = true;
    changed.notify_all();
  };
  platform::in_place_copy::Result second_result;
  std::thread second_run;
  platform::in_place_copy::Seams first_seams;
  first_seams.before_truncate = [&] {
    second_run = std::thread([&] {
      platform::in_place_copy::Seams seams;
      seams.wait = c.second_waits;
      seams.waiting = tell;
      second_result = platform::in_place_copy::write_in_place(folder.file("second"), folder.file("SWEEP.VAR"), seams);
      tell();
    });
    std::unique_lock<std::mutex> lock(mutex);
    changed.wait(lock, [&] { return second_held_or_done; });
  };
  const platform::in_place_copy::Result first_result =
      platform::in_place_copy::write_in_place(folder.file("first"), folder.file("SWEEP.VAR"), first_seams);
  second_run.join();
  EXPECT_EQ(first_result.error, 0);
  EXPECT_EQ(second_result.error, c.second_error);
  EXPECT_TRUE(folder.read("SWEEP.VAR") == (c.second_last ? second : first)) << "not one output, whole";
}

INSTANTIATE_TEST_SUITE_P(
    Waits, TwoWriters,
    testing::Values(TurnCase{"TheSecondWaitsForTheFirst", std::chrono::minutes(10), 0, true},
                    TurnCase{"TheSecondGivesUpAfterItsWait", std::chrono::milliseconds(0), EWOULDBLOCK, false}),
    [](const auto& info) { return std::string(info.param.name); });

// What is no plain file (a pipe with a reader) is never written in place,
// also by an empty new file, which reserves nothing: it stays, and nothing
// is kept as a failed copy.
class NoPlainFile : public testing::TestWithParam<std::size_t> {};

TEST_P(NoPlainFile, IsNotWrittenInPlace) {
  TempFolder folder;
  const fs::path pipe = folder.path() / "SWEEP.VAR";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0666), 0);
  const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(reader, 0);
  folder.write("new", std::string(GetParam(), 'n'));
  const platform::in_place_copy::Result result =
      platform::in_place_copy::write_in_place(folder.file("new"), pipe.string());
  ::close(reader);
  EXPECT_EQ(result.error, EINVAL);
  EXPECT_EQ(result.whole_copy, "");
  struct stat info {};
  EXPECT_TRUE(::lstat(pipe.c_str(), &info) == 0 && S_ISFIFO(info.st_mode)) << "the pipe is gone";
  EXPECT_TRUE(fs::exists(folder.path() / "new"));
}

INSTANTIATE_TEST_SUITE_P(NewSizes, NoPlainFile, testing::Values(0u, 5000u));

// --- moves by name in a sticky folder ------------------------------------------

// A shared sticky folder (mode 1777, root's) where a user of its own moves
// ELLIPSE.plm over Sweep.PLM, either of them root's (mode `*_mode`; 0: the
// run's own, or none there). The folder refuses the rename of root's file
// and over it: the file goes by a copy, written over root's Sweep.PLM in
// place where it may be written; or the box says why, Sweep.PLM as it was.
struct MoveCase {
  const char* name;
  mode_t source_mode;  // root's ELLIPSE.plm; 0: the run's own
  mode_t target_mode;  // root's Sweep.PLM; 0: none there
  Reservation reservation;
  const char* box;     // "" when the move is done; FOLDER for the folder
};

class MoveInAStickyFolder : public testing::TestWithParam<MoveCase> {
 protected:
  ~MoveInAStickyFolder() override { reservation() = Reservation::Real; }
};

TEST_P(MoveInAStickyFolder, IsDoneByACopyOrSaysWhy) {
  const MoveCase& c = GetParam();
  if (geteuid() != 0) GTEST_SKIP() << "only root leaves a file of another user here";
  TempFolder folder;
  const fs::path shared = platform_test::make_shared_sticky_folder(folder.path());
  const fs::path source = shared / "ELLIPSE.plm", target = shared / "Sweep.PLM";
  const std::string drawing = pattern(30000, 'A'), earlier = pattern(20000, 'a');
  if (c.source_mode != 0) {
    write_bytes(source, drawing);
    fs::permissions(source, static_cast<fs::perms>(c.source_mode));
  }
  if (c.target_mode != 0) {
    write_bytes(target, earlier);
    fs::permissions(target, static_cast<fs::perms>(c.target_mode));
  }
  reservation() = c.reservation;
  const platform_test::ChildOutcome outcome = platform_test::as_another_user([&] {
    if (c.source_mode == 0) write_bytes(source, drawing);
    // By their names in the working directory, as a run moves them.
    if (chdir(shared.c_str()) != 0) _exit(91);
    try {
      platform::names::move_over("ELLIPSE.plm", "Sweep.PLM");
    } catch (const platform::WriteError& e) {
      std::fputs(platform::write_failure_text(e).c_str(), stderr);
    } catch (const platform::RunError& e) {
      std::fprintf(stderr, "RunError %d", e.number());
    }
  });
  reservation() = Reservation::Real;
  if (WIFEXITED(outcome.status) && WEXITSTATUS(outcome.status) == 90) GTEST_SKIP() << "the user cannot be changed";
  ASSERT_TRUE(WIFEXITED(outcome.status) && WEXITSTATUS(outcome.status) == 0) << outcome.err;
  const std::string box = platform_test::naming_folder(c.box, shared.string());
  EXPECT_EQ(outcome.err, box);
  struct stat info {};
  if (box.empty()) {
    EXPECT_TRUE(bytes_of(target) == drawing) << "Sweep.PLM is not the drawing";
    ASSERT_EQ(::stat(target.c_str(), &info), 0);
    // Root's file stays root's, with its mode; a new one is the run's.
    EXPECT_EQ(info.st_uid, c.target_mode != 0 ? 0u : 65534u);
    EXPECT_EQ(info.st_mode & 07777, c.target_mode != 0 ? c.target_mode : info.st_mode & 07777);
    // Root's ELLIPSE.plm cannot be deleted by another user: it stays, a copy.
    EXPECT_EQ(fs::exists(source), c.source_mode != 0);
  } else {
    EXPECT_TRUE(bytes_of(target) == earlier) << "Sweep.PLM changed";
    EXPECT_TRUE(bytes_of(source) == drawing) << "ELLIPSE.plm changed";
  }
  EXPECT_TRUE(!fs::exists(source) || bytes_of(source) == drawing) << "ELLIPSE.plm changed";
  EXPECT_TRUE(platform_test::temporaries_in(shared).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Files, MoveInAStickyFolder,
    testing::Values(
        MoveCase{"OverAnotherUsersWritableFile", 0, 0666, Reservation::Real, ""},
        MoveCase{"AnotherUsersFileToANewName", 0666, 0, Reservation::Real, ""},
        MoveCase{"AnotherUsersFileOverAnotherUsersFile", 0666, 0666, Reservation::Real, ""},
        MoveCase{"OverAnotherUsersReadOnlyFile", 0, 0644, Reservation::Real,
                 "Error # 75 Path/File access error\rCannot write Sweep.PLM in the folder FOLDER: Permission denied "
                 "(the folder is sticky and the file is another user's)"},
        MoveCase{"OverAnotherUsersFileWithoutRoom", 0, 0666, Reservation::NoRoom,
                 "Error # 61 Disk full\rCannot write Sweep.PLM in the folder FOLDER: No space left on device"}),
    [](const auto& info) { return std::string(info.param.name); });

// The same move on a failing disk, whose copy over root's Sweep.PLM fails
// after it had begun: Sweep.PLM, which the folder keeps from the run, is
// left empty, not mixed, the drawing stays whole under the name the box
// gives, and ELLIPSE.plm stays.
TEST(MoveInAStickyFolderOnAFailingDisk, KeepsTheWholeDrawingWhereTheBoxSays) {
  if (geteuid() != 0) GTEST_SKIP() << "only root leaves a file of another user here";
  TempFolder folder;
  const fs::path shared = platform_test::make_shared_sticky_folder(folder.path());
  const fs::path source = shared / "ELLIPSE.plm", target = shared / "Sweep.PLM";
  const std::string drawing = pattern(30000, 'A');
  write_bytes(target, pattern(20000, 'a'));
  fs::permissions(target, fs::perms(0666));
  reservation() = Reservation::FailingDisk;
  const platform_test::ChildOutcome outcome = platform_test::as_another_user([&] {
    write_bytes(source, drawing);
    if (chdir(shared.c_str()) != 0) _exit(91);
    try {
      platform::names::move_over("ELLIPSE.plm", "Sweep.PLM");
    } catch (const platform::WriteError& e) {
      std::fputs(platform::write_failure_text(e).c_str(), stderr);
    }
  });
  reservation() = Reservation::Real;
  if (WIFEXITED(outcome.status) && WEXITSTATUS(outcome.status) == 90) GTEST_SKIP() << "the user cannot be changed";
  ASSERT_TRUE(WIFEXITED(outcome.status) && WEXITSTATUS(outcome.status) == 0) << outcome.err;
  std::vector<fs::path> kept;
  for (const fs::directory_entry& e : fs::directory_iterator(shared)) {
    if (e.path().filename().string().starts_with("Sweep.PLM.whole-")) kept.push_back(e.path());
  }
  ASSERT_EQ(kept.size(), 1u) << outcome.err;
  EXPECT_EQ(outcome.err, "Error # 75 Path/File access error\rCannot write Sweep.PLM in the folder " + shared.string() +
                             ": Input/output error (the copy over the file failed after it had begun; the file "
                             "there was emptied; the whole new file is " +
                             kept[0].string() + ")");
  EXPECT_TRUE(bytes_of(kept[0]) == drawing);
  EXPECT_EQ(fs::file_size(target), 0u) << "Sweep.PLM is left mixed, looking whole";
  struct stat info {};
  ASSERT_EQ(::stat(target.c_str(), &info), 0);
  EXPECT_EQ(info.st_uid, 0u);
  EXPECT_TRUE(bytes_of(source) == drawing) << "ELLIPSE.plm changed";
  EXPECT_TRUE(platform_test::temporaries_in(shared).empty());
}

// Refusals that no copy gets round: another user's link in a sticky folder
// is replaced by a rename, never written through, so its rename refused
// leaves the file it leads to as it was; and a folder that refuses every
// change (r-x for the run) refuses the move with the reason, the file there
// untouched, though that file may be written.
struct RefusedMoveCase {
  const char* name;
  bool link;  // Sweep.PLM is root's link to root's file elsewhere; else the folder is r-x
  const char* reason;
};

class MoveRefused : public testing::TestWithParam<RefusedMoveCase> {};

TEST_P(MoveRefused, LeavesTheFileAsItWasAndSaysWhy) {
  const RefusedMoveCase& c = GetParam();
  if (geteuid() != 0) GTEST_SKIP() << "only root leaves a file of another user here";
  TempFolder folder;
  fs::permissions(folder.path(), fs::perms(0755));
  const fs::path shared = folder.path() / "shared", elsewhere = folder.path() / "elsewhere.plm";
  fs::create_directory(shared);
  const std::string earlier = pattern(2000, 'a'), drawing = pattern(3000, 'A');
  write_bytes(elsewhere, earlier);
  fs::permissions(elsewhere, fs::perms(0666));
  write_bytes(shared / "ELLIPSE.plm", drawing);
  fs::permissions(shared / "ELLIPSE.plm", fs::perms(0666));
  if (c.link) {
    fs::create_symlink(elsewhere, shared / "Sweep.PLM");
    fs::permissions(shared, fs::perms(01777));
  } else {
    fs::copy_file(elsewhere, shared / "Sweep.PLM");
    fs::permissions(shared / "Sweep.PLM", fs::perms(0666));
    fs::permissions(shared, fs::perms(0555));
  }
  const platform_test::ChildOutcome outcome = platform_test::as_another_user([&] {
    if (chdir(shared.c_str()) != 0) _exit(91);
    try {
      platform::names::move_over("ELLIPSE.plm", "Sweep.PLM");
    } catch (const platform::WriteError& e) {
      std::fputs(platform::write_failure_text(e).c_str(), stderr);
    }
  });
  fs::permissions(shared, fs::perms(0755));
  if (WIFEXITED(outcome.status) && WEXITSTATUS(outcome.status) == 90) GTEST_SKIP() << "the user cannot be changed";
  ASSERT_TRUE(WIFEXITED(outcome.status) && WEXITSTATUS(outcome.status) == 0) << outcome.err;
  EXPECT_EQ(outcome.err, "Error # 75 Path/File access error\rCannot write Sweep.PLM in the folder " + shared.string() +
                             ": " + c.reason);
  EXPECT_TRUE(bytes_of(elsewhere) == earlier) << "the file the link leads to changed";
  EXPECT_TRUE(bytes_of(shared / "Sweep.PLM") == earlier) << "Sweep.PLM changed";
  EXPECT_EQ(fs::is_symlink(shared / "Sweep.PLM"), c.link);
  EXPECT_TRUE(bytes_of(shared / "ELLIPSE.plm") == drawing);
  EXPECT_TRUE(platform_test::temporaries_in(shared).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Folders, MoveRefused,
    testing::Values(RefusedMoveCase{"AnotherUsersLinkInAStickyFolder", true,
                                    "Operation not permitted (the folder is sticky and the file is another user's)"},
                    RefusedMoveCase{"AFolderThatRefusesEveryChange", false, "Permission denied"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
