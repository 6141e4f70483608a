// clsInputTorvaTrajFile: writing the ASCII form, header and records.
//
// Header: "1" + title; the counts line " 0   0   N "; the acronyms in
// 16-character fields (longer ones cut to 15 characters and a blank), five a
// line. Records: values "###0.0000000" at columns 1, 17, 33, 49, 65, each
// group of five starting a new line. A value that reaches the next value's
// column (16 characters wide or more) sends the next value to that column of
// a new line, so two values never run together. Lines end in CR LF.
#include <cmath>

#include "datafiles/error_trap.h"
#include "datafiles/torva_traj_file.h"
#include "platform/number_pattern.h"
#include "platform/printed_line.h"
#include "platform/run_error.h"

namespace datafiles {

namespace {

using platform::RunError;
namespace err = platform::err;

// Taken apart once: writers format millions of values with it.
const platform::NumberPattern& value_pattern() {
  static const platform::NumberPattern pattern("###0.0000000");
  return pattern;
}
constexpr const char* kLineEnd = "\r\n";
constexpr int kFieldWidth = 16;
constexpr int kFieldsPerLine = 5;

std::string acronym_field(const std::string& acronym) {
  if (acronym.size() >= kFieldWidth) return acronym.substr(0, kFieldWidth - 1) + ' ';
  return acronym + std::string(kFieldWidth - acronym.size(), ' ');
}

}  // namespace

void clsInputTorvaTrajFile::WriteHeaderInfo() {
  note_write(trap_run_error(rt_.ui, kErrorPrefix, "WriteHeaderInfo", [&] {
    platform::File& f = writing_file();
    std::string text = "1" + title_ + kLineEnd;
    text += platform::printed_number(0) + " " + platform::printed_number(0) + " " + platform::printed_number(n_);
    text += kLineEnd;
    for (int i = 1; i <= n_; ++i) {
      if (static_cast<std::size_t>(i) >= acronyms_.size()) throw RunError(err::kSubscript);
      text += acronym_field(acronyms_[static_cast<std::size_t>(i)]);
      if (i % kFieldsPerLine == 0 || i == n_) text += kLineEnd;
    }
    f.write(text);
  }));
}

void clsInputTorvaTrajFile::WriteRecord() {
  note_write(trap_run_error(rt_.ui, kSpacedErrorPrefix, "WriteRecord", [&] {
    platform::File& f = writing_file();
    for (int i = 1; i <= n_; ++i) {
      // The format has no text for these; refuse the record before writing any of it.
      if (!std::isfinite(values_[static_cast<std::size_t>(i)])) throw RunError(err::kOverflow);
    }
    std::string& line = record_text_;
    line.clear();
    int column = 1;
    for (int i = 1; i <= n_; ++i) {
      const int place = (i - 1) % kFieldsPerLine;
      if (place == 0) {
        if (i > 1) line += kLineEnd;
        column = 1;
      } else {
        const int target = 1 + kFieldWidth * place;
        if (column < target) {
          line.append(static_cast<std::size_t>(target - column), ' ');
        } else {
          line += kLineEnd;
          line.append(static_cast<std::size_t>(target - 1), ' ');
        }
        column = target;
      }
      const std::string text = value_pattern().format(values_[static_cast<std::size_t>(i)]);
      line += text;
      column += static_cast<int>(text.size());
    }
    if (n_ > 0) line += kLineEnd;
    f.write(line);
  }));
}

}  // namespace datafiles
