// The real sweep driven by UI script through windows 1 and 2 writes, on each
// road of a Monte-Carlo run, the same files as sweep-bench given the same
// input and settings, byte for byte. A child of the test's own stands in for
// contour and ellipse: it keeps a copy of the working directory's files as
// they are when it starts (sweep deletes them at the end of a run) and ends
// without a drawing. sweep-bench's boxes become the script's answers, so a
// box that one of the two shows and the other does not fails the case too.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "data_fixtures.h"
#include "platform/file_table.h"
#include "platform/scripted_ui.h"
#include "platform/settings_store.h"
#include "statistics/statistic_mode.h"
#include "sweep/sweep_program.h"
#include "tests/support/program_run.h"
#include "tools/examplegen/data_file_output.h"
#include "tools/examplegen/impact_model.h"

namespace {

namespace fs = std::filesystem;

// The impact file both roads read: the example file, or one generated here on
// a grid and seed of its own.
enum class Input { Example, Generated };

// One road through window 2 and sweep-bench's command that takes it.
struct Road {
  std::string name;
  std::string window2;             // script lines of window 2 before its Continue
  std::string remembered;          // SweepF2.Log beside the input: window 2 offers no smoothing box
  std::vector<std::string> bench;  // command, then the arguments after FILE RANGE ANGLE
  std::vector<std::string> files;  // compared byte for byte
};

constexpr const char* kTraceLines =
    "select lstAcroList XIMP\nclick cmdXTrace\nselect lstAcroList YIMP\nclick cmdYTrace\n";

// Boundaries and contours of statistic option 1..6 (0: none) with the
// bivariate CEP of XIMP and YIMP at `percent` (empty: off).
Road statistics_road(int option, const std::string& percent, bool smoothing) {
  Road road;
  road.name = option == 0 ? "Bivariate" : "Option" + std::to_string(option);
  if (option != 0 && !percent.empty()) road.name += "Bivariate";
  if (!percent.empty()) road.name += "At" + percent;
  if (smoothing) road.name += "Smoothed";

  road.window2 = "check chkBouCon\n";
  if (option != 0) road.window2 += "option optStatAnalysis" + std::to_string(option) + "\n";
  const int mode = option == 0 ? statistics::kBivariateMode : option;
  road.bench = {"stat", std::to_string(mode)};
  if (!percent.empty()) {
    road.window2 += "check chkBiVar\nselect lstAcroList XIMP\nclick cmdBivCEPX\nselect lstAcroList YIMP\n"
                    "click cmdBivCEPY\ntype txtCEPPercent " + percent + "\n";
    road.bench.insert(road.bench.end(), {"--biv", "XIMP", "YIMP", "--percent", percent});
  }
  if (smoothing) {
    // The same choices as the script's, remembered with the smoothing on.
    road.remembered = "BouCon=1\r\n";
    if (option != 0) road.remembered += "UniVar=YES\r\n " + std::to_string(option) + " \r\n";
    road.remembered += " 1 \r\n";
    road.remembered += percent.empty() ? " 0 \r\n" : " 1 \r\nXIMP\r\nYIMP\r\n" + percent + "\r\n";
    road.bench.push_back("--smooth");
  }

  road.files = {statistics::StatFileNameOf(mode)};
  if (smoothing && option != 0) road.files.push_back("SWP_S1." + statistics::StatExtensionOf(mode));
  return road;
}

// Delivery accuracy with the impact lists at the target radius `radius`.
// Window 1 leaves the units metric; ticking the delivery-accuracy box ticks
// its impact lists.
Road delivery_accuracy_road(const std::string& name, const std::string& radius, std::vector<std::string> files) {
  return {name,
          std::string("check chkDAErrorEll\nexpect chkDAImpact 1\n") + kTraceLines +
              "select lstAcroList VIMP\nclick cmdSpeed\nselect lstAcroList AZIM\nclick cmdAzim\n"
              "select lstAcroList DIVE\nclick cmdDive\ntype txtTargetRadius " + radius +
              "\ntype txtGranularity 1\ntype txtPCCE 50\ntype txtPCEE 50\ntype txtGESIGMA 3\n",
          "",
          {"da", "XIMP", "YIMP", "VIMP", "AZIM", "DIVE", "--radius", radius, "--granularity", "1", "--pcce", "50",
           "--pcee", "50", "--gesigma", "3", "--metric", "--impacts"},
          std::move(files)};
}

std::vector<Road> roads() {
  std::vector<Road> all;
  for (int option = 1; option <= 6; ++option) {
    all.push_back(statistics_road(option, "", false));
    all.push_back(statistics_road(option, "50", false));
  }
  all.push_back(statistics_road(0, "50", false));
  all.push_back(statistics_road(0, "90", false));
  all.push_back(statistics_road(1, "", true));
  all.push_back(statistics_road(3, "", true));
  all.push_back(statistics_road(2, "75", true));

  all.push_back({"ErrorEllipses", std::string("check chkErrorEllips\n") + kTraceLines, "",
                 {"vesk", "XIMP", "YIMP"}, {"VESK.ASC"}});
  all.push_back(delivery_accuracy_road("DeliveryAccuracy", "5", {"DA.ASC", "VESK.ASC", "NMIMP.ASC", "GEIMP.ASC"}));
  return all;
}

// sweep-bench's boxes, from its standard error, as the answer lines of a UI
// script: the same answer, and the box's whole text to be matched.
std::string script_answers(const std::string& bench_err) {
  std::istringstream lines(bench_err);
  std::string script;
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("(further boxes", 0) == 0) {
      ADD_FAILURE() << "sweep-bench shows only the first boxes in full: choose an input with fewer";
    }
    if (line.rfind("box [", 0) != 0) continue;
    std::string text = line.substr(line.find("] ") + 2);
    std::string answer = "OK";
    for (const char* asked : {"Yes", "No"}) {
      const std::string tail = std::string(" -> ") + asked;
      if (text.size() > tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0) {
        answer = asked;
        text.erase(text.size() - tail.size());
      }
    }
    // sweep-bench writes each line break as "|"; the script spells it "\n".
    const auto first = text.find_first_not_of(" |");
    std::string matched;
    if (first != std::string::npos) {
      for (const char c : text.substr(first, text.find_last_not_of(" |") - first + 1)) {
        matched += c == '|' ? std::string("\\n") : std::string(1, c);
      }
    }
    script += "box " + answer + " " + matched + "\n";
  }
  return script;
}

std::string file_content(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Where two files first differ, by line: empty when they are the same.
std::string first_difference(const fs::path& windows, const fs::path& bench) {
  if (!fs::exists(windows)) return "the windows wrote no " + windows.filename().string();
  if (!fs::exists(bench)) return "sweep-bench wrote no " + bench.filename().string();
  std::istringstream a(file_content(windows)), b(file_content(bench));
  std::string from_windows, from_bench;
  for (int number = 1;; ++number) {
    const bool more_a = static_cast<bool>(std::getline(a, from_windows));
    const bool more_b = static_cast<bool>(std::getline(b, from_bench));
    if (!more_a && !more_b) return {};
    if (more_a == more_b && from_windows == from_bench) continue;
    const auto cut = [](std::string s) {
      if (!s.empty() && s.back() == '\r') s.pop_back();
      return s.size() > 240 ? s.substr(0, 240) + "..." : s;
    };
    return bench.filename().string() + " differs at line " + std::to_string(number) +
           "\n  windows:     " + (more_a ? cut(from_windows) : "(end of file)") +
           "\n  sweep-bench: " + (more_b ? cut(from_bench) : "(end of file)");
  }
}

using Case = std::tuple<Input, Road>;

class WindowsAndBench : public ::testing::TestWithParam<Case> {
 protected:
  WindowsAndBench() : temp("windows_bench") {
    testing_qt::app();
    data_ = temp.make_folder("data");
    bench_ = temp.make_folder("bench");
    temp.make_folder("settings");
  }

  // The impact file, in both the windows' folder and sweep-bench's; its name.
  std::string place_input(Input input) {
    if (input == Input::Example) {
      const char* examples = std::getenv("SWEEP_EXAMPLES");
      const fs::path source = fs::path(examples ? examples : "") / "IMPACT.ASC";
      EXPECT_TRUE(fs::exists(source)) << source << " (SWEEP_EXAMPLES names the examples)";
      fs::copy_file(source, fs::path(data_) / "IMPACT.ASC");
      fs::copy_file(source, fs::path(bench_) / "IMPACT.ASC");
      return "IMPACT.ASC";
    }
    // Few aim points of many trajectories on another grid and seed than the
    // example's: the bivariate CEP's boxes stay few enough to be matched.
    const examplegen::AimGrid grid{{2000, 3500, 5000, 6500}, {0, 20, 40, 60, 80}, 60};
    platform::ScriptedUi writer_ui;
    platform::FileTable files;
    examplegen::write_ascii_data_file(platform::Runtime{writer_ui, files}, data_ + "/GEN.ASC",
                                      examplegen::monte_carlo_impacts(grid, 4242));
    EXPECT_TRUE(writer_ui.boxes().empty());
    fs::copy_file(fs::path(data_) / "GEN.ASC", fs::path(bench_) / "GEN.ASC");
    return "GEN.ASC";
  }

  sweep_test::TempFolder temp;
  std::string data_, bench_;
};

TEST_P(WindowsAndBench, WriteTheSameFiles) {
  const auto& [input, road] = GetParam();
  const std::string name = place_input(input);

  std::vector<std::string> bench_arguments = {road.bench.front(), name, "RANG", "ANG"};
  bench_arguments.insert(bench_arguments.end(), road.bench.begin() + 1, road.bench.end());
  const testing_qt::ProgramOutcome bench =
      testing_qt::run_program({SWEEP_BENCH, bench_arguments, bench_, temp.path("settings"), {}});
  ASSERT_EQ(bench.status, 0) << bench.err;

  platform::SettingsStore settings(temp.path("settings"));
  for (const char* child : {"Contour Location", "Ellipse Location"}) {
    settings.write(sweep::kRegistryKey, child, FAKE_CHILD);
  }
  temp.write("data/fake_child.plan",
             "mkdir -p snapshot\nfor f in *; do [ -f \"$f\" ] && cp -p \"$f\" snapshot/; done\n");
  if (!road.remembered.empty()) temp.write("data/SweepF2.Log", road.remembered);

  // Without a drawing contour's road goes back to window 2; ellipse's is a
  // problem of the stage, which ends the run.
  const bool contour = road.bench.front() == "stat";
  const std::string script = "open " + data_ + "/" + name + "\n" +
                             "select lstAcroList RANG\nclick cmdRange\nselect lstAcroList ANG\nclick cmdAzimuth\n"
                             "click cmdContinue1\nwait frmSweep2B\n" +
                             road.window2 + "click frmSweep2B.cmdContinue1\n" + script_answers(bench.err) +
                             (contour ? "" : "box OK There is a problem with Ellipse\n") + "exit\n";
  testing_qt::ProgramRun run{testing_qt::program_in_own_folder(SWEEP_EXE, temp.path("program")), {}, data_,
                             temp.path("settings"), {}};
  run.scripts["SWEEP_UI_SCRIPT"] = temp.write("sweep.script", script);
  const testing_qt::ProgramOutcome windows = testing_qt::run_program(run);
  EXPECT_EQ(windows.status, contour ? 0 : 1) << windows.err;

  for (const std::string& file : road.files) {
    const std::string difference = first_difference(fs::path(data_) / "snapshot" / file, fs::path(bench_) / file);
    if (!difference.empty()) ADD_FAILURE() << difference;
  }
}

std::string case_name(const ::testing::TestParamInfo<Case>& info) {
  return (std::get<0>(info.param) == Input::Example ? "Example_" : "Generated_") + std::get<1>(info.param).name;
}

// A target radius wide enough for direct hits of the example's aim points
// (and narrow enough to leave each two near misses): the direct-hit list too.
INSTANTIATE_TEST_SUITE_P(DirectHits, WindowsAndBench,
                         ::testing::Combine(::testing::Values(Input::Example),
                                            ::testing::Values(delivery_accuracy_road(
                                                "DeliveryAccuracyDirectHits", "1000",
                                                {"DA.ASC", "VESK.ASC", "DHIMP.ASC", "NMIMP.ASC", "GEIMP.ASC"}))),
                         case_name);

INSTANTIATE_TEST_SUITE_P(Roads, WindowsAndBench,
                         ::testing::Combine(::testing::Values(Input::Example, Input::Generated),
                                            ::testing::ValuesIn(roads())),
                         case_name);

}  // namespace
