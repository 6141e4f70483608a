#include "platform/printed_line.h"

#include <algorithm>

#include "platform/file_table.h"

namespace platform {

namespace {
constexpr int kZoneWidth = 14;
}

PrintedLine::PrintedLine(int start_column) : column_(std::max(start_column, 1)) {}

PrintedLine& PrintedLine::text(std::string_view s) {
  text_ += s;
  // A line end inside the text starts the count again.
  const std::size_t last_end = s.find_last_of("\r\n");
  if (last_end == std::string_view::npos) {
    column_ += static_cast<int>(s.size());
  } else {
    column_ = static_cast<int>(s.size() - last_end);
  }
  return *this;
}

PrintedLine& PrintedLine::number(double value, Precision precision) {
  // A number holds no line end: no need to look for one, as text() does.
  const std::string printed = printed_number(value, precision);
  text_ += printed;
  column_ += static_cast<int>(printed.size());
  return *this;
}

PrintedLine& PrintedLine::zone() {
  // Always on to the next zone, also from the first column of one.
  const int next = ((column_ - 1) / kZoneWidth + 1) * kZoneWidth + 1;
  return spc(next - column_);
}

PrintedLine& PrintedLine::tab(int column) {
  column = std::max(column, 1);
  if (column_ > column) {
    text_ += "\r\n";
    column_ = 1;
  }
  return spc(column - column_);
}

PrintedLine& PrintedLine::spc(int count) {
  if (count > 0) {
    text_.append(static_cast<std::size_t>(count), ' ');
    column_ += count;
  }
  return *this;
}

std::string printed_number(double value, Precision precision) {
  std::string out = general_number(value, precision);
  if (out.front() != '-') out.insert(out.begin(), ' ');
  out.push_back(' ');
  return out;
}

void print_line(File& file, const PrintedLine& line) { print_line(file, line.str()); }

void print_line(File& file, std::string_view text) {
  std::string bytes;
  bytes.reserve(text.size() + 2);
  bytes += text;
  bytes += "\r\n";
  file.write(bytes);
}

}  // namespace platform
