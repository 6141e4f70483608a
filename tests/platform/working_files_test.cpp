// Working files (the smoothing's INDEX41.DAT, contour's Text.tmp) are the
// run's own: one made anew replaces only an earlier plain file of the
// runner's, and whatever else stands under the name -- a link, a pipe, a
// socket, a folder, another user's file, or a file another program puts
// there while the run makes its own -- is refused by what it is, never
// opened, written or deleted.
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "platform/file_names.h"
#include "platform/file_table.h"
#include "platform/output_files.h"
#include "platform/run_error.h"
#include "tests/platform/temp_folder.h"

namespace {

namespace fs = std::filesystem;

constexpr uid_t kAnotherUser = 65534;

std::string user_name(uid_t uid) {
  const struct passwd* entry = ::getpwuid(uid);
  return entry ? entry->pw_name : "number " + std::to_string(uid);
}

// What stands at the working file's name before the run makes its own.
struct Standing {
  const char* name;
  enum Kind { Link, Pipe, Socket, Folder, AnotherUsersFile } kind;
  const char* why;  // after "Cannot write INDEX41.DAT in the folder F: "; NAME: the file's path, USER: the owner
};

class WorkingFileMadeAnew : public ::testing::TestWithParam<Standing> {
 protected:
  WorkingFileMadeAnew() : folder(true) {}

  // Puts the kind of file at `path`; false where this user cannot.
  static bool put(Standing::Kind kind, const fs::path& path) {
    switch (kind) {
      case Standing::Link:
        std::ofstream(path.parent_path() / "elsewhere") << "a file of the runner's own";
        fs::create_symlink("elsewhere", path);
        return true;
      case Standing::Pipe:
        return ::mkfifo(path.c_str(), 0666) == 0;
      case Standing::Socket: {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un at{};
        at.sun_family = AF_UNIX;
        std::strncpy(at.sun_path, path.c_str(), sizeof at.sun_path - 1);
        const bool bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&at), sizeof at) == 0;
        ::close(fd);
        return bound;
      }
      case Standing::Folder:
        return fs::create_directory(path);
      case Standing::AnotherUsersFile:
        std::ofstream(path) << "another user's bytes";
        return ::geteuid() == 0 && ::chown(path.c_str(), kAnotherUser, kAnotherUser) == 0 &&
               ::chmod(path.c_str(), 0666) == 0;
    }
    return false;
  }

  static std::string why(const Standing& c, const fs::path& path) {
    std::string text = c.why;
    if (const std::size_t at = text.find("NAME"); at != std::string::npos) text.replace(at, 4, path.string());
    if (const std::size_t at = text.find("USER"); at != std::string::npos) text.replace(at, 4, user_name(kAnotherUser));
    return text;
  }

  platform_test::TempFolder folder;
  platform::FileTable files;
};

// Fault guarded: the smoothing deleted a person's pipe, socket or link at
// INDEX41.DAT without a word, and wrote its index into another user's file
// there. Now the make is refused with the box's words, the run's clean-up
// of its working files passes it over too, and it stays as it was.
TEST_P(WorkingFileMadeAnew, IsRefusedAndWhatStandsThereStays) {
  const Standing& c = GetParam();
  const fs::path path = folder.path() / "INDEX41.DAT";
  if (!put(c.kind, path)) GTEST_SKIP() << "this user cannot make " << c.name;
  struct stat before {};
  ASSERT_EQ(::lstat(path.c_str(), &before), 0);

  try {
    files.open_anew(1, "INDEX41.DAT", platform::OpenMode::Random, 48);
    ADD_FAILURE() << "the file there was taken for the run's own";
  } catch (const platform::WriteError& e) {
    EXPECT_EQ(e.number(), platform::err::kPathFileAccess);
    EXPECT_EQ(e.folder(), folder.path().string());
    EXPECT_EQ(e.reason(), why(c, path));
  }
  EXPECT_FALSE(platform::names::remove_own_file("INDEX41.DAT"));

  struct stat after {};
  ASSERT_EQ(::lstat(path.c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_mode, before.st_mode);
  EXPECT_EQ(after.st_uid, before.st_uid);
  if (c.kind == Standing::Link) {
    EXPECT_EQ(folder.read("elsewhere"), "a file of the runner's own");
  }
  if (c.kind == Standing::AnotherUsersFile) {
    EXPECT_EQ(folder.read("INDEX41.DAT"), "another user's bytes");
  }
  EXPECT_EQ(files.open_count(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, WorkingFileMadeAnew,
    ::testing::Values(
        Standing{"Link", Standing::Link,
                 "NAME is a symbolic link, not a plain file: the run makes its working file there anew, so nothing "
                 "is written through it and it stays as it is"},
        Standing{"Pipe", Standing::Pipe, "NAME is a named pipe (FIFO), not a plain file: nothing is written to it"},
        Standing{"Socket", Standing::Socket, "NAME is a socket, not a plain file: nothing is written to it"},
        Standing{"Folder", Standing::Folder, "Is a directory"},
        Standing{"AnotherUsersFile", Standing::AnotherUsersFile,
                 "NAME belongs to the user USER: a working file is the run's own, so nothing is written to it and it "
                 "stays as it is"}),
    [](const auto& info) { return std::string(info.param.name); });

// An earlier run's file of the runner's at the name is replaced by a new,
// empty one, which the clean-up then deletes as the run's own.
TEST(WorkingFile, AnEarlierRunsFileIsReplacedByAnEmptyOne) {
  platform_test::TempFolder folder(true);
  folder.write("INDEX41.DAT", "an earlier run's index");
  struct stat before {};
  ASSERT_EQ(::stat(folder.file("INDEX41.DAT").c_str(), &before), 0);
  platform::FileTable files;
  files.open_anew(1, "index41.dat", platform::OpenMode::Random, 48);
  EXPECT_EQ(files.get(1).length(), 0);
  files.close(1);
  EXPECT_TRUE(platform::names::remove_own_file("INDEX41.DAT"));
  EXPECT_FALSE(fs::exists(folder.path() / "INDEX41.DAT"));
}

// Fault guarded: a file that another program made at the name between the
// run's look and its create was opened and written, another user's in a
// shared folder included. The create is exclusive, and what took the name
// meanwhile is refused and left as it was.
TEST(WorkingFile, AFileMadeBetweenTheLookAndTheCreateIsNeverOpened) {
  for (const bool another_users : {false, true}) {
    if (another_users && ::geteuid() != 0) continue;
    platform_test::TempFolder folder;
    const fs::path path = folder.path() / "Text.tmp";
    const auto made_meanwhile = [&] {
      std::ofstream(path) << "made meanwhile";
      if (another_users) {
        ASSERT_EQ(::chown(path.c_str(), kAnotherUser, kAnotherUser), 0);
      }
    };
    const std::string expected =
        another_users ? path.string() + " belongs to the user " + user_name(kAnotherUser) +
                            ": a working file is the run's own, so nothing is written to it and it stays as it is"
                      : "File exists: another program made " + path.string() +
                            " as the run made its own, so nothing is written to it and it stays as it is";
    try {
      std::FILE* opened = platform::output_files::make_working(path, 0, made_meanwhile);
      if (opened) {
        std::fputs("the run's items", opened);
        std::fclose(opened);
      }
      ADD_FAILURE() << "what took the name meanwhile was opened";
    } catch (const platform::WriteError& e) {
      EXPECT_EQ(e.reason(), expected);
    }
    EXPECT_EQ(folder.read("Text.tmp"), "made meanwhile");
  }
}

// Fault guarded: the smoothing wrote its index into another user's plain
// file that a run of its own had not made, read back what that user wrote
// meanwhile. The reopening of a working file refuses such a file too.
TEST(WorkingFile, AnotherUsersFileIsNotReopened) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root makes a file of another user";
  platform_test::TempFolder folder(true);
  folder.write("INDEX41.DAT", "another user's bytes");
  ASSERT_EQ(::chown(folder.file("INDEX41.DAT").c_str(), kAnotherUser, kAnotherUser), 0);
  platform::FileTable files;
  EXPECT_THROW(files.open(1, "INDEX41.DAT", platform::OpenMode::Random, 48), platform::WriteError);
  EXPECT_EQ(folder.read("INDEX41.DAT"), "another user's bytes");
}

// A working file that cannot be made (a full disk, a folder without room
// for one more file) names the file, its folder and the system's reason.
TEST(WorkingFile, OneThatCannotBeMadeIsNamedWithTheReason) {
  platform_test::TempFolder folder(true);
  platform::FileTable files;
  files.fail_temporaries({"Text.tmp", ENOSPC});
  try {
    files.open_anew(1, "Text.tmp", platform::OpenMode::Binary);
    ADD_FAILURE() << "made";
  } catch (const platform::WriteError& e) {
    EXPECT_EQ(e.number(), platform::err::kDiskFull);
    EXPECT_EQ(e.path(), (folder.path() / "Text.tmp").string());
    EXPECT_EQ(e.folder(), folder.path().string());
    EXPECT_EQ(e.reason(), std::strerror(ENOSPC));
  }
  EXPECT_FALSE(fs::exists(folder.path() / "Text.tmp"));
}

}  // namespace
