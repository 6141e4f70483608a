#include "statistics/tle_file.h"

#include "accuracy/run_state.h"
#include "platform/file_table.h"
#include "platform/item_reader.h"
#include "platform/numbers.h"
#include "platform/run_error.h"
#include "statistics/vesk_main_window.h"

namespace statistics {

namespace {

using platform::RunError;

// Closes the TLE file's number on every way out.
struct NumberCloser {
  platform::FileTable& files;
  int number;
  ~NumberCloser() { files.close(number); }
};

// The next item as a number. The shared reader takes an empty item for 0;
// here it is refused like any other item that is not a number.
double number_item(platform::File& f, int item) {
  const std::int64_t start = f.position();
  const std::string text = platform::trim(platform::read_string_item(f));
  f.seek(start);
  if (text.empty()) throw RunError(platform::err::kTypeMismatch, "item " + std::to_string(item) + " is empty");
  try {
    return platform::read_number_item(f);
  } catch (const RunError& e) {
    if (e.number() != platform::err::kTypeMismatch) throw;
    throw RunError(e.number(), "item " + std::to_string(item) + " is not a number");
  }
}

}  // namespace

void ReadTleFile(accuracy::RunState& s, platform::FileTable& files) {
  int item = 0;
  try {
    files.open(kTleFileNumber, s.TleFileName, platform::OpenMode::Input);
    NumberCloser closer{files, kTleFileNumber};
    platform::File& f = files.get(kTleFileNumber);
    s.TleTitle = platform::read_line(f);
    for (item = 1; item <= static_cast<int>(s.TleValues.size()); ++item) {
      s.TleValues[static_cast<std::size_t>(item - 1)] = number_item(f, item);
    }
  } catch (const RunError& e) {
    std::string what = e.description();
    if (e.number() == platform::err::kInputPastEnd && item >= 1) {
      what = "it ends before number " + std::to_string(item) + " of 9";
    } else if (e.number() == platform::err::kInputPastEnd) {
      what = "it has no title line";
    }
    throw RunError(e.number(), "TLE file " + s.TleFileName + ": " + what);
  }
}

}  // namespace statistics
