// The worked delivery-accuracy job's table, DA.ASC, which its run deletes at
// its end, and its VESK.ASC: the job is played with its own scripts on a copy
// of examples/, a child of the test's own in ellipse's place keeping both
// before it hands over to the real ellipse. Each aim point's biases, and
// VESK.ASC's near-miss means, are checked against the impact points of
// IMPACT.ASC, measured from the aim point here; the README's sweep-bench
// line that keeps the table writes the same files.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "data_fixtures.h"
#include "platform/settings_store.h"
#include "sweep/sweep_program.h"
#include "tests/support/program_run.h"
#include "tests/support/qt_test_app.h"

namespace {

namespace fs = std::filesystem;

const fs::path kSource = SWEEP_SOURCE_DIR;
const fs::path kJob = kSource / "examples/scripts/delivery-accuracy";

std::string file_text(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The records of an ASCII data file by variable name.
struct DataColumns {
  std::vector<std::string> names;
  std::vector<std::vector<double>> records;
  std::size_t at(const std::string& name) const {
    return static_cast<std::size_t>(std::find(names.begin(), names.end(), name) - names.begin());
  }
};

DataColumns data_columns(const std::string& text) {
  std::istringstream in(text);
  std::string line;
  std::getline(in, line);  // the title
  std::getline(in, line);  // the counts: the third is the variable count
  std::istringstream counts(line);
  std::size_t n = 0;
  counts >> n >> n >> n;
  DataColumns data;
  std::string item;
  while (data.names.size() < n && in >> item) data.names.push_back(item);
  std::vector<double> record;
  while (in >> item) {
    record.push_back(std::stod(item));
    if (record.size() == n) data.records.push_back(std::exchange(record, {}));
  }
  return data;
}

DataColumns read_data_file(const fs::path& path) { return data_columns(file_text(path)); }

// One aim point's delivery accuracy, from its impact points, computed here as
// the accuracy routine's classes and biases are defined (outside/velkor.h,
// outside/impact_classes.h) in the impact plane: coordinate 1 across (the
// negated Y trace), coordinate 2 down (the X trace), the aim point of range R
// and angle A (radians) at (-R sin A, R cos A), all as singles first.
struct Expected {
  double aim1 = 0, aim2 = 0;
  double tbias = 0, rbias = 0, dbias = 0;  // |m - aim|, m2 - aim2, m1 - aim1 over the near misses
  double hit_percent = 0, gross_percent = 0;
  int near_misses = 0;
};

Expected expected_accuracy(double range, double angle, const std::vector<std::array<double, 2>>& xy, double radius,
                           double ge_sigma) {
  Expected e;
  e.aim1 = static_cast<float>(std::sin(-angle) * range);
  e.aim2 = static_cast<float>(std::cos(-angle) * range);
  struct Point {
    double c1, c2;
  };
  std::vector<Point> rest;
  int hits = 0;
  for (const auto& [x, y] : xy) {
    const Point p{static_cast<float>(-y), static_cast<float>(x)};
    if (std::hypot(p.c1 - e.aim1, p.c2 - e.aim2) <= radius) {
      ++hits;
    } else {
      rest.push_back(p);
    }
  }
  const auto mean_of = [](const std::vector<Point>& points) {
    Point m{0, 0};
    for (const Point& p : points) {
      m.c1 += p.c1 / static_cast<double>(points.size());
      m.c2 += p.c2 / static_cast<double>(points.size());
    }
    return m;
  };
  // Gross errors: farther than GE SIGMA circular sigmas from the mean point
  // of those still in, screened again until none goes.
  int gross = 0;
  for (bool screened = true; screened && rest.size() >= 2;) {
    const Point m = mean_of(rest);
    double s1 = 0, s2 = 0;
    for (const Point& p : rest) {
      s1 += (p.c1 - m.c1) * (p.c1 - m.c1);
      s2 += (p.c2 - m.c2) * (p.c2 - m.c2);
    }
    const double n1 = static_cast<double>(rest.size() - 1);
    const double limit = ge_sigma * std::sqrt((s1 / n1 + s2 / n1) / 2);
    const auto out = std::stable_partition(rest.begin(), rest.end(), [&](const Point& p) {
      return std::hypot(p.c1 - m.c1, p.c2 - m.c2) <= limit;
    });
    screened = out != rest.end();
    gross += static_cast<int>(rest.end() - out);
    rest.erase(out, rest.end());
  }
  e.near_misses = static_cast<int>(rest.size());
  const Point m = mean_of(rest);
  e.dbias = m.c1 - e.aim1;
  e.rbias = m.c2 - e.aim2;
  e.tbias = std::hypot(e.dbias, e.rbias);
  e.hit_percent = 100.0 * hits / static_cast<double>(xy.size());
  e.gross_percent = 100.0 * gross / static_cast<double>(xy.size());
  return e;
}

// The job's settings, as its script types them.
double script_setting(const std::string& box) {
  const std::string script = file_text(kJob / "sweep.script");
  std::smatch value;
  if (!std::regex_search(script, value, std::regex("type " + box + R"( (\S+))"))) {
    ADD_FAILURE() << "the job's script types nothing in " << box;
    return 0;
  }
  return std::stod(value[1]);
}

// Each aim point of IMPACT.ASC (consecutive records of one range and angle)
// with the job's traces SBEL1 and SBEL2, target radius and GE SIGMA.
std::vector<Expected> expected_for_the_job() {
  const double radius = script_setting("txtTargetRadius"), ge_sigma = script_setting("txtGESIGMA");
  const DataColumns impacts = read_data_file(kSource / "examples/IMPACT.ASC");
  const std::size_t range = impacts.at("RANG"), angle = impacts.at("ANG");
  const std::size_t x = impacts.at("SBEL1"), y = impacts.at("SBEL2");
  EXPECT_LT(y, impacts.names.size());
  if (y >= impacts.names.size()) return {};
  std::vector<Expected> expected;
  for (std::size_t first = 0; first < impacts.records.size();) {
    const auto& aim = impacts.records[first];
    std::vector<std::array<double, 2>> xy;
    std::size_t r = first;
    for (; r < impacts.records.size() && impacts.records[r][range] == aim[range] &&
           impacts.records[r][angle] == aim[angle];
         ++r) {
      xy.push_back({impacts.records[r][x], impacts.records[r][y]});
    }
    expected.push_back(expected_accuracy(aim[range], aim[angle], xy, radius, ge_sigma));
    first = r;
  }
  return expected;
}

// The value lines of DA.ASC (after its six heading lines), 20 numbers each.
std::vector<std::vector<double>> table_rows(const std::string& table) {
  std::istringstream in(table);
  std::string line;
  for (int i = 0; i < 6; ++i) std::getline(in, line);
  std::vector<std::vector<double>> rows;
  while (std::getline(in, line)) {
    std::istringstream values(line);
    std::vector<double> row;
    for (std::string item; values >> item;) row.push_back(std::stod(item));
    rows.push_back(row);
  }
  return rows;
}

// The README's command that keeps the job's table: the sweep-bench line of
// its block, continuation lines joined, split into words.
std::vector<std::string> readme_bench_words() {
  std::istringstream readme(file_text(kSource / "README.md"));
  const std::string start = "    $OLDPWD/build/tools/sweep_bench/sweep-bench da IMPACT.ASC ";
  std::string line, command;
  while (std::getline(readme, line)) {
    if (command.empty() && line.rfind(start, 0) != 0) continue;
    command += line.substr(4);
    if (command.empty() || command.back() != '\\') break;
    command.pop_back();
  }
  std::istringstream words(command);
  std::vector<std::string> all;
  for (std::string w; words >> w;) all.push_back(w);
  return all;
}

class WorkedScriptDeliveryAccuracyTable : public ::testing::Test {
 protected:
  WorkedScriptDeliveryAccuracyTable() : temp("worked_da") { testing_qt::app(); }

  struct Kept {
    std::string table, vesk;  // DA.ASC, VESK.ASC
  };

  // Plays the job in a copy of examples/ as scripts/run_job.sh does (a short
  // scripted start makes the copy sweep's working directory), with a child in
  // ellipse's place that keeps DA.ASC and VESK.ASC in "kept" and then runs
  // ellipse itself. Returns the kept files.
  Kept job_files() {
    const fs::path run = temp.make_folder("run");
    for (const auto& entry : fs::directory_iterator(kSource / "examples")) {
      if (entry.is_regular_file()) fs::copy_file(entry.path(), run / entry.path().filename());
    }
    const std::string settings_folder = temp.make_folder("settings");
    platform::SettingsStore settings(settings_folder);
    settings.write(sweep::kRegistryKey, "Ellipse Location", FAKE_CHILD);
    std::ofstream(run / "fake_child.plan", std::ios::binary)
        << "mkdir -p kept && cp -p DA.ASC VESK.ASC kept/ && exec '" SWEEP_BUILD_DIR "/sweep/ellipse' \"$@\"\n";

    testing_qt::ProgramRun start{SWEEP_EXE, {}, run.string(), settings_folder, {}};
    start.scripts["SWEEP_UI_SCRIPT"] = temp.write("start.script", "open " + (run / "IMPACT.ASC").string() + "\nexit\n");
    const testing_qt::ProgramOutcome started = testing_qt::run_program(start);
    EXPECT_EQ(started.status, 0) << started.err;

    testing_qt::ProgramRun job{SWEEP_EXE, {}, run.string(), settings_folder, {}};
    job.scripts["SWEEP_UI_SCRIPT"] = (kJob / "sweep.script").string();
    job.scripts["ELLIPSE_UI_SCRIPT"] = (kJob / "ellipse.script").string();
    const testing_qt::ProgramOutcome played = testing_qt::run_program(job);
    EXPECT_EQ(played.status, 0) << played.err;
    EXPECT_TRUE(fs::exists(run / "Sweep.PLM")) << "the job went on to its drawing";
    EXPECT_FALSE(fs::exists(run / "DA.ASC")) << "the run deletes its table";
    return {file_text(run / "kept/DA.ASC"), file_text(run / "kept/VESK.ASC")};
  }

  // The files of the README's sweep-bench line, run in a folder of its own
  // with a copy of IMPACT.ASC.
  Kept bench_files() {
    const std::vector<std::string> words = readme_bench_words();
    EXPECT_GT(words.size(), 3u) << "the README shows no sweep-bench line for the job's table";
    if (words.size() <= 3) return {};
    const fs::path bench = temp.make_folder("bench");
    fs::copy_file(kSource / "examples/IMPACT.ASC", bench / "IMPACT.ASC");
    const std::vector<std::string> arguments(words.begin() + 1, words.end());
    const testing_qt::ProgramOutcome kept =
        testing_qt::run_program({SWEEP_BENCH, arguments, bench.string(), temp.make_folder("bench_settings"), {}});
    EXPECT_EQ(kept.status, 0) << kept.err;
    return {file_text(bench / "DA.ASC"), file_text(bench / "VESK.ASC")};
  }

  sweep_test::TempFolder temp;
};

// Guards a worked job whose traces were the impact errors XIMP and YIMP: the
// accuracy routine measures its traces from the aim point, so every aim point
// got a bias as large as its range (TBias 1000.61 at 1000 ft), %CEPA as
// large, and no direct hit. Each aim point's TBias, RBias and DBias are
// those of its impact points (SBEL1, SBEL2 of IMPACT.ASC) about it, to a
// thousandth of a foot (the table's singles print 7 digits, the impacts
// reach 5000 ft); PHit% and GE% are its classes' shares; the biases are a
// few feet, and the target radius of 5 ft catches some impacts.
TEST_F(WorkedScriptDeliveryAccuracyTable, BiasesAreThoseOfTheImpactPointsAboutTheirAimPoints) {
  const std::string table = job_files().table;
  ASSERT_FALSE(table.empty()) << "the child kept no DA.ASC";
  const std::vector<std::vector<double>> rows = table_rows(table);
  const std::vector<Expected> expected = expected_for_the_job();

  ASSERT_EQ(rows.size(), expected.size());
  ASSERT_EQ(rows.size(), 35u);
  constexpr double kFoot = 1e-3;
  double hits = 0;
  for (std::size_t a = 0; a < rows.size(); ++a) {
    SCOPED_TRACE("aim point " + std::to_string(a + 1));
    const std::vector<double>& row = rows[a];
    const Expected& e = expected[a];
    ASSERT_EQ(row.size(), 20u);
    EXPECT_NEAR(row[0], e.aim2, 1e-3 * std::max(1.0, std::abs(e.aim2))) << "Raimp";
    EXPECT_NEAR(row[1], e.aim1, 1e-3 * std::max(1.0, std::abs(e.aim1))) << "Daimp";
    EXPECT_NEAR(row[7], e.tbias, kFoot) << "TBias";
    EXPECT_NEAR(row[8], e.rbias, kFoot) << "RBias";
    EXPECT_NEAR(row[9], e.dbias, kFoot) << "DBias";
    EXPECT_NEAR(row[11], e.hit_percent, 1e-4) << "PHit%";
    EXPECT_NEAR(row[12], e.gross_percent, 1e-4) << "GE%";
    EXPECT_LT(row[7], 20.0) << "a bias of a few feet, not the aim point's range";
    EXPECT_LT(row[6], 50.0) << "%CEPA of a few tens of feet";
    hits += row[11];
  }
  EXPECT_GT(hits, 0) << "the target radius catches impacts";
}

// The README's sweep-bench line, which keeps DA.ASC, takes the job's settings:
// its table is the job's, byte for byte, and so is its VESK.ASC.
TEST_F(WorkedScriptDeliveryAccuracyTable, TheReadmesBenchLineKeepsTheJobsTable) {
  const Kept job = job_files();
  ASSERT_FALSE(job.table.empty()) << "the child kept no DA.ASC";
  const Kept bench = bench_files();
  EXPECT_EQ(bench.table, job.table);
  EXPECT_EQ(bench.vesk, job.vesk);
}

// The table stays as it was when the accuracy routine came to return its
// points as misses from the aim point: the job's DA.ASC, byte for byte.
TEST_F(WorkedScriptDeliveryAccuracyTable, TheTableIsTheOneKept) {
  const std::string table = job_files().table;
  ASSERT_FALSE(table.empty()) << "the child kept no DA.ASC";
  EXPECT_EQ(table, file_text(kSource / "tests/data/accuracy/worked_job_DA.ASC"));
}

// Guards VESK.ASC means that were the mean impact points: ellipse's default
// centre, Mean, adds them to the aim point, so every ellipse was drawn at
// about twice its aim point's range (2119 ft for the aim point at 1000 ft),
// off the drawing's axes, with status 0. Each record's means are the mean
// miss of its aim point's near misses, computed here from IMPACT.ASC: along
// X (the SBEL1 trace) RBias, along the negated Y DBias; a few feet each.
// Both the job's VESK.ASC and that of the README's sweep-bench line.
TEST_F(WorkedScriptDeliveryAccuracyTable, VeskMeansAreTheNearMissesMeanMissFromTheAimPoint) {
  const std::vector<Expected> expected = expected_for_the_job();
  ASSERT_EQ(expected.size(), 35u);
  const Kept job = job_files();
  const Kept bench = bench_files();
  for (const auto& [road, vesk] : {std::pair{"the job", job.vesk}, std::pair{"sweep-bench", bench.vesk}}) {
    SCOPED_TRACE(road);
    ASSERT_FALSE(vesk.empty()) << "no VESK.ASC";
    const DataColumns means = data_columns(vesk);
    ASSERT_EQ(means.names.size(), 7u);
    ASSERT_EQ(means.records.size(), expected.size());
    for (std::size_t a = 0; a < expected.size(); ++a) {
      SCOPED_TRACE("aim point " + std::to_string(a + 1));
      const std::vector<double>& record = means.records[a];
      const Expected& e = expected[a];
      ASSERT_GE(e.near_misses, 2);
      EXPECT_NEAR(record[2], e.rbias, 1e-3) << "mean X miss";
      EXPECT_NEAR(record[4], e.dbias, 1e-3) << "mean negated-Y miss";
      EXPECT_LT(std::hypot(record[2], record[4]), 20.0) << "a bias of a few feet, not the aim point's range";
    }
  }
}

}  // namespace
