// An earlier file kept aside while a run makes its own under the name
// (platform/kept_aside.h): put back as it was, or let go; never deleted by
// the clean-up of left-over temporaries, and put back by a later run once
// its keeper was killed; and nothing kept but a plain file of this user.
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "platform/file_names.h"
#include "platform/kept_aside.h"
#include "platform/temporary_name.h"
#include "tests/platform/as_another_user.h"
#include "tests/platform/ended_process.h"
#include "tests/platform/killed_maker.h"
#include "tests/platform/temp_folder.h"
#include "tests/platform/temporaries_in.h"

namespace {

namespace fs = std::filesystem;
using platform::KeptAside;
using platform::names::file_state;
using platform_test::TempFolder;
using platform_test::temporaries_in;

constexpr const char* kEarlier = "the earlier run's items\r\n";

// The kept files in `folder`: ".~<name>.<process id>.kept".
std::set<std::string> kept_in(const fs::path& folder) {
  std::set<std::string> names;
  for (const fs::directory_entry& e : fs::directory_iterator(folder)) {
    const std::string name = e.path().filename().string();
    if (name.starts_with(".~") && name.ends_with(".kept")) names.insert(name);
  }
  return names;
}

// Whether `name` is ".~Text.tmp.<this process's number>.<16 hex digits>.kept".
bool is_kept_name_of_this_process(const std::string& name) {
  const std::string start = ".~Text.tmp." + std::to_string(getpid()) + ".";
  if (!name.starts_with(start) || !name.ends_with(".kept") || name.size() != start.size() + 16 + 5) return false;
  return name.find_first_not_of("0123456789abcdef", start.size()) == name.size() - 5;
}

class KeptAsideTest : public ::testing::Test {
 protected:
  KeptAsideTest() { folder.write("Text.tmp", kEarlier); }
  TempFolder folder{true};  // the current directory: the name is resolved there
};

TEST_F(KeptAsideTest, PutBackTheEarlierFileIsAsItWasOnceTheRunsOwnIsGone) {
  const auto before = file_state("Text.tmp");
  KeptAside kept;
  ASSERT_TRUE(kept.keep("Text.tmp"));
  EXPECT_FALSE(fs::exists(folder.file("Text.tmp")));
  ASSERT_EQ(kept_in(folder.path()).size(), 1u);
  EXPECT_TRUE(is_kept_name_of_this_process(*kept_in(folder.path()).begin())) << *kept_in(folder.path()).begin();
  EXPECT_EQ(temporaries_in(folder.path()), std::set<std::string>{});  // no temporary of an output

  folder.write("Text.tmp", "the run's own items\r\n");
  // The name is taken: the earlier file waits.
  EXPECT_FALSE(kept.put_back());
  EXPECT_EQ(folder.read("Text.tmp"), "the run's own items\r\n");
  fs::remove(folder.file("Text.tmp"));
  EXPECT_TRUE(kept.put_back());

  EXPECT_EQ(folder.read("Text.tmp"), kEarlier);
  EXPECT_TRUE(file_state("Text.tmp")->same_bytes(*before));  // the same file, not a copy
  EXPECT_EQ(kept_in(folder.path()), std::set<std::string>{});
  EXPECT_FALSE(kept.holds());
}

TEST_F(KeptAsideTest, LetGoItIsGoneAndTheRunsOwnStays) {
  KeptAside kept;
  ASSERT_TRUE(kept.keep("Text.tmp"));
  folder.write("Text.tmp", "the run's own items\r\n");
  kept.let_go();
  EXPECT_EQ(folder.read("Text.tmp"), "the run's own items\r\n");
  EXPECT_EQ(kept_in(folder.path()), std::set<std::string>{});
}

// Let go drops the lock only once the kept file is gone: a later run that
// looks in between would take it for one a killed run kept, and put it
// back. The kept file loses its name before its keeper's descriptor closes.
TEST_F(KeptAsideTest, LetGoDropsTheLockOnlyOnceTheKeptFileIsGone) {
  KeptAside kept;
  ASSERT_TRUE(kept.keep("Text.tmp"));
  const std::set<std::string> aside = kept_in(folder.path());
  ASSERT_EQ(aside.size(), 1u);
  const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  ASSERT_GE(watch, 0);
  ASSERT_GE(inotify_add_watch(watch, folder.file(*aside.begin()).c_str(), IN_ATTRIB | IN_CLOSE_NOWRITE), 0);
  kept.let_go();
  alignas(inotify_event) char events[4096];
  const ssize_t got = read(watch, events, sizeof events);
  close(watch);
  ASSERT_GE(got, static_cast<ssize_t>(sizeof(inotify_event)));
  const auto* first = reinterpret_cast<const inotify_event*>(events);
  EXPECT_TRUE(first->mask & IN_ATTRIB) << "the lock went before the kept file's name";
  EXPECT_EQ(kept_in(folder.path()), std::set<std::string>{});
}

// A file that took the name in the instant between the look at it and the
// move is not the one looked at: it goes back to its name, nothing kept.
TEST_F(KeptAsideTest, AFileThatTookTheNameJustBeforeTheMoveGoesBackToIt) {
  KeptAside kept;
  EXPECT_FALSE(kept.keep("Text.tmp", [&] {
    fs::rename(folder.file("Text.tmp"), folder.file("Moved.tmp"));
    folder.write("Text.tmp", "another file\r\n");
  }));
  EXPECT_EQ(folder.read("Text.tmp"), "another file\r\n");
  EXPECT_EQ(folder.read("Moved.tmp"), kEarlier);
  EXPECT_FALSE(kept.holds());
  EXPECT_EQ(kept_in(folder.path()), std::set<std::string>{});
}

// Let go deletes the file it kept, never another one found under its
// temporary name.
TEST_F(KeptAsideTest, LetGoDeletesOnlyTheFileItKept) {
  KeptAside kept;
  ASSERT_TRUE(kept.keep("Text.tmp"));
  const std::set<std::string> aside = kept_in(folder.path());
  ASSERT_EQ(aside.size(), 1u);
  fs::rename(folder.file(*aside.begin()), folder.file("Moved.tmp"));
  folder.write(*aside.begin(), "another file\r\n");
  kept.let_go();
  EXPECT_EQ(folder.read(*aside.begin()), "another file\r\n");
  EXPECT_EQ(folder.read("Moved.tmp"), kEarlier);
}

// A file kept aside is never deleted by the clean-up of left-over
// temporaries, whether its keeper lives or was killed. A later run puts a
// killed keeper's back where nothing stands under its name, else it stays
// kept; a live keeper's stays with it.
TEST_F(KeptAsideTest, OneAKilledRunKeptIsPutBackByALaterRunNeverDeleted) {
  {
    KeptAside kept;
    ASSERT_TRUE(kept.keep("Text.tmp"));
    EXPECT_EQ(platform::temporary_name::remove_left_over(folder.path(), {"Text.tmp"}), 0);
    EXPECT_FALSE(KeptAside::put_back_left("Text.tmp"));  // its keeper lives
    EXPECT_EQ(kept_in(folder.path()).size(), 1u);
    EXPECT_TRUE(kept.put_back());
  }
  const auto before = file_state("Text.tmp");
  const platform_test::KilledMaker killed([] {
    auto* kept = new KeptAside;  // never released: the process ends first
    kept->keep("Text.tmp");
    std::ofstream("Text.tmp") << "the killed run's own items\r\n";
    return std::string("kept");
  });
  ASSERT_EQ(killed.said(), "kept");
  ASSERT_EQ(kept_in(folder.path()).size(), 1u);
  EXPECT_EQ(platform::temporary_name::remove_left_over(folder.path(), {"Text.tmp"}), 0);
  // The killed run's own file has the name: the earlier one stays kept.
  EXPECT_FALSE(KeptAside::put_back_left("Text.tmp"));
  ASSERT_EQ(kept_in(folder.path()).size(), 1u);
  EXPECT_EQ(folder.read(*kept_in(folder.path()).begin()), kEarlier);

  fs::remove(folder.file("Text.tmp"));
  EXPECT_TRUE(KeptAside::put_back_left("Text.tmp"));
  EXPECT_EQ(folder.read("Text.tmp"), kEarlier);
  EXPECT_TRUE(file_state("Text.tmp")->same_bytes(*before));
  EXPECT_EQ(kept_in(folder.path()), std::set<std::string>{});
}

// Only a plain file of this user is taken from its name: a link, a folder
// and another user's file stay where they are, and nothing is kept.
TEST_F(KeptAsideTest, WhatIsNoPlainFileOfThisUserStaysWhereItIs) {
  KeptAside kept;
  EXPECT_FALSE(kept.keep("None.tmp"));

  fs::create_symlink("Text.tmp", folder.file("Link.tmp"));
  EXPECT_FALSE(kept.keep("Link.tmp"));
  EXPECT_TRUE(fs::is_symlink(folder.file("Link.tmp")));

  fs::create_directory(folder.file("Folder.tmp"));
  EXPECT_FALSE(kept.keep("Folder.tmp"));
  EXPECT_TRUE(fs::is_directory(folder.file("Folder.tmp")));

  if (geteuid() == 0) {
    ASSERT_EQ(chown(folder.file("Text.tmp").c_str(), 65534, 65534), 0);
    EXPECT_FALSE(kept.keep("Text.tmp"));
    EXPECT_EQ(folder.read("Text.tmp"), kEarlier);
  }
  EXPECT_FALSE(kept.holds());
  EXPECT_EQ(temporaries_in(folder.path()), std::set<std::string>{});
}

// What stands under the name and is not taken from it says why, in the
// words of the box that refuses the run's own file there; nothing there
// is no refusal.
struct Refusal {
  const char* name;
  enum Kind { Nothing, Link, Folder, Pipe, AnotherUsersFile } kind;
  const char* why;  // NAME: the path of what stands there
};

class KeptAsideRefused : public KeptAsideTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(KeptAsideRefused, SaysWhyWhatStandsThereStays) {
  const Refusal& c = GetParam();
  const fs::path at = fs::current_path() / "Items.tmp";
  switch (c.kind) {
    case Refusal::Nothing:
      break;
    case Refusal::Link:
      fs::create_symlink("Text.tmp", at);
      break;
    case Refusal::Folder:
      fs::create_directory(at);
      break;
    case Refusal::Pipe:
      ASSERT_EQ(mkfifo(at.c_str(), 0666), 0);
      break;
    case Refusal::AnotherUsersFile:
      if (geteuid() != 0) GTEST_SKIP() << "only root makes a file of another user";
      folder.write("Items.tmp", kEarlier);
      ASSERT_EQ(chown(at.c_str(), 65534, 65534), 0);
      break;
  }
  std::string why = c.why;
  if (const std::size_t name = why.find("NAME"); name != std::string::npos) why.replace(name, 4, at.string());
  KeptAside kept;
  const KeptAside::Kept outcome = kept.keep("Items.tmp");
  EXPECT_FALSE(outcome);
  EXPECT_EQ(outcome.refused, why);
  EXPECT_EQ(kept_in(folder.path()), std::set<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, KeptAsideRefused,
    ::testing::Values(
        Refusal{"Nothing", Refusal::Nothing, ""},
        Refusal{"Link", Refusal::Link,
                "the earlier Items.tmp there cannot be kept aside while the run makes its own (it is a symbolic "
                "link), so it stays as it is"},
        Refusal{"Folder", Refusal::Folder, "Is a directory"},
        Refusal{"Pipe", Refusal::Pipe, "NAME is a named pipe (FIFO), not a plain file: nothing is written to it"},
        Refusal{"AnotherUsersFile", Refusal::AnotherUsersFile,
                "the earlier Items.tmp there cannot be kept aside while the run makes its own (it is another "
                "user's file), so it stays as it is"}),
    [](const ::testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

// Another user of a shared sticky folder who puts files under the names
// that the coming runs would keep theirs under takes nothing: the kept name
// has a random part besides the process number, a new one each time, and
// the move never replaces what stands there.
TEST(KeptAsideInASharedFolder, NamesPutThereFirstByAnotherUserTakeNothing) {
  TempFolder folder;
  const fs::path shared = fs::canonical(platform_test::make_shared_sticky_folder(folder.path()));
  const fs::path text = shared / "Text.tmp";
  std::ofstream(text, std::ios::binary) << kEarlier;
  const std::string planted = ".~Text.tmp." + std::to_string(getpid()) + ".kept";
  const platform_test::ChildOutcome made =
      platform_test::as_another_user([&] { std::ofstream(shared / planted) << "another user's\n"; });
  if (WIFEXITED(made.status) && WEXITSTATUS(made.status) == 90) GTEST_SKIP() << "the user cannot be changed";
  ASSERT_EQ(made.status, 0) << made.err;

  std::set<std::string> names;
  for (int run = 0; run < 2; ++run) {
    KeptAside kept;
    const KeptAside::Kept outcome = kept.keep(text.string());
    ASSERT_TRUE(outcome) << outcome.refused;
    std::set<std::string> now = kept_in(shared);
    now.erase(planted);
    ASSERT_EQ(now.size(), 1u);
    EXPECT_TRUE(is_kept_name_of_this_process(*now.begin())) << *now.begin();
    names.insert(*now.begin());
    EXPECT_TRUE(kept.put_back());
    std::ifstream back(text, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(back), std::istreambuf_iterator<char>()), kEarlier);
  }
  EXPECT_EQ(names.size(), 2u) << "the same kept name twice";
  EXPECT_EQ(kept_in(shared), std::set<std::string>{planted});
}

// A file kept under the name that earlier runs gave (".~Text.tmp.<process
// id>.kept"), whose run was killed, is put back as well.
TEST_F(KeptAsideTest, OneKeptUnderTheNameEarlierRunsGaveIsPutBack) {
  const std::string earlier_name = ".~Text.tmp." + std::to_string(platform_test::ended_process()) + ".kept";
  fs::rename(folder.file("Text.tmp"), folder.file(earlier_name));
  EXPECT_TRUE(KeptAside::put_back_left("Text.tmp"));
  EXPECT_EQ(folder.read("Text.tmp"), kEarlier);
  EXPECT_EQ(kept_in(folder.path()), std::set<std::string>{});
}

}  // namespace
