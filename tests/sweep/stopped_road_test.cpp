// Runs killed (SIGKILL) or stopped (SIGTERM) at chosen moments of sweep's own
// road -- sweep driven by UI script through windows 1 and 2 to the
// statistics, trace-statistics and delivery-accuracy stages -- and of
// sweep-bench on the same passes: in the middle of a pass, and between two
// closes of a pass that writes several files (the statistics file renamed
// into place, its smoothing not yet begun; the delivery-accuracy rows closed,
// the table, traces and lists not yet). Every file that was there before is
// still there, either as it was or, where the pass had closed it, whole as
// an unstopped run writes it; no cut file is under a final name; SIGTERM
// ends with 128 + 15 and leaves no temporary, nor a statistics file whose
// smoothing it cut short beside the SWP_S1.VAR there before, which is not
// made from it.
//
// The helper stopped-road is the real sweep and sweep-bench; it sends itself
// the signal at a chosen read of a chosen file, so no test waits on a clock.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "platform/settings_store.h"
#include "platform/temporary_name.h"
#include "sweep/sweep_program.h"
#include "tests/support/program_run.h"
#include "tests/support/qt_test_app.h"

namespace {

namespace fs = std::filesystem;

std::string read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::set<std::string> temporaries_in(const fs::path& folder) {
  std::set<std::string> names;
  for (const fs::directory_entry& e : fs::directory_iterator(folder)) {
    if (platform::temporary_name::maker(e.path().filename().string())) names.insert(e.path().filename().string());
  }
  return names;
}

// One road, as window 2 takes it and as sweep-bench's command does.
struct Road {
  const char* name;
  std::string window2;              // script lines of window 2 before its Continue
  std::string remembered;           // SweepF2.Log: window 2 offers no smoothing box of its own
  std::vector<std::string> bench;   // the command, its arguments after FILE RANGE ANGLE
  std::vector<std::string> files;   // the files the road writes, each there before the run
  std::string after;                // script lines after the Continue of an unstopped run
  bool deterministic = false;       // window 1's run on the example deterministic file, not window 2's
};

constexpr const char* kTraces =
    "select lstAcroList XIMP\nclick cmdXTrace\nselect lstAcroList YIMP\nclick cmdYTrace\n";

const Road kStatistics{"Statistics",
                       "check chkBouCon\noption optStatAnalysis2\n",
                       "BouCon=1\r\nUniVar=YES\r\n 2 \r\n 1 \r\n 0 \r\n",
                       {"stat", "2", "--smooth"},
                       {"SWEEP.VAR", "SWP_S1.VAR"},
                       ""};
// The same with no earlier smoothed file: nothing stands beside the new statistics file.
const Road kStatisticsAlone{"StatisticsAlone", kStatistics.window2, kStatistics.remembered, kStatistics.bench,
                            {"SWEEP.VAR"}, ""};
const Road kTraceStatistics{"TraceStatistics", std::string("check chkErrorEllips\n") + kTraces, "",
                            {"vesk", "XIMP", "YIMP"}, {"VESK.ASC"},
                            "box OK There is a problem with Ellipse\n"};
const Road kDeliveryAccuracy{
    "DeliveryAccuracy",
    std::string("check chkDAErrorEll\nexpect chkDAImpact 1\n") + kTraces +
        "select lstAcroList VIMP\nclick cmdSpeed\nselect lstAcroList AZIM\nclick cmdAzim\n"
        "select lstAcroList DIVE\nclick cmdDive\ntype txtTargetRadius 5\ntype txtGranularity 1\n"
        "type txtPCCE 50\ntype txtPCEE 50\ntype txtGESIGMA 3\n",
    "",
    {"da", "XIMP", "YIMP", "VIMP", "AZIM", "DIVE", "--radius", "5", "--granularity", "1", "--pcce", "50", "--pcee",
     "50", "--gesigma", "3", "--metric", "--impacts"},
    {"DA.ASC", "VESK.ASC", "DHIMP.ASC", "NMIMP.ASC", "GEIMP.ASC"},
    "box OK There is a problem with Ellipse\n"};
const Road kDeterministic{"Deterministic", "", "", {}, {"CONTOUR.LOG"}, "", true};

// Where the signal comes: the read that sends it (stopped_road_main.cpp), or
// the child that sends it, and the files the pass has put in place by then.
struct Moment {
  const char* name;
  std::string stop_at;  // "FILE OFFSET [WRITING]" (stopped_road_main.cpp); "": the child sends it
  std::set<std::string> replaced;
  std::string writing;  // a file being written then: a SIGKILL leaves its temporary
  std::string child = "true\n";  // the plan of the fake contour and ellipse; "true": one that draws nothing
  // Put in place, but a SIGTERM cut its smoothing short: it goes where an
  // earlier smoothed file stays, which is not made from it.
  std::string unpaired = "";
};

// What says the signal came: the helper's line, or the child's.
constexpr const char* kHelperSignals = "stopped-road: signal at";
constexpr const char* kChildSignals = "fake child: SIGTERM to sweep";

std::string signaller(const Moment& moment) { return moment.stop_at.empty() ? kChildSignals : kHelperSignals; }

struct Case {
  const Road* road;
  bool windows;  // sweep through its windows, else sweep-bench
  Moment moment;
};

// The impact file (1000 aim points of 20 trajectories) and what unstopped
// runs of sweep-bench write of it, road by road, once for all the cases.
class StoppedRoad : public testing::TestWithParam<std::tuple<Case, int>> {
 protected:
  static void SetUpTestSuite() {
    char pattern[] = "/tmp/sweep-stopped-road-XXXXXX";
    if (!mkdtemp(pattern)) FAIL() << "no temporary folder";
    shared_ = new fs::path(pattern);
    written_ = new std::map<std::string, std::string>;
    const testing_qt::ProgramOutcome made = bench(*shared_, {"make-impact", "GEN.ASC", "20000"});
    ASSERT_EQ(made.status, 0) << made.err;
    for (const Road* road : {&kStatistics, &kStatisticsAlone, &kTraceStatistics, &kDeliveryAccuracy}) {
      const fs::path folder = *shared_ / road->name;
      fs::create_directory(folder);
      fs::copy_file(*shared_ / "GEN.ASC", folder / "GEN.ASC");
      std::vector<std::string> args = {road->bench.front(), "GEN.ASC", "RANG", "ANG"};
      args.insert(args.end(), road->bench.begin() + 1, road->bench.end());
      const testing_qt::ProgramOutcome whole = bench(folder, args);
      ASSERT_EQ(whole.status, 0) << whole.err;
      for (const std::string& file : road->files) {
        if (fs::exists(folder / file)) (*written_)[file] = read(folder / file);
      }
    }
  }
  static void TearDownTestSuite() {
    std::error_code ec;
    if (shared_) fs::remove_all(*shared_, ec);
    delete shared_;
    delete written_;
    shared_ = nullptr;
    written_ = nullptr;
  }

  static testing_qt::ProgramOutcome bench(const fs::path& folder, const std::vector<std::string>& args) {
    std::vector<std::string> all = {"bench"};
    all.insert(all.end(), args.begin(), args.end());
    return testing_qt::run_program({STOPPED_ROAD, all, folder.string(), (folder / "settings").string(), {}});
  }

  StoppedRoad() {
    testing_qt::app();
    folder_ = *shared_ / ("case-" + std::to_string(++cases_));
    data_ = folder_ / "data";
    fs::create_directories(data_);
    fs::create_directories(folder_ / "settings");
    fs::copy_file(*shared_ / "GEN.ASC", data_ / "GEN.ASC");
  }

  // The run, stopped at its moment by `signal`.
  testing_qt::ProgramOutcome run(const Case& c, int signal) {
    if (!c.moment.stop_at.empty()) setenv("STOP_AT", (std::to_string(signal) + " " + c.moment.stop_at).c_str(), 1);
    testing_qt::ProgramOutcome outcome;
    if (!c.windows) {
      std::vector<std::string> args = {c.road->bench.front(), "GEN.ASC", "RANG", "ANG"};
      args.insert(args.end(), c.road->bench.begin() + 1, c.road->bench.end());
      outcome = bench(data_, args);
    } else {
      platform::SettingsStore settings((folder_ / "settings").string());
      for (const char* child : {"Contour Location", "Ellipse Location"}) {
        settings.write(sweep::kRegistryKey, child, FAKE_CHILD);
      }
      std::ofstream(data_ / "fake_child.plan") << c.moment.child;
      if (!c.road->remembered.empty()) std::ofstream(data_ / "SweepF2.Log", std::ios::binary) << c.road->remembered;
      std::string input = "GEN.ASC";
      std::string road = "wait frmSweep2B\n" + c.road->window2 + "click frmSweep2B.cmdContinue1\n" + c.road->after;
      if (c.road->deterministic) {
        input = "DETERM.ASC";
        fs::copy_file(fs::path(std::getenv("SWEEP_EXAMPLES")) / input, data_ / input);
        road = "click cmdContinue2\n";
      }
      const std::string script = "open " + (data_ / input).string() +
                                 "\nselect lstAcroList RANG\nclick cmdRange\nselect lstAcroList ANG\n"
                                 "click cmdAzimuth\nclick cmdContinue1\n" + road + "exit\n";
      std::ofstream(folder_ / "sweep.script") << script;
      testing_qt::ProgramRun program{STOPPED_ROAD, {}, data_.string(), (folder_ / "settings").string(), {}};
      program.scripts["SWEEP_UI_SCRIPT"] = (folder_ / "sweep.script").string();
      outcome = testing_qt::run_program(program);
    }
    unsetenv("STOP_AT");
    return outcome;
  }

  static fs::path* shared_;
  static std::map<std::string, std::string>* written_;
  static int cases_;
  fs::path folder_, data_;
};

fs::path* StoppedRoad::shared_ = nullptr;
std::map<std::string, std::string>* StoppedRoad::written_ = nullptr;
int StoppedRoad::cases_ = 0;

TEST_P(StoppedRoad, LeavesEveryFileWholeAndNoneMissing) {
  const auto& [c, signal] = GetParam();
  for (const std::string& file : c.road->files) {
    std::ofstream(data_ / file, std::ios::binary) << "previous " << file << "\r\n";
  }
  const testing_qt::ProgramOutcome outcome = run(c, signal);
  ASSERT_NE(outcome.err.find(kHelperSignals), std::string::npos) << "the signal never came\n" << outcome.err;
  if (signal == SIGKILL) {
    EXPECT_EQ(outcome.status, -1) << outcome.err;
  } else {
    EXPECT_EQ(outcome.status, 128 + SIGTERM) << outcome.err;
  }
  const bool earlier_smoothing = std::count(c.road->files.begin(), c.road->files.end(), "SWP_S1.VAR") != 0;
  for (const std::string& file : c.road->files) {
    SCOPED_TRACE(file);
    if (signal == SIGTERM && earlier_smoothing && file == c.moment.unpaired) {
      EXPECT_FALSE(fs::exists(data_ / file)) << "beside a smoothed file not made from it";
      continue;
    }
    ASSERT_TRUE(fs::exists(data_ / file));  // none missing
    if (c.moment.replaced.count(file) != 0) {
      ASSERT_EQ(written_->count(file), 1u);
      EXPECT_TRUE(read(data_ / file) == written_->at(file)) << "not whole";
    } else {
      EXPECT_EQ(read(data_ / file), "previous " + file + "\r\n");
    }
  }
  const std::set<std::string> left = temporaries_in(data_);
  if (signal == SIGTERM) {
    EXPECT_TRUE(left.empty()) << *left.begin();
    // The working files of the pass it stopped go as on a failure: the
    // rows of the delivery accuracy (stopped as they are read back, once
    // renamed into place), the smoothing's files.
    for (const char* working : {"TEMP_DA.ASC", "INDEX41.DAT", "HOLE.LIS", "SM_INTRM.DAT", "SM_DEBUG.DAT"}) {
      EXPECT_FALSE(fs::exists(data_ / working)) << working;
    }
  } else if (!c.moment.writing.empty()) {
    // Killed mid-write: the cut file is there, under its temporary name only.
    bool cut = false;
    for (const std::string& t : left) cut = cut || t.starts_with(".~" + c.moment.writing + ".");
    std::string names;
    for (const fs::directory_entry& e : fs::directory_iterator(data_)) names += " " + e.path().filename().string();
    EXPECT_TRUE(cut) << "not killed while " << c.moment.writing << " was written; the folder holds" << names << "\n" << outcome.err;
  }
}

// Mid-pass: past the first megabyte of the impact file (4.6 MB) while the
// pass writes its file. Between two closes: the first read of the file just
// put in place (the smoothing's of SWEEP.VAR, the table's of TEMP_DA.ASC).
const Moment kStatisticsMid{"MidPass", "GEN.ASC 1000000 SWEEP.VAR", {}, "SWEEP.VAR"};
const Moment kStatisticsBetween{"StatisticsFileInPlace", "SWEEP.VAR 0", {"SWEEP.VAR"}, "", "true\n", "SWEEP.VAR"};
// In the smoothing, its working files made: the first read of its index.
const Moment kSmoothingMid{"MidSmoothing", "INDEX41.DAT 0", {"SWEEP.VAR"}, "", "true\n", "SWEEP.VAR"};
const Moment kTraceMid{"MidPass", "GEN.ASC 1000000 VESK.ASC", {}, "VESK.ASC"};
const Moment kAccuracyMid{"MidPass", "GEN.ASC 1000000 VESK.ASC", {}, "VESK.ASC"};
const Moment kAccuracyBetween{"RowsInPlace", "TEMP_DA.ASC 0", {}, "DA.ASC"};

std::vector<Case> cases() {
  std::vector<Case> all;
  for (const bool windows : {true, false}) {
    all.push_back({&kStatistics, windows, kStatisticsMid});
    all.push_back({&kStatistics, windows, kStatisticsBetween});
    all.push_back({&kStatistics, windows, kSmoothingMid});
    all.push_back({&kStatisticsAlone, windows, kSmoothingMid});
    all.push_back({&kTraceStatistics, windows, kTraceMid});
    all.push_back({&kDeliveryAccuracy, windows, kAccuracyMid});
    all.push_back({&kDeliveryAccuracy, windows, kAccuracyBetween});
  }
  return all;
}

INSTANTIATE_TEST_SUITE_P(Moments, StoppedRoad, testing::Combine(testing::ValuesIn(cases()), testing::Values(SIGKILL, SIGTERM)),
                         [](const testing::TestParamInfo<std::tuple<Case, int>>& info) {
                           const Case& c = std::get<0>(info.param);
                           return std::string(c.windows ? "Windows" : "Bench") + c.road->name + c.moment.name +
                                  (std::get<1>(info.param) == SIGKILL ? "Sigkill" : "Sigterm");
                         });


// A file the stopped run made where there was none, put in place before the
// signal came, is the run's alone: a SIGTERM removes it with the rest of the
// run (sweep's windows; the clean-up is theirs).
class StoppedRoadMade : public StoppedRoad {};

// The deterministic run stopped while contour runs: the child sends sweep
// the signal and waits to be ended; CONTOUR.LOG, which the run wrote for it,
// was whole by then.
const Moment kContourRuns{"DeterministicContourRuns", "", {"CONTOUR.LOG"}, "",
                          std::string("echo '") + kChildSignals + "' >&2\nkill -TERM $PPID\nwhile :; do sleep 1; done\n"};

TEST_P(StoppedRoadMade, WhatTheRunMadeWhereThereWasNoneGoesOnASigterm) {
  const auto& [c, signal] = GetParam();
  const testing_qt::ProgramOutcome outcome = run(c, signal);
  ASSERT_NE(outcome.err.find(signaller(c.moment)), std::string::npos) << "the signal never came\n" << outcome.err;
  EXPECT_EQ(outcome.status, 128 + SIGTERM) << outcome.err;
  ASSERT_FALSE(c.moment.replaced.empty());
  for (const std::string& file : c.moment.replaced) EXPECT_FALSE(fs::exists(data_ / file)) << file;
  EXPECT_TRUE(temporaries_in(data_).empty());
}

INSTANTIATE_TEST_SUITE_P(Moments, StoppedRoadMade,
                         testing::Values(std::make_tuple(Case{&kStatistics, true, kStatisticsBetween}, SIGTERM),
                                         std::make_tuple(Case{&kStatistics, true, kSmoothingMid}, SIGTERM),
                                         std::make_tuple(Case{&kDeterministic, true, kContourRuns}, SIGTERM)),
                         [](const testing::TestParamInfo<std::tuple<Case, int>>& info) {
                           return std::string("Windows") + std::get<0>(info.param).moment.name + "Sigterm";
                         });

// Guards the temporary that a run killed while it wrote through a link
// left beside the file the link leads to, which no later run removed (a
// run cleaned its own folder only). The next run does; the file the link
// leads to is that run's, whole, and the link stays.
class KilledThroughALink : public StoppedRoad {};

const Moment kThroughALink{"MidPassThroughALink", "GEN.ASC 1000000 ../kept/real.VAR", {}, ""};

TEST_P(KilledThroughALink, LeavesATemporaryBesideTheLinksTargetThatTheNextRunRemoves) {
  const auto& [c, signal] = GetParam();
  fs::create_directories(folder_ / "kept");
  std::ofstream(folder_ / "kept" / "real.VAR", std::ios::binary) << "previous\r\n";
  fs::create_symlink("../kept/real.VAR", data_ / "SWEEP.VAR");
  const testing_qt::ProgramOutcome killed = run(c, signal);
  ASSERT_NE(killed.err.find(kHelperSignals), std::string::npos) << "the signal never came\n" << killed.err;
  EXPECT_EQ(killed.status, -1) << killed.err;
  const std::set<std::string> left = temporaries_in(folder_ / "kept");
  ASSERT_EQ(left.size(), 1u);
  EXPECT_TRUE(left.begin()->starts_with(".~real.VAR.")) << *left.begin();
  EXPECT_EQ(read(folder_ / "kept" / "real.VAR"), "previous\r\n");

  const testing_qt::ProgramOutcome next = run(Case{c.road, c.windows, Moment{"Unstopped", "", {}, ""}}, 0);
  EXPECT_EQ(next.status, 0) << next.err;
  EXPECT_TRUE(temporaries_in(folder_ / "kept").empty());
  EXPECT_TRUE(fs::is_symlink(data_ / "SWEEP.VAR"));
  EXPECT_TRUE(read(folder_ / "kept" / "real.VAR") == written_->at("SWEEP.VAR")) << "not whole";
}

INSTANTIATE_TEST_SUITE_P(Roads, KilledThroughALink,
                         testing::Values(std::make_tuple(Case{&kStatistics, true, kThroughALink}, SIGKILL),
                                         std::make_tuple(Case{&kStatistics, false, kThroughALink}, SIGKILL)),
                         [](const testing::TestParamInfo<std::tuple<Case, int>>& info) {
                           return std::string(std::get<0>(info.param).windows ? "Windows" : "Bench") + "Sigkill";
                         });

}  // namespace
