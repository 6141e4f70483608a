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
#include <set>
#include <string>

#include "platform/file_names.h"
#include "platform/kept_aside.h"
#include "platform/temporary_name.h"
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
  EXPECT_EQ(kept_in(folder.path()), std::set<std::string>{".~Text.tmp." + std::to_string(getpid()) + ".kept"});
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

}  // namespace
