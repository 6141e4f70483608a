// sweep-bench runs sweep's passes: it refuses the same inputs as sweep.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/platform/temp_folder.h"
#include "tests/support/program_run.h"

namespace {

// One aim point of two runs; without records only the header.
std::string impact_file(bool with_records) {
  std::string text = "1bench\r\n 0   0   7 \r\n";
  for (const char* name : {"RANG", "ANG", "XIMP", "YIMP", "VIMP", "AZIM", "DIVE"}) {
    text += std::string(name) + std::string(16 - std::string(name).size(), ' ');
  }
  text += "\r\n";
  if (with_records) text += "1000  0  3  -2  250  0.2  0.5  \r\n1000  0  4  -1  251  0.2  0.5  \r\n";
  return text;
}

// The delivery-accuracy form's names and options after its input file.
const std::vector<std::string> kDeliveryAccuracy = {
    "RANG", "ANG", "XIMP", "YIMP", "VIMP", "AZIM", "DIVE", "--radius", "5", "--granularity", "1",
    "--pcce", "50", "--pcee", "50", "--gesigma", "3"};

struct BenchCase {
  const char* name;
  const char* input;
  bool with_records;
  std::vector<std::string> arguments;  // after the command and the input
  const char* box;                     // the start of the refusal's text
};

class BenchRefuses : public ::testing::TestWithParam<BenchCase> {};

// Guards sweep-bench deleting its input named as one of its outputs (da.asc
// for a delivery-accuracy run) before the run began.
TEST_P(BenchRefuses, TheInputBeforeAnythingIsWritten) {
  const BenchCase& c = GetParam();
  platform_test::TempFolder folder;
  folder.write(c.input, impact_file(c.with_records));
  testing_qt::ProgramRun run;
  run.exe = SWEEP_BENCH_EXE;
  run.arguments = c.arguments;
  run.arguments.insert(run.arguments.begin() + 1, c.input);
  run.working_directory = folder.path().string();
  const testing_qt::ProgramOutcome outcome = testing_qt::run_program(run);
  EXPECT_EQ(outcome.status, 1) << outcome.err;
  EXPECT_NE(outcome.err.find(c.box), std::string::npos) << outcome.err;
  EXPECT_EQ(folder.read(c.input), impact_file(c.with_records));
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    left.push_back(entry.path().filename().string());
  }
  EXPECT_EQ(left, std::vector<std::string>{c.input});
}

std::vector<std::string> with(std::vector<std::string> head, const std::vector<std::string>& tail) {
  head.insert(head.end(), tail.begin(), tail.end());
  return head;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BenchRefuses,
    ::testing::Values(
        BenchCase{"StatisticsOnItsFile", "sweep.var", true, {"stat", "RANG", "ANG", "2"},
                  "Input File Is Also the Run's SWEEP.VAR"},
        BenchCase{"SmoothingOnItsFile", "Swp_S1.Std", true, {"stat", "RANG", "ANG", "3", "--smooth"},
                  "Input File Is Also the Run's SWP_S1.STD"},
        BenchCase{"TraceStatisticsOnVeskAsc", "Vesk.Asc", true, {"vesk", "RANG", "ANG", "XIMP", "YIMP"},
                  "Input File Is Also the Run's VESK.ASC"},
        BenchCase{"DeliveryAccuracyOnDaAsc", "da.asc", true, with({"da"}, kDeliveryAccuracy),
                  "Input File Is Also the Run's DA.ASC"},
        BenchCase{"DeliveryAccuracyOnAnImpactList", "nmimp.asc", true,
                  with({"da"}, with(kDeliveryAccuracy, {"--impacts"})), "Input File Is Also the Run's NMIMP.ASC"},
        BenchCase{"TraceStatisticsWithoutRecords", "impact.asc", false, {"vesk", "RANG", "ANG", "XIMP", "YIMP"},
                  "Input File Holds No Records|impact.asc"},
        BenchCase{"StatisticsWithoutRecords", "impact.asc", false, {"stat", "RANG", "ANG", "1"},
                  "Input File Holds No Records|impact.asc"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
