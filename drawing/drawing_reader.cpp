#include "drawing/drawing_reader.h"

#include <climits>
#include <cmath>
#include <string_view>
#include <utility>

#include "platform/file_table.h"
#include "platform/item_reader.h"
#include "platform/numbers.h"
#include "platform/run_error.h"

namespace drawing {

namespace {

constexpr int kFieldCount = 11;
constexpr int kMaxMarginValues = 100;

bool is_separator(char c) { return c == ' ' || c == '\t' || c == ','; }

// A word of a line and where it ends.
struct Word {
  std::string_view text;
  std::size_t end = 0;
};

std::vector<Word> split_words(std::string_view line) {
  std::vector<Word> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && is_separator(line[i])) ++i;
    const std::size_t start = i;
    while (i < line.size() && !is_separator(line[i])) ++i;
    if (i > start) words.push_back({line.substr(start, i - start), i});
  }
  return words;
}

std::string where(int line, const std::string& name) { return " (line " + std::to_string(line) + " of " + name + ")"; }

bool is_type(double type, double wanted) { return type == wanted; }

}  // namespace

int PointLineCount(double npts) {
  const double n = std::floor(npts);
  if (!(n >= 1)) return 0;
  const double lines = std::floor(n / 3) + (std::fmod(n, 3) != 0 ? 1 : 0);
  if (lines > INT_MAX) throw platform::RunError(platform::err::kOverflow);
  return static_cast<int>(lines);
}

ContinuationShape ContinuationOf(const SegmentRecord& r) {
  if (is_type(r.type, 7) || is_type(r.type, 25) || is_type(r.type, 31)) return {1, 0};
  if (is_type(r.type, 30)) return {2, 0};
  if (is_type(r.type, 32)) return {1, PointLineCount(r.npts)};
  if (is_type(r.type, 35)) {
    const std::int32_t lines = platform::round_to_int32(r.colour);
    return {0, lines > 0 ? lines : 0};
  }
  return {0, PointLineCount(r.npts)};
}

DrawingReader::DrawingReader(platform::File& file, std::string name) : file_(file), name_(std::move(name)) {}

platform::RunError DrawingReader::FormatError(int line, const std::string& what) const {
  return platform::RunError(platform::err::kTypeMismatch, "Type mismatch: " + what + where(line, name_));
}

double DrawingReader::NumberOf(std::string_view word, int line, const char* context) const {
  const std::optional<double> v = platform::parse_number(word);
  if (!v) throw FormatError(line, platform::quoted_item(word) + " " + context + " is not a number");
  return *v;
}

std::string DrawingReader::ReadLine() {
  if (file_.at_eof()) {
    throw platform::RunError(platform::err::kInputPastEnd, "Input past end of file" + where(line_ + 1, name_));
  }
  std::string line = platform::read_line(file_);
  ++line_;
  return line;
}

void DrawingReader::ReadTitle(DrawingHeader& header) { header.title = ReadLine(); }

void DrawingReader::ReadFrameLine(DrawingHeader& header) {
  const std::string line = ReadLine();
  const std::vector<Word> words = split_words(line);
  if (words.size() < 4) throw FormatError(line_, "the frame line holds fewer than four numbers");
  double* const targets[] = {&header.xmax, &header.xmin, &header.ymax, &header.ymin};
  for (std::size_t i = 0; i < 4; ++i) *targets[i] = NumberOf(words[i].text, line_, "of the frame line");
  std::size_t rest = words[3].end;
  while (rest < line.size() && is_separator(line[rest])) ++rest;
  header.settings = platform::trim(std::string_view(line).substr(rest));
}

void DrawingReader::ReadHeadings(DrawingHeader& header) {
  header.heading1 = ReadLine();
  header.heading2 = ReadLine();
}

DrawingHeader DrawingReader::ReadHeader() {
  DrawingHeader header;
  ReadTitle(header);
  ReadFrameLine(header);
  ReadHeadings(header);
  return header;
}

std::array<std::int32_t, 4> DrawingReader::SettingsIntegers(const DrawingHeader& header) const {
  std::array<std::int32_t, 4> values{};
  const std::vector<Word> words = split_words(header.settings);
  for (std::size_t i = 0; i < values.size() && i < words.size(); ++i) {
    values[i] = platform::round_to_int32(NumberOf(words[i].text, 2, "of the settings"));
  }
  return values;
}

bool DrawingReader::AtEnd() { return platform::only_blanks_remain(file_); }

SegmentRecord DrawingReader::ReadRecord() {
  SegmentRecord record;
  double* const fields[kFieldCount] = {&record.number, &record.type, &record.colour, &record.npts,
                                       &record.fill,   &record.px,   &record.py,     &record.P1,
                                       &record.P2,     &record.P3,   &record.Rot};
  int count = 0;
  while (count < kFieldCount) {
    const std::string line = ReadLine();
    const std::vector<Word> words = split_words(line);
    if (words.empty()) continue;
    if (record.line == 0) record.line = line_;
    if (count + static_cast<int>(words.size()) > kFieldCount) {
      throw FormatError(line_, "a segment line holds more than eleven numbers");
    }
    for (const Word& w : words) *fields[count++] = NumberOf(w.text, line_, "of a segment line");
  }
  return record;
}

void DrawingReader::ReadContinuation(Segment& segment) {
  const ContinuationShape shape = ContinuationOf(segment.record);
  for (int i = 0; i < shape.text_lines; ++i) segment.text_lines.push_back(ReadLine());
  for (int i = 0; i < shape.data_lines; ++i) segment.data_lines.push_back(ReadLine());
}

Segment DrawingReader::ReadSegment() {
  Segment segment;
  segment.record = ReadRecord();
  ReadContinuation(segment);
  return segment;
}

std::vector<Point> DrawingReader::SegmentPoints(const Segment& segment) const {
  const double n = std::floor(segment.record.npts);
  const std::size_t wanted = n >= 1 ? static_cast<std::size_t>(2 * n) : 0;
  std::vector<double> numbers;
  numbers.reserve(wanted);
  for (const std::string& line : segment.data_lines) {
    for (const Word& w : split_words(line)) {
      numbers.push_back(NumberOf(w.text, segment.record.line, "in the points of the segment"));
    }
  }
  if (numbers.size() != wanted) {
    throw FormatError(segment.record.line, "the point lines of the segment hold " + std::to_string(numbers.size()) +
                                               " numbers for " + std::to_string(wanted / 2) +
                                               " points; points must stand three to a line");
  }
  std::vector<Point> points(wanted / 2);
  for (std::size_t k = 0; k < points.size(); ++k) points[k] = {numbers[2 * k], numbers[2 * k + 1]};
  return points;
}

std::vector<std::vector<double>> DrawingReader::MarginValues(const Segment& segment) const {
  const double per_line = std::floor(segment.record.npts);
  if (per_line > kMaxMarginValues) {
    throw FormatError(segment.record.line, "a margin line of more than 100 numbers");
  }
  const std::size_t wanted = per_line >= 1 ? static_cast<std::size_t>(per_line) : 0;
  std::vector<std::vector<double>> lines;
  for (const std::string& line : segment.data_lines) {
    std::vector<double>& values = lines.emplace_back();
    for (const Word& w : split_words(line)) values.push_back(NumberOf(w.text, segment.record.line, "in a margin line"));
    if (values.size() != wanted) {
      throw FormatError(segment.record.line, "a margin line holds " + std::to_string(values.size()) +
                                                 " numbers instead of " + std::to_string(wanted));
    }
  }
  return lines;
}

}  // namespace drawing
