// The text forms of numbers and records: general and printed numbers,
// printed lines, number patterns, quoted records, item-by-item and line
// reading, the number conversions, rounding and the error texts.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <variant>
#include <vector>

#include "platform/decimal_digits.h"
#include "platform/file_table.h"
#include "platform/item_reader.h"
#include "platform/number_pattern.h"
#include "platform/numbers.h"
#include "platform/printed_line.h"
#include "platform/quoted_record.h"
#include "platform/run_error.h"
#include "tests/platform/expect_run_error.h"
#include "tests/platform/temp_folder.h"

namespace {

using platform::Precision;
using platform_test::run_error_of;
using platform_test::TempFolder;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// --- error numbers and boxes -------------------------------------------

TEST(RunErrorTest, StandardDescriptions) {
  const std::pair<int, const char*> cases[] = {
      {5, "Invalid procedure call or argument"},
      {6, "Overflow"},
      {9, "Subscript out of range"},
      {11, "Division by zero"},
      {13, "Type mismatch"},
      {52, "Bad file name or number"},
      {53, "File not found"},
      {54, "Bad file mode"},
      {55, "File already open"},
      {58, "File already exists"},
      {62, "Input past end of file"},
      {63, "Bad record number"},
      {64, "Bad file name"},
      {75, "Path/File access error"},
      {76, "Path not found"},
      {12345, "Application-defined or object-defined error"},
  };
  for (const auto& [number, text] : cases) {
    EXPECT_EQ(platform::error_description(number), text) << number;
    const platform::RunError e(number);
    EXPECT_EQ(e.number(), number);
    EXPECT_EQ(e.description(), text);
  }
}

TEST(RunErrorTest, BoxTextKeepsTheLoneCarriageReturn) {
  EXPECT_EQ(platform::error_box_text("Error # ", platform::RunError(53), "OpenFile"),
            "Error # 53 File not found\rIn module OpenFile");
  EXPECT_EQ(platform::error_box_text(" Error # ", 1004, "Own text", "ReadHeader"),
            " Error # 1004 Own text\rIn module ReadHeader");
}

// --- rounding ----------------------------------------------------------

TEST(RoundingTest, HalvesGoToTheEvenNeighbour) {
  const std::pair<double, double> cases[] = {
      {2.5, 2},    {3.5, 4},   {-2.5, -2},        {-3.5, -4},        {0.5, 0},
      {1.5, 2},    {-0.4, 0},  {2.4999999, 2},    {2.5000001, 3},    {1e300, 1e300},
      {-7.0, -7},  {4503599627370495.5, 4503599627370496.0},
  };
  for (const auto& [value, expected] : cases) EXPECT_EQ(platform::round_half_even(value), expected) << value;
}

TEST(RoundingTest, IntegerRangesOverflow) {
  EXPECT_EQ(platform::round_to_int16(32767.4), 32767);
  EXPECT_EQ(platform::round_to_int16(-32768.5), -32768);  // to the even neighbour, inside
  EXPECT_EQ(run_error_of([] { platform::round_to_int16(32767.5); }), 6);
  EXPECT_EQ(run_error_of([] { platform::round_to_int16(-32769); }), 6);
  EXPECT_EQ(run_error_of([] { platform::round_to_int16(kNaN); }), 6);
  EXPECT_EQ(platform::round_to_int32(-2147483648.0), std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(run_error_of([] { platform::round_to_int32(2147483647.5); }), 6);
  EXPECT_EQ(run_error_of([] { platform::round_to_int32(kInf); }), 6);
}

// --- general and printed numbers ---------------------------------------

struct GeneralCase {
  double value;
  Precision precision;
  const char* text;
};

class GeneralNumberTest : public testing::TestWithParam<GeneralCase> {};

TEST_P(GeneralNumberTest, Text) {
  const GeneralCase& c = GetParam();
  EXPECT_EQ(platform::general_number(c.value, c.precision), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Table, GeneralNumberTest,
    testing::Values(
        GeneralCase{static_cast<double>(0.1f), Precision::Single, ".1"},
        GeneralCase{static_cast<double>(0.1f), Precision::Double, ".100000001490116"},
        GeneralCase{1.0 / 3, Precision::Double, ".333333333333333"},
        GeneralCase{1.0 / 3, Precision::Single, ".3333333"},
        GeneralCase{-0.5, Precision::Single, "-.5"},
        GeneralCase{0.25, Precision::Double, ".25"},
        GeneralCase{1234567, Precision::Single, "1234567"},
        GeneralCase{12345678, Precision::Single, "1.234568E+07"},
        GeneralCase{9999999.6, Precision::Single, "1E+07"},  // the single is 10000000
        GeneralCase{123456789012345, Precision::Double, "123456789012345"},
        GeneralCase{1e15, Precision::Double, "1E+15"},
        GeneralCase{1.5e16, Precision::Double, "1.5E+16"},
        GeneralCase{1e100, Precision::Double, "1E+100"},
        GeneralCase{0.0001, Precision::Double, ".0001"},
        GeneralCase{0.00001, Precision::Double, "1E-05"},
        GeneralCase{-1.5e-7, Precision::Double, "-1.5E-07"},
        GeneralCase{100, Precision::Single, "100"},
        GeneralCase{-2, Precision::Single, "-2"},
        GeneralCase{0, Precision::Single, "0"},
        GeneralCase{-0.0, Precision::Double, "0"}));

// The digits of the general form are the exact binary value rounded as
// printf's "%.*e" rounds it, halves of the exact value included.
TEST(GeneralNumberTest, DigitsAreThoseOfPrintf) {
  const auto printf_digits = [](double v, int count) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*e", count - 1, v);
    platform::DecimalDigits d;
    const char* p = buf;
    if (*p == '-') {
      d.negative = true;
      ++p;
    }
    for (; *p != 'e'; ++p) {
      if (*p != '.') d.digits.push_back(*p);
    }
    d.exponent = std::atoi(p + 1);
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    if (d.digits.empty()) d = platform::DecimalDigits{};
    return d;
  };
  std::mt19937_64 random(3);
  std::vector<double> values = {0.5, 2.5, 0.125, 1.0000005, 123456.75, 1e-5, 0.1, 2.0 / 3.0, -0.0, 5e-324};
  for (int i = 0; i < 20000; ++i) {
    values.push_back(std::bit_cast<double>(random() & 0xffefffffffffffffULL));
    values.push_back(std::ldexp(static_cast<double>(random() % 100000000) - 5e7, -static_cast<int>(random() % 40)));
  }
  for (double v : values) {
    for (int count : {7, 15}) {
      const platform::DecimalDigits got = platform::significant_digits(v, count), want = printf_digits(v, count);
      ASSERT_EQ(got.digits, want.digits) << v << " " << count;
      ASSERT_EQ(got.exponent, want.exponent) << v << " " << count;
      ASSERT_EQ(got.negative && !got.digits.empty(), want.negative && !want.digits.empty()) << v;
    }
  }
}

TEST(GeneralNumberTest, NonFiniteAndBeyondSingleOverflow) {
  EXPECT_EQ(run_error_of([] { platform::general_number(kNaN, Precision::Double); }), 6);
  EXPECT_EQ(run_error_of([] { platform::general_number(-kInf, Precision::Single); }), 6);
  EXPECT_EQ(run_error_of([] { platform::general_number(1e39, Precision::Single); }), 6);
  EXPECT_EQ(platform::general_number(1e39, Precision::Double), "1E+39");
}

TEST(PrintedNumberTest, SignPlaceAndTrailingBlank) {
  EXPECT_EQ(platform::printed_number(1.5), " 1.5 ");
  EXPECT_EQ(platform::printed_number(-2), "-2 ");
  EXPECT_EQ(platform::printed_number(0.25), " .25 ");
  EXPECT_EQ(platform::printed_number(0), " 0 ");
  EXPECT_EQ(platform::printed_number(1.0 / 3, Precision::Double), " .333333333333333 ");
}

// --- printed lines -------------------------------------------------------

struct LineCase {
  const char* name;
  int start_column;
  std::function<void(platform::PrintedLine&)> build;
  std::string text;
  int column;  // after the build
};

class PrintedLineTest : public testing::TestWithParam<LineCase> {};

TEST_P(PrintedLineTest, TextAndColumn) {
  const LineCase& c = GetParam();
  platform::PrintedLine line(c.start_column);
  c.build(line);
  EXPECT_EQ(line.str(), c.text);
  EXPECT_EQ(line.column(), c.column);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PrintedLineTest,
    testing::Values(
        LineCase{"ZoneToColumn15", 1, [](auto& l) { l.text("ab").zone().text("c"); },
                 "ab" + std::string(12, ' ') + "c", 16},
        LineCase{"ZoneFromZoneStartGoesOn", 1, [](auto& l) { l.text("12345678901234").zone().text("x"); },
                 "12345678901234" + std::string(14, ' ') + "x", 30},
        LineCase{"ZoneFromColumn1", 1, [](auto& l) { l.zone(); }, std::string(14, ' '), 15},
        LineCase{"ZoneFromStartColumn", 5, [](auto& l) { l.zone(); }, std::string(10, ' '), 15},
        LineCase{"Numbers", 1, [](auto& l) { l.number(1.5).number(-2).number(0.25); }, " 1.5 -2  .25 ", 14},
        LineCase{"DoubleNumber", 1, [](auto& l) { l.number(0.1, Precision::Double); }, " .1 ", 5},
        LineCase{"TabPads", 1, [](auto& l) { l.text("abc").tab(10).text("d"); }, "abc      d", 11},
        LineCase{"TabAtColumn", 1, [](auto& l) { l.text("abc").tab(4); }, "abc", 4},
        LineCase{"TabPassedWraps", 1, [](auto& l) { l.text("abcdef").tab(3).text("x"); }, "abcdef\r\n  x", 4},
        LineCase{"Spc", 1, [](auto& l) { l.spc(3).text("a").spc(-2); }, "   a", 5}),
    [](const testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

// --- number patterns -----------------------------------------------------

struct PatternCase {
  double value;
  const char* pattern;
  const char* text;
};

class NumberPatternTest : public testing::TestWithParam<PatternCase> {};

TEST_P(NumberPatternTest, Text) {
  const PatternCase& c = GetParam();
  EXPECT_EQ(platform::format_pattern(c.value, c.pattern), c.text) << c.value << " with " << c.pattern;
}

INSTANTIATE_TEST_SUITE_P(
    DataRecords, NumberPatternTest,
    testing::Values(PatternCase{1.5, "###0.0000000", "1.5000000"},
                    PatternCase{-2, "###0.0000000", "-2.0000000"},
                    PatternCase{0.25, "###0.0000000", "0.2500000"},
                    PatternCase{1.23456789, "###0.0000000", "1.2345679"},
                    PatternCase{0.00000005, "###0.0000000", "0.0000001"},  // half away from zero
                    PatternCase{-0.00000005, "###0.0000000", "-0.0000001"},
                    PatternCase{-0.0, "###0.0000000", "0.0000000"},
                    PatternCase{12345678, "###0.0000000", "12345678.0000000"},
                    PatternCase{1e20, "###0.0000000", "100000000000000000000.0000000"}));

INSTANTIATE_TEST_SUITE_P(
    Sections, NumberPatternTest,
    testing::Values(PatternCase{0.25, "#.00", ".25"},
                    PatternCase{2.675, "0.00", "2.68"},  // rounded on its decimal text
                    PatternCase{1.005, "#########.#0;-#########.#0", "1.01"},
                    PatternCase{2, "#########.#0;-#########.#0", "2.00"},
                    PatternCase{1.234, "#########.#0;-#########.#0", "1.23"},
                    PatternCase{-1.5, "#########.#0;-#########.#0", "-1.50"},
                    PatternCase{-1.234, "0.00;-0.00", "-1.23"},
                    PatternCase{5, " #########.##0; -#########.##0", " 5.000"},
                    PatternCase{-5, " #########.##0; -#########.##0", " -5.000"},
                    PatternCase{0.25, " #########.##0; -#########.##0", " .250"},
                    PatternCase{0, " ##; -##;0", "0"},
                    PatternCase{7, " ##; -##;0", " 7"},
                    PatternCase{-7, " ##; -##;0", " -7"},
                    PatternCase{123, " ##; -##;0", " 123"},
                    PatternCase{3, "###.0;-###.0", "3.0"},
                    PatternCase{1.5, "0.#######0", "1.50000000"},
                    PatternCase{-0.123456789, "0.#######0", "-0.12345679"},
                    PatternCase{12, "######.#", "12."},
                    PatternCase{0.05, "######.#", ".1"},
                    PatternCase{0, "######.#", "."},
                    PatternCase{123456, "###0", "123456"},
                    PatternCase{0.5, "#", "1"},
                    PatternCase{0.4, "#", ""},
                    PatternCase{2.5, "", "2.5"},
                    PatternCase{5, "\"x\"0\\%", "x5%"}));

INSTANTIATE_TEST_SUITE_P(
    Exponents, NumberPatternTest,
    testing::Values(PatternCase{1234.5, "0.00E+00", "1.23E+03"},
                    PatternCase{99999, "0.0E+00", "1.0E+05"},  // the carry moves the exponent
                    PatternCase{0.00012345, "#.###e-##", "1.235e-4"},
                    PatternCase{1234.5, "#.###e-##", "1.235e3"},
                    PatternCase{-0.5, "0.00E+00", "-5.00E-01"}));

TEST(NumberPatternTest, FieldsAreWidenedButNeverCut) {
  EXPECT_EQ(platform::format_field(1.5, "###0.0", 6), "   1.5");
  EXPECT_EQ(platform::format_field(12345.5, "###0.0", 4), "12345.5");
  const platform::NumberPattern pattern("###;-###");
  EXPECT_EQ(pattern.field(-12, 4), " -12");
  EXPECT_EQ(pattern.field(7, 4), "   7");
}

TEST(NumberPatternTest, NonFiniteIsRefused) {
  EXPECT_EQ(run_error_of([] { platform::format_pattern(kNaN, "###0.0000000"); }), 6);
  EXPECT_EQ(run_error_of([] { platform::format_pattern(kInf, "0.00"); }), 6);
}

// --- number conversions --------------------------------------------------

TEST(LeadingNumberTest, LongestNumericPrefix) {
  const std::pair<const char*, double> cases[] = {
      {"12abc", 12},    {"abc", 0},      {"  -1.5e3x", -1500}, {"1e", 1},   {"1e+", 1},
      {".5", 0.5},      {"5.", 5},       {"+7", 7},            {"1D2", 100}, {"", 0},
      {"-", 0},         {"\t3", 3},      {"1 2", 1},           {"0.25E-1,", 0.025},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(platform::leading_number(text), expected) << text;
  EXPECT_EQ(run_error_of([] { platform::leading_number("1e999"); }), 6);
}

TEST(ParseNumberTest, WholeItemOnly) {
  const std::pair<const char*, std::optional<double>> cases[] = {
      {" 12 ", 12},         {"", 0},                {"  ", 0},          {"1.5E-3", 0.0015},
      {"-.25", -0.25},      {"1d+02", 100},         {"abc", std::nullopt}, {"1.5x", std::nullopt},
      {"1 2", std::nullopt}, {".", std::nullopt},   {"-", std::nullopt},   {"#TRUE#", std::nullopt},
      {"1e-400", 0},        {"nan", std::nullopt},  {"inf", std::nullopt},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(platform::parse_number(text), expected) << text;
  EXPECT_EQ(run_error_of([] { platform::parse_number("-1e400"); }), 6);
}

// Every text in the grammar gives bit for bit what strtod gives.
TEST(ParseNumberTest, SameDoubleAsStrtod) {
  std::mt19937 random(20240611);
  auto digits = [&](int max_count) {
    std::string s;
    const int n = std::uniform_int_distribution<int>(0, max_count)(random);
    for (int i = 0; i < n; ++i) s.push_back(static_cast<char>('0' + random() % 10));
    return s;
  };
  for (int i = 0; i < 20000; ++i) {
    std::string text;
    if (random() % 2) text.push_back('-');
    std::string mantissa = digits(20);
    if (random() % 2) mantissa += "." + digits(20);
    if (mantissa.find_first_of("0123456789") == std::string::npos) mantissa += "7";
    text += mantissa;
    if (random() % 2) text += "e" + std::to_string(std::uniform_int_distribution<int>(-330, 310)(random));
    const double expected = std::strtod(text.c_str(), nullptr);
    if (std::isinf(expected)) {
      EXPECT_EQ(run_error_of([&] { platform::parse_number(text); }), 6) << text;
      continue;
    }
    const std::optional<double> got = platform::parse_number(text);
    ASSERT_TRUE(got.has_value()) << text;
    EXPECT_EQ(std::bit_cast<std::uint64_t>(*got), std::bit_cast<std::uint64_t>(expected)) << text;
  }
}

// The in-place conversion of the readers gives bit for bit what
// parse_number gives, or leaves the text to it.
TEST(ParsePlainNumberTest, SameDoubleAsParseNumberOrNone) {
  const char* const edges[] = {
      "0",          "-0",          "-0.0000000",           "1000.0000000",       "0.0002410",
      ".5",         "5.",          "-.25",                 "1e5",                "1E-05",
      "1.5e+22",    "1e22",        "1e23",                 "1e-22",              "1e-23",
      "9007199254740992",          "9007199254740993",     "1234567890123456789", "12345678901234567890",
      "0000000000000000000000001", "0.00000000000000000000001",                 "123456.7890123",
      "1e",         "1e+",         "+1",                   "1d2",                "-",
      ".",          "",            "1.5.2",                "--1",                "0e99999",
      "99999999.9999999",          "-1234567.2500000",     "3.4028235e38",       "1e-400",
      "0.000000",   "0.00000001",  "12.9999999",           "-0.0000001",         "7.1234567e3",
      "1.123456",   "1.12345678",  "0.1234567",            "9999999999999.9999999",
  };
  const auto agree = [](const std::string& text) {
    double plain = -7.0;
    const bool taken = platform::parse_plain_number(text.data(), text.data() + text.size(), plain);
    if (!taken) {
      EXPECT_EQ(plain, -7.0) << text;
      return;
    }
    const std::optional<double> reference = platform::parse_number(text);
    ASSERT_TRUE(reference.has_value()) << text;
    EXPECT_EQ(std::bit_cast<std::uint64_t>(plain), std::bit_cast<std::uint64_t>(*reference)) << text;
    // Inside a record, where more bytes follow (and decimals are taken
    // several at a time): the same number, ending where the text does.
    for (const std::string tail : {" ", "\r\n-12.5000000", ",7", "\t12345678"}) {
      const std::string longer = text + tail;
      double prefixed = -7.0;
      const char* end = platform::parse_plain_prefix(longer.data(), longer.data() + longer.size(), prefixed);
      EXPECT_EQ(end, longer.data() + text.size()) << longer;
      EXPECT_EQ(std::bit_cast<std::uint64_t>(prefixed), std::bit_cast<std::uint64_t>(plain)) << longer;
    }
  };
  for (const char* text : edges) agree(text);
  std::mt19937 random(7);
  std::uniform_real_distribution<double> spread(-1e8, 1e8);
  char buf[64];
  for (int i = 0; i < 200000; ++i) {
    const double v = spread(random) * std::pow(10.0, static_cast<int>(random() % 13) - 6);
    const char* const formats[] = {"%.7f", "%.9g", "%.17g", "%e", "%.3f"};
    std::snprintf(buf, sizeof buf, formats[i % 5], v);
    agree(buf);
  }
  // The values the writer writes all take the quick road.
  for (const std::string text : {"-1234567.2500000", "0.0000000", "1000.0000000", "-0.0002410"}) {
    double v = 0;
    EXPECT_TRUE(platform::parse_plain_number(text.data(), text.data() + text.size(), v)) << text;
  }
}

TEST(StringFormsTest, TrimUpperAndCaselessEquality) {
  EXPECT_EQ(platform::trim("  a b  "), "a b");
  EXPECT_EQ(platform::trim("   "), "");
  EXPECT_EQ(platform::trim("\tx "), "\tx");  // only blanks are trimmed
  EXPECT_EQ(platform::to_upper("Sweep.end1"), "SWEEP.END1");
  EXPECT_TRUE(platform::iequals("Contour.PLM", "CONTOUR.plm"));
  EXPECT_FALSE(platform::iequals("a", "ab"));
}

// --- quoted records and reading them back ------------------------------

TEST(QuotedRecordTest, Line) {
  platform::QuotedRecord r;
  r.str("a,b").number(0.5).integer(-3).boolean(true).boolean(false).number(0.1, Precision::Single).str("");
  EXPECT_EQ(r.line(), "\"a,b\",.5,-3,#TRUE#,#FALSE#,.1,\"\"");
  platform::QuotedRecord quote;
  quote.str("say \"hi\"");
  EXPECT_EQ(quote.line(), "\"say \"\"hi\"\"\"");
}

TEST(QuotedRecordTest, NonFiniteNumberLeavesTheRecordAsItWas) {
  platform::QuotedRecord r;
  r.integer(1);
  EXPECT_EQ(run_error_of([&] { r.number(kNaN); }), 6);
  EXPECT_EQ(r.line(), "1");
}

TEST(QuotedRecordTest, ReadsBackTheSameValues) {
  TempFolder folder;
  platform::FileTable files;
  const std::string name = folder.file("VESK.LOG");
  const double awkward = 0.1 + 0.2;  // needs 17 digits
  files.open(15, name, platform::OpenMode::Output);
  platform::QuotedRecord()
      .str("TITLE, \"quoted\"")
      .number(awkward)
      .number(-1.5e-300)
      .number(3.4e38, Precision::Single)
      .boolean(true)
      .write_to(files.get(15));
  platform::QuotedRecord().integer(42).write_to(files.get(15));
  files.close(15);

  files.open(15, name, platform::OpenMode::Input);
  platform::File& f = files.get(15);
  EXPECT_EQ(platform::read_string_item(f), "TITLE, \"quoted\"");
  EXPECT_EQ(platform::read_number_item(f), awkward);
  EXPECT_EQ(platform::read_number_item(f), -1.5e-300);
  EXPECT_EQ(static_cast<float>(platform::read_number_item(f)), 3.4e38f);
  EXPECT_TRUE(platform::read_bool_item(f));
  EXPECT_EQ(platform::read_int16_item(f), 42);
  EXPECT_TRUE(f.at_eof());
}

// --- item-by-item and line reading -----------------------------------------

struct Step {
  enum class Kind { Number, String, Bool, Line } kind;
  std::variant<double, std::string, bool> expected;
  int error = 0;  // the RunError expected instead of a value
};
Step num(double v) { return {Step::Kind::Number, v}; }
Step str(std::string s) { return {Step::Kind::String, std::move(s)}; }
Step boolean(bool b) { return {Step::Kind::Bool, b}; }
Step line(std::string s) { return {Step::Kind::Line, std::move(s)}; }
Step fails(Step::Kind kind, int error) { return {kind, 0.0, error}; }
constexpr auto kNum = Step::Kind::Number;
constexpr auto kStr = Step::Kind::String;

struct ReadCase {
  const char* name;
  std::string content;
  std::vector<Step> steps;
};

class ItemReaderTest : public testing::TestWithParam<ReadCase> {};

TEST_P(ItemReaderTest, Steps) {
  const ReadCase& c = GetParam();
  TempFolder folder;
  folder.write("in.txt", c.content);
  platform::FileTable files;
  platform::File& f = files.get(files.open_free(folder.file("in.txt"), platform::OpenMode::Input));
  for (std::size_t i = 0; i < c.steps.size(); ++i) {
    const Step& s = c.steps[i];
    SCOPED_TRACE("step " + std::to_string(i + 1));
    std::variant<double, std::string, bool> got;
    const int error = run_error_of([&] {
      switch (s.kind) {
        case Step::Kind::Number: got = platform::read_number_item(f); break;
        case Step::Kind::String: got = platform::read_string_item(f); break;
        case Step::Kind::Bool: got = platform::read_bool_item(f); break;
        case Step::Kind::Line: got = platform::read_line(f); break;
      }
    });
    EXPECT_EQ(error, s.error);
    if (s.error == 0) {
      EXPECT_EQ(got, s.expected);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, ItemReaderTest,
    testing::Values(
        ReadCase{"BlanksThenOneComma", "1 , 2\r\n", {num(1), num(2), fails(kNum, 62)}},
        ReadCase{"EveryLineEnd", "1  2\n3,4\r5\r\n", {num(1), num(2), num(3), num(4), num(5), fails(kNum, 62)}},
        ReadCase{"TabsAndBlankLines", "\t-1.5E+3\t,\r\n\r\n  .25", {num(-1500), num(0.25), fails(kStr, 62)}},
        ReadCase{"EmptyItemsAreZero", ",,3\r\n", {num(0), num(0), num(3)}},
        ReadCase{"DataRecordLine", "1.5000000       -2.0000000      12345678.0000000\r\n",
                 {num(1.5), num(-2), num(12345678), fails(kNum, 62)}},
        ReadCase{"QuotedStringsKeepCommas", "\"a, b\",\"c\"\r\n", {str("a, b"), str("c"), fails(kStr, 62)}},
        ReadCase{"DoubledQuote", "\"say \"\"hi\"\"\",x\r\n", {str("say \"hi\""), str("x")}},
        ReadCase{"UnquotedStringTrimmed", "  abc  ,x y\r\n", {str("abc"), str("x y")}},
        ReadCase{"MissingClosingQuoteEndsAtLineEnd", "\"abc\r\n5\r\n", {str("abc"), num(5)}},
        ReadCase{"TextAfterClosingQuoteDropped", "\"ab\"cd,7", {str("ab"), num(7)}},
        ReadCase{"QuotedNumber", "\"12\",3", {num(12), num(3)}},
        ReadCase{"Booleans", "#TRUE#,#FALSE#,True,0,-1\r\n",
                 {boolean(true), boolean(false), boolean(true), boolean(false), boolean(true)}},
        ReadCase{"MismatchConsumesTheItem", "abc,7\r\n", {fails(kNum, 13), num(7)}},
        ReadCase{"MismatchEndsAtBlank", "1x 2", {fails(kNum, 13), num(2)}},
        ReadCase{"BoolMismatch", "maybe,#TRUE#", {fails(Step::Kind::Bool, 13), boolean(true)}},
        ReadCase{"Lines", "first, line\r\nsecond\nthird\rfourth",
                 {line("first, line"), line("second"), line("third"), line("fourth"), fails(Step::Kind::Line, 62)}},
        ReadCase{"EmptyLineKept", "a\r\n\r\nb", {line("a"), line(""), line("b")}},
        ReadCase{"LineThenItems", "Title, with comma\r\n 1, 2\r\n", {line("Title, with comma"), num(1), num(2)}},
        ReadCase{"EmptyFile", "", {fails(kStr, 62), fails(Step::Kind::Line, 62), fails(kNum, 62)}}),
    [](const testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

TEST(ItemReaderIntegersTest, RoundedHalfToEvenWithOverflow) {
  TempFolder folder;
  folder.write("in.txt", "2.5,3.5,32768,x,-7");
  platform::FileTable files;
  platform::File& f = files.get(files.open_free(folder.file("in.txt"), platform::OpenMode::Input));
  EXPECT_EQ(platform::read_int16_item(f), 2);
  EXPECT_EQ(platform::read_int32_item(f), 4);
  EXPECT_EQ(run_error_of([&] { platform::read_int16_item(f); }), 6);
  EXPECT_EQ(run_error_of([&] { platform::read_int32_item(f); }), 13);
  EXPECT_EQ(platform::read_int16_item(f), -7);
}

TEST(OnlyBlanksRemainTest, AnswersWithoutMoving) {
  TempFolder folder;
  folder.write("a.txt", "1 \r\n \t\r\n");
  folder.write("b.txt", "1\r\n  2");
  platform::FileTable files;
  platform::File& a = files.get(files.open_free(folder.file("a.txt"), platform::OpenMode::Input));
  EXPECT_FALSE(platform::only_blanks_remain(a));
  EXPECT_EQ(platform::read_number_item(a), 1);
  const std::int64_t at = a.position();
  EXPECT_TRUE(platform::only_blanks_remain(a));
  EXPECT_EQ(a.position(), at);

  platform::File& b = files.get(files.open_free(folder.file("b.txt"), platform::OpenMode::Input));
  EXPECT_EQ(platform::read_number_item(b), 1);
  EXPECT_FALSE(platform::only_blanks_remain(b));
  EXPECT_EQ(platform::read_line(b), "  2");  // the blanks are still there
}

// An item in a message: whole up to 40 characters; a longer one by its
// first 32, an ellipsis and its length, however long it is.
TEST(QuotedItemTest, LongItemsByTheirStartAndLength) {
  EXPECT_EQ(platform::quoted_item(""), "\"\"");
  EXPECT_EQ(platform::quoted_item("abc"), "\"abc\"");
  EXPECT_EQ(platform::quoted_item(std::string(40, 'x')), "\"" + std::string(40, 'x') + "\"");
  EXPECT_EQ(platform::quoted_item(std::string(41, 'x')), "\"" + std::string(32, 'x') + "...\" (41 characters)");
  const std::string huge = "1,5" + std::string(10 << 20, '7');
  EXPECT_EQ(platform::quoted_item(huge), "\"1,5" + std::string(29, '7') + "...\" (10485763 characters)");
}

TEST(PrintLineTest, WritesCrLfAndTracksTheColumn) {
  TempFolder folder;
  platform::FileTable files;
  const int n = files.open_free(folder.file("DA.ASC"), platform::OpenMode::Output);
  platform::File& f = files.get(n);
  f.write("ab");
  EXPECT_EQ(f.column(), 3);
  platform::PrintedLine line(f.column());
  line.zone().number(-1.5);
  platform::print_line(f, line);
  EXPECT_EQ(f.column(), 1);
  platform::print_line(f, "end");
  files.close(n);
  EXPECT_EQ(folder.read("DA.ASC"), "ab" + std::string(12, ' ') + "-1.5 \r\nend\r\n");
}

}  // namespace
