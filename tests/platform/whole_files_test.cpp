// Whole files or none: an output is written under a temporary name and
// reaches its own name only at its writer's close; whatever else ends it
// leaves the file that was there before as it was, and no temporary.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "platform/file_table.h"
#include "platform/partial_files.h"
#include "platform/run_error.h"
#include "platform/temporary_name.h"
#include "tests/platform/expect_run_error.h"
#include "tests/platform/ended_process.h"
#include "tests/platform/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using platform::FileTable;
using platform::OpenMode;
using platform_test::run_error_of;
using platform_test::TempFolder;

std::set<std::string> names_in(const fs::path& folder) {
  std::set<std::string> names;
  for (const fs::directory_entry& e : fs::directory_iterator(folder)) names.insert(e.path().filename().string());
  return names;
}

std::string temporary_of(const TempFolder& folder, const std::string& name) {
  return platform::temporary_name::of(folder.path() / name).filename().string();
}

TEST(WholeFiles, TheNameKeepsThePreviousBytesUntilTheWriterClosesTheFile) {
  TempFolder folder;
  folder.write("SWEEP.VAR", "previous");
  FileTable files;
  const int n = files.open_free(folder.file("SWEEP.VAR"), OpenMode::Output);
  files.get(n).write("new statistics");
  files.get(n).flush();
  EXPECT_EQ(folder.read("SWEEP.VAR"), "previous");
  EXPECT_EQ(folder.read(temporary_of(folder, "SWEEP.VAR")), "new statistics");
  files.close(n);
  EXPECT_EQ(folder.read("SWEEP.VAR"), "new statistics");
  EXPECT_EQ(names_in(folder.path()), std::set<std::string>{"SWEEP.VAR"});
}

TEST(WholeFiles, AppendAddsToACopyThatReplacesTheFileAtTheClose) {
  TempFolder folder;
  folder.write("VESK.ASC", "header\r\n");
  FileTable files;
  const int n = files.open_free(folder.file("VESK.ASC"), OpenMode::Append);
  files.get(n).write("record\r\n");
  EXPECT_EQ(files.get(n).position(), 17);
  files.get(n).flush();
  EXPECT_EQ(folder.read("VESK.ASC"), "header\r\n");
  files.close(n);
  EXPECT_EQ(folder.read("VESK.ASC"), "header\r\nrecord\r\n");
  EXPECT_EQ(names_in(folder.path()), std::set<std::string>{"VESK.ASC"});
}

// Every way but the writer's close of a file written whole leaves the
// previous file as it was.
struct AbandonCase {
  const char* name;
  OpenMode mode;
  bool write_fails;  // the disk fills up after 4 bytes
  std::function<void(FileTable&, int)> end;
};

class AbandonedFiles : public testing::TestWithParam<AbandonCase> {};

TEST_P(AbandonedFiles, LeaveThePreviousFileWholeAndNoTemporary) {
  const AbandonCase& c = GetParam();
  TempFolder folder;
  folder.write("DA.ASC", "previous table");
  {
    FileTable files;
    if (c.write_fails) files.fail_writes({"DA.ASC", 4, platform::WriteFault::At::Write});
    const int n = files.open_free(folder.file("DA.ASC"), c.mode);
    EXPECT_EQ(run_error_of([&] { files.get(n).write("part of a new table"); }), c.write_fails ? 61 : 0);
    c.end(files, n);
  }
  EXPECT_EQ(folder.read("DA.ASC"), "previous table");
  EXPECT_EQ(names_in(folder.path()), std::set<std::string>{"DA.ASC"});
}

INSTANTIATE_TEST_SUITE_P(
    Ends, AbandonedFiles,
    testing::Values(
        AbandonCase{"CloseAllFiles", OpenMode::Output, false, [](FileTable& files, int) { files.close_all(); }},
        AbandonCase{"Abandon", OpenMode::Output, false, [](FileTable& files, int n) { files.abandon(n); }},
        AbandonCase{"AbandonAnAppend", OpenMode::Append, false, [](FileTable& files, int n) { files.abandon(n); }},
        AbandonCase{"TheTableGoes", OpenMode::Output, false, [](FileTable&, int) {}},
        // The caller closes after the failure it was told of: nothing is kept.
        AbandonCase{"CloseAfterAFailedWrite", OpenMode::Output, true,
                    [](FileTable& files, int n) { EXPECT_EQ(run_error_of([&] { files.close(n); }), 61); }}),
    [](const testing::TestParamInfo<AbandonCase>& info) { return std::string(info.param.name); });

TEST(WholeFiles, TheFileKeepsTheCaseOfItsNameOnDiskAndItsModeBits) {
  TempFolder folder;
  folder.write("sweep.mea", "previous");
  fs::permissions(folder.path() / "sweep.mea", fs::perms(0640));
  FileTable files;
  const int n = files.open_free(folder.file("SWEEP.MEA"), OpenMode::Output);
  files.get(n).write("new");
  files.close(n);
  EXPECT_EQ(names_in(folder.path()), std::set<std::string>{"sweep.mea"});
  EXPECT_EQ(folder.read("sweep.mea"), "new");
  EXPECT_EQ(fs::status(folder.path() / "sweep.mea").permissions(), fs::perms(0640));
}

// A rename would replace a device instead of writing to it.
TEST(WholeFiles, ADeviceIsWrittenWhereItIs) {
  if (!fs::exists("/dev/null")) GTEST_SKIP() << "no /dev/null here";
  FileTable files;
  const int n = files.open_free("/dev/null", OpenMode::Output);
  files.get(n).write("nothing");
  files.close(n);
  EXPECT_FALSE(fs::exists(platform::temporary_name::of("/dev/null")));
  EXPECT_FALSE(fs::is_regular_file("/dev/null"));
}

// --- temporary names ---------------------------------------------------------

struct NameCase {
  const char* name;
  long maker;              // 0: not one of ours
  const char* final_name;  // "" for none
};

class TemporaryNames : public testing::TestWithParam<NameCase> {};

TEST_P(TemporaryNames, AreToldFromOtherNames) {
  const std::optional<long> maker = platform::temporary_name::maker(GetParam().name);
  EXPECT_EQ(maker.value_or(0), GetParam().maker) << GetParam().name;
  EXPECT_EQ(platform::temporary_name::final_name(GetParam().name).value_or(""), GetParam().final_name);
}

INSTANTIATE_TEST_SUITE_P(Names, TemporaryNames,
                         testing::Values(NameCase{".~SWEEP.VAR.4242.part", 4242, "SWEEP.VAR"},
                                         NameCase{".~a.1.part", 1, "a"}, NameCase{"SWEEP.VAR", 0, ""},
                                         NameCase{".~SWEEP.VAR.part", 0, ""}, NameCase{".~SWEEP.VAR.42a.part", 0, ""},
                                         NameCase{"~SWEEP.VAR.42.part", 0, ""}, NameCase{".~.42.part", 0, ""},
                                         NameCase{".~SWEEP.VAR.0.part", 0, ""},
                                         NameCase{".~SWEEP.VAR.42.part.bak", 0, ""}));

TEST(TemporaryNames, OfAFileIsBesideItAndNamesThisProcess) {
  const fs::path temporary = platform::temporary_name::of("/data/run/SWEEP.VAR");
  EXPECT_EQ(temporary.parent_path(), fs::path("/data/run"));
  EXPECT_EQ(platform::temporary_name::maker(temporary.filename().string()), static_cast<long>(getpid()));
}

using platform_test::ended_process;

// Guards the removal of a user's files named like the temporary of a
// process that ended (the input of a run among them, before it was read):
// only the temporaries of the names given go, in any letter case, and
// only those of processes that ended.
TEST(TemporaryNames, LeftOversOfOurNamesWhoseProcessEndedAreRemovedAndNothingElse) {
  TempFolder folder;
  const std::string dead = std::to_string(ended_process());
  const std::string alive = std::to_string(getpid());
  folder.write(".~SWEEP.VAR." + dead + ".part", "cut");
  folder.write(".~da.asc." + dead + ".part", "cut");
  folder.write(".~DA.ASC." + alive + ".part", "being written");
  folder.write(".~notes.txt." + dead + ".part", "a user's");
  folder.write(".~impact.asc." + dead + ".part", "a user's");
  folder.write("SWEEP.VAR", "whole");
  folder.write(".~SWEEP.VAR", "a user's");
  EXPECT_EQ(platform::temporary_name::remove_left_over(folder.path(), {"SWEEP.VAR", "DA.ASC"}), 2);
  EXPECT_EQ(names_in(folder.path()),
            (std::set<std::string>{".~DA.ASC." + alive + ".part", ".~notes.txt." + dead + ".part",
                                   ".~impact.asc." + dead + ".part", "SWEEP.VAR", ".~SWEEP.VAR"}));
}

// --- the files of a pass that fails -----------------------------------------

TEST(PartialFilesTest, AFailedPassDeletesWhatItFinishedAndLeavesWhatItHadNotReplaced) {
  TempFolder folder;
  folder.write("DA.ASC", "previous table");
  folder.write("VESK.ASC", "previous traces");
  FileTable files;
  {
    platform::PartialFiles made;
    for (const char* name : {"DA.ASC", "VESK.ASC", "TEMP_DA.ASC"}) made.add(folder.file(name));
    const int rows = files.open_free(folder.file("TEMP_DA.ASC"), OpenMode::Output);
    files.get(rows).write("rows");
    files.close(rows);  // finished by the pass
    const int traces = files.open_free(folder.file("VESK.ASC"), OpenMode::Output);
    files.get(traces).write("new traces");
    files.close(traces);  // finished by the pass
    const int table = files.open_free(folder.file("DA.ASC"), OpenMode::Output);
    files.get(table).write("half a table");
    files.close_all();  // the pass fails
  }
  EXPECT_EQ(names_in(folder.path()), std::set<std::string>{"DA.ASC"});
  EXPECT_EQ(folder.read("DA.ASC"), "previous table");
}

}  // namespace
