#include "statistics/ostrel_traj_writer.h"

#include <cmath>
#include <limits>
#include <utility>

#include "platform/file_table.h"
#include "platform/number_pattern.h"
#include "platform/printed_line.h"
#include "platform/run_error.h"

namespace statistics {

namespace {

constexpr std::size_t kFieldWidth = 33;
constexpr const char* kValuePattern = "###0.0000000";
constexpr const char* kValueEnd = "    ,";

void check_index(const std::vector<std::string>& array, int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= array.size())
    throw platform::RunError(platform::err::kSubscript);
}

// A 32-bit value kept as a 16-bit one.
std::int16_t narrow(std::int32_t value) {
  if (value < std::numeric_limits<std::int16_t>::min() || value > std::numeric_limits<std::int16_t>::max())
    throw platform::RunError(platform::err::kOverflow);
  return static_cast<std::int16_t>(value);
}

// Counters of the write loops are 16-bit: a count of 32767 would pass their range.
void check_count(int count) {
  if (count >= std::numeric_limits<std::int16_t>::max()) throw platform::RunError(platform::err::kOverflow);
}

// The fields of index 1..n, or the one field of index 0 when n is 0.
int first_field(int n) { return n == 0 ? 0 : 1; }

std::string padded_fields(const std::vector<std::string>& texts, int n) {
  std::string line;
  for (int i = first_field(n); i <= n; ++i) {
    const std::string& text = texts.at(static_cast<std::size_t>(i));
    line += text;
    line.append(kFieldWidth - text.size(), ' ');
    line += ',';
  }
  return line;
}

void check_field_texts(const std::vector<std::string>& texts, int n) {
  if (texts.empty()) throw platform::RunError(platform::err::kSubscript);
  for (int i = first_field(n); i <= n; ++i)
    if (texts.at(static_cast<std::size_t>(i)).size() > kFieldWidth) throw platform::RunError(platform::err::kInvalidCall);
}

}  // namespace

clsOutputOstrelTraj::~clsOutputOstrelTraj() {
  try {
    CloseFile();
  } catch (const platform::RunError&) {
    // An error already on its way out is the one to report.
  }
}

void clsOutputOstrelTraj::make_table(int vars, int events) {
  values_.assign(static_cast<std::size_t>(vars + 1) * static_cast<std::size_t>(events + 1), 0.0);
  table_vars_ = vars;
  table_events_ = events;
}

double& clsOutputOstrelTraj::cell(int event_number, int index) {
  if (index < 0 || index > table_vars_ || event_number < 0 || event_number > table_events_)
    throw platform::RunError(platform::err::kSubscript);
  return values_[static_cast<std::size_t>(index) * static_cast<std::size_t>(table_events_ + 1) +
                 static_cast<std::size_t>(event_number)];
}

void clsOutputOstrelTraj::NumAcros(std::int16_t n) {
  if (n < 0) throw platform::RunError(platform::err::kSubscript);
  if (num_events_ != 0) make_table(n, num_events_);
  names_.assign(static_cast<std::size_t>(n) + 1, std::string());
  units_.assign(static_cast<std::size_t>(n) + 1, std::string());
  num_acros_ = n;
}

void clsOutputOstrelTraj::NumEvents(std::int16_t n) {
  if (n < 0) throw platform::RunError(platform::err::kSubscript);
  if (num_acros_ != 0) make_table(num_acros_, n);
  event_names_.assign(static_cast<std::size_t>(n) + 1, std::string());
  num_events_ = n;
}

void clsOutputOstrelTraj::Acronym(std::int16_t index, const std::string& name) {
  check_index(names_, index);
  names_[static_cast<std::size_t>(index)] = name;
}

void clsOutputOstrelTraj::Units(std::int16_t index, const std::string& text) {
  check_index(units_, index);
  units_[static_cast<std::size_t>(index)] = text;
}

void clsOutputOstrelTraj::EventName(std::int16_t index, const std::string& name) {
  check_index(event_names_, index);
  event_names_[static_cast<std::size_t>(index)] = name;
}

void clsOutputOstrelTraj::Group(std::int32_t value) { group_ = narrow(value); }

void clsOutputOstrelTraj::Run(std::int32_t value) { run_ = narrow(value); }

void clsOutputOstrelTraj::value(std::int16_t event_number, std::int16_t index, double v) {
  double& target = cell(event_number, index);
  if (!std::isfinite(v)) throw platform::RunError(platform::err::kOverflow);
  target = v;
}

void clsOutputOstrelTraj::OpenFile(const std::string& file_name) {
  CloseFile();
  file_number_ = files_.open_free(file_name, platform::OpenMode::Output);
}

void clsOutputOstrelTraj::CloseFile() {
  // The number is given up first: a failed close leaves nothing to close again.
  const int number = std::exchange(file_number_, 0);
  if (number != 0) files_.close(number);
}

int clsOutputOstrelTraj::open_file_number() const {
  if (file_number_ == 0 || !files_.is_open(file_number_)) throw platform::RunError(platform::err::kBadFileNumber);
  return file_number_;
}

void clsOutputOstrelTraj::WriteHeader() {
  platform::File& out = files_.get(open_file_number());
  check_count(num_acros_);
  check_count(num_events_);
  check_field_texts(names_, num_acros_);
  check_field_texts(units_, num_acros_);

  platform::print_line(out, " " + title_);
  platform::print_line(out, " " + platform::printed_number(run_number_));
  platform::print_line(out, " " + platform::printed_number(num_acros_));
  platform::print_line(out, " " + platform::printed_number(num_events_));
  for (int e = 1; e <= num_events_; ++e) platform::print_line(out, " " + event_names_[static_cast<std::size_t>(e)]);
  platform::print_line(out, " " + padded_fields(names_, num_acros_));
  platform::print_line(out, padded_fields(units_, num_acros_));
}

void clsOutputOstrelTraj::WriteRecord() {
  platform::File& out = files_.get(open_file_number());
  check_count(num_acros_);
  check_count(num_events_);
  // Every line is made before the first is written.
  std::vector<std::string> lines;
  for (int e = 0; e <= num_events_; ++e) {
    std::string line = " ";
    for (int i = first_field(num_acros_); i < num_acros_; ++i)
      line += platform::format_pattern(cell(e, i), kValuePattern) + kValueEnd;
    line += platform::printed_number(cell(e, num_acros_), platform::Precision::Double) + kValueEnd;
    lines.push_back(std::move(line));
  }
  for (const auto& line : lines) platform::print_line(out, line);
}

}  // namespace statistics
