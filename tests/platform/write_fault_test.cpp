// Write failures: the file layer's failure on demand (FileTable::fail_writes),
// a real full disk (/dev/full), and OpenedFile, which reports a failed last
// flush. A cut file never reaches its name.
#include <sys/mount.h>

#include <gtest/gtest.h>

#include <cstdio>

#include <filesystem>
#include <string>

#include "platform/file_table.h"
#include "platform/opened_file.h"
#include "platform/run_error.h"
#include "platform/write_failure.h"
#include "tests/platform/expect_run_error.h"
#include "tests/platform/own_mount_namespace.h"
#include "tests/platform/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using platform::FileTable;
using platform::OpenMode;
using platform::WriteFault;
using platform_test::run_error_of;
using platform_test::TempFolder;

// Three writes of 4 bytes into a file that takes `after` bytes.
struct FaultCase {
  const char* what;
  WriteFault::At at;
  std::int64_t after;
  int error;
  int failing_write;  // 1..3 the write that raises the error, 0 none
  int close_error;    // what the close raises
  const char* kept;   // the file's bytes afterwards: the previous ones unless it was written whole
};

class WriteFaultTest : public testing::TestWithParam<FaultCase> {};

TEST_P(WriteFaultTest, ACutFileLeavesThePreviousOneAndTheFailureShowsWhereTheSystemShowsIt) {
  const FaultCase& c = GetParam();
  TempFolder folder;
  folder.write("SWEEP.VAR", "previous");
  FileTable files;
  files.fail_writes({"Sweep.VAR", c.after, c.at, c.error});
  const int n = files.open_free(folder.file("SWEEP.VAR"), OpenMode::Output);
  int failing_write = 0;
  for (int i = 1; i <= 3 && failing_write == 0; ++i) {
    if (run_error_of([&] { files.get(n).write("abcd"); }) == c.error) failing_write = i;
  }
  EXPECT_EQ(failing_write, c.failing_write);
  EXPECT_EQ(run_error_of([&] { files.close(n); }), c.close_error);
  EXPECT_FALSE(files.is_open(n));  // closed all the same
  EXPECT_EQ(folder.read("SWEEP.VAR"), c.kept);
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1);  // no temporary left
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WriteFaultTest,
    testing::Values(FaultCase{"LastFlushOfASmallFile", WriteFault::At::Flush, 6, 61, 0, 61, "previous"},
                    FaultCase{"FullBufferWrittenOut", WriteFault::At::Write, 6, 61, 2, 61, "previous"},
                    FaultCase{"DeviceErrorAtTheLastFlush", WriteFault::At::Flush, 0, 57, 0, 57, "previous"},
                    FaultCase{"EnoughRoomForEverything", WriteFault::At::Flush, 12, 61, 0, 0, "abcdabcdabcd"}),
    [](const testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.what); });

TEST(WriteFaultScope, OnlyFilesOfTheNameOpenedForWritingFail) {
  TempFolder folder;
  folder.write("VESK.ASC", "read me");
  FileTable files;
  files.fail_writes({"vesk.asc", 0});
  const int in = files.open_free(folder.file("VESK.ASC"), OpenMode::Input);
  EXPECT_EQ(run_error_of([&] { files.close(in); }), 0);
  const int other = files.open_free(folder.file("DA.ASC"), OpenMode::Output);
  files.get(other).write("table");
  EXPECT_EQ(run_error_of([&] { files.close(other); }), 0);
  const int vesk = files.open_free(folder.file("VESK.ASC"), OpenMode::Append);
  files.get(vesk).write("more");
  EXPECT_EQ(run_error_of([&] { files.close(vesk); }), 61);
  EXPECT_EQ(folder.read("VESK.ASC"), "read me");

  files.stop_failing_writes();
  const int again = files.open_free(folder.file("VESK.ASC"), OpenMode::Output);
  files.get(again).write("new");
  EXPECT_EQ(run_error_of([&] { files.close(again); }), 0);
  EXPECT_EQ(folder.read("VESK.ASC"), "new");
}

TEST(WriteFaultScope, AnEmptyNameMatchesEveryFile) {
  TempFolder folder;
  FileTable files;
  files.fail_writes({"", 1});
  for (const char* name : {"CONTOUR.LOG", "Sweep.PLM"}) {
    const int n = files.open_free(folder.file(name), OpenMode::Output);
    files.get(n).write("xy");
    EXPECT_EQ(run_error_of([&] { files.close(n); }), 61) << name;
    EXPECT_FALSE(fs::exists(folder.path() / name)) << name;  // cut: it never reached its name
  }
}

// The system's own full disk gives the same error at the last flush.
TEST(RealDiskFull, LastFlushOnAFullDiskIsDiskFull) {
  TempFolder folder;
  const fs::path disk = folder.path();
  // A small file system of its own, filled up, in a mount namespace of the test's own.
  const int code = platform_test::in_own_mount_namespace([&] {
    if (::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=64k") != 0) return platform_test::kNoMount;
    std::FILE* filler = std::fopen((disk / "filler").c_str(), "wb");
    if (!filler) return 2;
    const std::string block(4096, 'x');
    while (std::fwrite(block.data(), 1, block.size(), filler) == block.size() && std::fflush(filler) == 0) {
    }
    std::fclose(filler);
    FileTable files;
    const int n = files.open_free((disk / "SWEEP.VAR").string(), OpenMode::Output);
    files.get(n).write("a few bytes that stay in the buffer");
    const int error = run_error_of([&] { files.close(n); });
    return error == 61 && !files.is_open(n) ? 0 : 3;
  });
  if (code == platform_test::kNoMount) GTEST_SKIP() << "the system permits no mount namespace or tmpfs mount here";
  EXPECT_EQ(code, 0);
}

// The failure names the file, so that its box can say which one failed.
TEST(WriteFaultScope, TheFailureNamesTheFile) {
  TempFolder folder;
  FileTable files;
  files.fail_writes({"CONTOUR.LOG", 2});
  const int n = files.open_free(folder.file("contour.log"), OpenMode::Output);
  files.get(n).write("\"KOLT\"");
  try {
    files.close(n);
    ADD_FAILURE() << "the close did not fail";
  } catch (const platform::WriteError& e) {
    EXPECT_EQ(e.number(), 61);
    EXPECT_EQ(e.path(), folder.file("contour.log"));
    EXPECT_EQ(platform::write_failure_text(e), "Error # 61 Disk full\r" + folder.file("contour.log"));
  }
}

// Guards the full disk that a record file reported as "Bad record number"
// (63): the move to another record writes out what is buffered first, and
// its failure is the write's; so is that of a switch to reading.
struct MoveCase {
  const char* what;
  void (*move)(platform::File& f);
};

class WriteFaultAtAMove : public testing::TestWithParam<MoveCase> {};

TEST_P(WriteFaultAtAMove, IsTheWritesFailure) {
  TempFolder folder;
  FileTable files;
  files.fail_writes({"INDEX41.DAT", 4});
  const int n = files.open_free(folder.file("INDEX41.DAT"), OpenMode::Random, 8);
  files.get(n).write("12345678");
  EXPECT_EQ(run_error_of([&] { GetParam().move(files.get(n)); }), 61);
  files.close_all();
}

INSTANTIATE_TEST_SUITE_P(Moves, WriteFaultAtAMove,
                         testing::Values(MoveCase{"Seek", [](platform::File& f) { f.seek(1); }},
                                         MoveCase{"Read", [](platform::File& f) { f.get(); }}),
                         [](const testing::TestParamInfo<MoveCase>& info) { return std::string(info.param.what); });

// --- OpenedFile ---------------------------------------------------------------

TEST(OpenedFileTest, CloseKeepsAFileWrittenWhole) {
  TempFolder folder;
  FileTable files;
  platform::OpenedFile out(files, folder.file("CONTOUR.LOG"), OpenMode::Output);
  out.file().write("\"KOLT\"\r\n");
  out.close();
  EXPECT_EQ(files.open_count(), 0u);
  EXPECT_EQ(folder.read("CONTOUR.LOG"), "\"KOLT\"\r\n");
}

// Guards the abort of a program whose control file met a full disk: the
// failure of the last flush is reported by close(), never thrown out of a
// destructor, and the cut file is gone.
TEST(OpenedFileTest, AFailedLastFlushIsReportedByCloseAndTheCutFileIsDeleted) {
  TempFolder folder;
  FileTable files;
  files.fail_writes({"CONTOUR.LOG", 3});
  platform::OpenedFile out(files, folder.file("CONTOUR.LOG"), OpenMode::Output);
  out.file().write("\"KOLT\"\r\n");
  EXPECT_EQ(run_error_of([&] { out.close(); }), 61);
  EXPECT_FALSE(fs::exists(folder.path() / "CONTOUR.LOG"));
  EXPECT_EQ(files.open_count(), 0u);
}

// An error on its way out (a read failure, a full buffer) leaves the scope
// without close(): the destructor closes quietly; what it wrote, created or
// appended to, never reaches its name, and what it read stays.
TEST(OpenedFileTest, LeavingWithoutCloseAbandonsWhatWasBeingWritten) {
  TempFolder folder;
  folder.write("Contour.PLM", "drawing");
  folder.write("Tablor.LOG", "log\r\n");
  FileTable files;
  files.fail_writes({"Swp_Mer1.TMP", 2, WriteFault::At::Write});
  const int error = run_error_of([&] {
    platform::OpenedFile in(files, folder.file("Contour.PLM"), OpenMode::Input);
    platform::OpenedFile more(files, folder.file("Tablor.LOG"), OpenMode::Append);
    platform::OpenedFile out(files, folder.file("Swp_Mer1.TMP"), OpenMode::Output);
    more.file().write("more\r\n");
    out.file().write("merged segments");
  });
  EXPECT_EQ(error, 61);
  EXPECT_EQ(files.open_count(), 0u);
  EXPECT_EQ(folder.read("Contour.PLM"), "drawing");
  EXPECT_EQ(folder.read("Tablor.LOG"), "log\r\n");
  EXPECT_FALSE(fs::exists(folder.path() / "Swp_Mer1.TMP"));
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 2);
}

// "Close all files" on the way out (the end of the program) first: the
// destructor neither closes a number that another file took since nor
// fails; the output it had created is still deleted.
TEST(OpenedFileTest, AfterCloseAllTheDestructorTouchesNoOtherFile) {
  TempFolder folder;
  FileTable files;
  int other = 0;
  {
    platform::OpenedFile out(files, folder.file("Sweep.PLM"), OpenMode::Output);
    out.file().write("part");
    files.close_all();
    other = files.open_free(folder.file("other.txt"), OpenMode::Output);
    EXPECT_EQ(other, out.number());
  }
  EXPECT_TRUE(files.is_open(other));
  EXPECT_FALSE(fs::exists(folder.path() / "Sweep.PLM"));
}

}  // namespace
