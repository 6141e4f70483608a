// The graph window's load of Text.tmp, where it cannot make the run's own:
// the earlier Text.tmp, kept aside for it, is never lost. It goes back as
// it was (a rename back needs no new file), or, where another file has
// taken its name meanwhile, stays kept and the person is told where; the
// program's end deletes it only where the run's own Text.tmp took its place.
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>

#include "contour/frm_graph.h"
#include "contour/working_files.h"
#include "platform/run_error.h"
#include "tests/contour/program_fixture.h"

namespace {

namespace fs = std::filesystem;
using contour_test::read_bytes;

constexpr const char* kEarlier = "1000,0,\"T1\",0\r\n";

// The files kept aside in `folder`, with their bytes.
std::map<std::string, std::string> kept_in(const fs::path& folder) {
  std::map<std::string, std::string> kept;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with(".~Text.tmp.") && name.ends_with(".kept")) kept[name] = read_bytes(entry.path().string());
  }
  return kept;
}

ino_t inode_of(const fs::path& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

class TextItemsNotMade : public contour_test::ContourFixture, public ::testing::WithParamInterface<int> {
 protected:
  TextItemsNotMade() : folder(fs::canonical(cwd.path())), text(folder / "Text.tmp") {
    std::ofstream(text, std::ios::binary) << kEarlier;
    earlier_inode = inode_of(text);
  }

  // The graph window's first load; the error it ends with.
  std::optional<platform::WriteError> load() {
    try {
      contour::OpenTextItems(*program, true);
    } catch (const platform::WriteError& e) {
      return e;
    }
    return std::nullopt;
  }

  void expect_the_earlier_back() {
    EXPECT_EQ(read_bytes(text.string()), kEarlier);
    EXPECT_EQ(inode_of(text), earlier_inode) << "not the earlier file itself";
    EXPECT_TRUE(kept_in(folder).empty());
  }

  fs::path folder, text;
  ino_t earlier_inode = 0;
};

// Fault guarded: a folder that could take no new file (no inode or block
// left, a failing disk) failed the load after the earlier Text.tmp was kept
// aside, and the program's end deleted the kept file as if the run's own
// had replaced it; the box named no file and no reason. Now it goes back
// at once, as it was, the box names Text.tmp, its folder and the system's
// reason, and the end leaves it; a later load keeps it aside again and
// makes the run's own, which then replaces it for good.
TEST_P(TextItemsNotMade, TheEarlierGoesBackAndTheBoxSaysWhy) {
  const int error = GetParam();
  files.fail_temporaries({"Text.tmp", error});
  const std::optional<platform::WriteError> refused = load();
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->number(), error == EIO ? platform::err::kPathFileAccess : platform::err::kDiskFull);
  EXPECT_EQ(refused->path(), text.string());
  EXPECT_EQ(refused->folder(), folder.string());
  EXPECT_EQ(refused->reason(), std::strerror(error));
  expect_the_earlier_back();

  files.fail_temporaries({"Text.tmp", 0});
  EXPECT_FALSE(load());
  EXPECT_EQ(kept_in(folder).size(), 1u) << "the second load keeps the earlier one aside again";
  files.close_all();
  EXPECT_EQ(program->working_files.AtEnd(false), "");
  EXPECT_EQ(read_bytes(text.string()), "");
  EXPECT_TRUE(kept_in(folder).empty()) << "the run's own took its place: the earlier one goes";
}

INSTANTIATE_TEST_SUITE_P(Errors, TextItemsNotMade, ::testing::Values(ENOSPC, EIO, EDQUOT),
                         [](const auto& info) { return std::string(strerrorname_np(info.param)); });

class TextItemsAtTheEnd : public TextItemsNotMade {};

// The same where no later load comes: the program's end, stopped or not,
// leaves the earlier Text.tmp where it was.
TEST_P(TextItemsAtTheEnd, LeaveTheEarlierWhereNoLoadMadeTheRunsOwn) {
  const bool stopped = GetParam() != 0;
  files.fail_temporaries({"Text.tmp", ENOSPC});
  ASSERT_TRUE(load());
  files.close_all();
  EXPECT_EQ(program->working_files.AtEnd(stopped), "");
  expect_the_earlier_back();
}

// Fault guarded: another user of a shared folder who made Text.tmp in the
// instant the earlier one was kept aside had the run write its items into
// that user's file; the program's end then deleted the earlier one (or a
// stop found its name taken and deleted it all the same). Now the load is
// refused, naming that file, its owner and where the earlier Text.tmp is
// kept; the end, stopped or not, leaves it kept and says where; the other
// user's file stays as it was, and the next start puts the earlier one
// back once the name is free.
TEST_P(TextItemsAtTheEnd, ANameTakenMeanwhileLeavesTheEarlierKeptAndSaysWhere) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root makes a file of another user";
  const bool stopped = GetParam() != 0;
  program->working_files.kept_aside_for_tests = [&] {
    std::ofstream(text, std::ios::binary) << "another user's";
    ASSERT_EQ(::chown(text.c_str(), 65534, 65534), 0);
  };
  const std::optional<platform::WriteError> refused = load();
  ASSERT_TRUE(refused);
  ASSERT_EQ(kept_in(folder).size(), 1u);
  const fs::path kept = folder / kept_in(folder).begin()->first;
  const struct passwd* nobody = ::getpwuid(65534);
  const std::string still_kept = "the earlier Text.tmp stays kept as " + kept.string() +
                                 ", since another file has taken its name: rename it back once that one is gone";
  EXPECT_EQ(refused->reason(), text.string() + " belongs to the user " + (nobody ? nobody->pw_name : "") +
                                   ": a working file is the run's own, so nothing is written to it and it stays "
                                   "as it is; " + still_kept);
  files.close_all();
  EXPECT_EQ(program->working_files.AtEnd(stopped), still_kept);
  EXPECT_EQ(read_bytes(kept.string()), kEarlier);
  EXPECT_EQ(read_bytes(text.string()), "another user's");

  program.reset();
  fs::remove(text);
  contour::WorkingFiles next;
  next.AtStart();
  expect_the_earlier_back();
}

INSTANTIATE_TEST_SUITE_P(Ends, TextItemsAtTheEnd, ::testing::Values(0, 1),
                         [](const auto& info) { return std::string(info.param ? "Stopped" : "Ordinary"); });

}  // namespace
