// The real sweep driven by UI script through windows 1 and 2 writes, on each
// road of a Monte-Carlo run, the same files as sweep-bench given the same
// input and settings, byte for byte. A child of the test's own stands in for
// contour and ellipse: it keeps a copy of the working directory's files as
// they are when it starts (sweep deletes them at the end of a run) and ends
// without a drawing. sweep-bench's boxes become the script's answers, so a
// box that one of the two shows and the other does not fails the case too.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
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
#include "tests/platform/temporaries_in.h"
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

// Runs sweep from the program folder `exe` through windows 1 and 2 on
// `road`, in `folder` (where the impact file `name` is), with a fake child
// for contour and ellipse that keeps a copy of the folder's files in
// "snapshot"; the script answers sweep-bench's boxes `bench_err`, after
// `boxes_first`, the script lines of boxes sweep alone shows at window 2's
// Continue.
testing_qt::ProgramOutcome run_windows(const sweep_test::TempFolder& temp, const std::string& exe,
                                       const std::string& folder, const std::string& name, const Road& road,
                                       const std::string& bench_err, const std::string& boxes_first = {},
                                       bool as_another_user = false) {
  platform::SettingsStore settings(temp.path("settings"));
  for (const char* child : {"Contour Location", "Ellipse Location"}) {
    settings.write(sweep::kRegistryKey, child, FAKE_CHILD);
  }
  std::ofstream(fs::path(folder) / "fake_child.plan", std::ios::binary)
      << "mkdir -p snapshot\nfor f in *; do [ -f \"$f\" ] && cp -p \"$f\" snapshot/; done\n";
  if (!road.remembered.empty()) std::ofstream(fs::path(folder) / "SweepF2.Log", std::ios::binary) << road.remembered;

  // Without a drawing contour's road goes back to window 2; ellipse's is a
  // problem of the stage, which ends the run.
  const bool contour = road.bench.front() == "stat";
  const std::string script = "open " + folder + "/" + name + "\n" +
                             "select lstAcroList RANG\nclick cmdRange\nselect lstAcroList ANG\nclick cmdAzimuth\n"
                             "click cmdContinue1\nwait frmSweep2B\n" +
                             road.window2 + "click frmSweep2B.cmdContinue1\n" + boxes_first + script_answers(bench_err) +
                             (contour ? "" : "box OK There is a problem with Ellipse\n") + "exit\n";
  testing_qt::ProgramRun run{exe, {}, folder, temp.path("settings"), {}};
  run.scripts["SWEEP_UI_SCRIPT"] = temp.write("sweep.script", script);
  run.as_another_user = as_another_user;
  return testing_qt::run_program(run);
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

  const testing_qt::ProgramOutcome windows = run_windows(
      temp, testing_qt::program_in_own_folder(SWEEP_EXE, temp.path("program")), data_, name, road, bench.err);
  const bool contour = road.bench.front() == "stat";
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

// A shared sticky folder (mode 1777: a group's drop folder) that holds an
// earlier run's SweepF2.Log and statistics file, another user's: the folder
// takes the run's temporaries but refuses their rename over those files.
// sweep, run by a user of its own through windows 1 and 2, writes a file it
// may write in place, byte for byte as a run in an ordinary folder writes
// it (the statistics file as sweep-bench), and ends with status 0; a
// SweepF2.Log it may not write has its box that names the file, the folder
// and the reason, and the run goes on.
struct SharedFolderCase {
  const char* name;
  int remembered_mode;  // of the earlier SweepF2.Log
};

class WindowsInASharedStickyFolder : public ::testing::TestWithParam<SharedFolderCase> {};

TEST_P(WindowsInASharedStickyFolder, WriteAnotherUsersFilesInPlace) {
  const SharedFolderCase& c = GetParam();
  if (::geteuid() != 0) GTEST_SKIP() << "only root leaves files of another user here";
  testing_qt::app();
  sweep_test::TempFolder temp("windows_shared");
  const std::string ordinary = temp.make_folder("ordinary"), shared = temp.make_folder("shared");
  const std::string bench_folder = temp.make_folder("bench");
  temp.make_folder("settings");
  const char* examples = std::getenv("SWEEP_EXAMPLES");
  const fs::path source = fs::path(examples ? examples : "") / "IMPACT.ASC";
  ASSERT_TRUE(fs::exists(source)) << source << " (SWEEP_EXAMPLES names the examples)";
  for (const std::string& folder : {ordinary, shared, bench_folder}) fs::copy_file(source, fs::path(folder) / "IMPACT.ASC");
  const Road road = statistics_road(1, "", false);

  const testing_qt::ProgramOutcome bench = testing_qt::run_program(
      {SWEEP_BENCH, {"stat", "IMPACT.ASC", "RANG", "ANG", "1"}, bench_folder, temp.path("settings"), {}});
  ASSERT_EQ(bench.status, 0) << bench.err;
  const std::string exe = testing_qt::program_in_own_folder(SWEEP_EXE, temp.path("program"));
  const testing_qt::ProgramOutcome in_ordinary = run_windows(temp, exe, ordinary, "IMPACT.ASC", road, bench.err);
  ASSERT_EQ(in_ordinary.status, 0) << in_ordinary.err;

  const std::string earlier = "the earlier run's\r\n";
  for (const char* file : {"SweepF2.Log", "SWEEP.MEA"}) {
    std::ofstream(fs::path(shared) / file, std::ios::binary) << earlier;
    fs::permissions(fs::path(shared) / file, fs::perms(0666));
  }
  fs::permissions(fs::path(shared) / "SweepF2.Log", static_cast<fs::perms>(c.remembered_mode));
  fs::permissions(shared, fs::perms(01777));
  // The settings are the run's user's.
  fs::permissions(temp.path("settings"), fs::perms(0777));
  for (const auto& entry : fs::directory_iterator(temp.path("settings"))) fs::permissions(entry.path(), fs::perms(0666));
  const bool writable = (c.remembered_mode & 0002) != 0;
  const std::string refused =
      writable ? "" : "box OK Error # 75 Path/File access error\\nIn module WriteSweepF2Log\\nCannot write "
                      "SweepF2.Log in the folder " + shared + ": Permission denied\n";
  const testing_qt::ProgramOutcome in_shared =
      run_windows(temp, exe, shared, "IMPACT.ASC", road, bench.err, refused, true);
  if (in_shared.status == 90) GTEST_SKIP() << "the user cannot be changed here";
  EXPECT_EQ(in_shared.status, 0) << in_shared.err;
  struct stat made {};
  ASSERT_EQ(::stat((fs::path(shared) / "snapshot").c_str(), &made), 0);
  EXPECT_NE(made.st_uid, 0u) << "the run was root's";

  const std::string difference =
      first_difference(fs::path(shared) / "snapshot" / "SWEEP.MEA", fs::path(bench_folder) / "SWEEP.MEA");
  if (!difference.empty()) ADD_FAILURE() << difference;
  EXPECT_EQ(file_content(fs::path(shared) / "SweepF2.Log"),
            writable ? file_content(fs::path(ordinary) / "SweepF2.Log") : earlier);
  EXPECT_TRUE(platform_test::temporaries_in(shared).empty());
}

INSTANTIATE_TEST_SUITE_P(Files, WindowsInASharedStickyFolder,
                         ::testing::Values(SharedFolderCase{"WritableByAll", 0666},
                                           SharedFolderCase{"RememberedWindowReadOnly", 0644}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
