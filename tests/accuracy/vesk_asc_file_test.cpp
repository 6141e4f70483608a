// The trace-statistics pass: VESK.ASC for tiny hand-checked inputs and for a
// generated Monte-Carlo file against an independent computation, the angle
// column, the TLE add-in, the target offset and the failure path.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "accuracy/run_state.h"
#include "accuracy/vesk_asc_file.h"
#include "datafiles/little_endian.h"
#include "data_file_fixture.h"
#include "platform/file_names.h"
#include "platform/handler_guard.h"
#include "platform/program_end.h"
#include "tests/platform/change_while_read.h"
#include "tools/examplegen/data_file_output.h"
#include "tools/examplegen/impact_model.h"

namespace {

using accuracy::VeskAscSettings;
using accuracy_test::DataFile;
using platform::UiEvent;

// VESK.ASC holds its values as single-precision numbers with 7 decimals.
double stored_tolerance(double v) { return 1e-6 * std::max(1.0, std::abs(v)); }

class VeskAscFile : public accuracy_test::ScratchFolder {
 protected:
  // Input columns: RANG ANG XTR YTR and any extra ones.
  VeskAscSettings settings_for(const std::string& path) {
    VeskAscSettings s;
    s.SweepFileName = path;
    s.RangePos = 1;
    s.AnglePos = 2;
    s.XTraceAcronym = "XTR";
    s.YTraceAcronym = "YTR";
    s.AngleDegrees = 1;
    return s;
  }

  DataFile run(const VeskAscSettings& s, accuracy::TargetOffset& offset) {
    datafiles::clsInputTorvaTrajFile input(rt_), output(rt_);
    accuracy::WriteVeskAscFile(s, input, output, offset, progress_, rt_);
    return read("VESK.ASC");
  }

  DataFile run(const VeskAscSettings& s) {
    accuracy::TargetOffset offset;
    return run(s, offset);
  }

  void expect_records(const DataFile& vesk, const std::vector<std::vector<double>>& expected) {
    ASSERT_EQ(vesk.records.size(), expected.size());
    for (std::size_t r = 0; r < expected.size(); ++r) {
      for (std::size_t c = 0; c < 8; ++c) {
        EXPECT_NEAR(vesk.records[r][c], expected[r][c], stored_tolerance(expected[r][c]))
            << "record " << r + 1 << " column " << c + 1;
      }
    }
  }
};

// Aim points: (1000, 30) x3, (2000, 30) x2 with X without spread, (1000, 30)
// again x2, and a last aim point (1000, 40) of a single record.
const DataFile kSmallInput = {"Small impact file",
                              {"RANG", "ANG", "XTR", "YTR"},
                              {{1000, 30, 1, 1},
                               {1000, 30, 2, 2},
                               {1000, 30, 3, 3},
                               {2000, 30, 5, 1},
                               {2000, 30, 5, 3},
                               {1000, 30, 4, 2},
                               {1000, 30, 6, 2},
                               {1000, 40, 5, 6}}};

TEST_F(VeskAscFile, EightColumnsPerAimPoint) {
  const DataFile vesk = run(settings_for(write("impact.asc", kSmallInput)));
  EXPECT_EQ(vesk.title, "Small impact file");
  EXPECT_EQ(vesk.names, (std::vector<std::string>{"RANG", "ANG", "XTRM", "XTRS", "YTRM", "YTRS", "RHOXY", "NPTS"}));
  const double r2 = std::sqrt(2.0);
  expect_records(vesk, {
                           // Y 1, 2, 3 negated: mean -2, sd 1; with X 1, 2, 3 RHOXY -1.
                           {1000, -30, 2, 1, -2, 1, -1, 3},
                           // X all 5: sd 0 and RHOXY 0.
                           {2000, -30, 5, 0, -2, r2, 0, 2},
                           // The same aim point again further on: a record of its own.
                           {1000, -30, 5, r2, -2, 0, 0, 2},
                           // The last record is compared like any other: one record,
                           // sd 0, RHOXY 0, NPTS 1 (it used to be counted into the
                           // aim point before it).
                           {1000, -40, 5, 0, -6, 0, 0, 1},
                       });
  EXPECT_EQ(progress_.please_wait.history,
            (std::vector<std::string>{"   Please Wait - Generating VESK.ASC File   ", " "}));
  EXPECT_FALSE(progress_.please_wait.visible);
  EXPECT_FALSE(ui_.busy());
  EXPECT_TRUE(ui_.events().empty());
  EXPECT_EQ(files_.open_count(), 0u);
}

TEST_F(VeskAscFile, NamesAreHeldInEightCharacters) {
  DataFile input = {"t", {"LONGRANGENAME", "ANG", "ABCDEFGH", "SEVENCH"}, {{1, 2, 3, 4}}};
  VeskAscSettings s = settings_for(write("impact.asc", input));
  s.XTraceAcronym = "ABCDEFGH";
  s.YTraceAcronym = "SEVENCH";
  EXPECT_EQ(run(s).names, (std::vector<std::string>{"LONGRANG", "ANG", "ABCDEFGH", "ABCDEFGH", "SEVENCHM", "SEVENCHS",
                                                    "RHOXY", "NPTS"}));
}

struct AngleCase {
  const char* name;
  bool polar;
  int angle_degrees;
  double angle, column;
};

class VeskAngleColumn : public VeskAscFile, public ::testing::WithParamInterface<AngleCase> {};

TEST_P(VeskAngleColumn, NegatedAndInDegrees) {
  const AngleCase& c = GetParam();
  VeskAscSettings s = settings_for(write("impact.asc", {"t", {"RANG", "ANG", "XTR", "YTR"}, {{5, c.angle, 0, 0}}}));
  s.PolarFlag = c.polar;
  s.AngleDegrees = c.angle_degrees;
  const DataFile vesk = run(s);
  ASSERT_EQ(vesk.records.size(), 1u);
  EXPECT_NEAR(vesk.records[0][1], c.column, stored_tolerance(c.column));
}

const AngleCase kAngleCases[] = {
    {"degrees", true, 1, 30, -30},
    {"radians_truncated_toward_zero", true, 0, 0.5, -28},  // -28.648
    {"negative_radians", true, 0, -0.5, 28},
    // X/Y layout: Y as read, negated, whatever the angle unit says.
    {"xy_layout_not_converted", false, 0, 0.5, -0.5},
    {"xy_layout_degrees_flag", false, 1, 250, -250},
};

INSTANTIATE_TEST_SUITE_P(Table, VeskAngleColumn, ::testing::ValuesIn(kAngleCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(VeskAscFile, TargetLocationErrorsArePlainSums) {
  VeskAscSettings s = settings_for(write("impact.asc", kSmallInput));
  s.TleFlag = true;
  s.TleValues = {0.5, 0.25, 9, 9, 2, 9, 9, 9, 9};
  const DataFile vesk = run(s);
  ASSERT_EQ(vesk.records.size(), 4u);
  // sigma X + T1, RHOXY + T2, sigma Y + T5; RHOXY may leave -1..1.
  EXPECT_NEAR(vesk.records[0][3], 1.5, 1e-6);
  EXPECT_NEAR(vesk.records[0][5], 3, 1e-6);
  EXPECT_NEAR(vesk.records[0][6], -0.75, 1e-6);
  EXPECT_NEAR(vesk.records[1][6], 0.25, 1e-6) << "RHOXY 0 of a spread-less X plus T2";
  EXPECT_NEAR(vesk.records[0][2], 2, 1e-6) << "means are left alone";
}

TEST_F(VeskAscFile, EmptyInputGivesTheHeaderOnly) {
  const DataFile vesk = run(settings_for(write("impact.asc", {"t", {"RANG", "ANG", "XTR", "YTR"}, {}})));
  EXPECT_EQ(vesk.names.size(), 8u);
  EXPECT_TRUE(vesk.records.empty());
  EXPECT_TRUE(ui_.events().empty());
}

// --- the target offset, left in sweep's state ---------------------------------

struct OffsetCase {
  const char* name;
  std::vector<std::string> extra_names;
  std::vector<double> extra_values;
  bool present;
  double x, y;
  bool at_origin;
};

class VeskTargetOffset : public VeskAscFile, public ::testing::WithParamInterface<OffsetCase> {};

TEST_P(VeskTargetOffset, FromTheFirstRecord) {
  const OffsetCase& c = GetParam();
  DataFile input = {"t", {"RANG", "ANG", "XTR", "YTR"}, {{1, 2, 3, 4}, {1, 2, 5, 6}}};
  for (std::size_t i = 0; i < c.extra_names.size(); ++i) {
    input.names.push_back(c.extra_names[i]);
    input.records[0].push_back(c.extra_values[i]);
    input.records[1].push_back(99);  // only the first record counts
  }
  accuracy::RunState state;
  state.SweepFileName = write("impact.asc", input);
  state.RangePos = 1;
  state.AnglePos = 2;
  state.XTraceAcronym = "XTR";
  state.YTraceAcronym = "YTR";
  state.TargetAtOrigin = true;
  state.ScelPresent = false;
  state.Scel2Pos = 3;  // left over from an earlier pass: not used
  accuracy::WriteVeskAscFile(state, progress_, rt_);
  EXPECT_EQ(state.ScelPresent, c.present);
  EXPECT_EQ(state.TargetAtOrigin, c.at_origin);
  if (c.present) {
    EXPECT_EQ(state.TargetOffsetX, c.x);
    EXPECT_EQ(state.TargetOffsetY, c.y);
  }
  EXPECT_EQ(read("VESK.ASC").records.size(), 1u);
}

const OffsetCase kOffsetCases[] = {
    {"none", {}, {}, false, 0, 0, true},
    {"both_zero", {"SCEL1", "SCEL2"}, {0, 0}, true, 0, 0, true},
    {"y_offset", {"SCEL1", "SCEL2"}, {0, 5}, true, 0, 5, false},
    {"only_scel2_missing_x_is_zero", {"SCEL2"}, {7}, true, 0, 7, false},
    {"only_scel1_missing_y_is_zero", {"SCEL1"}, {-3}, true, -3, 0, false},
    {"scel_paren_and_next", {"SCEL(", "NEXT"}, {3, 4}, true, 3, 4, false},
    {"scel_paren_last_column", {"SCEL("}, {6}, true, 6, 0, false},
};

INSTANTIATE_TEST_SUITE_P(Table, VeskTargetOffset, ::testing::ValuesIn(kOffsetCases),
                         [](const auto& info) { return std::string(info.param.name); });

// --- a generated Monte-Carlo file against an independent computation ----------

TEST_F(VeskAscFile, GeneratedMonteCarloFileMatchesTwoPassStatistics) {
  std::mt19937_64 rng(1987);
  std::normal_distribution<double> normal(0, 1);
  std::uniform_int_distribution<int> flights(1, 40);
  DataFile input = {"Generated Monte-Carlo run", {"TIME", "RANG", "ANG", "XTR", "SCEL1", "YTR"}, {}};
  for (double range : {5000.0, 10000.0, 15000.0}) {
    for (double angle : {-0.2, 0.0, 0.2}) {
      const int n = flights(rng);
      const double sx = 20 + range / 500, sy = 10 + range / 1000, rho = angle + 0.3;
      for (int i = 0; i < n; ++i) {
        const double a = normal(rng), b = normal(rng);
        input.records.push_back({100.0 + i, range, angle, 15 + sx * a, 0, -5 + sy * (rho * a + std::sqrt(1 - rho * rho) * b)});
      }
    }
  }
  const std::string path = write("monte.asc", input);
  const DataFile stored = read("monte.asc");  // the values as the pass reads them

  VeskAscSettings s = settings_for(path);
  s.RangePos = 2;
  s.AnglePos = 3;
  s.AngleDegrees = 0;
  const DataFile vesk = run(s);
  EXPECT_EQ(vesk.names, (std::vector<std::string>{"RANG", "ANG", "XTRM", "XTRS", "YTRM", "YTRS", "RHOXY", "NPTS"}));

  // Two-pass statistics per run of equal range and angle.
  std::vector<std::vector<double>> expected;
  for (std::size_t first = 0; first < stored.records.size();) {
    std::size_t last = first;
    while (last + 1 < stored.records.size() && stored.records[last + 1][1] == stored.records[first][1] &&
           stored.records[last + 1][2] == stored.records[first][2]) {
      ++last;
    }
    const double m = static_cast<double>(last - first + 1);
    double mx = 0, my = 0;
    for (std::size_t i = first; i <= last; ++i) {
      mx += stored.records[i][3] / m;
      my += -stored.records[i][5] / m;
    }
    double vx = 0, vy = 0, cxy = 0;
    for (std::size_t i = first; i <= last; ++i) {
      const double dx = stored.records[i][3] - mx, dy = -stored.records[i][5] - my;
      vx += dx * dx;
      vy += dy * dy;
      cxy += dx * dy;
    }
    const double sx = m > 1 ? std::sqrt(vx / (m - 1)) : 0, sy = m > 1 ? std::sqrt(vy / (m - 1)) : 0;
    const double rho = sx > 0 && sy > 0 ? cxy / (m - 1) / (sx * sy) : 0;
    expected.push_back({stored.records[first][1], std::trunc(-stored.records[first][2] * 57.296), mx, sx, my, sy, rho, m});
    first = last + 1;
  }
  ASSERT_EQ(expected.size(), 9u);
  expect_records(vesk, expected);
}

// --- failures -------------------------------------------------------------

struct FailureCase {
  const char* name;
  std::string x_trace, y_trace;
  int range_pos;
  bool input_exists;
  std::string reason;  // the line after the path
};

class VeskFailure : public VeskAscFile, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(VeskFailure, ClosesFilesBeepsShowsThePathAndEndsTheProgram) {
  const FailureCase& c = GetParam();
  const std::string path =
      c.input_exists ? write("impact.asc", kSmallInput) : (folder_ / "missing.asc").string();
  VeskAscSettings s = settings_for(path);
  s.XTraceAcronym = c.x_trace;
  s.YTraceAcronym = c.y_trace;
  s.RangePos = c.range_pos;
  datafiles::clsInputTorvaTrajFile input(rt_), output(rt_);
  accuracy::TargetOffset offset;
  EXPECT_THROW(accuracy::WriteVeskAscFile(s, input, output, offset, progress_, rt_), platform::ProgramEnd);

  const auto& events = ui_.events();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].kind, UiEvent::Kind::Beep);
  EXPECT_EQ(events[1].kind, UiEvent::Kind::MessageBox);
  EXPECT_EQ(events[1].text, path + "\r" + c.reason);
  EXPECT_EQ(events[1].title, "Error Reading Input File");
  EXPECT_EQ(events[1].style, 48);
  EXPECT_EQ(files_.open_count(), 0u);
  EXPECT_EQ(progress_.please_wait.caption, " ");
  EXPECT_FALSE(progress_.please_wait.visible);
  EXPECT_FALSE(ui_.busy());
}

const FailureCase kFailureCases[] = {
    // Used to read column -1.
    {"missing_x_trace", "NOPE", "YTR", 1, true, "X Trace variable \"NOPE\" is not in the input file."},
    {"missing_y_trace", "XTR", "", 1, true, "Y Trace variable \"\" is not in the input file."},
    {"range_column_beyond_the_file", "XTR", "YTR", 9, true, "The range (X) variable is not in the input file."},
    {"missing_input_file", "XTR", "YTR", 1, false, "The input file does not exist."},
};

INSTANTIATE_TEST_SUITE_P(Table, VeskFailure, ::testing::ValuesIn(kFailureCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The record count of an aim point is a 16-bit number: 32767 records are
// written, one more takes the failure path: the path and what went wrong,
// and no cut VESK.ASC: the one written before stays whole.
TEST_F(VeskAscFile, AimPointBeyondTheSixteenBitCountEndsTheProgram) {
  DataFile input = {"t", {"RANG", "ANG", "XTR", "YTR"}, {}};
  input.records.assign(32767, {1, 2, 3, 4});
  const std::string fits = write("fits.asc", input);
  EXPECT_EQ(run(settings_for(fits)).records.at(0).at(7), 32767);
  const auto read_vesk = [] {
    std::ifstream in("VESK.ASC", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  };
  const std::string whole = read_vesk();

  input.records.push_back({1, 2, 3, 4});
  const std::string path = write("impact.asc", input);
  datafiles::clsInputTorvaTrajFile in(rt_), out(rt_);
  accuracy::TargetOffset offset;
  EXPECT_THROW(accuracy::WriteVeskAscFile(settings_for(path), in, out, offset, progress_, rt_), platform::ProgramEnd);
  ASSERT_EQ(ui_.boxes().size(), 1u);
  EXPECT_EQ(ui_.boxes()[0].text, path + "\ran aim point of more than 32767 records");
  EXPECT_EQ(ui_.boxes()[0].title, "Error Reading Input File");
  EXPECT_EQ(files_.open_count(), 0u);
  EXPECT_EQ(read_vesk(), whole);
}

// Guards the 37 boxes of a VESK.ASC that cannot be written (one per aim
// point): one box, the pass ends with exit code 1. The box is a write
// failure's, naming the file, its folder and the reason, not the input.
TEST_F(VeskAscFile, AVeskAscThatCannotBeCreatedIsOneBoxAndTheEnd) {
  const std::string path = write("impact.asc", kSmallInput);
  std::filesystem::create_directory(folder_ / "VESK.ASC");  // a folder in the file's place
  EXPECT_EQ(platform::run_guarded([&] { run(settings_for(path)); }), 1);
  ASSERT_EQ(ui_.boxes().size(), 1u);
  EXPECT_EQ(ui_.boxes()[0].text, "Error # 75 Path/File access error\rCannot write VESK.ASC in the folder " +
                                     folder_.string() + ": Is a directory");
  EXPECT_EQ(ui_.boxes()[0].title, "File Write Error");
  EXPECT_EQ(files_.open_count(), 0u);
}

// A record the reader refuses: its box names the file, the record, the
// variable and its column, once, and the pass ends before VESK.ASC is
// begun; the one there before stays. Guards an ASCII file cut inside its
// last record that was counted whole (the missing values the record
// before's) and a binary NaN or infinity that reached the writer ("Error
// # 6 Overflow" in module WriteRecord).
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
  std::string bytes;
  {
    std::ifstream in(path, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  unsigned char marker[4], value[4];
  datafiles::write_le_float(static_cast<float>(kMarker), marker);
  datafiles::write_le_uint32(bits, value);
  bytes.replace(bytes.find(std::string(reinterpret_cast<char*>(marker), 4)), 4, reinterpret_cast<char*>(value), 4);
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

void PrintTo(const RefusedInputCase& c, std::ostream* os) { *os << c.name; }

class VeskRefusedRecord : public VeskAscFile, public ::testing::WithParamInterface<RefusedInputCase> {};

TEST_P(VeskRefusedRecord, EndsThePassBeforeVeskAsc) {
  const RefusedInputCase& c = GetParam();
  std::string path;
  if (c.binary) {
    examplegen::DataSet set{kSmallInput.title, kSmallInput.names, kSmallInput.records};
    c.damage(set.records, path);
    path = (folder_ / "impact.bin").string();
    examplegen::write_binary_data_file(files_, path, set);
    put_bits(path, c.bits);
  } else {
    path = write("impact.asc", kSmallInput);
    std::string text;
    {
      std::ifstream in(path, std::ios::binary);
      text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::vector<std::vector<double>> unused;
    c.damage(unused, text);
    std::ofstream(path, std::ios::binary) << text;
  }
  std::ofstream("VESK.ASC", std::ios::binary) << "the previous run's\r\n";

  datafiles::clsInputTorvaTrajFile in(rt_), out(rt_);
  accuracy::TargetOffset offset;
  EXPECT_THROW(accuracy::WriteVeskAscFile(settings_for(path), in, out, offset, progress_, rt_), platform::ProgramEnd);
  std::string description = c.description;
  description.replace(description.find("{path}"), 6, path);
  ASSERT_EQ(ui_.boxes().size(), 2u);
  EXPECT_EQ(ui_.boxes()[0].text, " Error # " + description + "\rIn module ReadNextRecord");
  EXPECT_EQ(ui_.boxes()[1].text, path + "\r" + description.substr(description.find(' ') + 1));
  EXPECT_EQ(ui_.boxes()[1].title, "Error Reading Input File");
  std::ifstream previous("VESK.ASC", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(previous), {}), "the previous run's\r\n");
  EXPECT_EQ(files_.open_count(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Table, VeskRefusedRecord,
    ::testing::Values(
        RefusedInputCase{"AsciiNaN", false,
                         [](std::vector<std::vector<double>>&, std::string& text) {
                           text.replace(text.find("3.0000000"), 9, "NaN");
                         },
                         "13 Type mismatch: item \"NaN\" in record 3 of {path}, variable XTR (column 3)"},
        RefusedInputCase{"AsciiCutInTheLastRecord", false,
                         [](std::vector<std::vector<double>>&, std::string& text) { text += "1000.0000000   40.0000"; },
                         "62 Input past end of file: the file ends inside record 9 of {path}, after 2 of its 4 "
                         "values, at variable XTR (column 3)"},
        RefusedInputCase{"BinaryNaN", true,
                         [](std::vector<std::vector<double>>& records, std::string&) { records[2][2] = kMarker; },
                         "13 Type mismatch: value NaN (bytes 00 00 C0 7F) in record 3 of {path}, variable XTR "
                         "(column 3)",
                         0x7FC00000u},
        RefusedInputCase{"BinaryMinusInfinity", true,
                         [](std::vector<std::vector<double>>& records, std::string&) { records[4][3] = kMarker; },
                         "13 Type mismatch: value -Infinity (bytes 00 00 80 FF) in record 5 of {path}, variable YTR "
                         "(column 4)",
                         0xFF800000u}),
    [](const auto& info) { return std::string(info.param.name); });

// Guards a VESK.ASC of part of the aim points, gone on to ellipse, when the
// impact file was cut short or rewritten while the pass read it: changed
// as the pass opens it again for its records (its Rewind), after its
// open-time pass and the header of VESK.ASC.
struct ChangedInputCase {
  const char* name;
  bool cut;                // in the fourth record; else other values in place
  const char* reader_box;  // prefix and member of the box of the reader that noticed
};

void PrintTo(const ChangedInputCase& c, std::ostream* os) { *os << c.name; }

class VeskInputChangedWhileRead : public VeskAscFile, public ::testing::WithParamInterface<ChangedInputCase> {};

TEST_P(VeskInputChangedWhileRead, EndsThePass) {
  const ChangedInputCase& c = GetParam();
  const std::string path = write("impact.asc", kSmallInput);
  std::string text;
  {
    std::ifstream in(path, std::ios::binary);
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  std::string other = text;
  other.replace(other.find("6.0000000"), 9, "7.0000000");
  platform_test::change_while_read(files_, "impact.asc", 2, 0,
                                   c.cut ? platform_test::cut_to(static_cast<std::int64_t>(text.find("5.0000000")))
                                         : platform_test::rewrite_with(other));
  EXPECT_EQ(platform::run_guarded([&] { run(settings_for(path)); }), 1);
  const std::string description = path + " changed while it was read";
  ASSERT_EQ(ui_.boxes().size(), 2u);
  EXPECT_EQ(ui_.boxes()[0].text, std::string(c.reader_box).insert(std::string(c.reader_box).find('\r'), description));
  EXPECT_EQ(ui_.boxes()[1].text, path + "\r" + description);
  EXPECT_EQ(ui_.boxes()[1].title, "Error Reading Input File");
  EXPECT_FALSE(std::filesystem::exists("VESK.ASC"));
  EXPECT_EQ(files_.open_count(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Table, VeskInputChangedWhileRead,
                         ::testing::Values(ChangedInputCase{"Cut", true, "Error # 62 \rIn module ReadDataRecord"},
                                           ChangedInputCase{"Rewritten", false, " Error # 62 \rIn module atEnd"}),
                         [](const ::testing::TestParamInfo<ChangedInputCase>& info) { return std::string(info.param.name); });

// Guards a VESK.ASC cut by a full disk that went on to ellipse as finished:
// the data-file member's box alone, exit code 1, no VESK.ASC left.
class VeskDiskFull : public VeskAscFile, public ::testing::WithParamInterface<platform::WriteFault::At> {};

TEST_P(VeskDiskFull, TheMembersBoxAloneAndNoCutFile) {
  const std::string path = write("impact.asc", kSmallInput);
  files_.fail_writes({"VESK.ASC", 250, GetParam()});
  EXPECT_EQ(platform::run_guarded([&] { run(settings_for(path)); }), 1);
  ASSERT_EQ(ui_.boxes().size(), 1u);
  EXPECT_EQ(ui_.boxes()[0].text, accuracy_test::DiskFullBox(GetParam(), (folder_ / "VESK.ASC").string()));
  EXPECT_FALSE(platform::names::file_exists("VESK.ASC"));
  EXPECT_EQ(files_.open_count(), 0u);
  EXPECT_FALSE(progress_.please_wait.visible);
  EXPECT_FALSE(ui_.busy());
}

INSTANTIATE_TEST_SUITE_P(At, VeskDiskFull, accuracy_test::DiskFullPlaces(), accuracy_test::DiskFullPlaceName);

}  // namespace
