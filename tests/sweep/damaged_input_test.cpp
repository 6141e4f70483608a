// An impact file with a record the reader refuses, on both roads of a run:
// sweep driven by UI script through windows 1 and 2 (with a child of the
// test's own in place of contour and ellipse), and sweep-bench. The
// reader's box comes once, as the file is opened; the run then ends with
// one box that names the record again, status 1, nothing written and no
// program started. A binary file with a short tail is read without it,
// with one warning, and the run goes on.
#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "data_fixtures.h"
#include "datafiles/little_endian.h"
#include "platform/file_table.h"
#include "platform/scripted_ui.h"
#include "platform/settings_store.h"
#include "sweep/sweep_program.h"
#include "tests/support/program_run.h"
#include "tests/support/unreadable_files.h"
#include "tools/examplegen/data_file_output.h"
#include "tools/examplegen/impact_model.h"

namespace {

namespace fs = std::filesystem;

// Two aim points of the example model, 15 variables (RANG ANG TIME XIMP
// YIMP LCONV CRITMAX SCEL1 SCEL2 VIMP AZIM DIVE ALT SBEL1 SBEL2).
examplegen::DataSet impacts() {
  return examplegen::monte_carlo_impacts({{2000, 3500}, {20}, 30}, 4242);
}

// The damaged inputs, and what the reader says of them ({file}: the name
// the run was given).
enum class Damage { CutLastRecord, CutLastValue, Word, BinaryNaN, NaNRecords, NaNRecordsCut };

struct Input {
  std::string name;         // of the file
  std::string description;  // the refused record's, {file} for its name
};

// A binary file of the example model whose records are every one NaN; cut
// all but one byte into its last record. A byte early NaN's bytes read as
// -2.0000024, numbers that look like measurements. Window 1's Continue
// reads its second record too, refused as the first: the file is damaged,
// which the first box told. Cut, it is not read, so no warning says that
// its whole records are.
Input nan_records(const std::string& folder, bool cut) {
  platform::FileTable files;
  const examplegen::DataSet set = impacts();
  const std::string path = folder + "/NANS.BIN";
  examplegen::write_binary_data_file(files, path, set);
  std::ifstream in(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), {});
  const std::size_t record_bytes = 4 * set.acronyms.size(), records = set.records.size();
  const std::size_t first = bytes.size() - records * record_bytes;
  for (std::size_t at = first; at < bytes.size(); at += 4) bytes.replace(at, 4, std::string("\x00\x00\xC0\x7F", 4));
  if (cut) bytes.resize(bytes.size() - record_bytes + 1);
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  return {"NANS.BIN", "Type mismatch: value NaN (bytes 00 00 C0 7F) in record 1 of {file}, variable RANG (column 1)"};
}

// The last value of CutLastValue's file, as the writer writes it.
constexpr double kLastValue = -6.25;
constexpr std::size_t kLastValueWidth = 10;  // "-6.2500000"

// `cut`: for CutLastValue, how many characters of the last value are left,
// without the line end after them.
Input write_input(Damage damage, const std::string& folder, std::size_t cut = 0) {
  platform::ScriptedUi ui;
  platform::FileTable files;
  examplegen::DataSet set = impacts();
  const auto records = std::to_string(set.records.size());
  switch (damage) {
    case Damage::CutLastRecord: {
      const std::string path = folder + "/CUT.ASC";
      examplegen::write_ascii_data_file({ui, files}, path, set);
      std::ofstream(path, std::ios::binary | std::ios::app) << "2000.0000000   20.0000000\r\n";
      return {"CUT.ASC", "Input past end of file: the file ends inside record " +
                             std::to_string(set.records.size() + 1) +
                             " of {file}, after 2 of its 15 values, at variable TIME (column 3)"};
    }
    case Damage::CutLastValue: {
      set.records.back().back() = kLastValue;  // SBEL2 of the last record
      const std::string path = folder + "/OPEN.ASC";
      examplegen::write_ascii_data_file({ui, files}, path, set);
      std::ifstream in(path, std::ios::binary);
      std::string text((std::istreambuf_iterator<char>(in)), {});
      text.resize(text.size() - 2 - kLastValueWidth + cut);  // its line end and what is cut of it
      std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
      return {"OPEN.ASC", "Input past end of file: the file may end inside record " + records +
                              " of {file}: its last value, at variable SBEL2 (column 15), has no line end after it"};
    }
    case Damage::Word: {
      set.records[8][3] = 123456.5;  // XIMP of record 9
      const std::string path = folder + "/BAD.ASC";
      examplegen::write_ascii_data_file({ui, files}, path, set);
      std::ifstream in(path, std::ios::binary);
      std::string text((std::istreambuf_iterator<char>(in)), {});
      text.replace(text.find("123456.5000000"), 14, "abc.0000000");
      std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
      return {"BAD.ASC", "Type mismatch: item \"abc.0000000\" in record 9 of {file}, variable XIMP (column 4)"};
    }
    case Damage::BinaryNaN: {
      set.records[40][4] = 123456.5;  // YIMP of record 41, a NaN in its place
      const std::string path = folder + "/NAN.BIN";
      examplegen::write_binary_data_file(files, path, set);
      std::ifstream in(path, std::ios::binary);
      std::string bytes((std::istreambuf_iterator<char>(in)), {});
      unsigned char marker[4];
      datafiles::write_le_float(123456.5f, marker);
      bytes.replace(bytes.find(std::string(reinterpret_cast<char*>(marker), 4)), 4, std::string("\x00\x00\xC0\x7F", 4));
      std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
      return {"NAN.BIN", "Type mismatch: value NaN (bytes 00 00 C0 7F) in record 41 of {file}, variable YIMP (column 5)"};
    }
    case Damage::NaNRecords:
    case Damage::NaNRecordsCut: return nan_records(folder, damage == Damage::NaNRecordsCut);
  }
  return {};
}

std::string with_file(std::string text, const std::string& file) {
  text.replace(text.find("{file}"), 6, file);
  return text;
}

// One road through window 2 and sweep-bench's command that takes it, and
// the files it writes.
struct Road {
  std::string name;
  std::string window2;             // script lines of window 2 before its Continue
  std::vector<std::string> bench;  // command, then the arguments after FILE RANGE ANGLE
  std::vector<std::string> files;
};

constexpr const char* kTraceLines =
    "select lstAcroList XIMP\nclick cmdXTrace\nselect lstAcroList YIMP\nclick cmdYTrace\n";

Road statistics_road(int option) {
  return {"Statistic" + std::to_string(option), "check chkBouCon\noption optStatAnalysis" + std::to_string(option) + "\n",
          {"stat", std::to_string(option)}, {option == 1 ? "SWEEP.MEA" : "SWEEP.VAR"}};
}

const Road kTraceStatistics = {"TraceStatistics", std::string("check chkErrorEllips\n") + kTraceLines,
                               {"vesk", "XIMP", "YIMP"}, {"VESK.ASC"}};
const Road kDeliveryAccuracy = {
    "DeliveryAccuracy",
    std::string("check chkDAErrorEll\n") + kTraceLines +
        "select lstAcroList VIMP\nclick cmdSpeed\nselect lstAcroList AZIM\nclick cmdAzim\n"
        "select lstAcroList DIVE\nclick cmdDive\ntype txtTargetRadius 5\ntype txtGranularity 1\ntype txtPCCE 50\n"
        "type txtPCEE 50\ntype txtGESIGMA 3\n",
    {"da", "XIMP", "YIMP", "VIMP", "AZIM", "DIVE", "--radius", "5", "--granularity", "1", "--pcce", "50", "--pcee",
     "50", "--gesigma", "3", "--metric", "--impacts"},
    {"DA.ASC", "VESK.ASC", "TEMP_DA.ASC", "DHIMP.ASC", "NMIMP.ASC", "GEIMP.ASC"}};

// The lines "box [TITLE] text" of sweep-bench's standard error.
std::vector<std::string> bench_boxes(const std::string& err) {
  std::istringstream lines(err);
  std::vector<std::string> boxes;
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("box [", 0) == 0) boxes.push_back(line);
  }
  return boxes;
}

std::set<std::string> files_in(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

std::string content(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class RunRoads : public ::testing::Test {
 protected:
  RunRoads() : temp("damaged_input") {
    testing_qt::app();
    data_ = temp.make_folder("data");
    bench_ = temp.make_folder("bench");
    temp.make_folder("settings");
  }

  testing_qt::ProgramOutcome run_bench(const std::string& input, const Road& road) {
    std::vector<std::string> arguments = {road.bench.front(), input, "RANG", "ANG"};
    arguments.insert(arguments.end(), road.bench.begin() + 1, road.bench.end());
    return testing_qt::run_program({SWEEP_BENCH, arguments, bench_, temp.path("settings"), {}});
  }

  // sweep through windows 1 and 2 on `input` of the data folder, answering
  // `boxes` (script lines) after the file is opened and after Continue.
  testing_qt::ProgramOutcome run_windows(const std::string& input, const Road& road, const std::string& at_open,
                                         const std::string& after_continue) {
    platform::SettingsStore settings(temp.path("settings"));
    for (const char* child : {"Contour Location", "Ellipse Location"}) {
      settings.write(sweep::kRegistryKey, child, FAKE_CHILD);
    }
    // The child keeps a copy of the files sweep wrote (it deletes them at
    // the end of the run).
    temp.write("data/fake_child.plan",
               "echo started > child.started\nmkdir -p snapshot\n"
               "for f in *; do [ -f \"$f\" ] && cp -p \"$f\" snapshot/; done\n");
    const std::string script = "open " + data_ + "/" + input + "\n" + at_open +
                               "select lstAcroList RANG\nclick cmdRange\nselect lstAcroList ANG\nclick cmdAzimuth\n"
                               "click cmdContinue1\nwait frmSweep2B\n" +
                               road.window2 + "click frmSweep2B.cmdContinue1\n" + after_continue + "exit\n";
    testing_qt::ProgramRun run{testing_qt::program_in_own_folder(SWEEP_EXE, temp.path("program")), {}, data_,
                               temp.path("settings"), {}};
    run.scripts["SWEEP_UI_SCRIPT"] = temp.write("sweep.script", script);
    return testing_qt::run_program(run);
  }

  sweep_test::TempFolder temp;
  std::string data_, bench_;
};

// --- a record the reader refuses ----------------------------------------------

// For CutLastValue, how many characters of the last value are left.
using RefusedCase = std::tuple<Damage, Road, std::size_t>;

class RefusedRecord : public RunRoads, public ::testing::WithParamInterface<RefusedCase> {};

// Guards the run that counted an ASCII record cut by the end of the file
// (status 0, or "Error # 62" in module ReadDataRecord and then "wrote"),
// or one whose last value the end cuts ("-6.2" of "-6.2500000", counted
// with status 0 and no box), a binary NaN that reached the writer, the
// reader's box shown two or three times, also for another refused record
// read by window 1's Continue, and the warning that the whole records of a
// cut file of NaN are read: the reader's box once as the file is opened,
// then one box that names the record, status 1, every file as it was, no
// child started.
TEST_P(RefusedRecord, IsToldOnceAndEndsTheRunBeforeItWritesAnything) {
  const auto& [damage, road, cut] = GetParam();
  const Input bench_input = write_input(damage, bench_, cut);
  const Input windows_input = write_input(damage, data_, cut);
  for (const std::string& file : road.files) {
    temp.write("bench/" + file, "the previous run's\r\n");
    temp.write("data/" + file, "the previous run's\r\n");
  }
  const std::set<std::string> bench_before = files_in(bench_), windows_before = files_in(data_);

  const testing_qt::ProgramOutcome bench = run_bench(bench_input.name, road);
  EXPECT_EQ(bench.status, 1) << bench.err;
  const std::string said = with_file(bench_input.description, bench_input.name);
  const bool ends_inside = damage == Damage::CutLastRecord || damage == Damage::CutLastValue;
  const std::string number = ends_inside ? " Error # 62 " : " Error # 13 ";
  EXPECT_EQ(bench_boxes(bench.err),
            (std::vector<std::string>{"box [SWEEP] " + number + said + "|In module ReadNextRecord",
                                      "box [Error Reading Input File] Input File Holds a Damaged Record|" + said}));
  EXPECT_EQ(bench.err.find("wrote"), std::string::npos) << bench.err;
  EXPECT_EQ(files_in(bench_), bench_before);

  const std::string path = data_ + "/" + windows_input.name;
  const std::string told = with_file(windows_input.description, path);
  const testing_qt::ProgramOutcome windows =
      run_windows(windows_input.name, road, "box OK " + told + "\\nIn module ReadNextRecord\n",
                  "box OK Input File Holds a Damaged Record\\n" + told + "\n");
  EXPECT_EQ(windows.status, 1) << windows.err;  // 3: a box the script did not expect
  std::set<std::string> after = files_in(data_);
  after.erase("sweep.script");
  after.erase("fake_child.plan");
  EXPECT_EQ(after, windows_before) << "no child started, nothing written";
  for (const std::string& file : road.files) {
    EXPECT_EQ(content(fs::path(data_) / file), "the previous run's\r\n") << file;
    EXPECT_EQ(content(fs::path(bench_) / file), "the previous run's\r\n") << file;
  }
}

std::string damage_name(Damage d) {
  switch (d) {
    case Damage::CutLastRecord: return "CutLastRecord";
    case Damage::CutLastValue: return "CutLastValue";
    case Damage::Word: return "Word";
    case Damage::BinaryNaN: return "BinaryNaN";
    case Damage::NaNRecords: return "NaNRecords";
    case Damage::NaNRecordsCut: return "NaNRecordsCut";
  }
  return {};
}

INSTANTIATE_TEST_SUITE_P(
    Roads, RefusedRecord,
    ::testing::Combine(::testing::Values(Damage::CutLastRecord, Damage::Word, Damage::BinaryNaN, Damage::NaNRecords,
                                         Damage::NaNRecordsCut),
                       ::testing::Values(statistics_road(1), statistics_road(2), kTraceStatistics, kDeliveryAccuracy),
                       ::testing::Values(std::size_t{0})),
    [](const auto& info) { return damage_name(std::get<0>(info.param)) + "_" + std::get<1>(info.param).name; });

// A file that ends inside its last value, "-6.2500000", cut at every
// character, or after the whole of it with no line end after it.
INSTANTIATE_TEST_SUITE_P(
    EveryCutOfTheLastValue, RefusedRecord,
    ::testing::Combine(::testing::Values(Damage::CutLastValue),
                       ::testing::Values(statistics_road(1), statistics_road(2), kTraceStatistics, kDeliveryAccuracy),
                       ::testing::Range(std::size_t{1}, kLastValueWidth + 1)),
    [](const auto& info) {
      return std::get<1>(info.param).name + "_" + std::to_string(std::get<2>(info.param)) + "Characters";
    });

// Every statistic of sweep-bench on the cut file: refused alike.
class CutFileEveryStatistic : public RunRoads, public ::testing::WithParamInterface<int> {};

TEST_P(CutFileEveryStatistic, IsRefusedBySweepBench) {
  const int mode = GetParam();
  const Input input = write_input(Damage::CutLastRecord, bench_);
  Road road{"", "", {"stat", std::to_string(mode)}, {}};
  if (mode == 8) road.bench.insert(road.bench.end(), {"--biv", "XIMP", "YIMP"});
  const std::set<std::string> before = files_in(bench_);
  const testing_qt::ProgramOutcome bench = run_bench(input.name, road);
  EXPECT_EQ(bench.status, 1) << bench.err;
  EXPECT_EQ(bench_boxes(bench.err).size(), 2u) << bench.err;
  EXPECT_NE(bench.err.find("Input File Holds a Damaged Record"), std::string::npos) << bench.err;
  EXPECT_EQ(files_in(bench_), before);
}

INSTANTIATE_TEST_SUITE_P(Options, CutFileEveryStatistic, ::testing::Range(1, 9),
                         [](const auto& info) { return "Option" + std::to_string(info.param); });

// --- a file the reader refuses as it opens it --------------------------------------

// Guards sweep-bench's second box that named a file the reader refused as
// it opened it (a binary file where nothing tells where its first record
// begins, acronyms cut short, a count beyond 32767) without saying why, and
// the reader's box shown again as the run opened the file: the reader's
// box, then one that says why in the reader's words, status 1, nothing
// written.
TEST_F(RunRoads, AFileTheReaderRefusesAsItOpensIsNamedWithTheReadersWords) {
  for (const testing_files::RefusedAtOpen& file : testing_files::refused_at_open()) {
    temp.write("bench/UNREAD.BIN", file.bytes);
    const std::string why = file.reason_for("UNREAD.BIN");
    for (const Road& road : {statistics_road(1), kTraceStatistics, kDeliveryAccuracy}) {
      SCOPED_TRACE(std::string(file.name) + " " + road.name);
      const std::set<std::string> before = files_in(bench_);
      const testing_qt::ProgramOutcome bench = run_bench("UNREAD.BIN", road);
      EXPECT_EQ(bench.status, 1) << bench.err;
      const std::vector<std::string> boxes = bench_boxes(bench.err);
      ASSERT_EQ(boxes.size(), 2u) << bench.err;
      EXPECT_EQ(boxes[0].rfind("box [SWEEP] ", 0), 0u) << boxes[0];
      EXPECT_NE(boxes[0].find("Error # "), std::string::npos) << boxes[0];
      EXPECT_NE(boxes[0].find(" " + why + "|In module "), std::string::npos) << boxes[0];
      EXPECT_EQ(boxes[1], "box [Error Reading Input File] UNREAD.BIN|" + why);
      EXPECT_EQ(files_in(bench_), before);
    }
  }
}

// Guards window 1 on a file the reader refused as it opened it, which
// showed it with no variables and a Continue that led only to "Range or
// Angle missing!": after the reader's box the guidance text says that the
// file was not read, why in the reader's words, and to open another by the
// File menu, which then runs as on any file (contour's road without a
// drawing goes back to window 2, status 0).
TEST_F(RunRoads, WindowOneToldThatAFileWasNotReadOpensAnotherByItsFileMenu) {
  platform::ScriptedUi writer_ui;
  platform::FileTable files;
  examplegen::write_ascii_data_file({writer_ui, files}, data_ + "/GOOD.ASC", impacts());
  temp.write("data/CUT.BIN", testing_files::binary_without_a_first_record());
  const std::string why = testing_files::first_record_not_found(data_ + "/CUT.BIN");
  const std::string at_open = "box OK Error # 63 " + why + "\\nIn module ReadHeader\n" +
                              "expect lblLeadCaption SWEEP could not read this file: Error # 63 " + why +
                              ".\\nThe user should select another IMPACT.ASC or other TORVA FORTRAN file using the "
                              "Open IMPACT.ASC File option under the File menu of this screen.\n"
                              "expect lblNumbofVars 0\nclick mnuImpact\nopen " + data_ + "/GOOD.ASC\n";
  const testing_qt::ProgramOutcome windows = run_windows("CUT.BIN", statistics_road(1), at_open, "");
  EXPECT_EQ(windows.status, 0) << windows.err;
  EXPECT_TRUE(fs::exists(fs::path(data_) / "snapshot" / "SWEEP.MEA"));
}

// Guards the box "Error # 62 Input past end of file" that window 1's
// Continue showed for a whole binary file of one record, reading its
// second record: a file of one record, ASCII or binary, counts as Monte
// Carlo without a box on both roads, which write the same SWEEP.MEA.
class OneRecordFile : public RunRoads, public ::testing::WithParamInterface<bool> {};

TEST_P(OneRecordFile, RunsWithoutABoxOnBothRoads) {
  const bool binary = GetParam();
  examplegen::DataSet set = impacts();
  set.records.resize(1);
  const std::string name = binary ? "ONE.BIN" : "ONE.ASC";
  platform::ScriptedUi writer_ui;
  platform::FileTable files;
  for (const std::string& folder : {bench_, data_}) {
    if (binary) {
      examplegen::write_binary_data_file(files, folder + "/" + name, set);
    } else {
      examplegen::write_ascii_data_file({writer_ui, files}, folder + "/" + name, set);
    }
  }
  const testing_qt::ProgramOutcome bench = run_bench(name, statistics_road(1));
  EXPECT_EQ(bench.status, 0) << bench.err;
  EXPECT_TRUE(bench_boxes(bench.err).empty()) << bench.err;
  const std::string written = content(fs::path(bench_) / "SWEEP.MEA");
  EXPECT_FALSE(written.empty());

  const testing_qt::ProgramOutcome windows = run_windows(name, statistics_road(1), "", "");
  EXPECT_EQ(windows.status, 0) << windows.err;
  EXPECT_EQ(content(fs::path(data_) / "snapshot" / "SWEEP.MEA"), written);
}

INSTANTIATE_TEST_SUITE_P(Forms, OneRecordFile, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "Binary" : "Ascii"); });

// --- a DA.ASC statistic beyond the single range ------------------------------------

// Guards the bare box "Overflow" titled "Error Reading Input File" for an
// aim point of impacts spread to 3E+38, whose statistics pass the single
// range of DA.ASC: on both roads the box "Overflow in DA.ASC" names the
// column, the aim point and the value as our routine computed it (not the
// infinity its single became), status 1, and no DA.ASC is left.
TEST_F(RunRoads, ADeliveryAccuracyStatisticBeyondASingleNamesItsColumnAndAimPoint) {
  examplegen::DataSet set = impacts();
  for (std::size_t r = 0; r < set.records.size(); ++r) {
    set.records[r][3] = (r % 2 == 0 ? 3e38 : -3e38) * (0.5 + 0.01 * static_cast<double>(r % 40));
    set.records[r][4] = (r % 3 == 0 ? -3e38 : 3e38) * (0.4 + 0.01 * static_cast<double>(r % 50));
  }
  platform::ScriptedUi writer_ui;
  platform::FileTable files;
  for (const std::string& folder : {bench_, data_}) {
    examplegen::write_ascii_data_file({writer_ui, files}, folder + "/HUGE.ASC", set);
  }
  const testing_qt::ProgramOutcome bench = run_bench("HUGE.ASC", kDeliveryAccuracy);
  EXPECT_EQ(bench.status, 1) << bench.err;
  const std::vector<std::string> boxes = bench_boxes(bench.err);
  ASSERT_EQ(boxes.size(), 1u) << bench.err;
  const std::string shown = boxes[0].substr(std::string("box [Overflow in DA.ASC] ").size());
  EXPECT_EQ(boxes[0].rfind("box [Overflow in DA.ASC] The column ", 0), 0u) << boxes[0];
  EXPECT_NE(shown.find(" of DA.ASC cannot hold the value of aim point number 1 (range 2000, angle "),
            std::string::npos)
      << shown;
  EXPECT_NE(shown.find(". It holds singles, at most 3.402823E+38."), std::string::npos) << shown;
  // The value as our routine computed it, past the single range: not the
  // infinity its single became.
  std::smatch value;
  ASSERT_TRUE(std::regex_search(shown, value, std::regex(R"(\): (\S+), from the accuracy routine's result entry)")))
      << shown;
  EXPECT_GT(std::abs(std::stod(value[1])), 3.4028235e38) << shown;
  EXPECT_EQ(shown.find("Infinity"), std::string::npos) << shown;
  EXPECT_FALSE(fs::exists(fs::path(bench_) / "DA.ASC"));

  const testing_qt::ProgramOutcome windows = run_windows("HUGE.ASC", kDeliveryAccuracy, "", "box OK " + shown + "\n");
  EXPECT_EQ(windows.status, 1) << windows.err;
  EXPECT_FALSE(fs::exists(fs::path(data_) / "DA.ASC"));
}

// --- a statistics file the smoothing cannot read back --------------------------------

// Guards the smoothing that wrote 0.0000000 in SWP_S1.VAR for every variance
// past a single's 3.4e38 in SWEEP.VAR (the impact errors spread to 1e20),
// with one box and status 0: on both roads the reader's box, then the
// smoothing's that names the value again, status 1, no SWP_S1.VAR.
TEST_F(RunRoads, VariancesBeyondASingleAreNotSmoothedAsZeros) {
  examplegen::DataSet set = examplegen::monte_carlo_impacts({{2000, 3500, 5000, 6500}, {0, 20, 40}, 30}, 4242);
  for (std::size_t r = 0; r < set.records.size(); ++r) {
    set.records[r][3] = (r % 2 == 0 ? 1e20 : -1e20) * (1 + 0.01 * static_cast<double>(r % 7));  // XIMP
  }
  platform::ScriptedUi writer_ui;
  platform::FileTable files;
  for (const std::string& folder : {bench_, data_}) {
    examplegen::write_ascii_data_file({writer_ui, files}, folder + "/HUGE.ASC", set);
  }
  Road road = statistics_road(2);
  road.bench.push_back("--smooth");
  const testing_qt::ProgramOutcome bench = run_bench("HUGE.ASC", road);
  EXPECT_EQ(bench.status, 1) << bench.err;
  const std::vector<std::string> boxes = bench_boxes(bench.err);
  ASSERT_FALSE(boxes.empty()) << bench.err;
  EXPECT_NE(boxes[0].find("Error # 6 Overflow: item \""), std::string::npos) << boxes[0];
  EXPECT_NE(boxes[0].find("of SWEEP.VAR, variable XIMP (column 4)"), std::string::npos) << boxes[0];
  EXPECT_EQ(boxes.size(), 2u) << bench.err;
  if (boxes.size() > 1) {
    EXPECT_EQ(boxes[1].rfind("box [File Open Error] Error Opening the Statistical File|Overflow: item \"", 0), 0u)
        << boxes[1];
  }
  EXPECT_FALSE(fs::exists(fs::path(bench_) / "SWP_S1.VAR"));

  // Window 2 offers no smoothing box: the remembered settings tick it. The
  // windows show sweep-bench's boxes.
  temp.write("data/SweepF2.Log", "BouCon=1\r\nUniVar=YES\r\n 2 \r\n 1 \r\n 0 \r\n");
  std::string answers;
  for (const std::string& box : boxes) {
    std::string text = box.substr(box.find("] ") + 2);
    for (std::size_t at = text.find('|'); at != std::string::npos; at = text.find('|', at)) text.replace(at, 1, "\\n");
    answers += "box OK " + text + "\n";
  }
  const testing_qt::ProgramOutcome windows = run_windows("HUGE.ASC", statistics_road(2), "", answers);
  EXPECT_EQ(windows.status, 1) << windows.err;
  EXPECT_FALSE(fs::exists(fs::path(data_) / "SWP_S1.VAR"));
  EXPECT_FALSE(fs::exists(fs::path(data_) / "child.started")) << "contour is not started";
}

// --- a binary file with a short tail ----------------------------------------------

// Guards the short tail left out without a word: the whole records are
// counted (the statistics file is that of the file without the tail), one
// warning names the file and the bytes of the cut record on each road, the
// run goes on (status 0) and both roads write the same file.
TEST_F(RunRoads, ABinaryFileWithAShortTailIsReadWithoutItAfterOneWarning) {
  platform::FileTable files;
  const examplegen::DataSet set = impacts();
  const std::size_t record = set.acronyms.size() * 4;
  const std::string whole = temp.make_folder("whole");
  examplegen::write_binary_data_file(files, whole + "/TAIL.BIN", set);
  for (const std::string& folder : {bench_, data_}) {
    examplegen::write_binary_data_file(files, folder + "/TAIL.BIN", set);
    std::ofstream(folder + "/TAIL.BIN", std::ios::binary | std::ios::app) << std::string(record - 3, '\x01');
  }
  const Road road = statistics_road(1);
  const auto warning = [&](const std::string& file) {
    return "The last record of " + file + " is cut: it has " + std::to_string(record - 3) + " of its " +
           std::to_string(record) + " bytes. It is left out; the " + std::to_string(set.records.size()) +
           " whole records before it are read.";
  };
  const testing_qt::ProgramOutcome bench = run_bench("TAIL.BIN", road);
  EXPECT_EQ(bench.status, 0) << bench.err;
  EXPECT_EQ(bench_boxes(bench.err), std::vector<std::string>{"box [Last Record Cut] " + warning("TAIL.BIN")});
  const testing_qt::ProgramOutcome without_tail =
      testing_qt::run_program({SWEEP_BENCH, {"stat", "TAIL.BIN", "RANG", "ANG", "1"}, whole, temp.path("settings"), {}});
  EXPECT_EQ(without_tail.status, 0) << without_tail.err;
  const std::string written = content(fs::path(bench_) / "SWEEP.MEA");
  EXPECT_FALSE(written.empty());
  EXPECT_EQ(written, content(fs::path(whole) / "SWEEP.MEA"));

  // Without a drawing contour's road goes back to window 2.
  const testing_qt::ProgramOutcome windows =
      run_windows("TAIL.BIN", road, "box OK " + warning(data_ + "/TAIL.BIN") + "\n", "");
  EXPECT_EQ(windows.status, 0) << windows.err;
  EXPECT_EQ(content(fs::path(data_) / "snapshot" / "SWEEP.MEA"), written);
}

}  // namespace
