// What the file layer does besides the temporary and the rename: every file
// it opens is close-on-exec, the folder is synced once a file is renamed
// into place, and a folder that takes no temporary, or refuses the rename
// over the file, has its writable files written in place.
#include <dlfcn.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <chrono>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/file_names.h"
#include "platform/file_table.h"
#include "platform/output_files.h"
#include "platform/read_all.h"
#include "platform/temporary_name.h"
#include "platform/run_error.h"
#include "platform/stop_signals.h"
#include "platform/write_failure.h"
#include "tests/platform/another_writer.h"
#include "tests/platform/as_another_user.h"
#include "tests/platform/program_end_of.h"
#include "tests/platform/sync_spy.h"
#include "tests/platform/temp_folder.h"
#include "tests/platform/temporaries_in.h"

namespace {

namespace fs = std::filesystem;
using platform_test::data_synced;
using platform_test::synced;

// At each sync (sync_spy.h) the descriptors then open on files of a watched
// folder are noted too: the syncs come while the file layer holds every
// descriptor of a close.
fs::path& watched_folder() {
  static fs::path folder;
  return folder;
}
// Each descriptor's file, and whether it is close-on-exec.
std::vector<std::pair<std::string, bool>>& seen_at_syncs() {
  static std::vector<std::pair<std::string, bool>> seen;
  return seen;
}

// The descriptors of this process open on files of `folder`, with whether
// each is close-on-exec.
std::vector<std::pair<std::string, bool>> descriptors_in(const fs::path& folder) {
  std::vector<std::pair<std::string, bool>> found;
  for (const fs::directory_entry& e : fs::directory_iterator("/proc/self/fd")) {
    std::error_code ec;
    const fs::path to = fs::read_symlink(e.path(), ec);
    if (ec || to.parent_path() != folder) continue;
    const int flags = fcntl(std::stoi(e.path().filename().string()), F_GETFD);
    found.emplace_back(to.filename().string(), flags >= 0 && (flags & FD_CLOEXEC) != 0);
  }
  return found;
}

void look_at_descriptors() {
  if (watched_folder().empty()) return;
  for (auto& seen : descriptors_in(watched_folder())) seen_at_syncs().push_back(std::move(seen));
}

// A rename the folder refuses, on demand: renames onto a file of this name
// fail with `error`.
struct RenameRefusal {
  std::string onto;
  int error = 0;
};
RenameRefusal& rename_refusal() {
  static RenameRefusal refusal;
  return refusal;
}

}  // namespace

// The descriptors are looked at wherever the file layer syncs.
const bool kLooksAtDescriptors = (platform_test::at_each_sync() = look_at_descriptors, true);

extern "C" int rename(const char* from, const char* to) noexcept {
  using Rename = int (*)(const char*, const char*);
  static const auto real = reinterpret_cast<Rename>(dlsym(RTLD_NEXT, "rename"));
  const RenameRefusal& refusal = rename_refusal();
  if (refusal.error != 0 && fs::path(to).filename() == refusal.onto) {
    errno = refusal.error;
    return -1;
  }
  return real(from, to);
}

namespace {

using platform::FileTable;
using platform::OpenMode;
using platform_test::TempFolder;

class CloseOnExec : public testing::TestWithParam<OpenMode> {};

TEST_P(CloseOnExec, EveryFileTheTableOpens) {
  TempFolder folder;
  folder.write("SWEEP.VAR", "previous");
  FileTable files;
  files.open(1, folder.file("SWEEP.VAR"), GetParam(), 16);
  const auto open = descriptors_in(fs::canonical(folder.path()));
  ASSERT_EQ(open.size(), 1u);
  EXPECT_TRUE(open[0].second) << open[0].first;
}

INSTANTIATE_TEST_SUITE_P(Modes, CloseOnExec,
                         testing::Values(OpenMode::Input, OpenMode::Output, OpenMode::Append, OpenMode::Binary,
                                         OpenMode::Random, OpenMode::Scratch));

// The reader of help books and UI scripts: its descriptor, seen while it
// waits on a pipe for the bytes, is close-on-exec.
TEST(CloseOnExec, TheWholeFileReader) {
  TempFolder folder;
  const fs::path pipe_path = fs::canonical(folder.path()) / "sweep.script";
  ASSERT_EQ(mkfifo(pipe_path.c_str(), 0600), 0);
  std::optional<std::string> got;
  std::thread reader([&] { got = platform::read_all(pipe_path); });
  const int writer = ::open(pipe_path.c_str(), O_WRONLY);  // inherited by children: not close-on-exec
  ASSERT_GE(writer, 0);
  std::vector<std::pair<std::string, bool>> open;
  for (int tries = 0; tries < 5000 && open.size() < 2; ++tries) {
    open = descriptors_in(pipe_path.parent_path());
    if (open.size() < 2) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_EQ(write(writer, "exit\n", 5), 5);
  close(writer);
  reader.join();
  EXPECT_EQ(got, std::optional<std::string>("exit\n"));
  ASSERT_EQ(open.size(), 2u);
  EXPECT_NE(open[0].second, open[1].second) << "the reader's descriptor is close-on-exec, the writer's not";
}

// A child the program starts while a file is being closed inherits none of
// the descriptors the file layer holds then (the one it keeps on the
// temporary past the stream's close, the file written over in place where
// the rename is refused): each is close-on-exec.
struct ClosingCase {
  const char* name;
  OpenMode mode;
  int rename_refused;  // an errno; 0: the rename is done
};

class NoDescriptorInherited : public testing::TestWithParam<ClosingCase> {
 protected:
  ~NoDescriptorInherited() override {
    watched_folder().clear();
    rename_refusal() = {};
  }
};

TEST_P(NoDescriptorInherited, WhileAFileIsClosed) {
  TempFolder folder;
  folder.write("SWEEP.VAR", "previous");
  watched_folder() = fs::canonical(folder.path());
  seen_at_syncs().clear();
  rename_refusal() = {"SWEEP.VAR", GetParam().rename_refused};
  FileTable files;
  const int n = files.open_free(folder.file("SWEEP.VAR"), GetParam().mode);
  files.get(n).write("new");
  files.close(n);
  std::set<std::string> seen;
  for (const auto& [name, close_on_exec] : seen_at_syncs()) {
    seen.insert(name);
    EXPECT_TRUE(close_on_exec) << name;
  }
  EXPECT_TRUE(seen.count("SWEEP.VAR")) << "the kept descriptor was not seen";
}

INSTANTIATE_TEST_SUITE_P(Closes, NoDescriptorInherited,
                         testing::Values(ClosingCase{"Output", OpenMode::Output, 0},
                                         ClosingCase{"Append", OpenMode::Append, 0},
                                         ClosingCase{"RenameRefused", OpenMode::Output, EPERM}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FolderSync, AFileRenamedIntoPlaceHasItsFolderSyncedAtItsClose) {
  TempFolder folder;
  fs::create_directory(folder.path() / "run");
  const fs::path run = fs::canonical(folder.path() / "run");
  FileTable files;
  synced().clear();
  const int n = files.open_free((run / "SWEEP.VAR").string(), OpenMode::Output);
  files.get(n).write("new");
  EXPECT_TRUE(synced().empty());
  files.close(n);
  EXPECT_EQ(synced(), std::vector<std::string>{run.string()});
  synced().clear();
  files.close_all();
  files.get(files.open_free((run / "DA.ASC").string(), OpenMode::Output)).write("cut");
  files.close_all();
  EXPECT_TRUE(synced().empty());  // nothing was renamed
}

// A file put in place by name (a working file renamed over a result) is on
// the disk under that name before the run goes on.
TEST(FolderSync, AFileReplacedByNameHasItsFolderSynced) {
  TempFolder folder;
  const fs::path run = fs::canonical(folder.path());
  folder.write("TEMP_DA.ASC", "new table");
  folder.write("DA.ASC", "previous table");
  synced().clear();
  platform::names::replace_file((run / "TEMP_DA.ASC").string(), (run / "DA.ASC").string());
  EXPECT_EQ(synced(), std::vector<std::string>{run.string()});
  EXPECT_EQ(folder.read("DA.ASC"), "new table");
}

// The bytes of a file written whole reach the disk while it is still the
// temporary: a crash of the system after the rename then finds the whole
// file under its name, never an empty one.
TEST(DataSync, TheBytesAreSyncedBeforeTheFileHasItsName) {
  TempFolder folder;
  const fs::path run = fs::canonical(folder.path());
  FileTable files;
  data_synced().clear();
  const int n = files.open_free((run / "SWEEP.VAR").string(), OpenMode::Output);
  files.get(n).write("new");
  files.close(n);
  EXPECT_EQ(data_synced(), std::vector<std::string>{platform::temporary_name::of(run / "SWEEP.VAR").string()});
}

// A working file that its run deletes again is written whole all the same,
// but its close waits on the disk for neither its bytes nor its folder.
TEST(Scratch, ReachesItsNameWholeWithoutASync) {
  TempFolder folder;
  const fs::path run = fs::canonical(folder.path());
  folder.write("SM_DEBUG.DAT", "previous");
  FileTable files;
  synced().clear();
  data_synced().clear();
  const int n = files.open_free((run / "SM_DEBUG.DAT").string(), OpenMode::Scratch);
  files.get(n).write("new");
  EXPECT_EQ(folder.read("SM_DEBUG.DAT"), "previous") << "under its temporary until the close";
  files.close(n);
  EXPECT_EQ(folder.read("SM_DEBUG.DAT"), "new");
  EXPECT_TRUE(data_synced().empty());
  EXPECT_TRUE(synced().empty());

  files.get(files.open_free((run / "SM_DEBUG.DAT").string(), OpenMode::Scratch)).write("cut");
  files.close_all();
  EXPECT_EQ(folder.read("SM_DEBUG.DAT"), "new") << "abandoned, it never reaches its name";
  EXPECT_TRUE(platform_test::temporaries_in(run).empty()) << "nor leaves its temporary";
}

// --- a folder that takes no temporary ------------------------------------------

// Runs `check` as a user without privileges (root may write any folder),
// and gives what it returned: "" when all was as it should be, else what
// was not.
std::string as_plain_user(const std::function<std::string()>& check) {
  const platform_test::ChildOutcome outcome = platform_test::as_another_user([&] {
    const std::string wrong = check();
    if (!wrong.empty() && write(2, wrong.data(), wrong.size()) < 0) _exit(2);
  });
  if (!WIFEXITED(outcome.status) || WEXITSTATUS(outcome.status) != 0) return outcome.err + " (the child ended badly)";
  return outcome.err;
}

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The folder "locked" (r-x for all) holds SWEEP.VAR (rw for all) and RO.VAR
// (read-only).
class LockedFolder : public testing::Test {
 protected:
  LockedFolder() {
    fs::permissions(folder_.path(), fs::perms(0755));
    locked_ = folder_.path() / "locked";
    fs::create_directory(locked_);
    folder_.write("locked/SWEEP.VAR", "previous");
    folder_.write("locked/RO.VAR", "read-only");
    fs::permissions(locked_ / "SWEEP.VAR", fs::perms(0666));
    fs::permissions(locked_ / "RO.VAR", fs::perms(0444));
    fs::permissions(locked_, fs::perms(0555));
  }
  ~LockedFolder() override { fs::permissions(locked_, fs::perms(0755)); }

  TempFolder folder_;
  fs::path locked_;
};

TEST_F(LockedFolder, AWritableFileThereIsWrittenInPlace) {
  const std::string result = as_plain_user([&]() -> std::string {
    FileTable files;
    const std::uint64_t mark = files.changes();
    const int n = files.open_free((locked_ / "SWEEP.VAR").string(), OpenMode::Output);
    if (read_file(locked_ / "SWEEP.VAR") != "previous") return "emptied before it was written";
    files.get(n).write("new");
    files.close(n);
    if (read_file(locked_ / "SWEEP.VAR") != "new") return "not written in place";
    if (!files.wrote_since((locked_ / "SWEEP.VAR").string(), mark)) return "not told as written";
    // Opened and given up without a write: the file stays as it was.
    files.abandon(files.open_free((locked_ / "SWEEP.VAR").string(), OpenMode::Output));
    if (read_file(locked_ / "SWEEP.VAR") != "new") return "emptied by an open";
    return {};
  });
  EXPECT_EQ(result, "");
}

// Where neither a temporary nor the file itself can be written, the error
// names the file, the folder and the system's reason.
TEST_F(LockedFolder, WhereNeitherWorksTheErrorNamesTheFileTheFolderAndTheReason) {
  const std::string result = as_plain_user([&]() -> std::string {
    std::string wrong;
    for (const char* name : {"NEW.VAR", "RO.VAR"}) {
      FileTable files;
      try {
        files.open_free((locked_ / name).string(), OpenMode::Output);
        wrong += std::string(name) + " opened; ";
      } catch (const platform::WriteError& e) {
        const std::string expected = "Error # 75 Path/File access error\rCannot write " + std::string(name) +
                                     " in the folder " + locked_.string() + ": Permission denied";
        if (platform::write_failure_text(e) != expected) wrong += platform::write_failure_text(e) + "; ";
      }
    }
    return wrong;
  });
  EXPECT_EQ(result, "");
  EXPECT_EQ(read_file(locked_ / "RO.VAR"), "read-only");
}

// A sticky folder that anyone may write (a group's drop folder, the system's
// temporary folder) takes a temporary, but refuses the rename over a file
// that neither the run nor the folder's owner owns: another user's file that
// the run may write is written under the temporary all the same, the file
// there untouched until the close writes the whole of it over the file in
// place, which keeps its owner; a new file is written whole; a file the run
// may not write is refused with the reason.
struct StickyCase {
  const char* name;
  mode_t previous_mode;  // of another user's SWEEP.VAR; 0: none there
  OpenMode mode;
  const char* after;  // the file after the run; nullptr: refused
};

class StickyFolder : public testing::TestWithParam<StickyCase> {};

TEST_P(StickyFolder, WritesAnotherUsersFileWholeInPlaceOrNamesTheReason) {
  const StickyCase& c = GetParam();
  if (geteuid() != 0) GTEST_SKIP() << "only root leaves a file of another user here";
  TempFolder folder;
  const fs::path shared = platform_test::make_shared_sticky_folder(folder.path());
  const fs::path file = shared / "SWEEP.VAR";
  if (c.previous_mode != 0) {
    folder.write("shared/SWEEP.VAR", "previous");
    fs::permissions(file, static_cast<fs::perms>(c.previous_mode));
  }
  const platform_test::ChildOutcome outcome = platform_test::as_another_user([&] {
    FileTable files;
    try {
      const std::uint64_t mark = files.changes();
      const int n = files.open_free(file.string(), c.mode);
      files.get(n).write("new");
      files.get(n).flush();
      if (platform_test::temporaries_in(shared).size() != 1) std::fputs("not written under a temporary", stderr);
      if (c.previous_mode != 0 && read_file(file) != "previous") std::fputs("changed before the close", stderr);
      files.close(n);
      // How a pass knows its result (an append in place tells nothing).
      if (c.mode == OpenMode::Output && !files.wrote_since(file.string(), mark)) {
        std::fputs("not told as written", stderr);
      }
    } catch (const platform::WriteError& e) {
      std::fputs(platform::write_failure_text(e).c_str(), stderr);
    }
  });
  if (WIFEXITED(outcome.status) && WEXITSTATUS(outcome.status) == 90) GTEST_SKIP() << "the user cannot be changed";
  ASSERT_TRUE(WIFEXITED(outcome.status) && WEXITSTATUS(outcome.status) == 0) << outcome.err;
  if (c.after) {
    EXPECT_EQ(outcome.err, "");
    EXPECT_EQ(read_file(file), c.after);
  } else {
    EXPECT_EQ(outcome.err, "Error # 75 Path/File access error\rCannot write SWEEP.VAR in the folder " +
                               shared.string() + ": Permission denied");
    EXPECT_EQ(read_file(file), "previous");
  }
  struct stat info {};
  ASSERT_EQ(stat(file.c_str(), &info), 0);
  EXPECT_EQ(info.st_uid, c.previous_mode != 0 ? 0u : 65534u);
  EXPECT_EQ(std::distance(fs::directory_iterator(shared), fs::directory_iterator()), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Files, StickyFolder,
    testing::Values(StickyCase{"AnotherUsersWritableFile", 0666, OpenMode::Output, "new"},
                    StickyCase{"AnotherUsersWritableFileAppendedTo", 0666, OpenMode::Append, "previousnew"},
                    StickyCase{"ANewFile", 0, OpenMode::Output, "new"},
                    StickyCase{"AnotherUsersReadOnlyFile", 0644, OpenMode::Output, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// The same folder where the run gives up: a disk that fills up while the
// run writes another user's file (60,000 bytes of it there, 100,000 bytes
// to come), or that has no room left for the copy over it at the close.
// The file stays byte for byte as it was, with its owner and mode, the box
// names the file (and where the copy failed, its folder and the reason),
// and no temporary is left.
struct StickyFaultCase {
  const char* name;
  std::optional<platform::WriteFault> write_fault;
  int copy_error;   // the copy in place finds no room; 0: it does
  const char* box;  // FILE for the file's path, FOLDER for its folder
};

class StickyFolderFault : public testing::TestWithParam<StickyFaultCase> {};

TEST_P(StickyFolderFault, LeavesAnotherUsersFileAsItWas) {
  const StickyFaultCase& c = GetParam();
  if (geteuid() != 0) GTEST_SKIP() << "only root leaves a file of another user here";
  TempFolder folder;
  const fs::path shared = platform_test::make_shared_sticky_folder(folder.path());
  const fs::path file = shared / "SWEEP.VAR";
  std::string previous;
  for (int i = 0; previous.size() < 60000; ++i) previous += "root's record " + std::to_string(i) + "\r\n";
  previous.resize(60000);
  folder.write("shared/SWEEP.VAR", previous);
  fs::permissions(file, fs::perms(0666));
  const platform_test::ChildOutcome outcome = platform_test::as_another_user([&] {
    FileTable files;
    if (c.write_fault) files.fail_writes(*c.write_fault);
    if (c.copy_error != 0) files.fail_in_place_copies({"SWEEP.VAR", c.copy_error});
    try {
      const int n = files.open_free(file.string(), OpenMode::Output);
      for (int i = 0; i < 1000; ++i) files.get(n).write(std::string(99, 'n') + "\n");
      files.close(n);
      std::fputs("written", stderr);
    } catch (const platform::WriteError& e) {
      files.close_all();  // as a failing run's clean-up does
      std::fputs(platform::write_failure_text(e).c_str(), stderr);
    }
  });
  if (WIFEXITED(outcome.status) && WEXITSTATUS(outcome.status) == 90) GTEST_SKIP() << "the user cannot be changed";
  ASSERT_TRUE(WIFEXITED(outcome.status) && WEXITSTATUS(outcome.status) == 0) << outcome.err;
  std::string box = c.box;
  if (const std::size_t at = box.find("FILE"); at != std::string::npos) box.replace(at, 4, file.string());
  box = platform_test::naming_folder(box, shared.string());
  EXPECT_EQ(outcome.err, box);
  EXPECT_TRUE(read_file(file) == previous) << "another user's file changed";
  struct stat info {};
  ASSERT_EQ(stat(file.c_str(), &info), 0);
  EXPECT_EQ(info.st_uid, 0u);
  EXPECT_EQ(info.st_mode & 07777, 0666u);
  EXPECT_TRUE(platform_test::temporaries_in(shared).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Faults, StickyFolderFault,
    testing::Values(
        StickyFaultCase{"DiskFullWhileItIsWritten",
                        platform::WriteFault{"SWEEP.VAR", 70000, platform::WriteFault::At::Write}, 0,
                        "Error # 61 Disk full\rFILE"},
        StickyFaultCase{"DiskFullAtItsLastFlush",
                        platform::WriteFault{"SWEEP.VAR", 99990, platform::WriteFault::At::Flush}, 0,
                        "Error # 61 Disk full\rFILE"},
        StickyFaultCase{"NoRoomForTheCopy", std::nullopt, ENOSPC,
                        "Error # 61 Disk full\rCannot write SWEEP.VAR in the folder FOLDER: No space left on device"},
        StickyFaultCase{"QuotaSpentForTheCopy", std::nullopt, EDQUOT,
                        "Error # 61 Disk full\rCannot write SWEEP.VAR in the folder FOLDER: Disk quota exceeded"}),
    [](const auto& info) { return std::string(info.param.name); });

// A rename the folder refuses by its permissions at the close, though it
// took the temporary (a sticky folder whose file changed hands meanwhile):
// the whole temporary is written over the file in place, which keeps its
// identity; where that cannot be done either, the error names the folder
// and the reason. Any other failure of the rename is the disk's. A copy in
// place that finds no room for the whole file leaves the file as it was.
struct RefusedRenameCase {
  const char* name;
  OpenMode mode;
  int error;
  bool folder_in_its_place;  // the file is replaced by a folder before the close
  const char* after;         // the file after the close; nullptr: not written
  const char* box;           // the error's text, with FOLDER for the folder; "" for none
  int copy_error = 0;        // the copy in place finds no room (FileTable::fail_in_place_copies)
};

class RefusedRename : public testing::TestWithParam<RefusedRenameCase> {
 protected:
  ~RefusedRename() override { rename_refusal() = {}; }
};

TEST_P(RefusedRename, WritesTheWholeFileInPlaceOrNamesTheReason) {
  const RefusedRenameCase& c = GetParam();
  TempFolder folder;
  folder.write("SWEEP.VAR", "previous");
  const fs::path file = folder.path() / "SWEEP.VAR";
  const std::optional<platform::names::FileState> before = platform::names::file_state(file.string());
  FileTable files;
  if (c.copy_error != 0) files.fail_in_place_copies({"sweep.var", c.copy_error});
  const std::uint64_t mark = files.changes();
  const int n = files.open_free(file.string(), c.mode);
  files.get(n).write("new");
  if (c.folder_in_its_place) {
    fs::remove(file);
    fs::create_directory(file);
  }
  rename_refusal() = {"SWEEP.VAR", c.error};
  std::string box;
  try {
    files.close(n);
  } catch (const platform::WriteError& e) {
    box = platform::write_failure_text(e);
  }
  EXPECT_EQ(box, platform_test::naming_folder(c.box, folder.path().string()));
  if (c.after) {
    EXPECT_EQ(read_file(file), c.after);
    const std::optional<platform::names::FileState> now = platform::names::file_state(file.string());
    ASSERT_TRUE(now && before);
    EXPECT_EQ(now->inode, before->inode) << "not written in place";
    EXPECT_TRUE(files.wrote_since(file.string(), mark));
  } else if (!c.folder_in_its_place) {
    EXPECT_EQ(read_file(file), "previous");
  }
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, RefusedRename,
    testing::Values(RefusedRenameCase{"NotPermitted", OpenMode::Output, EPERM, false, "new", ""},
                    RefusedRenameCase{"AccessDenied", OpenMode::Append, EACCES, false, "previousnew", ""},
                    RefusedRenameCase{"AndAFolderInTheFilesPlace", OpenMode::Output, EPERM, true, nullptr,
                                      "Error # 75 Path/File access error\rCannot write SWEEP.VAR in the folder "
                                      "FOLDER: Is a directory"},
                    RefusedRenameCase{"ByTheDisk", OpenMode::Output, EIO, false, nullptr,
                                      "Error # 57 Device I/O error\rFOLDER/SWEEP.VAR"},
                    RefusedRenameCase{"AndNoRoomForTheCopy", OpenMode::Output, EPERM, false, nullptr,
                                      "Error # 61 Disk full\rCannot write SWEEP.VAR in the folder FOLDER: No space "
                                      "left on device",
                                      ENOSPC},
                    RefusedRenameCase{"AndTheQuotaSpentForTheCopy", OpenMode::Append, EACCES, false, nullptr,
                                      "Error # 61 Disk full\rCannot write SWEEP.VAR in the folder FOLDER: Disk quota "
                                      "exceeded",
                                      EDQUOT}),
    [](const auto& info) { return std::string(info.param.name); });

// A copy in place over root's file in a sticky folder that fails after it
// had begun (a failing disk): root's file, which the folder keeps from the
// run, is left empty, not mixed, and the box says so; the whole new file
// stays, the run's, under the name the box gives, which no clean-up of
// temporaries takes. Fault guarded: the box said only where the whole new
// file was, and not what became of the file there.
TEST(StickyFolderCopyFailure, KeepsTheWholeNewFileWhereTheBoxSays) {
  if (geteuid() != 0) GTEST_SKIP() << "only root leaves a file of another user here";
  TempFolder folder;
  const fs::path shared = platform_test::make_shared_sticky_folder(folder.path());
  const fs::path file = shared / "SWEEP.VAR";
  folder.write("shared/SWEEP.VAR", std::string(60000, 'r'));
  fs::permissions(file, fs::perms(0666));
  const std::string fresh(100000, 'n');
  const platform_test::ChildOutcome outcome = platform_test::as_another_user([&] {
    FileTable files;
    files.fail_in_place_copies({"SWEEP.VAR", EIO, platform::InPlaceFault::At::Copy});
    try {
      const int n = files.open_free(file.string(), OpenMode::Output);
      files.get(n).write(fresh);
      files.close(n);
    } catch (const platform::WriteError& e) {
      files.close_all();
      std::fputs(platform::write_failure_text(e).c_str(), stderr);
    }
  });
  if (WIFEXITED(outcome.status) && WEXITSTATUS(outcome.status) == 90) GTEST_SKIP() << "the user cannot be changed";
  ASSERT_TRUE(WIFEXITED(outcome.status) && WEXITSTATUS(outcome.status) == 0) << outcome.err;
  std::vector<fs::path> kept;
  for (const fs::directory_entry& e : fs::directory_iterator(shared)) {
    if (e.path().filename() != "SWEEP.VAR") kept.push_back(e.path());
  }
  ASSERT_EQ(kept.size(), 1u) << outcome.err;
  EXPECT_TRUE(kept[0].filename().string().starts_with("SWEEP.VAR.whole-")) << kept[0];
  EXPECT_EQ(outcome.err, "Error # 75 Path/File access error\rCannot write SWEEP.VAR in the folder " + shared.string() +
                             ": Input/output error (the copy over the file failed after it had begun; the file "
                             "there was emptied; the whole new file is " +
                             kept[0].string() + ")");
  EXPECT_TRUE(read_file(kept[0]) == fresh);
  EXPECT_EQ(fs::file_size(file), 0u) << "root's file is left mixed, looking whole";
  struct stat info {};
  ASSERT_EQ(stat(kept[0].c_str(), &info), 0);
  EXPECT_EQ(info.st_uid, 65534u);
}

// Where the names of the run's process number that the whole new file
// could take are taken (files an earlier run kept, or names another user
// made first), it takes one of random letters after them, which the box
// gives; nothing is left under its temporary name for a clean-up to take.
// The box says the file there was emptied and deleted (the folder lets
// the run delete it).
TEST(CopyFailure, KeepsTheWholeNewFileUnderANameOfItsOwnWhereThoseOfItsProcessAreTaken) {
  TempFolder folder;
  folder.write("SWEEP.VAR", "previous");
  const std::string taken = "SWEEP.VAR.whole-" + std::to_string(getpid());
  folder.write(taken, "kept before");
  for (int n = 1; n < 100; ++n) folder.write(taken + "-" + std::to_string(n), "kept before");
  FileTable files;
  files.fail_in_place_copies({"SWEEP.VAR", EIO, platform::InPlaceFault::At::Copy});
  const int n = files.open_free(folder.file("SWEEP.VAR"), OpenMode::Output);
  files.get(n).write("new");
  rename_refusal() = {"SWEEP.VAR", EPERM};
  std::string box;
  try {
    files.close(n);
  } catch (const platform::WriteError& e) {
    box = platform::write_failure_text(e);
  }
  rename_refusal() = {};
  const std::string start = "Error # 75 Path/File access error\rCannot write SWEEP.VAR in the folder " +
                            folder.path().string() +
                            ": Input/output error (the copy over the file failed after it had begun; the file there "
                            "was emptied and deleted; the whole new file is " +
                            folder.file(taken) + "-";
  ASSERT_TRUE(box.starts_with(start) && box.ends_with(")")) << box;
  const std::string kept = folder.file(taken + "-" + box.substr(start.size(), box.size() - start.size() - 1));
  EXPECT_EQ(read_file(kept), "new");
  EXPECT_TRUE(platform_test::temporaries_in(folder.path()).empty());
  EXPECT_EQ(read_file(folder.file(taken)), "kept before");
}

// A stop while the close waits for another writer of a file it writes in
// place (the rename over it refused) ends the wait at once, and the run as
// a stopped one: the file as the other left it, no temporary.
TEST(StoppedCopy, AStopWhileAnotherWriterIsWaitedForEndsTheRun) {
  TempFolder folder;
  folder.write("SWEEP.VAR", "the other writer's");
  const int other = platform_test::held_by_another_writer(folder.file("SWEEP.VAR"));
  ASSERT_GE(other, 0);
  platform::stop_signals::install();
  FileTable files;
  platform::InPlaceFault held{"SWEEP.VAR"};
  held.wait = std::chrono::minutes(10);
  int looks = 0;
  held.waiting = [&] {
    if (++looks == 1) raise(SIGTERM);
    if (looks == 2) flock(other, LOCK_UN);  // the wait went on: the file is written
  };
  files.fail_in_place_copies(held);
  const int n = files.open_free(folder.file("SWEEP.VAR"), OpenMode::Output);
  files.get(n).write("new");
  rename_refusal() = {"SWEEP.VAR", EPERM};
  std::optional<int> end;
  try {
    end = platform_test::program_end_of([&] { files.close(n); });
  } catch (const platform::WriteError& e) {
    ADD_FAILURE() << platform::write_failure_text(e);
  }
  rename_refusal() = {};
  platform::stop_signals::reset_for_tests();
  close(other);
  EXPECT_EQ(end, 128 + SIGTERM);
  EXPECT_EQ(looks, 1);
  EXPECT_EQ(folder.read("SWEEP.VAR"), "the other writer's");
  EXPECT_TRUE(platform_test::temporaries_in(folder.path()).empty());
}

// Stops while a file is written in place, whose copy then fails after it
// had begun: one ends the run before its box can be seen (a program's
// boxes return unseen once a stop has come), two end the process as the
// copy ends, before any box. Either way the program says on its standard
// error what the box would have said -- the file, the reason, that the
// file there was emptied and deleted, where the whole new file is. Fault
// guarded: the run ended with no word of where the only whole copy was.
// Writes `file` in place (the rename over it refused) with a copy that
// fails after it has begun, `stops` stops coming as it begins; then leaves.
void write_with_stops_and_a_failing_copy(const std::string& file, int stops) {
  platform::stop_signals::install();
  static int s_stops = 0;
  s_stops = stops;
  platform::stop_signals::on_deferral_for_tests([] {
    static bool sent = false;
    if (std::exchange(sent, true)) return;
    for (int i = 0; i < s_stops; ++i) raise(SIGTERM);
  });
  FileTable files;
  files.fail_in_place_copies({"SWEEP.VAR", EIO, platform::InPlaceFault::At::Copy});
  const int n = files.open_free(file, OpenMode::Output);
  files.get(n).write(std::string(100000, 'n'));
  rename_refusal() = {"SWEEP.VAR", EPERM};
  try {
    files.close(n);
  } catch (const platform::RunError&) {
    std::_Exit(platform::stop_signals::exit_status());
  }
  std::_Exit(0);
}

class StopsDuringACopyThatFails : public testing::TestWithParam<int> {};

TEST_P(StopsDuringACopyThatFails, StillSayWhereTheWholeFileIs) {
  TempFolder folder;
  folder.write("SWEEP.VAR", std::string(60000, 'p'));
  const std::string kept = folder.file("SWEEP.VAR.whole-") + "[0-9]+";
  EXPECT_EXIT(write_with_stops_and_a_failing_copy(folder.file("SWEEP.VAR"), GetParam()),
              testing::ExitedWithCode(128 + SIGTERM),
              "File Write Error: Cannot write SWEEP.VAR in the folder " + folder.path().string() +
                  ": Input/output error \\(the copy over the file failed after it had begun; the file there was "
                  "emptied and deleted; the whole new file is " +
                  kept + "\\)\\. The run was stopped");
  // Deleted too, where the folder lets it be.
  EXPECT_FALSE(fs::exists(folder.path() / "SWEEP.VAR"));
}

INSTANTIATE_TEST_SUITE_P(Stops, StopsDuringACopyThatFails, testing::Values(1, 2),
                         [](const auto& info) { return std::string(info.param == 1 ? "One" : "Two"); });

// Two runs, each in a folder of its own whose SWEEP.VAR leads to one shared
// file (the first's by a link, the second's by a hard link), and whose
// folders refuse the rename over it: each writes the file in place. The
// second comes while the first, its bytes written, has yet to truncate and
// sync it: it waits for the first, then writes the file, or gives up when
// its wait is over and says so, the file the first's output. Never the bytes
// of both.
struct SharedFileCase {
  const char* name;
  std::chrono::milliseconds second_waits;
  const char* second_box;  // FOLDER for the second's folder; "" for none
  bool second_last;        // the file ends as the second's output; else the first's
};

class TwoRunsOverOneFile : public testing::TestWithParam<SharedFileCase> {
 protected:
  ~TwoRunsOverOneFile() override { rename_refusal() = {}; }
};

TEST_P(TwoRunsOverOneFile, LeaveItOneOfTheirOutputsWhole) {
  const SharedFileCase& c = GetParam();
  TempFolder folder;
  for (const char* sub : {"shared", "first", "second"}) fs::create_directory(folder.path() / sub);
  const fs::path shared = folder.path() / "shared" / "SWEEP.VAR";
  folder.write("shared/SWEEP.VAR", std::string(100000, 'p'));
  fs::create_symlink(shared, folder.path() / "first" / "SWEEP.VAR");
  fs::create_hard_link(shared, folder.path() / "second" / "SWEEP.VAR");
  const std::string first(60000, 'a'), second(150000, 'b');
  rename_refusal() = {"SWEEP.VAR", EPERM};
  int go[2], held[2], err[2];
  ASSERT_EQ(pipe(go), 0);
  ASSERT_EQ(pipe(held), 0);
  ASSERT_EQ(pipe(err), 0);
  const pid_t second_run = fork();
  ASSERT_GE(second_run, 0);
  if (second_run == 0) {
    close(go[1]);
    close(held[0]);
    close(err[0]);
    dup2(err[1], 2);
    char byte;
    if (read(go[0], &byte, 1) != 1) _exit(91);
    FileTable files;
    platform::InPlaceFault fault{"SWEEP.VAR"};
    fault.wait = c.second_waits;
    bool told = false;
    fault.waiting = [&] {
      if (!std::exchange(told, true) && write(held[1], "h", 1) != 1) _exit(92);
    };
    files.fail_in_place_copies(fault);
    try {
      const int n = files.open_free(folder.file("second/SWEEP.VAR"), OpenMode::Output);
      files.get(n).write(second);
      files.close(n);
    } catch (const platform::WriteError& e) {
      std::fputs(platform::write_failure_text(e).c_str(), stderr);
    }
    _exit(0);
  }
  close(go[0]);
  close(held[1]);
  close(err[1]);
  FileTable files;
  platform::InPlaceFault fault{"SWEEP.VAR"};
  // The second starts, and the first goes on once the second finds the
  // file held, or has ended.
  fault.before_truncate = [&] {
    char byte;
    if (write(go[1], "g", 1) == 1) (void)!read(held[0], &byte, 1);
  };
  files.fail_in_place_copies(fault);
  const int n = files.open_free(folder.file("first/SWEEP.VAR"), OpenMode::Output);
  files.get(n).write(first);
  EXPECT_NO_THROW(files.close(n));
  close(go[1]);
  std::string box;
  char buffer[512];
  for (ssize_t got; (got = read(err[0], buffer, sizeof buffer)) > 0;) box.append(buffer, static_cast<std::size_t>(got));
  close(err[0]);
  close(held[0]);
  int status = -1;
  waitpid(second_run, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status << box;
  EXPECT_EQ(box, platform_test::naming_folder(c.second_box, (folder.path() / "second").string()));
  EXPECT_TRUE(read_file(shared) == (c.second_last ? second : first)) << "not one output, whole";
  for (const char* sub : {"shared", "second"}) EXPECT_TRUE(platform_test::temporaries_in(folder.path() / sub).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Waits, TwoRunsOverOneFile,
    testing::Values(SharedFileCase{"TheSecondWaitsForTheFirst", std::chrono::minutes(10), "", true},
                    SharedFileCase{"TheSecondGivesUpAfterItsWait", std::chrono::milliseconds(0),
                                   "Error # 75 Path/File access error\rCannot write SWEEP.VAR in the folder FOLDER: "
                                   "another program is writing it",
                                   false}),
    [](const auto& info) { return std::string(info.param.name); });

// A read-only file in a folder that takes new files is not replaced by a
// rename: it may not be written.
TEST(ReadOnlyFile, IsNotReplaced) {
  TempFolder folder;
  fs::permissions(folder.path(), fs::perms(0777));
  folder.write("RO.VAR", "read-only");
  fs::permissions(folder.path() / "RO.VAR", fs::perms(0444));
  const fs::path file = folder.path() / "RO.VAR";
  const std::string result = as_plain_user([&]() -> std::string {
    FileTable files;
    try {
      files.open_free(file.string(), OpenMode::Output);
      return "opened";
    } catch (const platform::WriteError& e) {
      return e.reason() == "Permission denied" ? "" : e.reason();
    }
  });
  EXPECT_EQ(result, "");
  EXPECT_EQ(read_file(file), "read-only");
}

// Why the temporary could not be made decides: a folder whose permissions
// refuse new files has the file there written in place; a full disk (no
// block or no inode left, a quota spent) and a read-only file system refuse
// the file, the previous one whole, with the system's reason and the folder
// named.
struct TemporaryRefusedCase {
  const char* name;
  int error;
  bool in_place;     // else refused with `number`
  int number;
  const char* reason;
};

class TemporaryRefused : public testing::TestWithParam<TemporaryRefusedCase> {};

TEST_P(TemporaryRefused, DecidesBetweenInPlaceAndTheBox) {
  const TemporaryRefusedCase& c = GetParam();
  TempFolder folder;
  folder.write("SWEEP.MEA", "previous whole file");
  const std::string file = folder.file("SWEEP.MEA");
  FileTable files;
  files.fail_temporaries({"sweep.mea", c.error});
  if (c.in_place) {
    const int n = files.open_free(file, OpenMode::Output);
    files.get(n).write("new");
    files.close(n);
    EXPECT_EQ(folder.read("SWEEP.MEA"), "new");
  } else {
    try {
      files.open_free(file, OpenMode::Output);
      ADD_FAILURE() << "opened";
    } catch (const platform::WriteError& e) {
      EXPECT_EQ(platform::write_failure_text(e), "Error # " + std::to_string(c.number) + " " +
                                                     platform::error_description(c.number) +
                                                     "\rCannot write SWEEP.MEA in the folder " +
                                                     folder.path().string() + ": " + c.reason);
    }
    EXPECT_EQ(folder.read("SWEEP.MEA"), "previous whole file");
  }
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1);
  // Another name is not touched by the fault.
  const int other = files.open_free(folder.file("SWEEP.VAR"), OpenMode::Output);
  files.get(other).write("whole");
  files.close(other);
  EXPECT_EQ(folder.read("SWEEP.VAR"), "whole");
}

INSTANTIATE_TEST_SUITE_P(
    Errors, TemporaryRefused,
    testing::Values(TemporaryRefusedCase{"FolderNotWritable", EACCES, true, 0, ""},
                    TemporaryRefusedCase{"NotPermitted", EPERM, true, 0, ""},
                    TemporaryRefusedCase{"DiskFull", ENOSPC, false, 61, "No space left on device"},
                    TemporaryRefusedCase{"QuotaSpent", EDQUOT, false, 61, "Disk quota exceeded"},
                    TemporaryRefusedCase{"ReadOnlyFileSystem", EROFS, false, 75, "Read-only file system"},
                    TemporaryRefusedCase{"TooManyOpenFiles", EMFILE, false, 75, "Too many open files"}),
    [](const auto& info) { return std::string(info.param.name); });

// A file written in place is emptied only by its first write, so that an
// open given up leaves it as it was; one closed without a write is the
// run's empty result, not the previous file.
TEST(TemporaryRefused, AFileWrittenInPlaceWithNothingIsEmptyAfterItsClose) {
  TempFolder folder;
  folder.write("SWEEP.MEA", "previous whole file");
  FileTable files;
  files.fail_temporaries({"SWEEP.MEA", EACCES});
  const std::uint64_t mark = files.changes();
  files.close(files.open_free(folder.file("SWEEP.MEA"), OpenMode::Output));
  EXPECT_EQ(folder.read("SWEEP.MEA"), "");
  EXPECT_TRUE(files.wrote_since(folder.file("SWEEP.MEA"), mark));
}

// A file written in place that another writer holds (writer_lock.h) is
// not written while that one has it: after the wait, the box says so, the
// file as the other left it.
TEST(TemporaryRefused, AFileAnotherWriterHoldsIsNotWrittenInPlace) {
  TempFolder folder;
  folder.write("SWEEP.MEA", "the other writer's");
  const int other = open(folder.file("SWEEP.MEA").c_str(), O_WRONLY | O_CLOEXEC);
  ASSERT_GE(other, 0);
  ASSERT_EQ(flock(other, LOCK_EX | LOCK_NB), 0);
  FileTable files;
  files.fail_temporaries({"SWEEP.MEA", EACCES});
  std::string box;
  try {
    files.close(files.open_free(folder.file("SWEEP.MEA"), OpenMode::Output));
  } catch (const platform::WriteError& e) {
    box = platform::write_failure_text(e);
  }
  close(other);
  EXPECT_EQ(box, "Error # 75 Path/File access error\rCannot write SWEEP.MEA in the folder " + folder.path().string() +
                     ": another program is writing it");
  EXPECT_EQ(folder.read("SWEEP.MEA"), "the other writer's");
}

// Without a file there, a folder that refuses new files refuses the file.
TEST(TemporaryRefused, ANewFileInAFolderThatRefusesNewFilesIsRefused) {
  TempFolder folder;
  FileTable files;
  files.fail_temporaries({"", EACCES});
  EXPECT_THROW(files.open_free(folder.file("SWEEP.MEA"), OpenMode::Output), platform::WriteError);
  EXPECT_FALSE(fs::exists(folder.path() / "SWEEP.MEA"));
}

// A folder with no inode and no block left (a small file system of its
// own): the temporary cannot be made, and the file is refused with the
// system's reason, the previous one whole: written in place, it would have
// been emptied and then found no room.
class FolderWithoutInodes : public testing::Test {
 protected:
  void SetUp() override {
    full_ = folder_.path() / "full";
    fs::create_directory(full_);
    const std::string options = "size=1m,nr_inodes=8";
    if (geteuid() != 0 || std::system(("mount -t tmpfs -o " + options + " tmpfs " + full_.string() + " 2>/dev/null").c_str()) != 0) {
      GTEST_SKIP() << "no small file system can be mounted here";
    }
    mounted_ = true;
    folder_.write("full/SWEEP.VAR", "previous");
    for (int i = 0;; ++i) {
      const std::string name = (full_ / ("filler" + std::to_string(i))).string();
      const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
      if (fd < 0) break;
      ::close(fd);
    }
  }
  void TearDown() override {
    if (mounted_ && std::system(("umount " + full_.string()).c_str()) != 0) ADD_FAILURE() << "cannot unmount";
  }

  TempFolder folder_;
  fs::path full_;
  bool mounted_ = false;
};

TEST_F(FolderWithoutInodes, TheFileIsRefusedAndThePreviousOneKept) {
  {
    // The blocks too are used up.
    std::ofstream fill(full_ / "filler0", std::ios::binary);
    const std::string block(4096, 'x');
    for (int i = 0; i < 1024 && fill.write(block.data(), static_cast<std::streamsize>(block.size())).flush(); ++i) {
    }
  }
  const std::string file = (full_ / "SWEEP.VAR").string();
  FileTable files;
  try {
    files.open_free(file, OpenMode::Output);
    ADD_FAILURE() << "opened";
  } catch (const platform::WriteError& e) {
    EXPECT_EQ(e.number(), 61);
    EXPECT_EQ(e.folder(), full_.string());
    EXPECT_EQ(e.reason(), "No space left on device");
  }
  EXPECT_EQ(read_file(file), "previous");
}

}  // namespace

// A working file (INDEX41.DAT, Text.tmp) is opened read-write where a plain
// file stood when it was looked at. A link put in its place between the
// look and the open is not followed: the open fails, and the file the link
// leads to stays as it was. Followed, the pass would have written its
// working bytes into that file.
TEST(WorkingFile, ALinkPutInAfterTheLookIsNotFollowed) {
  TempFolder folder;
  folder.write("INDEX41.DAT", "earlier working bytes");
  folder.write("elsewhere", "a file of the user's own");
  const auto swap_in_a_link = [&] {
    fs::remove(folder.path() / "INDEX41.DAT");
    fs::create_symlink(folder.path() / "elsewhere", folder.path() / "INDEX41.DAT");
  };
  std::FILE* opened = platform::output_files::open_working(folder.path() / "INDEX41.DAT", swap_in_a_link);
  const int error = errno;
  const bool followed = opened != nullptr;
  if (followed) {
    std::fputs("working bytes", opened);
    std::fclose(opened);
  }
  EXPECT_FALSE(followed) << "the link put in after the look was followed";
  EXPECT_EQ(error, ELOOP);
  EXPECT_EQ(folder.read("elsewhere"), "a file of the user's own");
}
