// The open-time pass over a large ASCII data file, taken apart by several
// threads at once. Plain records hold nothing but numbers separated by
// blanks and line ends, and a record is counted in items, so a stretch of
// the file cut at a blank can be read on its own: which variable its first
// value belongs to is known once the values before it are counted.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace platform {
class File;
}

namespace datafiles {

// How the stretch is shared out: at most `threads` parts, none shorter
// than `min_part_bytes`. A stretch too short for two parts is not scanned.
struct PlainScanPlan {
  int threads = 8;
  std::int64_t min_part_bytes = 4 << 20;
};

// Up to eight threads, as many as the machine has cores.
PlainScanPlan DefaultPlainScanPlan();

// What the records of the stretch hold, by variable 1..n (index 0 unused).
struct PlainScan {
  std::int64_t values = 0;          // how many values, a whole number of records
  std::vector<double> max;          // the largest, the first of equal ones; -inf without records
  std::vector<double> min;          // the same for the smallest other than -1; +inf
  std::vector<char> saw_minus_one;  // whether a -1 was among the values
  std::vector<double> last;         // the last record's values
};

// The bytes of `file` from `begin` (from 0) to its end as records of `n`
// values, each a plain number (numbers.h, parse_plain_prefix) rounded to
// single precision. Nothing when the stretch is short, or when it holds
// anything else (a comma, a quote, a D exponent, a word, a value beyond a
// single, a last record cut short, a last value with no separator after
// it ...): the records are then read one by one, by the reader's general
// rules, which also tell what was wrong. A stop signal
// (platform/stop_signals.h) ends every thread at its next block and then
// the program (platform::ProgramEnd), once they are back.
std::optional<PlainScan> ScanPlainRecords(const platform::File& file, std::int64_t begin, int n,
                                          const PlainScanPlan& plan);

}  // namespace datafiles
