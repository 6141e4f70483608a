// Whole files or none: an output is written under a temporary name and
// reaches its own name only at its writer's close; whatever else ends it
// leaves the file that was there before as it was, and no temporary.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <tuple>

#include "platform/file_names.h"
#include "platform/file_table.h"
#include "platform/output_files.h"
#include "platform/run_error.h"
#include "platform/temporary_name.h"
#include "tests/platform/expect_run_error.h"
#include "tests/platform/ended_process.h"
#include "tests/platform/temp_folder.h"

// What the system says a descriptor is open on (/proc/self/fd/N), seen where
// the file layer asks it (the real readlink is called): a test may have it
// name another path, as when another file takes the path between that look
// and what the file layer does next.
namespace {
std::string& descriptor_path_answer() {
  static std::string answer;
  return answer;
}
}  // namespace

extern "C" ssize_t readlink(const char* path, char* buffer, size_t size) noexcept {
  using Readlink = ssize_t (*)(const char*, char*, size_t);
  static const auto real = reinterpret_cast<Readlink>(dlsym(RTLD_NEXT, "readlink"));
  const std::string& answer = descriptor_path_answer();
  if (answer.empty() || std::strncmp(path, "/proc/self/fd/", 14) != 0) return real(path, buffer, size);
  const std::size_t n = std::min(size, answer.size());
  std::memcpy(buffer, answer.data(), n);
  return static_cast<ssize_t>(n);
}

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

// Only a plain file is written: a device is refused, neither written to
// nor replaced by a rename.
TEST(WholeFiles, ADeviceIsRefusedNeitherWrittenNorReplaced) {
  if (!fs::exists("/dev/null")) GTEST_SKIP() << "no /dev/null here";
  FileTable files;
  try {
    files.open_free("/dev/null", OpenMode::Output);
    ADD_FAILURE() << "the device was opened";
  } catch (const platform::WriteError& e) {
    EXPECT_EQ(e.reason(), "/dev/null is a device, not a plain file: nothing is written to it");
  }
  EXPECT_EQ(files.open_count(), 0u);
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
// only those whose writer ended (one being written is held by its writer).
TEST(TemporaryNames, LeftOversOfOurNamesWhoseProcessEndedAreRemovedAndNothingElse) {
  TempFolder folder;
  const std::string dead = std::to_string(ended_process());
  const std::string alive = std::to_string(getpid());
  folder.write(".~SWEEP.VAR." + dead + ".part", "cut");
  folder.write(".~da.asc." + dead + ".part", "cut");
  FileTable files;
  files.get(files.open_free(folder.file("DA.ASC"), OpenMode::Output)).write("being written");
  folder.write(".~notes.txt." + dead + ".part", "a user's");
  folder.write(".~impact.asc." + dead + ".part", "a user's");
  folder.write("SWEEP.VAR", "whole");
  folder.write(".~SWEEP.VAR", "a user's");
  EXPECT_EQ(platform::temporary_name::remove_left_over(folder.path(), {"SWEEP.VAR", "DA.ASC"}), 2);
  EXPECT_EQ(names_in(folder.path()),
            (std::set<std::string>{".~DA.ASC." + alive + ".part", ".~notes.txt." + dead + ".part",
                                   ".~impact.asc." + dead + ".part", "SWEEP.VAR", ".~SWEEP.VAR"}));
}

// --- long names --------------------------------------------------------------

// A name of `bytes` bytes ending in ".LOG", of `filler` (a character of
// one or more bytes) and a letter that tells it from its neighbours.
std::string long_name(std::size_t bytes, const std::string& filler = "x", char tell = 'A') {
  std::string name(1, tell);
  while (name.size() + filler.size() + 4 <= bytes) name += filler;
  name.append(bytes - 4 - name.size(), 'y');
  return name + ".LOG";
}

// The names of our temporaries in `folder`.
std::set<std::string> temporaries(const fs::path& folder) {
  std::set<std::string> found;
  for (const std::string& name : names_in(folder)) {
    if (platform::temporary_name::maker(name)) found.insert(name);
  }
  return found;
}

// Whether `text` is of whole UTF-8 characters, none cut.
bool whole_characters(const std::string& text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || i + length > text.size()) return false;
    for (std::size_t k = 1; k < length; ++k) {
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    }
    i += length;
  }
  return true;
}

// A name the folder takes (up to 255 bytes) whose temporary would be
// longer: the temporary keeps its start and a digest of the whole name,
// and the file is written whole. A name short enough keeps the temporary's
// full form.
struct LongNameCase {
  const char* name;
  std::string file;
  OpenMode mode;
  bool full_form;  // the temporary holds the whole name
};

class LongNames : public testing::TestWithParam<LongNameCase> {};

TEST_P(LongNames, AreWrittenWholeUnderATemporaryOfOurs) {
  const LongNameCase& c = GetParam();
  TempFolder folder;
  folder.write(c.file, "previous\r\n");
  FileTable files;
  const int n = files.open_free(folder.file(c.file), c.mode);
  files.get(n).write("new\r\n");
  files.get(n).flush();
  const std::set<std::string> made = temporaries(folder.path());
  ASSERT_EQ(made.size(), 1u);
  const std::string& temporary = *made.begin();
  EXPECT_LE(temporary.size(), 255u);
  EXPECT_TRUE(whole_characters(temporary)) << "a character cut";
  EXPECT_EQ(platform::temporary_name::maker(temporary), static_cast<long>(getpid()));
  EXPECT_EQ(platform::temporary_name::final_name(temporary) == c.file, c.full_form) << temporary;
  files.close(n);
  EXPECT_EQ(folder.read(c.file), c.mode == OpenMode::Append ? "previous\r\nnew\r\n" : "new\r\n");
  EXPECT_EQ(names_in(folder.path()), std::set<std::string>{c.file});
}

INSTANTIATE_TEST_SUITE_P(
    Names, LongNames,
    testing::Values(LongNameCase{"TheLongestOfTheFullForm", long_name(237), OpenMode::Output, true},
                    LongNameCase{"OneByteLonger", long_name(238), OpenMode::Output, false},
                    LongNameCase{"TheLongestAFolderTakes", long_name(255), OpenMode::Output, false},
                    LongNameCase{"AppendedTo", long_name(250), OpenMode::Append, false},
                    LongNameCase{"OfCharactersOfTwoBytes", long_name(250, "\xC3\xA9"), OpenMode::Output, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The temporary of a long name is still told as ours: a left-over of it is
// removed when its name is given in any letter case, and that of another
// long name of the same start is not.
TEST(LongNames, TheirLeftOversAreToldApart) {
  TempFolder folder;
  const std::string ours = long_name(250, "x", 'A'), other = long_name(250, "x", 'B');
  const std::string same_start = ours.substr(0, 240) + "other.LOG";
  const std::string dead = std::to_string(ended_process());
  std::set<std::string> left;
  for (const std::string& name : {ours, other, same_start}) {
    std::string temporary = platform::temporary_name::of(folder.path() / name).filename().string();
    temporary.replace(temporary.rfind('.', temporary.size() - 6) + 1, std::to_string(getpid()).size(), dead);
    folder.write(temporary, "cut");
    if (name != ours) left.insert(temporary);
  }
  ASSERT_EQ(temporaries(folder.path()).size(), 3u);
  std::string ours_in_lower_case = ours;
  for (char& ch : ours_in_lower_case) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  EXPECT_EQ(platform::temporary_name::remove_left_over(folder.path(), {"SWEEP.VAR", ours_in_lower_case}), 1);
  EXPECT_EQ(names_in(folder.path()), left);
}

// A name longer than a folder takes is refused at the open with the
// system's reason, and nothing is made.
TEST(LongNames, ANameLongerThanAFolderTakesIsRefusedWithTheReason) {
  TempFolder folder;
  FileTable files;
  try {
    files.open_free(folder.file(long_name(256)), OpenMode::Output);
    ADD_FAILURE() << "opened";
  } catch (const platform::WriteError& e) {
    EXPECT_EQ(e.number(), 75);
    EXPECT_EQ(e.reason(), "File name too long");
  }
  EXPECT_TRUE(names_in(folder.path()).empty());
}

// --- the files of a pass that fails -----------------------------------------

// A pass that fails between two closes: what it closed whole stays, what it
// was still writing never replaces the file there.
TEST(WholeFiles, AFileClosedWholeStaysAndTheOneStillBeingWrittenKeepsThePreviousFile) {
  TempFolder folder;
  folder.write("DA.ASC", "previous table");
  folder.write("VESK.ASC", "previous traces");
  FileTable files;
  const int traces = files.open_free(folder.file("VESK.ASC"), OpenMode::Output);
  files.get(traces).write("new traces");
  files.close(traces);
  const int table = files.open_free(folder.file("DA.ASC"), OpenMode::Output);
  files.get(table).write("half a table");
  files.close_all();  // the pass fails
  EXPECT_EQ(names_in(folder.path()), (std::set<std::string>{"DA.ASC", "VESK.ASC"}));
  EXPECT_EQ(folder.read("DA.ASC"), "previous table");
  EXPECT_EQ(folder.read("VESK.ASC"), "new traces");
}

// --- what a pass wrote ---------------------------------------------------------

// How a pass tells its own result from a file an earlier run left.
struct WroteCase {
  const char* name;
  bool earlier_file;                                   // SWEEP.VAR is there before the pass
  std::function<void(FileTable&, const TempFolder&)> pass;
  bool wrote;
};

class WroteSince : public testing::TestWithParam<WroteCase> {};

TEST_P(WroteSince, TellsTheFileThePassPutUnderTheName) {
  const WroteCase& c = GetParam();
  TempFolder folder;
  if (c.earlier_file) folder.write("SWEEP.VAR", "an earlier run's");
  FileTable files;
  const std::uint64_t mark = files.changes();
  c.pass(files, folder);
  EXPECT_EQ(files.wrote_since(folder.file("SWEEP.VAR"), mark), c.wrote);
  EXPECT_EQ(files.wrote_since(folder.file("sweep.var"), mark), c.wrote);  // any case
}

void write_whole(FileTable& files, const TempFolder& folder, OpenMode mode = OpenMode::Output) {
  const int n = files.open_free(folder.file("SWEEP.VAR"), mode);
  files.get(n).write("this pass's");
  files.close(n);
}

INSTANTIATE_TEST_SUITE_P(
    Passes, WroteSince,
    testing::Values(
        WroteCase{"WrittenAnew", false, [](FileTable& f, const TempFolder& d) { write_whole(f, d); }, true},
        WroteCase{"WrittenOverAnEarlierFile", true, [](FileTable& f, const TempFolder& d) { write_whole(f, d); },
                  true},
        WroteCase{"Appended", true,
                  [](FileTable& f, const TempFolder& d) { write_whole(f, d, OpenMode::Append); }, true},
        WroteCase{"NotWritten", true, [](FileTable&, const TempFolder&) {}, false},
        WroteCase{"OnlyRead", true,
                  [](FileTable& f, const TempFolder& d) {
                    f.close(f.open_free(d.file("SWEEP.VAR"), OpenMode::Input));
                  },
                  false},
        WroteCase{"Abandoned", true,
                  [](FileTable& f, const TempFolder& d) {
                    f.get(f.open_free(d.file("SWEEP.VAR"), OpenMode::Output)).write("cut");
                    f.close_all();
                  },
                  false},
        WroteCase{"WrittenThenDeleted", false,
                  [](FileTable& f, const TempFolder& d) {
                    write_whole(f, d);
                    fs::remove(d.path() / "SWEEP.VAR");
                  },
                  false},
        WroteCase{"WrittenThenReplacedByAnother", false,
                  [](FileTable& f, const TempFolder& d) {
                    write_whole(f, d);
                    d.write("SWEEP.TMP", "someone else's");
                    fs::rename(d.path() / "SWEEP.TMP", d.path() / "SWEEP.VAR");
                  },
                  false}),
    [](const testing::TestParamInfo<WroteCase>& info) { return std::string(info.param.name); });

TEST(WroteSince, AFileWrittenBeforeTheMarkIsNotThePasssOwn) {
  TempFolder folder;
  FileTable files;
  write_whole(files, folder);
  const std::uint64_t mark = files.changes();
  EXPECT_FALSE(files.wrote_since(folder.file("SWEEP.VAR"), mark));
  write_whole(files, folder);
  EXPECT_TRUE(files.wrote_since(folder.file("SWEEP.VAR"), mark));
}

// --- symbolic links -------------------------------------------------------------

// An output that is a link: the link stays, the file it leads to is replaced
// whole (or made, for a link that leads nowhere), and nothing is left beside
// either.
struct LinkCase {
  const char* name;
  const char* link;       // the link's text, from the folder "run"; "" the target's absolute path
  const char* target;     // the file it leads to, from the test's folder
  bool target_there;      // the file is there before
  const char* second_link = nullptr;  // a link the first leads to, from the test's folder, and its text
  const char* second_text = nullptr;
};

class LinkedOutputs : public testing::TestWithParam<std::tuple<LinkCase, OpenMode>> {};

TEST_P(LinkedOutputs, AreWrittenWholeThroughTheLink) {
  const auto& [c, mode] = GetParam();
  TempFolder folder;
  fs::create_directories(folder.path() / "run");
  fs::create_directories(folder.path() / "kept");
  if (c.target_there) folder.write(c.target, "previous ");
  if (c.second_link) fs::create_symlink(c.second_text, folder.path() / c.second_link);
  const fs::path link = folder.path() / "run" / "SWEEP.VAR";
  const fs::path text = *c.link ? fs::path(c.link) : folder.path() / c.target;  // "": the absolute path
  fs::create_symlink(text, link);
  const std::string previous = c.target_there ? "previous " : "";

  FileTable files;
  // Abandoned: the file it leads to stays as it was.
  files.get(files.open_free(link.string(), mode)).write("cut");
  files.close_all();
  EXPECT_EQ(fs::exists(folder.path() / c.target), c.target_there);
  if (c.target_there) {
    EXPECT_EQ(folder.read(c.target), previous);
  }
  // Closed: the file it leads to is the new one.
  const int n = files.open_free(link.string(), mode);
  files.get(n).write("new");
  files.close(n);
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(fs::read_symlink(link), text);
  EXPECT_TRUE(fs::is_regular_file(folder.path() / c.target));
  EXPECT_EQ(folder.read(c.target), mode == OpenMode::Append ? previous + "new" : "new");
  for (const char* sub : {"run", "kept"}) {
    for (const fs::directory_entry& e : fs::directory_iterator(folder.path() / sub)) {
      EXPECT_FALSE(platform::temporary_name::maker(e.path().filename().string())) << e.path();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Links, LinkedOutputs,
    testing::Combine(testing::Values(LinkCase{"InTheSameFolder", "real.var", "run/real.var", true},
                                     LinkCase{"IntoAnotherFolder", "../kept/real.var", "kept/real.var", true},
                                     LinkCase{"ByAbsolutePath", "", "kept/real.var", true},
                                     LinkCase{"ThroughASecondLink", "../kept/next.var", "kept/real.var", true,
                                              "kept/next.var", "real.var"},
                                     LinkCase{"LeadingNowhere", "../kept/real.var", "kept/real.var", false}),
                     testing::Values(OpenMode::Output, OpenMode::Append)),
    [](const testing::TestParamInfo<std::tuple<LinkCase, OpenMode>>& info) {
      return std::string(std::get<0>(info.param).name) +
             (std::get<1>(info.param) == OpenMode::Append ? "Appended" : "Written");
    });

// --- the temporary --------------------------------------------------------------

// Something already under the temporary's name -- a link put there to have
// the run write through it, or what an earlier process of the same number
// left -- is never written through: the temporary is made anew.
TEST(WholeFiles, TheTemporaryIsMadeAnewNeverThroughWhatStandsUnderItsName) {
  TempFolder folder;
  folder.write("victim", "not to be written");
  folder.write("SWEEP.VAR", "previous");
  const std::string temporary = temporary_of(folder, "SWEEP.VAR");
  for (const bool link : {true, false}) {
    SCOPED_TRACE(link ? "a link" : "a left-over file");
    if (link) {
      fs::create_symlink(folder.path() / "victim", folder.path() / temporary);
    } else {
      folder.write(temporary, "left over by a process of this number");
    }
    FileTable files;
    const int n = files.open_free(folder.file("SWEEP.VAR"), OpenMode::Output);
    files.get(n).write("new");
    files.close(n);
    EXPECT_EQ(folder.read("victim"), "not to be written");
    EXPECT_EQ(folder.read("SWEEP.VAR"), "new");
    EXPECT_EQ(names_in(folder.path()), (std::set<std::string>{"SWEEP.VAR", "victim"}));
  }
}

// A working file renamed over a final one (a drawing re-framed, a table
// converted): one step, whatever the case of the name there.
TEST(WholeFiles, AReplacementTakesTheNameInOneStep) {
  TempFolder folder;
  folder.write("Sweep.plm", "previous");
  folder.write("SWP_MER5.TMP", "merged");
  platform::names::replace_file(folder.file("SWP_MER5.TMP"), folder.file("SWEEP.PLM"));
  EXPECT_EQ(names_in(folder.path()), std::set<std::string>{"Sweep.plm"});
  EXPECT_EQ(folder.read("Sweep.plm"), "merged");
  EXPECT_EQ(run_error_of([&] { platform::names::replace_file(folder.file("none"), folder.file("Sweep.plm")); }), 53);
}

TEST(WholeFiles, AFolderInTheFilesPlaceIsAWriteErrorThatNamesTheFolderAndTheReason) {
  TempFolder folder;
  fs::create_directory(folder.path() / "SWEEP.VAR");
  FileTable files;
  try {
    files.open_free(folder.file("SWEEP.VAR"), OpenMode::Output);
    ADD_FAILURE() << "opened";
  } catch (const platform::WriteError& e) {
    EXPECT_EQ(e.number(), 75);
    EXPECT_TRUE(e.at_open());
    EXPECT_EQ(e.path(), folder.file("SWEEP.VAR"));
    EXPECT_EQ(e.folder(), folder.path().string());
    EXPECT_EQ(e.reason(), "Is a directory");
  }
  EXPECT_EQ(files.open_count(), 0u);
}

// --- the folder gone while a file is written in it ---------------------------------

// The working folder renamed (or removed) while a file was written in it:
// the close says that the folder is gone and names it, instead of a device
// error, and the temporary does not stay in the folder where it went.
struct FolderGoneCase {
  const char* name;
  bool removed;  // else renamed
  bool closed;   // else abandoned
};

class FolderGone : public testing::TestWithParam<FolderGoneCase> {};

TEST_P(FolderGone, TheCloseNamesTheFolderAndTheTemporaryGoesWhereverItIs) {
  const FolderGoneCase& c = GetParam();
  TempFolder folder;
  const fs::path run = folder.path() / "run", moved = folder.path() / "moved";
  fs::create_directory(run);
  FileTable files;
  const int n = files.open_free((run / "SWEEP.MEA").string(), OpenMode::Output);
  files.get(n).write("the statistics");
  files.get(n).flush();
  if (c.removed) {
    fs::remove_all(run);
  } else {
    fs::rename(run, moved);
  }
  if (c.closed) {
    try {
      files.close(n);
      ADD_FAILURE() << "closed";
    } catch (const platform::WriteError& e) {
      EXPECT_EQ(e.number(), 76);
      EXPECT_EQ(e.folder(), run.string());
      EXPECT_EQ(e.reason(), platform::output_files::kFolderGone);
    }
  } else {
    files.close_all();
  }
  EXPECT_EQ(names_in(folder.path()), c.removed ? std::set<std::string>{} : std::set<std::string>{"moved"});
  if (!c.removed) {
    EXPECT_EQ(names_in(moved), std::set<std::string>{});
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, FolderGone,
                         testing::Values(FolderGoneCase{"RenamedAtTheClose", false, true},
                                         FolderGoneCase{"RemovedAtTheClose", true, true},
                                         FolderGoneCase{"RenamedAndAbandoned", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A temporary abandoned after its folder went: it goes only where it still
// is the file the writer made, under the name it was made with. Another
// file that now has the path the system gives for the descriptor stays: a
// person's file the temporary was renamed to, or a file that took the
// temporary's place between that look and the deletion (the look is staged
// here by what the system answers for the descriptor).
struct NotTheTemporaryCase {
  const char* name;
  bool renamed_by_someone;  // the temporary renamed to a person's name in the moved folder
  bool replaced_meanwhile;  // another file there under the temporary's own name
};

class NotTheTemporary : public testing::TestWithParam<NotTheTemporaryCase> {};

TEST_P(NotTheTemporary, StaysWhenTheAbandonedTemporaryIsRemoved) {
  const NotTheTemporaryCase& c = GetParam();
  TempFolder folder;
  const fs::path run = folder.path() / "run", moved = folder.path() / "moved";
  fs::create_directory(run);
  FileTable files;
  const int n = files.open_free((run / "SWEEP.MEA").string(), OpenMode::Output);
  files.get(n).write("the statistics");
  files.get(n).flush();
  const std::string temporary = platform::temporary_name::of(run / "SWEEP.MEA").filename().string();
  fs::rename(run, moved);
  fs::path kept;
  if (c.renamed_by_someone) {
    kept = moved / "notes.txt";
    fs::rename(moved / temporary, kept);
  }
  if (c.replaced_meanwhile) {
    kept = folder.path() / "elsewhere" / temporary;
    fs::create_directory(kept.parent_path());
    std::ofstream(kept) << "a person's file";
    descriptor_path_answer() = kept.string();
  }
  files.close_all();
  descriptor_path_answer().clear();
  EXPECT_TRUE(fs::exists(kept)) << kept;
}

INSTANTIATE_TEST_SUITE_P(Cases, NotTheTemporary,
                         testing::Values(NotTheTemporaryCase{"RenamedToAnotherName", true, false},
                                         NotTheTemporaryCase{"AnotherFileUnderItsName", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
