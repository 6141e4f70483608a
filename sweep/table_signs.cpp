#include "sweep/table_signs.h"

#include <string_view>
#include <vector>

#include "platform/file_names.h"
#include "platform/move_by_copy.h"
#include "platform/item_reader.h"
#include "platform/numbers.h"
#include "platform/opened_file.h"
#include "platform/printed_line.h"
#include "platform/run_error.h"

namespace sweep {

namespace {

// Split at every single blank: two blanks in a row give an empty word.
std::vector<std::string> words_of(const std::string& line) {
  std::vector<std::string> words;
  std::size_t start = 0;
  for (;;) {
    const std::size_t blank = line.find(' ', start);
    words.push_back(line.substr(start, blank - start));
    if (blank == std::string::npos) return words;
    start = blank + 1;
  }
}

const std::string& word(const std::vector<std::string>& words, std::size_t index) {
  if (index >= words.size()) throw platform::RunError(platform::err::kSubscript);
  return words[index];
}

platform::PrintedLine converted_line(const std::string& item) {
  const std::vector<std::string> words = words_of(item);
  platform::PrintedLine line;
  if (word(words, 1) == "*") {
    for (std::size_t i = 1; i < words.size(); ++i) line.text(words[i]).zone();
    return line;
  }
  const double x = platform::to_single(platform::leading_number(words[1]));
  const double y = platform::to_single(platform::leading_number(word(words, 2)));
  // y keeps its single-precision value; written negated at double precision.
  line.number(x, platform::Precision::Single).zone().number(-y, platform::Precision::Double);
  return line;
}

}  // namespace

void ConvertTableSign(platform::FileTable& files, const std::string& table) {
  {
    platform::OpenedFile in(files, table, platform::OpenMode::Input);
    platform::OpenedFile out(files, kTablorTempName, platform::OpenMode::Output);
    for (int heading = 0; heading < 2; ++heading) platform::print_line(out.file(), platform::read_line(in.file()));
    // A rest of only blanks and line ends ends the table.
    while (!platform::only_blanks_remain(in.file()))
      platform::print_line(out.file(), converted_line(platform::read_string_item(in.file())));
    out.close();
  }
  try {
    platform::names::move_over(kTablorTempName, table);
  } catch (const platform::RunError&) {
    platform::names::remove_file(kTablorTempName);  // the table as it was, and no working file beside it
    throw;
  }
}

}  // namespace sweep
