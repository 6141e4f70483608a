// The fuzz targets' seeds and reproducers (fuzz/seeds/<target>/), each read
// or refused cleanly by its target's body: a crash, a sanitizer report or an
// exception of any other kind fails the case. A reproducer found by a fuzz
// run is kept in its target's folder, named after the fault it shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/fuzz_target.h"

namespace {

namespace fs = std::filesystem;

std::string read_bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct Seed {
  std::string target;
  fs::path file;
};
void PrintTo(const Seed& seed, std::ostream* out) { *out << seed.file; }

std::vector<Seed> all_seeds() {
  std::vector<Seed> seeds;
  for (const fuzz::Target& t : fuzz::AllTargets()) {
    const fs::path folder = fs::path(SWEEP_FUZZ_SEEDS) / t.name;
    std::vector<fs::path> files;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
      if (entry.is_regular_file()) files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    for (const fs::path& f : files) seeds.push_back({t.name, f});
  }
  return seeds;
}

// A test name from a target and a file name: letters and digits kept.
std::string case_name(const std::string& target, const std::string& file) {
  std::string name = target + "_" + file;
  for (char& c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
}

class Replay : public ::testing::TestWithParam<Seed> {};

TEST_P(Replay, IsReadOrRefusedCleanly) {
  const fuzz::Target* target = fuzz::FindTarget(GetParam().target);
  ASSERT_NE(target, nullptr);
  target->run(read_bytes(GetParam().file));
}

INSTANTIATE_TEST_SUITE_P(Seeds, Replay, ::testing::ValuesIn(all_seeds()),
                         [](const auto& info) { return case_name(info.param.target, info.param.file.filename().string()); });

TEST(FuzzSeeds, EveryTargetHasSeedsAndEveryFolderATarget) {
  for (const fuzz::Target& t : fuzz::AllTargets()) {
    EXPECT_FALSE(fs::is_empty(fs::path(SWEEP_FUZZ_SEEDS) / t.name)) << t.name;
  }
  for (const auto& entry : fs::directory_iterator(SWEEP_FUZZ_SEEDS)) {
    if (!entry.is_directory()) continue;
    EXPECT_NE(fuzz::FindTarget(entry.path().filename().string()), nullptr) << entry.path();
  }
}

// The example files, whole, as the programs read them.
struct Example {
  const char* target;
  const char* file;
};
void PrintTo(const Example& example, std::ostream* out) { *out << example.file; }

class Examples : public ::testing::TestWithParam<Example> {};

TEST_P(Examples, AreReadCleanly) {
  fuzz::FindTarget(GetParam().target)->run(read_bytes(fs::path(SWEEP_EXAMPLES_DIR) / GetParam().file));
}

INSTANTIATE_TEST_SUITE_P(
    Files, Examples,
    ::testing::Values(Example{"data_file", "IMPACT.ASC"}, Example{"data_file", "IMPACT.BIN"},
                      Example{"data_file", "DETERM.ASC"}, Example{"data_file", "Traj.ASC"},
                      Example{"data_file", "VESK.ASC"}, Example{"head_asc", "HEAD.ASC"},
                      Example{"doc_asc", "doc.asc"}, Example{"tle_file", "tle.asc"},
                      Example{"ellipse_log", "ELLIPSE.LOG"}),
    [](const auto& info) { return case_name(info.param.target, info.param.file); });

}  // namespace
