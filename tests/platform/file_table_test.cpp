// The table of open files, File positions and modes, and the file-name
// resolver that matches names without regard to case.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/ambiguous_name.h"
#include "platform/file_names.h"
#include "platform/file_table.h"
#include "platform/item_reader.h"
#include "platform/move_by_copy.h"
#include "platform/run_error.h"
#include "tests/platform/expect_run_error.h"
#include "tests/platform/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using platform::FileTable;
using platform::OpenMode;
using platform_test::run_error_of;
using platform_test::TempFolder;

// --- the table ------------------------------------------------------------

TEST(FileTableTest, OpenByNumberAndByFreeNumber) {
  TempFolder folder;
  folder.write("tle.asc", "title\r\n");
  FileTable files;
  EXPECT_EQ(files.free_file(), 1);
  files.open(24, folder.file("tle.asc"), OpenMode::Input);
  EXPECT_TRUE(files.is_open(24));
  EXPECT_EQ(platform::read_line(files.get(24)), "title");

  EXPECT_EQ(files.open_free(folder.file("a.txt"), OpenMode::Output), 1);
  EXPECT_EQ(files.open_free(folder.file("b.txt"), OpenMode::Output), 2);
  files.close(1);
  EXPECT_EQ(files.free_file(), 1);
  EXPECT_EQ(files.open_count(), 2u);
}

// "Close all files" is the clean-up of a failing run: what was being
// written never reaches its name; a working file written in place keeps
// its bytes.
TEST(FileTableTest, CloseAllClosesEveryFileAndAbandonsThoseBeingWritten) {
  TempFolder folder;
  folder.write("TEMP_DA.ASC", "a\r\n");
  FileTable files;
  files.open(15, folder.file("VESK.LOG"), OpenMode::Output);
  files.open(60, folder.file("TEMP_DA.ASC"), OpenMode::Append);
  const int free = files.open_free(folder.file("other.txt"), OpenMode::Binary);
  files.get(15).write("a\r\n");
  files.get(60).write("b\r\n");
  files.get(free).write("c");

  files.close_all();
  EXPECT_EQ(files.open_count(), 0u);
  for (int n : {15, 60, free}) {
    EXPECT_FALSE(files.is_open(n));
    EXPECT_EQ(run_error_of([&] { files.get(n); }), 52) << n;
  }
  EXPECT_FALSE(fs::exists(folder.path() / "VESK.LOG"));
  EXPECT_EQ(folder.read("TEMP_DA.ASC"), "a\r\n");
  EXPECT_EQ(folder.read("other.txt"), "c");
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 2);
  files.close(15);  // closing a closed number does nothing
}

TEST(FileTableTest, RefusedOpensLeaveTheTableAsItWas) {
  TempFolder folder;
  folder.write("in.txt", "1\r\n");
  FileTable files;
  files.open(3, folder.file("in.txt"), OpenMode::Input);

  const struct {
    const char* what;
    int number;
    std::string name;
    OpenMode mode;
    int error;
  } cases[] = {
      {"number in use", 3, folder.file("new.txt"), OpenMode::Output, 55},
      {"file being read, to be written", 4, folder.file("IN.TXT"), OpenMode::Output, 55},
      {"file being read, to be appended", 4, folder.file("in.txt"), OpenMode::Append, 55},
      {"missing file", 4, folder.file("missing.txt"), OpenMode::Input, 53},
      {"missing folder", 4, folder.file("no/such/file.txt"), OpenMode::Output, 76},
      {"a folder", 4, folder.path().string(), OpenMode::Input, 75},
      {"number 0", 0, folder.file("new.txt"), OpenMode::Output, 52},
      {"number 512", 512, folder.file("new.txt"), OpenMode::Output, 52},
      {"empty name", 4, "", OpenMode::Output, 64},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(run_error_of([&] { files.open(c.number, c.name, c.mode); }), c.error) << c.what;
  }
  EXPECT_EQ(files.open_count(), 1u);
  EXPECT_EQ(files.get(3).mode(), OpenMode::Input);
  EXPECT_EQ(folder.read("in.txt"), "1\r\n");  // not emptied
  EXPECT_FALSE(fs::exists(folder.path() / "new.txt"));

  // Two readers of one file are fine.
  files.open(4, folder.file("in.txt"), OpenMode::Input);
  EXPECT_EQ(platform::read_number_item(files.get(4)), 1);
}

TEST(FileTableTest, ClosedNumberAndWrongDirection) {
  TempFolder folder;
  folder.write("in.txt", "x");
  FileTable files;
  EXPECT_EQ(run_error_of([&] { files.get(7); }), 52);
  files.open(1, folder.file("in.txt"), OpenMode::Input);
  files.open(2, folder.file("out.txt"), OpenMode::Output);
  EXPECT_EQ(run_error_of([&] { files.get(1).write("y"); }), 54);
  EXPECT_EQ(run_error_of([&] { files.get(2).get(); }), 54);
  EXPECT_EQ(run_error_of([&] { files.get(1).seek(0); }), 63);
}

TEST(FileTableTest, OutputEmptiesAndAppendAdds) {
  TempFolder folder;
  folder.write("f.txt", "old contents");
  FileTable files;
  files.open(1, folder.file("f.txt"), OpenMode::Output);
  files.get(1).write("new");
  files.close(1);
  files.open(1, folder.file("f.txt"), OpenMode::Append);
  files.get(1).write("+more");
  files.close(1);
  EXPECT_EQ(folder.read("f.txt"), "new+more");
}

// --- positions ------------------------------------------------------------

TEST(FilePositionTest, BinaryReadsAndWritesMeetAtThePosition) {
  TempFolder folder;
  FileTable files;
  platform::File& f = files.get(files.open_free(folder.file("bin.dat"), OpenMode::Binary));
  f.write("abcdef");
  EXPECT_EQ(f.position(), 7);
  f.seek(3);
  EXPECT_EQ(f.get(), 'c');
  EXPECT_EQ(f.position(), 4);
  f.write("X");  // lands where the reader stands
  EXPECT_EQ(f.position(), 5);
  EXPECT_EQ(f.get(), 'e');
  EXPECT_EQ(f.length(), 6);
  f.seek(1);
  char all[8] = {};
  EXPECT_EQ(f.read_bytes(all, sizeof all), 6u);
  EXPECT_EQ(std::string(all), "abcXef");
  EXPECT_TRUE(f.at_eof());
  EXPECT_EQ(f.get(), -1);
}

// Positions taken before reads and set after them return to the same byte,
// also across the ends of the read blocks.
TEST(FilePositionTest, SeekBackAcrossReadBlocks) {
  TempFolder folder;
  std::string bytes(700000, ' ');
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>('a' + i % 26);
  folder.write("big.txt", bytes);
  FileTable files;
  platform::File& f = files.get(files.open_free(folder.file("big.txt"), OpenMode::Input));
  for (std::int64_t mark : {1LL, 262143LL, 262144LL, 262145LL, 524300LL, 699999LL}) {
    while (f.position() < mark) f.get();
    ASSERT_EQ(f.position(), mark);
    for (int i = 0; i < 5000 && f.get() != -1; ++i) {
    }
    f.seek(mark);
    EXPECT_EQ(f.get(), bytes[static_cast<std::size_t>(mark - 1)]) << mark;
    f.seek(mark);
  }
  f.seek(700001);
  EXPECT_TRUE(f.at_eof());
}

// The buffered bytes are those at the position, as many as asked for where
// a block ends between, and the position and seeks agree with get().
TEST(FilePositionTest, BufferedBytesAcrossReadBlocks) {
  TempFolder folder;
  std::string bytes(600000, ' ');
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>('a' + i % 26);
  folder.write("big.txt", bytes);
  FileTable files;
  platform::File& f = files.get(files.open_free(folder.file("big.txt"), OpenMode::Input));
  for (std::int64_t mark : {1LL, 262100LL, 262144LL, 524200LL, 599990LL}) {
    f.seek(mark);
    const std::string_view view = f.buffered(100);
    const auto expected = std::min<std::size_t>(100, bytes.size() - static_cast<std::size_t>(mark - 1));
    ASSERT_GE(view.size(), expected) << mark;
    EXPECT_EQ(view.substr(0, expected), std::string_view(bytes).substr(static_cast<std::size_t>(mark - 1), expected));
    f.skip(expected);
    EXPECT_EQ(f.position(), mark + static_cast<std::int64_t>(expected));
    EXPECT_EQ(f.get(), mark - 1 + static_cast<std::int64_t>(expected) < 600000
                           ? bytes[static_cast<std::size_t>(mark - 1) + expected]
                           : -1);
    f.seek(mark);
    EXPECT_EQ(f.get(), bytes[static_cast<std::size_t>(mark - 1)]);
  }
  f.seek(600001);
  EXPECT_TRUE(f.buffered(10).empty());
}

// The read watch sees each read from the disk before its bytes are read,
// with where it begins: the blocks of a file open before the watch was
// set and those of one opened after it, and a read_at.
TEST(FilePositionTest, TheReadWatchSeesEveryReadBeforeItIsMade) {
  TempFolder folder;
  folder.write("big.txt", std::string(600000, 'x'));
  FileTable files;
  platform::File& before = files.get(files.open_free(folder.file("big.txt"), OpenMode::Input));
  std::vector<std::int64_t> seen;
  files.watch_reads([&](const std::string& path, std::int64_t offset) {
    EXPECT_EQ(fs::path(path).filename(), "big.txt");
    seen.push_back(offset);
    fs::resize_file(path, 300000);  // made before the read: the read finds the file cut
  });
  while (before.get() != -1) {
  }
  EXPECT_EQ(before.position(), 300001);
  EXPECT_EQ(seen, (std::vector<std::int64_t>{0, 262144, 300000}));
  seen.clear();
  platform::File& after = files.get(files.open_free(folder.file("big.txt"), OpenMode::Input));
  char bytes[10];
  EXPECT_EQ(after.read_at(299995, bytes, sizeof bytes), 5u);
  EXPECT_EQ(seen, std::vector<std::int64_t>{299995});
}

// Files beyond 2 GiB and 4 GiB: a sparse file, written and read back at
// positions that need 64 bits.
TEST(FilePositionTest, PositionsBeyond32Bits) {
  TempFolder folder;
  const std::int64_t far = 5'000'000'001LL;  // past 2^32
  FileTable files;
  const int n = files.open_free(folder.file("sparse.dat"), OpenMode::Binary);
  platform::File& f = files.get(n);
  const int error = run_error_of([&] {
    f.seek(far);
    f.write("Z");
    f.flush();
  });
  if (error != 0) GTEST_SKIP() << "this file system refuses a sparse file of 5 GB (error " << error << ")";
  EXPECT_EQ(f.position(), far + 1);
  EXPECT_EQ(f.length(), far);
  files.close(n);

  platform::File& in = files.get(files.open_free(folder.file("sparse.dat"), OpenMode::Input));
  in.seek(far);
  EXPECT_EQ(in.position(), far);
  EXPECT_EQ(in.get(), 'Z');
  EXPECT_EQ(in.position(), far + 1);
  EXPECT_TRUE(in.at_eof());
  in.seek(2'147'483'649LL);  // just past 2^31
  EXPECT_EQ(in.get(), 0);
}

// --- the state of a file ------------------------------------------------------

// The file "f" of `folder` after an act of a user or a tool: whether its
// bytes are those of before, and whether anything of it changed.
struct StateCase {
  const char* name;
  void (*act)(const fs::path& file);
  bool same_bytes;  // the act wrote nothing
};

class FileStateAfter : public testing::TestWithParam<StateCase> {};

// The status time, which moves with every act, in nanoseconds.
std::int64_t status_time(const fs::path& file) {
  const std::optional<platform::names::FileState> state = platform::names::file_state(file.string());
  return state ? state->status_changed_ns : 0;
}

TEST_P(FileStateAfter, TellsWrittenFromTouchedOnlyInItsStatus) {
  const StateCase& c = GetParam();
  TempFolder folder;
  folder.write("f", "the bytes");
  const fs::path file = folder.path() / "f";
  const std::optional<platform::names::FileState> before = platform::names::file_state(file.string());
  ASSERT_TRUE(before);
  // Again until the status time moves: a clock that ticks coarsely shows it too.
  for (int tries = 0; tries < 2000 && status_time(file) == before->status_changed_ns; ++tries) {
    if (tries > 0) usleep(1000);
    c.act(file);
  }
  const std::optional<platform::names::FileState> after = platform::names::file_state(file.string());
  ASSERT_TRUE(after);
  EXPECT_EQ(after->same_bytes(*before), c.same_bytes);
  EXPECT_EQ(platform::names::written_between(before, after), !c.same_bytes);
  EXPECT_NE(*after, *before) << "the whole state tells every act";
  // An open file tells the same state.
  FileTable files;
  files.open(1, file.string(), OpenMode::Input);
  EXPECT_EQ(files.get(1).state(), after);
}

INSTANTIATE_TEST_SUITE_P(
    Acts, FileStateAfter,
    testing::Values(
        // A backup tool's hard link, made anew each time.
        StateCase{"HardLinked",
                  [](const fs::path& f) {
                    fs::remove(f.string() + ".bak");
                    fs::create_hard_link(f, f.string() + ".bak");
                  },
                  true},
        StateCase{"MadeReadOnly", [](const fs::path& f) { fs::permissions(f, fs::perms(0444)); }, true},
        // touch -r f f: the modification time put back as it was.
        StateCase{"ModificationTimeSetAsItWas", [](const fs::path& f) { fs::last_write_time(f, fs::last_write_time(f)); },
                  true},
        StateCase{"Touched",
                  [](const fs::path& f) { fs::last_write_time(f, fs::last_write_time(f) + std::chrono::hours(1)); },
                  false},
        StateCase{"RewrittenInPlaceWithAsManyBytes",
                  [](const fs::path& f) {
                    std::ofstream(f, std::ios::binary | std::ios::in) << "The bytes";
                    fs::last_write_time(f, fs::last_write_time(f) + std::chrono::hours(1));
                  },
                  false},
        StateCase{"ReplacedByARename",
                  [](const fs::path& f) {
                    std::ofstream(f.string() + ".new", std::ios::binary) << "the bytes";
                    fs::rename(f.string() + ".new", f);
                  },
                  false}),
    [](const auto& info) { return std::string(info.param.name); });

// The file a close of the table put under its name stays the table's
// through a change of its status (a backup's hard link, a chmod), and is
// no longer once its bytes change.
TEST(FileState, TheTablesFileStaysItsOwnThroughAChangeOfStatus) {
  TempFolder folder;
  FileTable files;
  const std::uint64_t mark = files.changes();
  const int n = files.open_free(folder.file("SWEEP.VAR"), OpenMode::Output);
  files.get(n).write("the pass's");
  files.close(n);
  usleep(20000);  // a coarse clock of the file system tells the acts apart
  fs::create_hard_link(folder.path() / "SWEEP.VAR", folder.path() / "backup");
  fs::permissions(folder.path() / "SWEEP.VAR", fs::perms(0444));
  EXPECT_TRUE(files.wrote_since(folder.file("SWEEP.VAR"), mark));
  fs::last_write_time(folder.path() / "SWEEP.VAR", fs::last_write_time(folder.path() / "SWEEP.VAR") + std::chrono::hours(1));
  EXPECT_FALSE(files.wrote_since(folder.file("SWEEP.VAR"), mark));
}

// A file that is not there: written when it comes, never when it goes.
TEST(FileState, AFileThatComesIsWrittenOneThatGoesIsNot) {
  TempFolder folder;
  EXPECT_FALSE(platform::names::file_state(folder.file("f")));
  folder.write("f", "new");
  const std::optional<platform::names::FileState> made = platform::names::file_state(folder.file("f"));
  EXPECT_TRUE(platform::names::written_between(std::nullopt, made));
  EXPECT_FALSE(platform::names::written_between(made, std::nullopt));
  EXPECT_FALSE(platform::names::written_between(std::nullopt, std::nullopt));
}

// --- names ------------------------------------------------------------------

class FileNamesTest : public testing::Test {
 protected:
  TempFolder folder{true};  // the current directory while the test runs
  void SetUp() override {
    fs::create_directory(folder.path() / "Data");
    folder.write("Data/Impact.ASC", "1");
  }
};

TEST_F(FileNamesTest, MatchesFolderByFolderWithoutRegardToCase) {
  EXPECT_EQ(platform::names::resolve("data\\impact.asc"), fs::path("Data/Impact.ASC"));
  EXPECT_EQ(platform::names::resolve("DATA/IMPACT.ASC"), fs::path("Data/Impact.ASC"));
  EXPECT_EQ(platform::names::resolve((folder.path() / "DATA" / "impact.Asc").string()),
            folder.path() / "Data" / "Impact.ASC");
  EXPECT_EQ(platform::names::resolve("data\\missing.txt"), fs::path("Data/missing.txt"));
  EXPECT_EQ(platform::names::resolve("none\\Impact.ASC"), fs::path("none/Impact.ASC"));
  EXPECT_TRUE(platform::names::exists("DATA"));
  EXPECT_TRUE(platform::names::folder_exists("data"));
  EXPECT_FALSE(platform::names::file_exists("data"));
  EXPECT_TRUE(platform::names::file_exists("data\\IMPACT.asc"));
  EXPECT_FALSE(platform::names::exists("data\\impact.asc.bak"));
  EXPECT_FALSE(platform::names::exists(""));
}

// Which entry a name resolves to, among the case variants of a folder.
struct VariantCase {
  const char* name;
  std::vector<const char*> files;    // in the test's folder ("sub/" makes a folder)
  const char* given;                 // the name looked up
  const char* resolved;              // nullptr: refused, naming `variants`
  std::vector<const char*> variants;  // the entries the refusal names, in byte order
};

class FileNameVariants : public testing::TestWithParam<VariantCase> {
 protected:
  TempFolder folder{true};
};

// Fault guarded: among case variants and none exact, the first in byte order
// was taken: a person's ELLIPSE.LOG was read for the run's Ellipse.LOG, a
// person's contour.log for CONTOUR.LOG.
TEST_P(FileNameVariants, ExactWinsOneVariantIsFoundSeveralAreRefused) {
  const VariantCase& c = GetParam();
  for (const char* file : c.files) {
    const fs::path path = folder.path() / file;
    fs::create_directories(path.parent_path());
    folder.write(file, file);
  }
  if (c.resolved) {
    EXPECT_EQ(platform::names::resolve(c.given), fs::path(c.resolved));
    return;
  }
  try {
    const fs::path taken = platform::names::resolve(c.given);
    ADD_FAILURE() << c.given << " resolved to " << taken;
  } catch (const platform::AmbiguousName& e) {
    EXPECT_EQ(e.number(), 64);
    const std::vector<std::string> variants(c.variants.begin(), c.variants.end());
    EXPECT_EQ(e.matches(), variants);
    std::string list;
    for (const std::string& v : variants) list += (list.empty() ? "" : ", ") + v;
    EXPECT_NE(e.description().find("names in " + e.folder() + " that differ only in letter case: " + list + "."),
              std::string::npos)
        << e.description();
    EXPECT_EQ(fs::path(e.folder()), fs::current_path());  // every refusal of the table is in the test's folder
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, FileNameVariants,
    testing::Values(
        VariantCase{"NoneFoundIsTheNameAsGiven", {"other.txt"}, "x.txt", "x.txt", {}},
        VariantCase{"OneVariantIsFound", {"X.TXT"}, "x.txt", "X.TXT", {}},
        VariantCase{"ExactWinsOverAVariant", {"Ellipse.LOG", "ELLIPSE.LOG"}, "Ellipse.LOG", "Ellipse.LOG", {}},
        VariantCase{"ExactWinsOverSeveralVariants", {"CONTOUR.LOG", "contour.log", "Contour.Log"}, "contour.log",
                    "contour.log", {}},
        VariantCase{"TwoVariantsNoneExactAreRefused", {"ELLIPSE.LOG", "Ellipse.LOG"}, "ellipse.log", nullptr,
                    {"ELLIPSE.LOG", "Ellipse.LOG"}},
        VariantCase{"ThreeVariantsNoneExactAreRefused", {"contour.log", "CONTOUR.LOG", "Contour.Log"}, "CONTOUR.log",
                    nullptr, {"CONTOUR.LOG", "Contour.Log", "contour.log"}},
        VariantCase{"AFileAndAFolderOfOneNameAreRefused", {"RUN", "run/x"}, "Run", nullptr, {"RUN", "run"}},
        VariantCase{"FolderVariantsNoneExactAreRefused", {"data/a.asc", "DATA/a.asc"}, "Data/a.asc", nullptr,
                    {"DATA", "data"}},
        VariantCase{"AnExactFolderThenOneFileVariant", {"data/A.ASC", "DATA/a.asc"}, "data/a.Asc", "data/A.ASC", {}}),
    [](const testing::TestParamInfo<VariantCase>& info) { return std::string(info.param.name); });

// Every use of an ambiguous name refuses it, leaving every variant as it
// was; deleting by it deletes none.
TEST_F(FileNamesTest, EveryUseOfANameWithSeveralVariantsRefusesIt) {
  folder.write("ellipse.log", "person's");
  folder.write("ELLIPSE.LOG", "example's");
  const auto refused = [](const auto& use) {
    try {
      use();
    } catch (const platform::AmbiguousName&) {
      return true;
    }
    return false;
  };
  FileTable files;
  EXPECT_TRUE(refused([] { platform::names::exists("Ellipse.LOG"); }));
  EXPECT_TRUE(refused([] { platform::names::file_exists("Ellipse.LOG"); }));
  EXPECT_TRUE(refused([] { platform::names::file_state("Ellipse.LOG"); }));
  EXPECT_TRUE(refused([] { platform::names::same_file("Ellipse.LOG", "ellipse.log"); }));
  EXPECT_TRUE(refused([] { platform::names::rename_file("Ellipse.LOG", "other.log"); }));
  EXPECT_TRUE(refused([] { platform::names::replace_file("ellipse.log", "Ellipse.LOG"); }));
  EXPECT_TRUE(refused([] { platform::names::move_over("ellipse.log", "Ellipse.LOG"); }));
  EXPECT_TRUE(refused([&] { files.open(1, "Ellipse.LOG", OpenMode::Input); }));
  EXPECT_TRUE(refused([&] { files.open(1, "Ellipse.LOG", OpenMode::Output); }));
  EXPECT_FALSE(platform::names::remove_file("Ellipse.LOG"));
  EXPECT_EQ(files.open_count(), 0u);
  EXPECT_EQ(folder.read("ellipse.log"), "person's");
  EXPECT_EQ(folder.read("ELLIPSE.LOG"), "example's");
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 3);  // and Data
}

TEST_F(FileNamesTest, CreatingReusesAnExistingCaseVariant) {
  FileTable files;
  files.open(1, "DATA\\IMPACT.asc", OpenMode::Output);
  files.get(1).write("new");
  files.close(1);
  EXPECT_EQ(folder.read("Data/Impact.ASC"), "new");
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.path() / "Data"), fs::directory_iterator()), 1);
  files.open(1, "data/impact.ASC", OpenMode::Input);
  EXPECT_EQ(files.get(1).path(), (folder.path() / "Data" / "Impact.ASC").string());
}

TEST_F(FileNamesTest, RemoveAndRename) {
  folder.write("Sweep.END", "");
  EXPECT_TRUE(platform::names::remove_file("SWEEP.END"));
  EXPECT_FALSE(platform::names::remove_file("SWEEP.END"));
  EXPECT_FALSE(platform::names::remove_file("data"));  // a folder is not a file
  EXPECT_TRUE(platform::names::folder_exists("Data"));

  folder.write("Elltemp.TMP", "drawing");
  folder.write("taken.txt", "keep");
  EXPECT_EQ(run_error_of([] { platform::names::rename_file("missing.tmp", "a.plm"); }), 53);
  EXPECT_EQ(run_error_of([] { platform::names::rename_file("elltemp.tmp", "TAKEN.TXT"); }), 58);
  EXPECT_EQ(run_error_of([] { platform::names::rename_file("elltemp.tmp", "no\\a.plm"); }), 76);
  EXPECT_EQ(folder.read("taken.txt"), "keep");
  platform::names::rename_file("ELLTEMP.tmp", "data\\ELLIPSE.plm");
  EXPECT_EQ(folder.read("Data/ELLIPSE.plm"), "drawing");
  EXPECT_FALSE(platform::names::exists("Elltemp.TMP"));
  // A case variant of the file itself only changes the spelling.
  platform::names::rename_file("data/ellipse.PLM", "Data/Ellipse.plm");
  EXPECT_EQ(folder.read("Data/Ellipse.plm"), "drawing");
}

TEST_F(FileNamesTest, ModifiedTime) {
  EXPECT_EQ(platform::names::modified_time("missing"), 0);
  EXPECT_GT(platform::names::modified_time("data\\impact.asc"), 0);
}

TEST_F(FileNamesTest, CurrentDirectory) {
  const std::string start = platform::names::current_dir();
  EXPECT_EQ(fs::path(start), fs::current_path());
  EXPECT_NE(start.back(), '/');
  platform::names::set_current_dir("DATA");
  EXPECT_EQ(platform::names::current_dir(), start + "/Data");
  EXPECT_EQ(platform::names::cur_dir_path("Impact.ASC"), start + "/Data/Impact.ASC");
  EXPECT_EQ(run_error_of([] { platform::names::set_current_dir("nowhere"); }), 76);
  EXPECT_EQ(platform::names::current_dir(), start + "/Data");  // unchanged
  platform::names::set_current_dir("..");
  EXPECT_EQ(platform::names::current_dir(), start);
}

TEST(FileNamePartsTest, FolderAndFilePart) {
  const struct {
    const char* path;
    const char* folder;
    const char* file;
  } cases[] = {
      {"a/b/c.txt", "a/b", "c.txt"},
      {"C:\\Runs\\impact.asc", "C:\\Runs", "impact.asc"},
      {"impact.asc", "", "impact.asc"},
      {"/top.txt", "/", "top.txt"},
      {"dir/", "dir", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(platform::names::folder_of(c.path), c.folder) << c.path;
    EXPECT_EQ(platform::names::file_part(c.path), c.file) << c.path;
  }
}

TEST(FileNamePartsTest, ASeparatorIsAddedOnlyWhenMissing) {
  EXPECT_EQ(platform::names::with_separator("/data"), "/data/");
  EXPECT_EQ(platform::names::with_separator("/"), "/");  // a file in the root gets no second separator
  EXPECT_EQ(platform::names::without_separator("/data/"), "/data");
  EXPECT_EQ(platform::names::without_separator("/data"), "/data");
}

}  // namespace
