// An earlier file kept aside while a run makes its own under the name
// (platform/kept_aside.h): put back as it was, or let go; held against the
// clean-up of left-over temporaries while its keeper lives, and removed by
// it once the keeper was killed; and nothing kept but a plain file of this
// user.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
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
  EXPECT_EQ(temporaries_in(folder.path()).size(), 1u);

  folder.write("Text.tmp", "the run's own items\r\n");
  // The name is taken: the earlier file waits.
  EXPECT_FALSE(kept.put_back());
  EXPECT_EQ(folder.read("Text.tmp"), "the run's own items\r\n");
  fs::remove(folder.file("Text.tmp"));
  EXPECT_TRUE(kept.put_back());

  EXPECT_EQ(folder.read("Text.tmp"), kEarlier);
  EXPECT_TRUE(file_state("Text.tmp")->same_bytes(*before));  // the same file, not a copy
  EXPECT_EQ(temporaries_in(folder.path()), std::set<std::string>{});
  EXPECT_FALSE(kept.holds());
}

TEST_F(KeptAsideTest, LetGoItIsGoneAndTheRunsOwnStays) {
  KeptAside kept;
  ASSERT_TRUE(kept.keep("Text.tmp"));
  folder.write("Text.tmp", "the run's own items\r\n");
  kept.let_go();
  EXPECT_EQ(folder.read("Text.tmp"), "the run's own items\r\n");
  EXPECT_EQ(temporaries_in(folder.path()), std::set<std::string>{});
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
  EXPECT_EQ(temporaries_in(folder.path()), std::set<std::string>{});
}

// Let go deletes the file it kept, never another one found under its
// temporary name.
TEST_F(KeptAsideTest, LetGoDeletesOnlyTheFileItKept) {
  KeptAside kept;
  ASSERT_TRUE(kept.keep("Text.tmp"));
  const std::set<std::string> aside = temporaries_in(folder.path());
  ASSERT_EQ(aside.size(), 1u);
  fs::rename(folder.file(*aside.begin()), folder.file("Moved.tmp"));
  folder.write(*aside.begin(), "another file\r\n");
  kept.let_go();
  EXPECT_EQ(folder.read(*aside.begin()), "another file\r\n");
  EXPECT_EQ(folder.read("Moved.tmp"), kEarlier);
}

// Its name is a temporary of ours: the clean-up of a run that takes the
// folder leaves it while its keeper lives, and removes it once the keeper
// was killed (that run's own file stays under the name).
TEST_F(KeptAsideTest, TheCleanUpLeavesALiveKeepersAndRemovesAKilledOnes) {
  {
    KeptAside kept;
    ASSERT_TRUE(kept.keep("Text.tmp"));
    EXPECT_EQ(platform::temporary_name::remove_left_over(folder.path(), {"Text.tmp"}), 0);
    EXPECT_EQ(temporaries_in(folder.path()).size(), 1u);
    EXPECT_TRUE(kept.put_back());
  }
  const platform_test::KilledMaker killed([] {
    auto* kept = new KeptAside;  // never released: the process ends first
    kept->keep("Text.tmp");
    return std::string("kept");
  });
  ASSERT_EQ(killed.said(), "kept");
  ASSERT_EQ(temporaries_in(folder.path()).size(), 1u);
  EXPECT_EQ(platform::temporary_name::remove_left_over(folder.path(), {"Text.tmp"}), 1);
  EXPECT_EQ(temporaries_in(folder.path()), std::set<std::string>{});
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
