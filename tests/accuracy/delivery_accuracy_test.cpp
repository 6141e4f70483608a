// The delivery-accuracy pass: DA.ASC byte for byte (feet and metres), the
// header-only VESK.ASC with the TCON lines as its records, the impact
// lists, a rejected aim point answered Yes or No, the failures of the pass,
// and a generated file run through our accuracy routine, checked across
// the files it writes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <numbers>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "accuracy/da_table.h"
#include "accuracy/delivery_accuracy.h"
#include "accuracy/run_state.h"
#include "datafiles/little_endian.h"
#include "data_file_fixture.h"
#include "outside/velkor.h"
#include "platform/file_names.h"
#include "platform/handler_guard.h"
#include "platform/program_end.h"
#include "platform/run_error.h"
#include "platform/temporary_name.h"
#include "platform/ui_service.h"
#include "tests/platform/change_while_read.h"
#include "tests/platform/temporaries_in.h"
#include "tools/examplegen/data_file_output.h"
#include "tools/examplegen/impact_model.h"

namespace {

using accuracy::DeliveryAccuracySettings;
using accuracy_test::DataFile;
using outside::cell;
using outside::entry;

std::string read_bytes(const std::string& name) {
  std::ifstream in(platform::names::resolve(name), std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// --- a fake accuracy routine --------------------------------------------------

// What one call of the fake returns. By default every impact is a near miss
// and the result entries are fixed values whose printed forms are easy to
// check by hand; entries 27 and 28 are the aim point.
struct FakeAnswer {
  std::int32_t status = 1;
  std::vector<int> directHits, grossErrors;  // rows; the others are near misses
  std::vector<int> index;                    // when not empty: the index list as returned
  std::vector<std::pair<int, float>> entries;  // entries set after the defaults
  // Entries given as computed, in doubles (their singles are set above);
  // the fake gives no others.
  std::vector<std::pair<int, double>> computed;
};

struct FakeCall {
  outside::AimPoint aim;
  int n;
  std::vector<std::array<float, 2>> impacts;  // coordinate 1, coordinate 2
  float incoming27;
  bool computedAllNaN;  // the computed entries as the call found them
};

class FakeRoutine {
 public:
  std::vector<FakeAnswer> answers;  // one per call; calls beyond get the default
  std::vector<FakeCall> calls;
  // TEMP_DA.ASC as each call found it: the rows so far, on disk under the
  // row file's temporary name until the pass closes it.
  std::vector<std::string> rowFileAtCall;

  outside::AccuracyRoutine routine() {
    return [this](const outside::AimPoint& aim, const float&, const float&, const outside::Table2& impacts,
                  const std::int32_t& n, const float&, const float&, const float&, outside::IndexList& index,
                  outside::Table3& hits, outside::Table2& misses, outside::Table3& gross,
                  outside::ResultArray& results, std::int32_t& status, outside::ComputedEntries& computed) {
      FakeCall call{aim, n, {}, entry(results, 27),
                    std::all_of(computed.begin(), computed.end(), [](double v) { return std::isnan(v); })};
      rowFileAtCall.push_back(read_bytes(platform::temporary_name::of("TEMP_DA.ASC").string()));
      for (int row = 1; row <= n; ++row) call.impacts.push_back({cell(impacts, row, 1), cell(impacts, row, 2)});
      const FakeAnswer answer = calls.size() < answers.size() ? answers[calls.size()] : FakeAnswer{};
      calls.push_back(call);

      // Near misses: the rows the answer names, else those in no other class.
      const auto in = [](const std::vector<int>& rows, int row) {
        return std::find(rows.begin(), rows.end(), row) != rows.end();
      };
      std::vector<int> nearMisses = answer.index;
      if (nearMisses.empty()) {
        for (int row = 1; row <= n; ++row) {
          if (!in(answer.directHits, row) && !in(answer.grossErrors, row)) nearMisses.push_back(row);
        }
      }
      const auto fill = [&](auto& table, const std::vector<int>& rows) {
        int out = 0;
        for (int row : rows) {
          if (row < 1 || row > n) continue;
          ++out;
          cell(table, out, 1) = call.impacts[static_cast<std::size_t>(row - 1)][0];
          cell(table, out, 2) = call.impacts[static_cast<std::size_t>(row - 1)][1];
        }
        return out;
      };
      const int h = fill(hits, answer.directHits), g = fill(gross, answer.grossErrors);
      fill(misses, nearMisses);
      const int m = static_cast<int>(nearMisses.size());
      for (std::size_t i = 0; i < nearMisses.size(); ++i) index[i] = nearMisses[i];
      const float fixed[] = {1.5f, 2.25f, -0.5f, 2, 10, 12.5f, 3, 4, 5, 6, 7, 0.125f, 0.5f, 0.25f, 0.1f};
      for (int k = 1; k <= 15; ++k) entry(results, k) = fixed[k - 1];
      entry(results, 22) = static_cast<float>(h);
      entry(results, 23) = static_cast<float>(m);
      entry(results, 24) = static_cast<float>(g);
      entry(results, 27) = aim[0];
      entry(results, 28) = aim[1];
      for (const auto& [k, v] : answer.entries) entry(results, k) = v;
      for (const auto& [k, v] : answer.computed) entry(computed, k) = v;
      status = answer.status;
    };
  }
};

// --- the fixture ----------------------------------------------------------------

const std::vector<std::string> kNames = {"RANG", "ANG", "XTR", "YTR", "VIMP", "AZIM", "DIVE"};

// Three aim points of 3, 2 and 3 trajectories, angles in degrees, azimuth
// in radians, dive in degrees.
const DataFile kThreeAimPoints = {"Three aim points",
                                  kNames,
                                  {{1000, 30, 10, 1, 800, 0.1, 45},
                                   {1000, 30, 12, 3, 810, 0.2, 46},
                                   {1000, 30, 14, 2, 820, 0.3, 47},
                                   {2000, 30, 20, -1, 900, 0.4, 40},
                                   {2000, 30, 22, -3, 910, 0.5, 41},
                                   {1000, 45, 5, 5, 700, 0, 30},
                                   {1000, 45, 7, 5, 700, 0, 30},
                                   {1000, 45, 6, 8, 700, 0, 30}}};

std::string lines(const std::vector<std::string>& each) {
  std::string text;
  for (const std::string& line : each) text += line + "\r\n";
  return text;
}

// The inputs of the fixtures, on the pass's settings or on sweep's state,
// which name them alike.
template <class Inputs>
void fill_inputs(Inputs& s, const std::string& path) {
  s.SweepFileName = path;
  s.RangePos = 1;
  s.AnglePos = 2;
  s.XTraceAcronym = "XTR";
  s.YTraceAcronym = "YTR";
  s.SpeedAcronym = "VIMP";
  s.AzimuthAcronym = "AZIM";
  s.DiveAcronym = "DIVE";
  s.TargetRadius = 1;
  s.Granularity = 0.5f;
  s.CircularErrorFraction = 0.5f;
  s.EllipticalErrorFraction = 0.5f;
  s.GeSigma = 3;
  s.AngleDegrees = 1;
  s.AzimuthDegrees = 0;
  s.DiveDegrees = 1;
  s.MetricUnits = 0;
}

class DeliveryAccuracy : public accuracy_test::ScratchFolder {
 protected:
  DeliveryAccuracySettings settings_for(const std::string& path) {
    DeliveryAccuracySettings s;
    fill_inputs(s, path);
    return s;
  }

  void run(const DeliveryAccuracySettings& s, const outside::AccuracyRoutine& routine) {
    datafiles::clsInputTorvaTrajFile input(rt_), output(rt_);
    accuracy::TargetOffset offset;
    accuracy::CollectDeliveryAccuracy(s, {}, input, output, offset, routine, progress_, rt_);
  }

  // Runs a pass that must fail; returns the text of its failure box. A
  // failed pass is a failed run (exit code 1) and leaves none of its files;
  // those that were there before stay as they were.
  std::string run_failing(const DeliveryAccuracySettings& s, const outside::AccuracyRoutine& routine,
                          const std::string& title = "Error Reading Input File") {
    const std::vector<const char*> made = {"DA.ASC", "TEMP_DA.ASC", "VESK.ASC", "DHIMP.ASC", "NMIMP.ASC", "GEIMP.ASC"};
    std::map<std::string, std::string> before;
    for (const char* name : made) {
      if (platform::names::file_exists(name)) before[name] = read_bytes(name);
    }
    EXPECT_EQ(platform::run_guarded([&] { run(s, routine); }), 1);
    for (const char* name : made) {
      if (before.count(name)) {
        EXPECT_EQ(read_bytes(name), before[name]) << name << " as it was";
      } else {
        EXPECT_FALSE(platform::names::file_exists(name)) << "no " << name << " to be taken for a finished one";
      }
    }
    EXPECT_TRUE(std::filesystem::is_empty(folder_) ||
                std::none_of(std::filesystem::directory_iterator(folder_), std::filesystem::directory_iterator(),
                             [](const auto& e) { return platform::temporary_name::maker(e.path().filename().string()); }))
        << "no temporary left";
    const auto boxes = ui_.boxes();
    if (boxes.empty()) return "(no box)";
    EXPECT_EQ(boxes.back().title, title);
    EXPECT_EQ(boxes.back().style, platform::mb::kOkOnly | platform::mb::kExclamation);
    EXPECT_FALSE(progress_.please_wait.visible);
    EXPECT_FALSE(progress_.settings_count.visible);
    EXPECT_FALSE(ui_.busy());
    EXPECT_EQ(files_.open_count(), 0u);
    return boxes.back().text;
  }

  FakeRoutine fake_;
};

// The three value lines of kThreeAimPoints with the fake's results: Raimp,
// Daimp (the aim point at 30 and 45 degrees), the means of speed, azimuth
// (radians x 57.296) and dive, then the fixed entries converted.
const std::string kTail = "  10  12.5  2.25  2 -.5  1.5  25  10  5  3  6  4  7  .125  61.352 ";
const std::vector<std::string> kValueLines = {
    "  866.0254 -500  810  11.4592  46" + kTail,
    "  1732.051 -1000  905  25.7832  40.5" + kTail,
    "  707.1068 -707.1068  700  0  30" + kTail,
};

const std::vector<std::string> kFirstTwoRows = {
    "866.0254,-500,810,11.459200313051541,46,10,12.5,2.25,2,-.5,1.5,25,10,5,3,6,4,7,.125,61.352",
    "1732.0508,-1000,905,25.783200170755386,40.5,10,12.5,2.25,2,-.5,1.5,25,10,5,3,6,4,7,.125,61.352"};

TEST_F(DeliveryAccuracy, ThreeAimPointsInFeet) {
  run(settings_for(write("impact.asc", kThreeAimPoints)), fake_.routine());
  EXPECT_EQ(read_bytes("DA.ASC"),
            lines({"Three aim points", " 3   13   7 ", "Impact Conditions and Univariate Statistics for 50% Confidence",
                   "Bivariate Statistics for 50% Confidence",
                   R"t("Raimp(ft)" "Daimp(ft)" "Speed(ft/s)" "Azim(deg)" "Dive(deg)" "CEPM(ft)" "%CEPA(ft)" )t"
                   R"t("TBias(ft)" "RBias(ft)" "DBias(ft)" "Rpnm(ft)" "PHit%" "GE%")t",
                   R"t("%REPM(ft)" "%DEPM(ft)" "%REPA(ft)" "%DEPA(ft)" "%EMaj(ft)" "%EMin(ft)" "%EAzim(deg)")t",
                   kValueLines[0], kValueLines[1], kValueLines[2]}));
  // The rows of the first two aim points, as the third call found them: 20
  // numbers each in their shortest exact text, the means (columns 3 to 5) as
  // doubles (the azimuths were read as singles: .1 is .100000001...).
  ASSERT_EQ(fake_.rowFileAtCall.size(), 3u);
  EXPECT_EQ(fake_.rowFileAtCall[2], lines(kFirstTwoRows));
  EXPECT_FALSE(platform::names::file_exists("TEMP_DA.ASC")) << "the row file lives only during the pass";
  EXPECT_FALSE(platform::names::file_exists("DHIMP.ASC")) << "no lists asked for";
  EXPECT_TRUE(ui_.events().empty());
  EXPECT_FALSE(ui_.busy());
  EXPECT_EQ(files_.open_count(), 0u);
  EXPECT_EQ(progress_.please_wait.history.front(), " Please Wait - Generating DA.ASC File   ");
  EXPECT_FALSE(progress_.please_wait.visible);
  EXPECT_FALSE(progress_.count.visible);
  EXPECT_EQ(progress_.count.history[1], "Aim Point Number: 1");
  EXPECT_EQ(progress_.settings_count.history[3], "Aim Point Number: 3");
}

// The table holds the routine's singles whatever doubles it gives beside
// them: here doubles of entries 13 and 14 that are their singles only to
// within the single's rounding, and that turned as doubles (25.000001,
// 61.351999) would give other singles than the singles turned.
TEST_F(DeliveryAccuracy, TheRoutinesDoublesLeaveTheTableItsSingles) {
  fake_.answers.assign(3, FakeAnswer{1, {}, {}, {}, {}, {{13, 0.50000002}, {14, 0.25000001}}});
  run(settings_for(write("impact.asc", kThreeAimPoints)), fake_.routine());
  ASSERT_TRUE(ui_.events().empty());
  ASSERT_EQ(fake_.rowFileAtCall.size(), 3u);
  EXPECT_EQ(fake_.rowFileAtCall[2], lines(kFirstTwoRows));
  const std::string table = read_bytes("DA.ASC");
  EXPECT_NE(table.find(lines(kValueLines)), std::string::npos) << table;
}

TEST_F(DeliveryAccuracy, ThreeAimPointsInMetresAtAnotherPercent) {
  DeliveryAccuracySettings s = settings_for(write("impact.asc", kThreeAimPoints));
  {
    std::ofstream earlier(folder_ / "GEIMP.ASC");  // without lists asked for, nothing touches them
    earlier << "an earlier run's list\r\n";
  }
  s.MetricUnits = 1;
  s.CircularErrorFraction = 0.999f;
  s.EllipticalErrorFraction = 0.5f;  // the headings name the circular percent only
  run(s, fake_.routine());
  EXPECT_EQ(read_bytes("DA.ASC"),
            lines({"Three aim points", " 3   13   7 ",
                   "Impact Conditions and Univariate Statistics for 99.9% Confidence",
                   "Bivariate Statistics for 99.9% Confidence",
                   R"t("Raimp (m)" "Daimp (m)" "Speed (m/s)" "Azim (deg)" "Dive(deg)" "CEPM(m)" "%CEPA(m)" )t"
                   R"t("TBias(m)" "RBias(m)" "DBias(m)" "Rpnm(m)" "PHit%" "GE%")t",
                   R"t("%REPM(m)" "%DEPM(m)" "%REPA(m)" "%DEPA(m)" "%EMaj(m)" "%EMin(m)" "%EAzim(deg)")t",
                   kValueLines[0], kValueLines[1], kValueLines[2]}));
  EXPECT_EQ(read_bytes("GEIMP.ASC"), "an earlier run's list\r\n");
}

TEST_F(DeliveryAccuracy, VeskAscKeepsLongNamesWhole) {
  DataFile input = kThreeAimPoints;
  input.names[2] = "ABCDEFGH";
  input.names[3] = "LONGYTRACE";
  DeliveryAccuracySettings s = settings_for(write("impact.asc", input));
  s.XTraceAcronym = "ABCDEFGH";
  s.YTraceAcronym = "LONGYTRACE";
  run(s, fake_.routine());
  EXPECT_EQ(read("VESK.ASC").names, (std::vector<std::string>{"RANG", "ANG", "ABCDEFGHM", "ABCDEFGHS", "LONGYTRACEM",
                                                              "LONGYTRACES", "RHOXY"}));
}

TEST_F(DeliveryAccuracy, VeskAscHoldsTheTconLinesOfEachAimPoint) {
  run(settings_for(write("impact.asc", kThreeAimPoints)), fake_.routine());
  const std::string text = read_bytes("VESK.ASC");
  // Aim point 1: X 10, 12, 14 and negated Y -1, -3, -2: means 12 and -2,
  // deviations 2 and 1, covariance -1, correlation -0.5; the angle as
  // received (negated, degrees).
  const std::string tcon1 = lines({" 1000" + std::string(19, ' ') + "-30" + std::string(21, ' ') + " 12 ",
                                   " 2" + std::string(22, ' ') + "-2" + std::string(22, ' ') + " 1 ", "-.5 "});
  EXPECT_NE(text.find(tcon1), std::string::npos) << text;
  const DataFile vesk = read("VESK.ASC");
  EXPECT_EQ(vesk.title, "Three aim points");
  EXPECT_EQ(vesk.names, (std::vector<std::string>{"RANG", "ANG", "XTRM", "XTRS", "YTRM", "YTRS", "RHOXY"}));
  ASSERT_EQ(vesk.records.size(), 3u) << "one record per accepted aim point";
  EXPECT_EQ(vesk.records[0], (std::vector<double>{1000, -30, 12, 2, -2, 1, -0.5}));
  EXPECT_EQ(vesk.records[1], (std::vector<double>{2000, -30, 21, std::sqrt(2.0f), 2, std::sqrt(2.0f), 1}));
  EXPECT_EQ(vesk.records[2][1], -45);
}

TEST_F(DeliveryAccuracy, RowFileFeedsTheTable) {
  // A row file written by the pass's row writer, read back as the table.
  platform::FileTable& files = files_;
  files.open(60, "TEMP_DA.ASC", platform::OpenMode::Output);
  accuracy::DaRow row{};
  row[0] = 1000;
  row[1] = -5.5;
  row[2] = 123.456789012345;  // a double mean: rounded to 7 digits in DA.ASC
  row[19] = 0.25;
  accuracy::WriteDaRow(files.get(60), row);
  files.close(60);
  EXPECT_EQ(read_bytes("TEMP_DA.ASC"), "1000,-5.5,123.456789012345,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,.25\r\n");
  accuracy::WriteDAFile(1, 13, 7, {"t", 0.95f, 2}, "TEMP_DA.ASC", "DA.ASC", files);
  EXPECT_EQ(read_bytes("DA.ASC"),
            lines({"t", " 1   13   7 ", "Impact Conditions and Univariate Statistics for 95% Confidence",
                   "Bivariate Statistics for 95% Confidence",
                   "  1000 -5.5  123.4568  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  .25 "}))
      << "no title lines for a unit flag other than 0 or 1";
}

// The table cut by the short row file never reaches its name.
TEST_F(DeliveryAccuracy, ShortRowFileFailsAndLeavesNoCutTable) {
  files_.open(60, "TEMP_DA.ASC", platform::OpenMode::Output);
  accuracy::WriteDaRow(files_.get(60), accuracy::DaRow{});
  files_.close(60);
  try {
    accuracy::WriteDAFile(2, 13, 7, {"t", 0.5f, 1}, "TEMP_DA.ASC", "DA.ASC", files_);
    FAIL() << "no error";
  } catch (const platform::RunError& e) {
    EXPECT_EQ(e.number(), platform::err::kInputPastEnd);
  }
  files_.close_all();
  EXPECT_FALSE(platform::names::file_exists("DA.ASC"));
}

struct CountsCase {
  int aimPoints;
  const char* line;
};

TEST(DaCountsLine, ThreeCountsOnOneLine) {
  const CountsCase cases[] = {
      {7, " 7   13   7 "},
      {12, " 12  13   7 "},
      {0, " 0   13   7 "},
      // From 100 on the first count passes column 5: the next follows directly.
      {120, " 120  13  7 "},
      {1000, " 1000  13  7 "},
  };
  for (const CountsCase& c : cases) EXPECT_EQ(accuracy::DaCountsLine(c.aimPoints, 13, 7), c.line);
}

// --- the impact lists -------------------------------------------------------------

TEST_F(DeliveryAccuracy, ImpactListsKeepTheClassesThatGotPoints) {
  DeliveryAccuracySettings s = settings_for(write("impact.asc", kThreeAimPoints));
  s.DAImpactFlag = true;
  fake_.answers = {FakeAnswer{1, {2}, {}, {}, {}, {}}, FakeAnswer{}, FakeAnswer{}};
  run(s, fake_.routine());
  // X from column 1, the negated Y at the next print zone (column 15).
  EXPECT_EQ(read_bytes("DHIMP.ASC"), lines({"Three aim points", "XTR           YTR", " 12           -3 ",
                                            "*             *", "*             *", "*             *"}));
  EXPECT_EQ(read_bytes("NMIMP.ASC"),
            lines({"Three aim points", "XTR           YTR", " 10           -1 ", " 14           -2 ", "*             *",
                   " 20            1 ", " 22            3 ", "*             *", " 5            -5 ", " 7            -5 ",
                   " 6            -8 ", "*             *"}));
  EXPECT_FALSE(platform::names::file_exists("GEIMP.ASC")) << "no gross error in the run";
}

// --- rejected aim points -----------------------------------------------------------

TEST_F(DeliveryAccuracy, RejectedAimPointIgnored) {
  DeliveryAccuracySettings s = settings_for(write("impact.asc", kThreeAimPoints));
  s.DAImpactFlag = true;
  fake_.answers = {FakeAnswer{}, FakeAnswer{0, {}, {}, {}, {}, {}}, FakeAnswer{}};
  ui_.answer_box(platform::mb::kYes);
  run(s, fake_.routine());
  ASSERT_EQ(ui_.boxes().size(), 1u);
  EXPECT_EQ(ui_.boxes()[0].text, "Near Miss = 0 or 1\rIgnore Aimpoint and Continue?");
  EXPECT_EQ(ui_.boxes()[0].title, "Delivery Accuracy Program Error");
  EXPECT_EQ(ui_.boxes()[0].style, platform::mb::kYesNo);
  ASSERT_EQ(fake_.calls.size(), 3u);
  EXPECT_EQ(fake_.calls[2].incoming27, -fake_.calls[1].aim[0]) << "entry 27 goes into the next call negated";
  EXPECT_EQ(progress_.count.history.back(), " ");
  EXPECT_EQ(progress_.count.history[progress_.count.history.size() - 2], "Aim Point Number: 2")
      << "the third aim point takes the rejected one's number";
  const std::string table = read_bytes("DA.ASC");
  EXPECT_NE(table.find("\r\n 2   13   7 \r\n"), std::string::npos);
  EXPECT_NE(table.find(kValueLines[0]), std::string::npos);
  EXPECT_EQ(table.find(kValueLines[1]), std::string::npos);
  EXPECT_NE(table.find(kValueLines[2]), std::string::npos);
  EXPECT_EQ(read("VESK.ASC").records.size(), 2u);
  EXPECT_EQ(read_bytes("NMIMP.ASC").find(" 20 "), std::string::npos) << "no list block for the rejected one";
}

TEST_F(DeliveryAccuracy, RejectedAimPointAnsweredNoStopsTheRun) {
  const std::string path = write("impact.asc", kThreeAimPoints);
  {
    std::ofstream stale(folder_ / "DA.ASC");
    stale << "an earlier run's table\r\n";
  }
  fake_.answers = {FakeAnswer{}, FakeAnswer{0, {}, {}, {}, {}, {}}};
  ui_.answer_box(platform::mb::kNo);
  DeliveryAccuracySettings s = settings_for(path);
  s.DAImpactFlag = true;  // the impact lists, begun with the first aim point, go too
  const std::string text = run_failing(s, fake_.routine());  // the earlier table stays whole
  EXPECT_EQ(text,
            "The run was stopped at aim point number 2 (range 2000, angle 30): it has fewer than two near misses. "
            "No DA.ASC was written.");
  EXPECT_EQ(fake_.calls.size(), 2u);
  EXPECT_FALSE(progress_.count.visible);
}

// --- failures of the pass ------------------------------------------------------------

// Guards the files of a delivery-accuracy pass cut by a full disk: the
// header-only VESK.ASC at its last flush (the data-file member's box alone),
// a row of TEMP_DA.ASC, the table DA.ASC, an impact list (the cause and the
// file, no longer "Disk full" titled "Error Reading Input File"). One box,
// exit code 1. Every file of the pass that was there before is still there,
// either as it was or, where the pass had closed it before the failure,
// whole as the pass wrote it; the rows the pass wrote are deleted.
struct DaDiskFullCase {
  const char* name;
  const char* file;
  platform::WriteFault::At at;
  std::int64_t after;
  const char* box;
  const char* title;
  std::set<std::string> closed;  // the files the pass had closed whole before the failure
  bool rows_written;             // TEMP_DA.ASC was closed, so the failure deletes it
};

class DeliveryAccuracyDiskFull : public DeliveryAccuracy, public ::testing::WithParamInterface<DaDiskFullCase> {};

TEST_P(DeliveryAccuracyDiskFull, OneBoxAndThePreviousFilesOrWholeNewOnes) {
  const DaDiskFullCase& c = GetParam();
  const std::string path = write("impact.asc", kThreeAimPoints);
  const std::vector<std::string> made = {"DA.ASC", "TEMP_DA.ASC", "VESK.ASC", "DHIMP.ASC", "NMIMP.ASC", "GEIMP.ASC"};
  for (const std::string& name : made) std::ofstream(folder_ / name, std::ios::binary) << "previous " << name;
  DeliveryAccuracySettings s = settings_for(path);
  s.DAImpactFlag = true;
  files_.fail_writes({c.file, c.after, c.at});
  EXPECT_EQ(platform::run_guarded([&] { run(s, fake_.routine()); }), 1);
  ASSERT_EQ(ui_.boxes().size(), 1u);
  std::string box = c.box;
  if (const std::size_t at = box.find("{folder}"); at != std::string::npos) box.replace(at, 8, folder_.string());
  EXPECT_EQ(ui_.boxes()[0].text, box);
  EXPECT_EQ(ui_.boxes()[0].title, c.title);
  for (const std::string& name : made) {
    std::ifstream in(folder_ / name, std::ios::binary);
    const std::string now{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (name == "TEMP_DA.ASC" && c.rows_written) {
      EXPECT_FALSE(platform::names::file_exists(name)) << name;
    } else if (c.closed.count(name) != 0) {
      EXPECT_NE(now, "previous " + name);
      EXPECT_FALSE(now.empty()) << name;
    } else {
      EXPECT_EQ(now, "previous " + name);
    }
  }
  EXPECT_TRUE(platform_test::temporaries_in(folder_).empty());
  EXPECT_EQ(files_.open_count(), 0u);
  EXPECT_FALSE(ui_.busy());
}

INSTANTIATE_TEST_SUITE_P(
    Files, DeliveryAccuracyDiskFull,
    ::testing::Values(
        DaDiskFullCase{"VeskHeaderAtItsLastFlush", "VESK.ASC", platform::WriteFault::At::Flush, 20,
                       "Error # 61 Disk full\rIn module CloseFile\r{folder}/VESK.ASC", "", {"DA.ASC"}, true},
        DaDiskFullCase{"RowOfTheRowFile", "TEMP_DA.ASC", platform::WriteFault::At::Flush, 20,
                       "Error # 61 Disk full\r{folder}/TEMP_DA.ASC", "", {}, false},
        DaDiskFullCase{"TableAtItsLastFlush", "DA.ASC", platform::WriteFault::At::Flush, 100,
                       "Error # 61 Disk full\r{folder}/DA.ASC", "", {}, true},
        DaDiskFullCase{"ImpactListAtItsLastFlush", "NMIMP.ASC", platform::WriteFault::At::Flush, 10,
                       "Error # 61 Disk full\r{folder}/NMIMP.ASC", "", {"DA.ASC", "VESK.ASC", "DHIMP.ASC"}, true}),
    [](const auto& info) { return std::string(info.param.name); });

struct FailureCase {
  const char* name;
  void (*prepare)(DataFile& input, DeliveryAccuracySettings& s, std::vector<FakeAnswer>& answers);
  const char* text;
};

class DeliveryAccuracyFails : public DeliveryAccuracy, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(DeliveryAccuracyFails, WithAClearText) {
  DataFile input = kThreeAimPoints;
  DeliveryAccuracySettings s;
  std::vector<FakeAnswer> answers;
  GetParam().prepare(input, s, answers);
  DeliveryAccuracySettings settings = settings_for(write("impact.asc", input));
  if (!s.DiveAcronym.empty()) settings.DiveAcronym = s.DiveAcronym;
  fake_.answers = answers;
  EXPECT_EQ(run_failing(settings, fake_.routine()), GetParam().text);
}

const FailureCase kFailures[] = {
    {"missing_dive_variable", [](DataFile&, DeliveryAccuracySettings& s, std::vector<FakeAnswer>&) { s.DiveAcronym = "DIVX"; },
     "The dive variable \"DIVX\" is not in the input file."},
    {"no_records", [](DataFile& in, DeliveryAccuracySettings&, std::vector<FakeAnswer>&) { in.records.clear(); },
     "The input file holds no records, so there is no aim point for DA.ASC."},
    {"more_than_1000_trajectories",
     [](DataFile& in, DeliveryAccuracySettings&, std::vector<FakeAnswer>&) {
       in.records.assign(1001, {5000, 10, 1, 2, 3, 4, 5});
     },
     "Aim point number 1 (range 5000, angle 10) has more than 1000 trajectories."},
    {"index_entry_beyond_the_impacts",
     [](DataFile&, DeliveryAccuracySettings&, std::vector<FakeAnswer>& a) {
       a = {FakeAnswer{1, {}, {}, {1, 4}, {}, {}}};
     },
     "The accuracy routine's near-miss list names impact 4 of an aim point of 3 impacts."},
    {"index_entry_zero",
     [](DataFile&, DeliveryAccuracySettings&, std::vector<FakeAnswer>& a) {
       a = {FakeAnswer{1, {}, {}, {2, 0}, {}, {}}};
     },
     "The accuracy routine's near-miss list names impact 0 of an aim point of 3 impacts."},
    {"count_beyond_the_impacts",
     [](DataFile&, DeliveryAccuracySettings&, std::vector<FakeAnswer>& a) {
       a = {FakeAnswer{1, {}, {}, {}, {{24, 4}}, {}}};
     },
     "The accuracy routine returned 4 in entry 24, not a count of 0 to 3 impacts."},
    {"accepted_with_one_near_miss",
     [](DataFile&, DeliveryAccuracySettings&, std::vector<FakeAnswer>& a) {
       a = {FakeAnswer{1, {1, 2}, {}, {}, {}, {}}};
     },
     "The accuracy routine accepted an aim point of 1 near misses; two or more are needed."},
};

INSTANTIATE_TEST_SUITE_P(Table, DeliveryAccuracyFails, ::testing::ValuesIn(kFailures),
                         [](const auto& info) { return std::string(info.param.name); });

// A mean azimuth or dive of radians so large that its degrees pass the
// single range of DA.ASC: the box says which mean of which aim point, and
// which column cannot hold it, and blames no reading of the input.
struct MeanOverflowCase {
  const char* name;
  std::size_t first_record, records;  // the aim point's
  std::size_t column;                 // of kNames, 0-based
  int metric_units;
  const char* text;
};

class DeliveryAccuracyMeanOverflow : public DeliveryAccuracy,
                                     public ::testing::WithParamInterface<MeanOverflowCase> {};

TEST_P(DeliveryAccuracyMeanOverflow, NamesTheColumnAndTheAimPoint) {
  const MeanOverflowCase& c = GetParam();
  DataFile input = kThreeAimPoints;
  for (std::size_t r = c.first_record; r < c.first_record + c.records; ++r) input.records[r][c.column] = 3e37;
  DeliveryAccuracySettings s = settings_for(write("impact.asc", input));
  s.DiveDegrees = 0;
  s.MetricUnits = c.metric_units;
  EXPECT_EQ(run_failing(s, fake_.routine(), "Overflow in DA.ASC"), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Table, DeliveryAccuracyMeanOverflow,
    ::testing::Values(MeanOverflowCase{"AzimuthInMetres", 3, 2, 5, 1,
                                       "The mean azimuth of aim point number 2 (range 2000, angle 30), from AZIM in "
                                       "radians, is 1.71888006125504E+39 degrees: more than the column Azim (deg) of "
                                       "DA.ASC holds (a single, at most 3.402823E+38)."},
                      MeanOverflowCase{"DiveInFeet", 5, 3, 6, 0,
                                       "The mean dive of aim point number 3 (range 1000, angle 45), from DIVE in "
                                       "radians, is 1.71888006125504E+39 degrees: more than the column Dive(deg) of "
                                       "DA.ASC holds (a single, at most 3.402823E+38)."}),
    [](const auto& info) { return std::string(info.param.name); });

// A record the reader refuses: its box names the file, the record, the
// variable and its column, once, and the pass ends before any output is
// begun; the files there before stay. Guards an ASCII file cut inside its
// last record that was counted whole, and a binary NaN or infinity taken
// for an impact.
struct RefusedInputCase {
  const char* name;
  bool binary;
  // ASCII: the file's text changed; binary: the record and value that
  // becomes `bits`.
  void (*damage)(std::vector<std::vector<double>>& records, std::string& text);
  const char* description;  // {path} for the input's path
  std::uint32_t bits = 0;
};

// A value of the binary file that no other holds, turned into `bits`.
constexpr double kMarker = 123456.5;

void put_bits(const std::string& path, std::uint32_t bits) {
  std::string bytes = read_bytes(path);
  unsigned char marker[4], value[4];
  datafiles::write_le_float(static_cast<float>(kMarker), marker);
  datafiles::write_le_uint32(bits, value);
  bytes.replace(bytes.find(std::string(reinterpret_cast<char*>(marker), 4)), 4, reinterpret_cast<char*>(value), 4);
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

void PrintTo(const RefusedInputCase& c, std::ostream* os) { *os << c.name; }

class DeliveryAccuracyRefusedRecord : public DeliveryAccuracy,
                                      public ::testing::WithParamInterface<RefusedInputCase> {};

TEST_P(DeliveryAccuracyRefusedRecord, EndsThePassBeforeAnyOutput) {
  const RefusedInputCase& c = GetParam();
  std::string path;
  if (c.binary) {
    examplegen::DataSet set{kThreeAimPoints.title, kThreeAimPoints.names, kThreeAimPoints.records};
    c.damage(set.records, path);
    path = (folder_ / "impact.bin").string();
    examplegen::write_binary_data_file(files_, path, set);
    put_bits(path, c.bits);
  } else {
    path = write("impact.asc", kThreeAimPoints);
    std::string text = read_bytes(path);
    std::vector<std::vector<double>> unused;
    c.damage(unused, text);
    std::ofstream(path, std::ios::binary) << text;
  }
  for (const char* previous : {"DA.ASC", "VESK.ASC"}) std::ofstream(previous, std::ios::binary) << "previous\r\n";
  std::string description = c.description;
  description.replace(description.find("{path}"), 6, path);
  EXPECT_EQ(run_failing(settings_for(path), fake_.routine()), description.substr(description.find(' ') + 1));
  ASSERT_EQ(ui_.boxes().size(), 2u);
  EXPECT_EQ(ui_.boxes()[0].text, " Error # " + description + "\rIn module ReadNextRecord");
  EXPECT_FALSE(platform::names::file_exists("TEMP_DA.ASC"));
  EXPECT_TRUE(fake_.calls.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, DeliveryAccuracyRefusedRecord,
    ::testing::Values(
        // "9,1" in a record whose values are separated by blanks: a decimal comma.
        RefusedInputCase{"DecimalComma", false,
                         [](std::vector<std::vector<double>>&, std::string& text) {
                           text.replace(text.find("910.0000000"), 11, "9,1");
                         },
                         "13 Type mismatch: item \"9,1\" in record 5 of {path}, variable VIMP (column 5)"},
        RefusedInputCase{"AsciiCutInTheLastRecord", false,
                         [](std::vector<std::vector<double>>&, std::string& text) {
                           text += "1000.0000000   45.0000000       6.0000000       8.0000000     700.0000000\r\n";
                         },
                         "62 Input past end of file: the file ends inside record 9 of {path}, after 5 of its 7 "
                         "values, at variable AZIM (column 6)"},
        RefusedInputCase{"BinaryNaN", true,
                         [](std::vector<std::vector<double>>& records, std::string&) { records[1][3] = kMarker; },
                         "13 Type mismatch: value NaN (bytes 00 00 C0 7F) in record 2 of {path}, variable YTR "
                         "(column 4)",
                         0x7FC00000u},
        RefusedInputCase{"BinaryInfinity", true,
                         [](std::vector<std::vector<double>>& records, std::string&) { records[7][6] = kMarker; },
                         "13 Type mismatch: value Infinity (bytes 00 00 80 7F) in record 8 of {path}, variable DIVE "
                         "(column 7)",
                         0x7F800000u}),
    [](const auto& info) { return std::string(info.param.name); });

// Guards the bare box "Overflow" titled "Error Reading Input File" for a
// statistic of DA.ASC beyond the single range or no number (an infinity or
// a NaN among the routine's results, as impacts spread to 3E+38 give): the
// box "Overflow in DA.ASC" names the column, the aim point and where the
// value comes from, and nothing of the run is left. A value that passes the
// single range only as the table turns the entry (x 100, degrees) is named
// as the double it came to, as the box of a mean dive names its degrees,
// not as the infinity the single would be. So is an entry the routine
// itself computed past the single range, when it gives its double: the
// double, turned as the table turns it, not the infinity in the result
// array; a double that is not what the single came from is not named.
struct RowOverflowCase {
  const char* name;
  int entry;
  float value;      // the single in the result array
  double computed;  // the double the routine gives for the entry; NaN: none
  int metric_units;
  const char* text;
};

class DeliveryAccuracyRowOverflow : public DeliveryAccuracy, public ::testing::WithParamInterface<RowOverflowCase> {};

TEST_P(DeliveryAccuracyRowOverflow, NamesTheColumnAndTheAimPoint) {
  const RowOverflowCase& c = GetParam();
  DeliveryAccuracySettings s = settings_for(write("impact.asc", kThreeAimPoints));
  s.MetricUnits = c.metric_units;
  FakeAnswer overflowing{1, {}, {}, {}, {{c.entry, c.value}}, {}};
  if (!std::isnan(c.computed)) overflowing.computed = {{c.entry, c.computed}};
  // The first aim point gives a double too: the second call finds none of it.
  fake_.answers = {FakeAnswer{1, {}, {}, {}, {}, {{6, 12.5}}}, overflowing};
  EXPECT_EQ(run_failing(s, fake_.routine(), "Overflow in DA.ASC"), c.text);
  EXPECT_EQ(ui_.boxes().size(), 1u);
  ASSERT_EQ(fake_.calls.size(), 2u);
  EXPECT_TRUE(fake_.calls[0].computedAllNaN);
  EXPECT_TRUE(fake_.calls[1].computedAllNaN) << "no double of the aim point before";
}

INSTANTIATE_TEST_SUITE_P(
    Table, DeliveryAccuracyRowOverflow,
    ::testing::Values(
        RowOverflowCase{"CepAreaInfinite", 6, INFINITY, NAN, 0,
                        "The column %CEPA(ft) of DA.ASC cannot hold the value of aim point number 2 (range 2000, "
                        "angle 30): Infinity, from the accuracy routine's result entry 6. It holds singles, at most "
                        "3.402823E+38."},
        RowOverflowCase{"RangeOfTheImpactNaN", 28, NAN, NAN, 1,
                        "The column Raimp (m) of DA.ASC cannot hold the value of aim point number 2 (range 2000, "
                        "angle 30): NaN, from the accuracy routine's result entry 28. It holds singles, at most "
                        "3.402823E+38."},
        RowOverflowCase{"HitPercentPastTheRange", 14, 1e37f, NAN, 0,
                        "The column PHit% of DA.ASC cannot hold the value of aim point number 2 (range 2000, angle "
                        "30): 9.99999993381581E+38, from the accuracy routine's result entry 14 x 100. It holds "
                        "singles, at most 3.402823E+38."},
        RowOverflowCase{"EllipseAzimuthPastTheRange", 13, 1e37f, NAN, 1,
                        "The column %EAzim(deg) of DA.ASC cannot hold the value of aim point number 2 (range 2000, "
                        "angle 30): -5.72959996207911E+38, from the accuracy routine's result entry 13 as 90 - the "
                        "entry x 57.296. It holds singles, at most 3.402823E+38."},
        RowOverflowCase{"CepAreaComputedPastTheRange", 6, INFINITY, 5.123456789e38, 0,
                        "The column %CEPA(ft) of DA.ASC cannot hold the value of aim point number 2 (range 2000, "
                        "angle 30): 5.123456789E+38, from the accuracy routine's result entry 6. It holds singles, "
                        "at most 3.402823E+38."},
        RowOverflowCase{"AcrossBiasComputedPastTheRangeBelow", 3, -INFINITY, -4e38, 1,
                        "The column DBias(m) of DA.ASC cannot hold the value of aim point number 2 (range 2000, "
                        "angle 30): -4E+38, from the accuracy routine's result entry 3. It holds singles, at most "
                        "3.402823E+38."},
        RowOverflowCase{"HitPercentComputed", 14, 1e37f, 1e37, 0,
                        "The column PHit% of DA.ASC cannot hold the value of aim point number 2 (range 2000, angle "
                        "30): 1E+39, from the accuracy routine's result entry 14 x 100. It holds singles, at most "
                        "3.402823E+38."},
        RowOverflowCase{"EllipseAzimuthComputed", 13, 1e37f, 1e37, 1,
                        "The column %EAzim(deg) of DA.ASC cannot hold the value of aim point number 2 (range 2000, "
                        "angle 30): -5.7296E+38, from the accuracy routine's result entry 13 as 90 - the entry x "
                        "57.296. It holds singles, at most 3.402823E+38."},
        RowOverflowCase{"ComputedNotWhatItsSingleCameFrom", 6, INFINITY, 12.5, 0,
                        "The column %CEPA(ft) of DA.ASC cannot hold the value of aim point number 2 (range 2000, "
                        "angle 30): Infinity, from the accuracy routine's result entry 6. It holds singles, at most "
                        "3.402823E+38."}),
    [](const auto& info) { return std::string(info.param.name); });

// Guards a DA.ASC of part of the aim points when the impact file was cut
// short or rewritten while the pass read it: here as the routine begins on
// the first aim point, the second one being read. The reader notices at
// the end of the file; the pass ends on its error path.
class DeliveryAccuracyChangedInput : public DeliveryAccuracy, public ::testing::WithParamInterface<bool> {};

TEST_P(DeliveryAccuracyChangedInput, EndsThePass) {
  const bool cut = GetParam();
  const std::string path = write("impact.asc", kThreeAimPoints);
  std::string text;
  {
    std::ifstream in(path, std::ios::binary);
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  std::string other = text;
  other.replace(other.find("910.0000000"), 11, "920.0000000");
  // The pass's own progress: the change comes with the first aim point's count.
  struct ChangingProgress : platform::RecordingProgress {
    platform_test::FileChange change;
    std::string path;
    void SetCount(const std::string& caption, bool visible) override {
      RecordingProgress::SetCount(caption, visible);
      if (caption == "Aim Point Number: 1" && change) std::exchange(change, nullptr)(path);
    }
  } progress;
  progress.change = cut ? platform_test::cut_to(static_cast<std::int64_t>(text.find("1000.0000000", text.find("910.0"))))
                        : platform_test::rewrite_with(other);
  progress.path = path;
  EXPECT_EQ(platform::run_guarded([&] {
              datafiles::clsInputTorvaTrajFile input(rt_), output(rt_);
              accuracy::TargetOffset offset;
              accuracy::CollectDeliveryAccuracy(settings_for(path), {}, input, output, offset, fake_.routine(),
                                                progress, rt_);
            }),
            1);
  const std::string description = path + " changed while it was read";
  const auto boxes = ui_.boxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].text, " Error # 62 " + description + "\rIn module atEnd");
  EXPECT_EQ(boxes[1].title, "Error Reading Input File");
  EXPECT_EQ(boxes[1].text, description);
  for (const char* made : {"DA.ASC", "TEMP_DA.ASC", "VESK.ASC"}) EXPECT_FALSE(platform::names::file_exists(made)) << made;
  EXPECT_EQ(files_.open_count(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Table, DeliveryAccuracyChangedInput, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Cut" : "Rewritten"; });

TEST_F(DeliveryAccuracy, AnAimPointOfExactly1000Trajectories) {
  DataFile input = {"t", kNames, std::vector<std::vector<double>>(1000, {5000, 10, 1, 2, 3, 4, 5})};
  run(settings_for(write("impact.asc", input)), fake_.routine());
  ASSERT_EQ(fake_.calls.size(), 1u);
  EXPECT_EQ(fake_.calls[0].n, 1000);
}

// --- grouping, the aim point, the TCON angle -------------------------------------------

TEST_F(DeliveryAccuracy, TheLastRecordIsComparedLikeAnyOther) {
  // Aim point (1000, 30) split by (2000, 30), and a last record of its own.
  const DataFile input = {"t", kNames,
                          {{1000, 30, 1, 1, 1, 1, 1},
                           {1000, 30, 2, 2, 1, 1, 1},
                           {2000, 30, 3, 3, 1, 1, 1},
                           {2000, 30, 4, 4, 1, 1, 1},
                           {1000, 30, 5, 5, 1, 1, 1},
                           {1000, 30, 6, 6, 1, 1, 1},
                           {1000, 40, 7, 7, 1, 1, 1}}};
  fake_.answers.assign(4, FakeAnswer{});
  fake_.answers[3].status = 0;  // the single-record aim point: rejected, then ignored
  ui_.answer_box(platform::mb::kYes);
  run(settings_for(write("impact.asc", input)), fake_.routine());
  ASSERT_EQ(fake_.calls.size(), 4u);
  EXPECT_EQ(fake_.calls[0].n, 2);
  EXPECT_EQ(fake_.calls[2].n, 2) << "the split aim point is a second aim point";
  EXPECT_EQ(fake_.calls[3].n, 1) << "the last record is not counted into the aim point before it";
  EXPECT_EQ(fake_.calls[3].impacts[0], (std::array<float, 2>{-7, 7})) << "coordinate 1 the negated Y";
}

struct AimCase {
  const char* name;
  bool polar;
  int angleDegrees;
  double range, angle;
  float c1, c2;
  double tconAngle;
};

class DeliveryAimPoint : public DeliveryAccuracy, public ::testing::WithParamInterface<AimCase> {};

TEST_P(DeliveryAimPoint, InTheImpactPlane) {
  const AimCase& c = GetParam();
  DeliveryAccuracySettings s =
      settings_for(write("impact.asc", {"t", kNames, {{c.range, c.angle, 1, 1, 1, 1, 1}, {c.range, c.angle, 2, 3, 1, 1, 1}}}));
  s.PolarFlag = c.polar;
  s.AngleDegrees = c.angleDegrees;
  run(s, fake_.routine());
  ASSERT_EQ(fake_.calls.size(), 1u);
  EXPECT_NEAR(fake_.calls[0].aim[0], c.c1, 1e-3);
  EXPECT_NEAR(fake_.calls[0].aim[1], c.c2, 1e-3);
  EXPECT_EQ(read("VESK.ASC").records[0][1], c.tconAngle);
}

const AimCase kAimCases[] = {
    {"polar_degrees", true, 1, 1000, 30, -500, 866.025f, -30},
    {"polar_radians", true, 0, 1000, 0.5, static_cast<float>(-1000 * std::sin(0.5)),
     static_cast<float>(1000 * std::cos(0.5)), -28},
    {"xy_layout", false, 0, 200, 50, -50, 200, -50},
};

INSTANTIATE_TEST_SUITE_P(Table, DeliveryAimPoint, ::testing::ValuesIn(kAimCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DeliveryAccuracy, MeansOverTheNearMissesOnlyAndTheTleAddIn) {
  // Ten trajectories; the routine names 4, 7 and 9 as the near misses.
  DataFile input = {"t", kNames, {}};
  for (int j = 1; j <= 10; ++j) input.records.push_back({1000, 30, double(j), double(2 * j), 100.0 * j, 0.01 * j, 1});
  DeliveryAccuracySettings s = settings_for(write("impact.asc", input));
  s.TleFlag = true;
  s.TleValues = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  FakeAnswer answer;
  answer.index = {4, 7, 9};
  fake_.answers = {answer};
  run(s, fake_.routine());
  const std::string table = read_bytes("DA.ASC");
  // Speeds 400, 700, 900; azimuths .04, .07, .09 radians, mean x 57.296.
  EXPECT_NE(table.find(" 666.6667  3.819733 "), std::string::npos) << table;
  // X 4, 7, 9: deviation sqrt(19 / 3); negated Y twice that, correlation -1;
  // plus T1, T5 and T2.
  const DataFile vesk = read("VESK.ASC");
  ASSERT_EQ(vesk.records.size(), 1u);
  const double sd = std::sqrt(19.0 / 3);
  EXPECT_NEAR(vesk.records[0][2], 20.0 / 3, 1e-6);
  EXPECT_NEAR(vesk.records[0][3], sd + 1, 1e-6);
  EXPECT_NEAR(vesk.records[0][5], 2 * sd + 5, 1e-6);
  EXPECT_NEAR(vesk.records[0][6], -1 + 2, 1e-6) << "may leave -1..1";
}

TEST_F(DeliveryAccuracy, OnTheRunStateWithTheTargetOffset) {
  DataFile input = kThreeAimPoints;
  input.names.push_back("SCEL1");
  input.names.push_back("SCEL2");
  for (auto& r : input.records) {
    r.push_back(0);
    r.push_back(5);
  }
  accuracy::RunState state;
  fill_inputs(state, write("impact.asc", input));
  accuracy::CollectDeliveryAccuracy(state, fake_.routine(), progress_, rt_);
  EXPECT_TRUE(state.ScelPresent);
  EXPECT_FALSE(state.TargetAtOrigin);
  EXPECT_EQ(state.TargetOffsetY, 5);
  EXPECT_NE(read_bytes("DA.ASC").find(kValueLines[2]), std::string::npos);
}

// --- our accuracy routine on a generated file --------------------------------------------

// The blocks of an impact list, one per aim point, as (X, negated Y) rows;
// `count` empty ones when the pass deleted the list.
std::vector<std::vector<std::array<double, 2>>> list_blocks(const std::string& name, std::size_t count) {
  if (!platform::names::file_exists(name)) return std::vector<std::vector<std::array<double, 2>>>(count);
  std::vector<std::vector<std::array<double, 2>>> blocks(1);
  std::istringstream in(read_bytes(name));
  std::string line;
  std::getline(in, line);
  std::getline(in, line);
  while (std::getline(in, line)) {
    if (line.rfind("*", 0) == 0) {
      blocks.emplace_back();
      continue;
    }
    std::istringstream values(line);
    std::array<double, 2> p{};
    values >> p[0] >> p[1];
    blocks.back().push_back(p);
  }
  blocks.pop_back();
  return blocks;
}

// Three aim points of the example model, 60 trajectories each, with the
// impact errors turned into impact coordinates about the aim point (XABS
// down range, YABS across), so that the target radius catches some.
TEST_F(DeliveryAccuracy, GeneratedFileThroughOurRoutine) {
  examplegen::AimGrid grid;
  grid.ranges_ft = {1000, 2000, 3000};
  grid.angles_deg = {30};
  grid.trajectories = 60;
  examplegen::DataSet set = examplegen::monte_carlo_impacts(grid, examplegen::kExampleSeed);
  set.acronyms.push_back("XABS");
  set.acronyms.push_back("YABS");
  for (auto& r : set.records) {
    const double x = r[0] * std::cos(r[1]) + r[3], y = r[0] * std::sin(r[1]) + r[4];
    r.push_back(x);
    r.push_back(y);
  }
  examplegen::write_ascii_data_file(rt_, (folder_ / "impact.asc").string(), set);
  DeliveryAccuracySettings s = settings_for((folder_ / "impact.asc").string());
  s.XTraceAcronym = "XABS";
  s.YTraceAcronym = "YABS";
  s.AngleDegrees = 0;
  s.DiveDegrees = 0;
  s.TargetRadius = 10;
  s.GeSigma = 2;
  s.DAImpactFlag = true;
  run(s, outside::VELKOR);
  ASSERT_TRUE(ui_.events().empty());
  EXPECT_TRUE(platform::names::file_exists("DHIMP.ASC")) << "the radius catches some impacts";
  EXPECT_TRUE(platform::names::file_exists("GEIMP.ASC")) << "the screening finds some";

  const DataFile vesk = read("VESK.ASC");
  ASSERT_EQ(vesk.records.size(), 3u);
  const auto hits = list_blocks("DHIMP.ASC", 3);
  const auto misses = list_blocks("NMIMP.ASC", 3);
  const auto gross = list_blocks("GEIMP.ASC", 3);
  ASSERT_EQ(misses.size(), 3u);
  std::istringstream table(read_bytes("DA.ASC"));
  std::string line;
  for (int i = 0; i < 6; ++i) std::getline(table, line);
  for (std::size_t a = 0; a < 3; ++a) {
    EXPECT_EQ(hits[a].size() + misses[a].size() + gross[a].size(), 60u) << "every impact in one class";
    // VESK.ASC's means of the near misses, from NMIMP.ASC.
    double mx = 0, my = 0;
    for (const auto& p : misses[a]) {
      mx += p[0] / misses[a].size();
      my += p[1] / misses[a].size();
    }
    EXPECT_NEAR(vesk.records[a][2], mx, 1e-3);
    EXPECT_NEAR(vesk.records[a][4], my, 1e-3);
    // DA.ASC: Raimp, Daimp and the class percentages.
    std::getline(table, line);
    std::istringstream values(line);
    std::vector<double> v(20);
    for (double& x : v) values >> x;
    const double angle = -std::numbers::pi / 6;
    EXPECT_NEAR(v[0], grid.ranges_ft[a] * std::cos(angle), 1e-3 * grid.ranges_ft[a]);
    EXPECT_NEAR(v[1], grid.ranges_ft[a] * std::sin(angle), 1e-3 * grid.ranges_ft[a]);
    EXPECT_NEAR(v[11], 100.0 * hits[a].size() / 60, 1e-4);
    EXPECT_NEAR(v[12], 100.0 * gross[a].size() / 60, 1e-4);
    // The lists hold misses from the aim point: VESK.ASC's means are the
    // biases, RBias along X and DBias across, which ellipse adds to the aim
    // point.
    EXPECT_NEAR(vesk.records[a][2], v[8], 1e-3) << "mean X is RBias";
    EXPECT_NEAR(vesk.records[a][4], v[9], 1e-3) << "mean negated Y is DBias";
    EXPECT_GT(v[5], 0) << "CEPM";
    EXPECT_GE(v[17], v[18]) << "%EMaj >= %EMin";
  }
}

}  // namespace
