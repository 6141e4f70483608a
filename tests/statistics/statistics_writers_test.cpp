// The statistics files of modes 1 to 7 against an independent computation,
// and the edge cases of the writers' common course.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <tuple>
#include <string>

#include "platform/file_table.h"
#include "platform/ui_service.h"
#include "statistics/statistic_mode.h"
#include "tests/platform/change_while_read.h"
#include "tests/statistics/stats_fixture.h"
#include "tools/examplegen/data_file_output.h"

namespace statistics::testing {
namespace {

constexpr int kPercent = 90;

// The statistic of one variable over one aim point's values as read, by the
// definitions (two-pass variance).
double expected_statistic(int mode, const std::vector<double>& x) {
  const auto n = static_cast<double>(x.size());
  double sum = 0, squares = 0;
  for (double v : x) {
    sum += v;
    squares += v * v;
  }
  const double mean = sum / n;
  double deviations = 0, absolute = 0;
  for (double v : x) {
    deviations += (v - mean) * (v - mean);
    absolute += std::abs(v - mean);
  }
  const double variance = deviations / (n - 1);
  switch (mode) {
    case 1:
      return mean;
    case 2:
      return variance;
    case 3:
      return std::sqrt(std::max(variance, 0.0));
    case 4:
      return absolute / n;
    case 5:
      return std::sqrt(squares / n);
    case 6:
      return std::sqrt(mean * mean + variance);
    case 7:
      return std::sqrt(std::max(-2 * std::log(1 - kPercent / 100.0) * variance, 0.0));
  }
  return NAN;
}

class MonteCarloFile : public StatsTest, public ::testing::WithParamInterface<int> {};

// Six aim points of eight trajectories of the example model.
TEST_P(MonteCarloFile, HoldsEachStatisticPerAimPoint) {
  const int mode = GetParam();
  examplegen::AimGrid grid{{1000, 2000}, {0, 30, 60}, 8};
  const examplegen::DataSet set = examplegen::monte_carlo_impacts(grid, 7);
  write_impact(set);
  StatisticSettings s = settings(mode);
  s.CepPercent = kPercent;
  StatisticArrays arrays;
  ASSERT_FALSE(run(s, &arrays));
  EXPECT_TRUE(boxes().empty());

  const DataFileText out = read_data_file(StatFileNameOf(mode));
  std::vector<std::string> columns = set.acronyms;
  if (mode != 7) columns.push_back("NBDTRAJ");  // the example file has LCONV
  EXPECT_EQ(out.title, set.title);
  EXPECT_EQ(out.acronyms, columns);
  ASSERT_EQ(out.records.size(), 6u);

  const std::size_t n = set.acronyms.size();
  for (std::size_t a = 0; a < 6; ++a) {
    const std::vector<double>& record = out.records[a];
    const double range = examplegen::as_read_from_text(set.records[a * 8][0]);
    const double angle = examplegen::as_read_from_text(set.records[a * 8][1]);
    EXPECT_EQ(record[0], range);
    EXPECT_NEAR(record[1], angle, written_tolerance(angle));
    for (std::size_t k = 2; k < n; ++k) {
      std::vector<double> x;
      for (std::size_t r = 0; r < 8; ++r) x.push_back(examplegen::as_read_from_text(set.records[a * 8 + r][k]));
      const double expected = expected_statistic(mode, x);
      EXPECT_NEAR(record[k], expected, written_tolerance(expected)) << set.acronyms[k] << " aim point " << a;
    }
    if (mode != 7) {
      EXPECT_EQ(record[n], 0.0) << "NBDTRAJ without the bivariate option";
    }
  }
  // The arrays hold the last aim point; the range column its range.
  std::vector<double> time;
  for (std::size_t r = 40; r < 48; ++r) time.push_back(examplegen::as_read_from_text(set.records[r][2]));
  EXPECT_NEAR(arrays.StatMean[3], expected_statistic(1, time), 1e-9);
  EXPECT_EQ(arrays.StatMean.size(), n + 1);

  // Progress: the please-wait text, the counter 1..6 (not for CEP), all cleared.
  EXPECT_EQ(progress.please_wait.history.front(),
            "   Please Wait - Generating SWEEP." + StatExtensionOf(mode) + " Output File   ");
  EXPECT_EQ(progress.please_wait.caption, " ");
  EXPECT_FALSE(progress.please_wait.visible);
  if (mode == 7) {
    EXPECT_TRUE(progress.count.history.empty());
  } else {
    ASSERT_EQ(progress.count.history.size(), 7u);
    EXPECT_EQ(progress.count.history[5], "Processing Aimpont #: 6");
    EXPECT_EQ(progress.count.caption, "");
    EXPECT_FALSE(progress.count.visible);
  }
  EXPECT_FALSE(ui.busy());
  EXPECT_EQ(files.open_count(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Modes1To7, MonteCarloFile, ::testing::Range(1, 8),
                         [](const auto& info) { return StatExtensionOf(info.param); });

// The mean deviation's second look at an aim point: from the values kept
// in memory, or, for an aim point beyond the limit, read again from the
// file; the same file either way.
TEST_F(StatsTest, MeanDeviationOfAimPointsKeptAndReadAgainIsTheSame) {
  const examplegen::DataSet set = examplegen::monte_carlo_impacts({{1000, 2000, 3000}, {0, 45}, 9}, 5);
  write_impact(set);
  ASSERT_FALSE(run(settings(4)));
  const std::string kept = folder_->read("SWEEP.MDV");
  EXPECT_EQ(read_data_file("SWEEP.MDV").records.size(), 6u);
  StatisticSettings s = settings(4);
  s.MeanDeviationKeptValues = set.acronyms.size() * 5;  // aim points of 9 records are read again
  ASSERT_FALSE(run(s));
  EXPECT_EQ(folder_->read("SWEEP.MDV"), kept);
  EXPECT_TRUE(boxes().empty());
}

class BinaryImpactFile : public StatsTest, public ::testing::WithParamInterface<std::tuple<double, int>> {};

// The first range is the aim point's; 1000.158203125 is the single whose
// bytes are 20 0A 7A 44, a blank and a line feed at the start of the records.
// A run stopped mid-write leaves a tail after the last record (-1: all but
// one byte of a record), the start of a record that was never finished:
// left out, with the reader's one warning.
TEST_P(BinaryImpactFile, GivesTheSameFileAsAscii) {
  const auto [first_range, tail] = GetParam();
  const examplegen::DataSet set = examplegen::monte_carlo_impacts({{first_range, 2000}, {0, 45}, 5}, 3);
  write_impact(set);
  ASSERT_FALSE(run(settings(3)));
  const DataFileText ascii = read_data_file("SWEEP.STD");
  ASSERT_EQ(ascii.records.size(), 4u);
  examplegen::write_binary_data_file(files, "Impact.bin", set);
  const std::size_t record_bytes = 4 * set.acronyms.size();
  const std::string bytes = folder_->read("Impact.bin");
  std::ofstream("Impact.bin", std::ios::binary | std::ios::app)
      << bytes.substr(bytes.size() - record_bytes, tail < 0 ? record_bytes - 1 : static_cast<std::size_t>(tail));
  StatisticSettings s = settings(3);
  s.SweepFileName = "Impact.bin";
  ASSERT_FALSE(run(s));
  EXPECT_EQ(read_data_file("SWEEP.STD").records, ascii.records);
  ASSERT_EQ(boxes().size(), tail == 0 ? 0u : 1u);
  if (tail != 0) {
    EXPECT_EQ(boxes()[0].title, "Last Record Cut");
  }
}

INSTANTIATE_TEST_SUITE_P(FirstRangeAndTail, BinaryImpactFile,
                         ::testing::Combine(::testing::Values(1000.0, 1000.158203125), ::testing::Values(0, 1, 2, -1)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param) == 1000.0 ? "Ordinary" : "FirstBytesBlankAndLineFeed") +
                                  "Tail" + (std::get<1>(info.param) < 0 ? std::string("AllButOne") : std::to_string(std::get<1>(info.param)));
                         });

// Aim points (1000, 0) of two records and (2000, 0) of one: the file's last
// record differs, so it forms an aim point of its own. The modes that divide
// by n - 1 take the error path there; the aim point written before it does
// not outlive the failed pass.
struct OneRecordCase {
  int mode;
  bool ends;              // the error path
  std::vector<double> x;  // X of the aim points written (before the error path: the first alone)
};

class OneRecordAimPoint : public StatsTest, public ::testing::WithParamInterface<OneRecordCase> {};

TEST_P(OneRecordAimPoint, LastRecordFormsItsOwnAimPoint) {
  const OneRecordCase& c = GetParam();
  write_impact({"RANG", "ANG", "X"}, {{1000, 0, 5}, {1000, 0, 7}, {2000, 0, -3}});
  const std::optional<int> ended = run(settings(c.mode));
  EXPECT_EQ(ended.has_value(), c.ends);
  if (c.ends) {
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(std::filesystem::exists(StatFileNameOf(c.mode)));
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].title, "Error Reading Input File");
    EXPECT_EQ(boxes()[0].text.rfind("Impact.asc\r", 0), 0u) << boxes()[0].text;
    EXPECT_EQ(boxes()[0].style, platform::mb::kExclamation);
    EXPECT_EQ(beeps(), 1);
    EXPECT_EQ(files.open_count(), 0u);
    EXPECT_EQ(progress.please_wait.caption, " ");
    EXPECT_FALSE(ui.busy());
    // What the first aim point gives, from the file without the last one.
    write_impact({"RANG", "ANG", "X"}, {{1000, 0, 5}, {1000, 0, 7}});
    ASSERT_FALSE(run(settings(c.mode)));
  } else {
    EXPECT_TRUE(boxes().empty());
  }
  const DataFileText out = read_data_file(StatFileNameOf(c.mode));
  ASSERT_EQ(out.records.size(), c.x.size());
  for (std::size_t a = 0; a < c.x.size(); ++a) EXPECT_NEAR(out.records[a][2], c.x[a], 1e-7);
}

INSTANTIATE_TEST_SUITE_P(Modes, OneRecordAimPoint,
                         ::testing::Values(OneRecordCase{1, false, {6, -3}}, OneRecordCase{2, true, {2}},
                                           OneRecordCase{3, true, {std::sqrt(2.0)}}, OneRecordCase{4, false, {1, 0}},
                                           OneRecordCase{5, false, {std::sqrt(37.0), 3}},
                                           OneRecordCase{6, true, {std::sqrt(38.0)}},
                                           OneRecordCase{7, true, {std::sqrt(-2 * std::log(0.5) * 2)}}),
                         [](const auto& info) { return StatExtensionOf(info.param.mode); });

// 76 records of 1e7 and one of 1e7 + 1: the sums leave the variance
// slightly below 0 (true value 1/77).
TEST_F(StatsTest, VarianceThatRoundsBelowZeroIsWrittenByVarAndClampedByStdAndCep) {
  Records records(76, {1000, 0, 1e7});
  records.push_back({1000, 0, 1e7 + 1});
  write_impact({"RANG", "ANG", "X"}, records);
  for (int mode : {2, 3, 6, 7}) ASSERT_FALSE(run(settings(mode))) << mode;
  EXPECT_LT(read_data_file("SWEEP.VAR").records.at(0)[2], 0.0);
  EXPECT_EQ(read_data_file("SWEEP.STD").records.at(0)[2], 0.0);
  EXPECT_EQ(read_data_file("SWEEP.CEP").records.at(0)[2], 0.0);
  EXPECT_NEAR(read_data_file("SWEEP.RSS").records.at(0)[2], 1e7, 0.1);
}

TEST_F(StatsTest, CepPercentZeroAndNegativeGiveZeros) {
  write_impact({"RANG", "ANG", "X"}, {{1000, 0.5, 1}, {1000, 0.5, 4}});
  for (int percent : {0, -40}) {
    StatisticSettings s = settings(7);
    s.CepPercent = percent;
    ASSERT_FALSE(run(s));
    EXPECT_EQ(read_data_file("SWEEP.CEP").records, (Records{{1000, 0.5, 0}})) << percent;
  }
}

TEST_F(StatsTest, CepPercentOfOneHundredEndsBeforeTheFileIsCreated) {
  write_impact({"RANG", "ANG", "X"}, {{1000, 0, 1}, {1000, 0, 4}});
  StatisticSettings s = settings(7);
  s.CepPercent = 100;
  EXPECT_TRUE(run(s));
  EXPECT_FALSE(file_exists("SWEEP.CEP"));
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].text, "Impact.asc\rInvalid procedure call or argument: CEP percent 100 is not below 100");
}

class HeaderOnlyFile : public StatsTest, public ::testing::WithParamInterface<int> {};

TEST_P(HeaderOnlyFile, GivesAHeaderAndNoRecordWithoutABox) {
  write_impact({"RANG", "ANG", "X", "Y", "LCONV", "CRITMAX"}, {});
  StatisticSettings s = settings(GetParam());
  s.BivariateOn = GetParam() == 8;
  s.BivXPos = 3;
  s.BivYPos = 4;
  ASSERT_FALSE(run(s));
  EXPECT_TRUE(boxes().empty());
  const DataFileText out = read_data_file(StatFileNameOf(GetParam()));
  EXPECT_FALSE(out.acronyms.empty());
  EXPECT_TRUE(out.records.empty());
  EXPECT_EQ(state->RangeCount, 0);
  EXPECT_EQ(state->AngleCount, 0);
}

INSTANTIATE_TEST_SUITE_P(Modes, HeaderOnlyFile, ::testing::Range(1, 9),
                         [](const auto& info) { return StatExtensionOf(info.param); });

TEST_F(StatsTest, ModeOutsideOneToEightWritesNothing) {
  write_impact({"RANG", "ANG", "X"}, {{1000, 0, 1}});
  for (int mode : {0, 9}) EXPECT_FALSE(run(settings(mode)));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), std::filesystem::directory_iterator()), 1);
}

TEST_F(StatsTest, SecondRunOverwritesTheFile) {
  write_impact({"RANG", "ANG", "X"}, {{1000, 0, 1}, {2000, 0, 3}});
  ASSERT_FALSE(run(settings(1)));
  write_impact({"RANG", "ANG", "X"}, {{1000, 0, 8}});
  ASSERT_FALSE(run(settings(1)));
  EXPECT_EQ(read_data_file("SWEEP.MEA").records, (Records{{1000, 0, 8}}));
}

// Not a reading problem: the box of a file that cannot be written, naming
// it, its folder and the reason.
TEST_F(StatsTest, StatisticsFileThatCannotBeCreatedTakesTheErrorPath) {
  write_impact({"RANG", "ANG", "X"}, {{1000, 0, 1}});
  std::filesystem::create_directory("SWEEP.MEA");  // a folder in the file's place
  EXPECT_EQ(run(settings(1)), 1);
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].title, "File Write Error");
  EXPECT_EQ(boxes()[0].text, "Error # 75 Path/File access error\rCannot write SWEEP.MEA in the folder " +
                                 std::filesystem::current_path().string() + ": Is a directory");
  EXPECT_EQ(boxes()[0].style, platform::mb::kCritical);
}

// One bad item in the impact file: the reader's box names it, the pass ends
// through its error path, and no statistics file is left, whether the
// open-time pass found the item or the writer met it in a file changed
// since it was opened.
struct DamagedCase {
  const char* name;
  std::string item;  // stands for the X value 7.25 of the second record
  std::string box;   // the reader's description
};

void PrintTo(const DamagedCase& c, std::ostream* os) { *os << c.name; }

class DamagedImpactFile : public StatsTest, public ::testing::WithParamInterface<std::tuple<DamagedCase, bool>> {};

TEST_P(DamagedImpactFile, EndsThePassAndLeavesNoStatisticsFile) {
  const auto& [c, changed_after_opening] = GetParam();
  const Records records = {{1000, 0, 1.5, 4}, {1000, 0, 7.25, 5}, {1000, 0, 3, 6}, {2000, 0, 2, 7}, {2000, 0, 4, 8}};
  write_impact({"RANG", "ANG", "X", "Y"}, records);
  if (changed_after_opening) state->input_file(rt()).OpenFile("Impact.asc", true);
  std::string text = folder_->read("Impact.asc");
  text.replace(text.find("7.2500000"), 9, c.item);
  write_text("Impact.asc", text);

  const int mode = changed_after_opening ? 4 : 3;
  EXPECT_TRUE(run(settings(mode)));
  EXPECT_FALSE(file_exists(StatFileNameOf(mode)));
  const std::string description = c.box + " in record 2 of Impact.asc, variable X (column 3)";
  const std::string reader_box = changed_after_opening ? "Error # " + description + "\rIn module ReadDataRecord"
                                                       : " Error # " + description + "\rIn module ReadNextRecord";
  ASSERT_EQ(boxes().size(), 2u);
  EXPECT_EQ(boxes()[0].text, reader_box);
  EXPECT_EQ(boxes()[1].title, "Error Reading Input File");
  EXPECT_EQ(boxes()[1].text, "Impact.asc\r" + description.substr(description.find(' ') + 1));
  EXPECT_EQ(files.open_count(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Table, DamagedImpactFile,
    ::testing::Combine(::testing::Values(DamagedCase{"Word", "abc", "13 Type mismatch: item \"abc\""},
                                         DamagedCase{"NotANumber", "NaN", "13 Type mismatch: item \"NaN\""},
                                         DamagedCase{"MinusInfinity", "-inf", "13 Type mismatch: item \"-inf\""},
                                         DamagedCase{"TooLarge", "1e400", "6 Overflow: item \"1e400\""},
                                         DamagedCase{"DecimalComma", "7,25", "13 Type mismatch: item \"7,25\""}),
                       ::testing::Bool()),
    [](const auto& info) {
      return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "MetByTheWriter" : "FoundOnOpening");
    });

// Guards the statistics file written with status 0 on an impact file that
// ends inside its last record (a simulation still writing, a copy broken
// off), the record counted with the values of the one before: the reader
// refuses the record at the open, the pass ends before it begins its file,
// whatever the statistic, and the previous run's file stays.
class CutImpactFile : public StatsTest, public ::testing::WithParamInterface<int> {};

TEST_P(CutImpactFile, EndsThePassBeforeItsFileAndKeepsThePreviousOne) {
  const int mode = GetParam();
  const Records records = {{1000, 0, 1.5, 4}, {1000, 0, 7.25, 5}, {1000, 0, 3, 6}, {2000, 0, 2, 7}};
  write_impact({"RANG", "ANG", "X", "Y"}, records);
  write_text("Impact.asc", folder_->read("Impact.asc") + "2000.0000000    0.0000000       4.0000000");
  const std::string previous = "the previous run's\r\n";
  write_text(StatFileNameOf(mode), previous);
  StatisticSettings s = settings(mode);
  if (mode == kBivariateMode) {
    s.BivariateOn = true;
    s.BivXPos = 3;
    s.BivYPos = 4;
  }
  EXPECT_EQ(run(s), 1);
  EXPECT_EQ(folder_->read(StatFileNameOf(mode)), previous);
  const std::string description =
      "Input past end of file: the file ends inside record 5 of Impact.asc, after 3 of its 4 values, at variable Y "
      "(column 4)";
  ASSERT_EQ(boxes().size(), 2u);
  EXPECT_EQ(boxes()[0].text, " Error # 62 " + description + "\rIn module ReadNextRecord");
  EXPECT_EQ(boxes()[1].title, "Error Reading Input File");
  EXPECT_EQ(boxes()[1].text, "Impact.asc\r" + description);
  EXPECT_EQ(files.open_count(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Modes1To8, CutImpactFile, ::testing::Range(1, 9),
                         [](const auto& info) { return StatFileNameOf(info.param).substr(6); });

// Guards a pass that wrote a statistics file of part of the aim points and
// went on when the impact file was cut short or rewritten while it read
// the records: the file is refused like a damaged record. The change falls
// in the third of the file's read blocks, after the pass (its Rewind) has
// begun to read.
struct ChangedImpactCase {
  const char* name;
  int mode;
  bool cut;  // else rewritten in place with other values
  const char* reader_box;  // prefix and member of the box of the reader that noticed
};

void PrintTo(const ChangedImpactCase& c, std::ostream* os) { *os << c.name; }

class ImpactFileChangedWhileRead : public StatsTest, public ::testing::WithParamInterface<ChangedImpactCase> {};

TEST_P(ImpactFileChangedWhileRead, EndsThePassAndLeavesNoStatisticsFile) {
  const ChangedImpactCase& c = GetParam();
  write_impact(examplegen::monte_carlo_impacts({{1000, 2000, 3000, 4000, 5000}, {0, 15, 30, 45, 60}, 150}, 9));
  const std::string text = folder_->read("Impact.asc");
  constexpr auto kBlock = static_cast<std::int64_t>(platform::File::kBlockBytes);
  ASSERT_GT(text.size(), 3 * platform::File::kBlockBytes);
  // Five header lines, then records of three lines: a cut after the first
  // line of a record leaves it short.
  std::size_t line = 0;
  for (std::size_t at = 0, index = 0; at < text.size(); at = text.find("\r\n", at) + 2, ++index) {
    if (index >= 5 && (index - 5) % 3 == 1 && at > 2 * platform::File::kBlockBytes) {
      line = at;
      break;
    }
  }
  std::string other = text;
  for (std::size_t k = text.find("SBEL2"); k < other.size(); ++k) {
    if (other[k] == '3') other[k] = '4';
  }
  state->input_file(rt()).OpenFile("Impact.asc", true);  // as the run driver holds it
  platform_test::change_while_read(files, "Impact.asc", 1, kBlock,
                                   c.cut ? platform_test::cut_to(static_cast<std::int64_t>(line))
                                         : platform_test::rewrite_with(other));
  EXPECT_EQ(run(settings(c.mode)), 1);
  EXPECT_FALSE(file_exists(StatFileNameOf(c.mode)));
  const std::string description = "Impact.asc changed while it was read";
  ASSERT_EQ(boxes().size(), 2u);
  EXPECT_EQ(boxes()[0].text, std::string(c.reader_box).insert(std::string(c.reader_box).find('\r'), description));
  EXPECT_EQ(boxes()[1].title, "Error Reading Input File");
  EXPECT_EQ(boxes()[1].text, "Impact.asc\r" + description);
  EXPECT_EQ(files.open_count(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ImpactFileChangedWhileRead,
    ::testing::Values(ChangedImpactCase{"CutReadOneByOne", 1, true, " Error # 62 \rIn module ReadNextRecord"},
                      ChangedImpactCase{"CutAndCopied", 3, true, "Error # 62 \rIn module ReadDataRecord"},
                      ChangedImpactCase{"Rewritten", 3, false, " Error # 62 \rIn module atEnd"}),
    [](const ::testing::TestParamInfo<ChangedImpactCase>& info) { return std::string(info.param.name); });

// The statistics file adds NBDTRAJ to the impact file's variables: one of
// 32767 (the most a data file holds) is refused before the file is begun,
// with a box that says what overflowed and blames no reading; one of 32766
// makes a file of 32767.
class WidestImpactFile : public StatsTest, public ::testing::WithParamInterface<int> {};

TEST_P(WidestImpactFile, TheStatisticsFileHoldsAtMost32767Variables) {
  const int n = GetParam();
  std::vector<std::string> acronyms = {"RANG", "ANG", "LCONV"};
  for (int k = 4; k <= n; ++k) acronyms.push_back("V" + std::to_string(k));
  Records records(2, std::vector<double>(static_cast<std::size_t>(n), 1.5));
  records[0][0] = records[1][0] = 1000;
  records[0][1] = records[1][1] = 0;
  write_impact(acronyms, records);
  if (n < 32767) {
    EXPECT_FALSE(run(settings(1)));
    EXPECT_TRUE(boxes().empty());
    EXPECT_EQ(read_data_file("SWEEP.MEA").acronyms.size(), 32767u);
    return;
  }
  EXPECT_EQ(run(settings(1)), 1);
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].title, "Overflow in SWEEP.MEA");
  EXPECT_EQ(boxes()[0].text,
            "SWEEP.MEA would hold 32768 variables, the 32767 of the impact file and NBDTRAJ: a data file holds at "
            "most 32767.");
  EXPECT_FALSE(file_exists("SWEEP.MEA"));
  EXPECT_EQ(files.open_count(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Variables, WidestImpactFile, ::testing::Values(32766, 32767));

// Guards the statistics file that met a full disk and went on as finished
// (its last flush failed unseen): the data-file member's own box tells it,
// naming the file, nothing more; the pass ends with exit code 1 and leaves
// no cut file: the file there before stays as it was.
struct DiskFullCase {
  const char* name;
  int mode;
  platform::WriteFault::At at;
  const char* box;
};

class StatisticsDiskFull : public StatsTest, public ::testing::WithParamInterface<DiskFullCase> {};

TEST_P(StatisticsDiskFull, TheMembersBoxAloneAndNoCutFile) {
  const DiskFullCase& c = GetParam();
  write_impact(examplegen::monte_carlo_impacts({{1000, 2000, 3000}, {0, 30, 60}, 12}, 3));
  const std::string name = StatFileNameOf(c.mode);
  std::ofstream(name, std::ios::binary) << "the previous file\r\n";
  files.fail_writes({name, 600, c.at});
  StatisticSettings s = settings(c.mode);
  s.CepPercent = 50;
  if (c.mode == 8) {
    s.BivariateOn = true;
    s.BivXPos = 4;  // XIMP
    s.BivYPos = 5;  // YIMP
  }
  EXPECT_EQ(run(s), 1);
  // The bivariate search has notices of its own on the way; the failure has one box.
  ASSERT_FALSE(boxes().empty());
  EXPECT_EQ(boxes().back().text, c.box + ("\r" + (std::filesystem::current_path() / name).string()));
  int failure_boxes = 0;
  for (const auto& box : boxes()) failure_boxes += box.text.find("Error") != std::string::npos;
  EXPECT_EQ(failure_boxes, 1);
  std::ifstream kept(name, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), std::istreambuf_iterator<char>()),
            "the previous file\r\n");
  EXPECT_EQ(files.open_count(), 0u);
  EXPECT_FALSE(progress.please_wait.visible);
  EXPECT_FALSE(ui.busy());
}

constexpr auto kAtFlush = platform::WriteFault::At::Flush;
constexpr auto kAtWrite = platform::WriteFault::At::Write;
constexpr const char* kCloseBox = "Error # 61 Disk full\rIn module CloseFile";
constexpr const char* kRecordBox = " Error # 61 Disk full\rIn module WriteRecord";

INSTANTIATE_TEST_SUITE_P(Cases, StatisticsDiskFull,
                         ::testing::Values(DiskFullCase{"VarAtTheLastFlush", 2, kAtFlush, kCloseBox},
                                           DiskFullCase{"VarAtARecord", 2, kAtWrite, kRecordBox},
                                           DiskFullCase{"MeaAtTheLastFlush", 1, kAtFlush, kCloseBox},
                                           DiskFullCase{"CepAtARecord", 7, kAtWrite, kRecordBox},
                                           DiskFullCase{"BivAtTheLastFlush", 8, kAtFlush, kCloseBox}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace statistics::testing
