#include "datafiles/plain_record_scan.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <system_error>
#include <thread>

#include "platform/file_table.h"
#include "platform/numbers.h"
#include "platform/run_error.h"
#include "platform/stop_signals.h"

namespace datafiles {

namespace {

constexpr std::size_t kBlock = 256 << 10;
// Every plain number the reader takes in place is shorter than this (up
// to 19 significant digits); a longer item, such as one with a great many
// leading zeros, leaves the scan to the reader.
constexpr std::size_t kLongestItem = 128;
// How far from its planned place a part may begin: the first blank or line
// end after it must come within this many bytes.
constexpr std::size_t kCutSearch = 4096;

constexpr double kInfinity = std::numeric_limits<double>::infinity();

bool is_separator(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// One part of the stretch, its values by their place in the records: place
// 0 is the variable of the part's first value, whichever that turns out to be.
struct Part {
  std::int64_t begin = 0, end = 0;  // file offsets; a part ends where the next begins, at a separator
  bool ends_file = false;           // the last part, which ends where the file does
  bool plain = false;               // every byte was taken
  std::int64_t values = 0;
  std::vector<double> max, min, last;
  std::vector<char> saw_minus_one;
};

void scan_part(const platform::File& file, int n, Part& part) {
  const auto places = static_cast<std::size_t>(n);
  part.max.assign(places, -kInfinity);
  part.min.assign(places, kInfinity);
  part.last.assign(places, 0.0);
  part.saw_minus_one.assign(places, 0);
  const auto buffer = std::make_unique<char[]>(kBlock);
  std::int64_t next = part.begin;  // the next byte to read
  const char* p = buffer.get();
  const char* end = p;
  std::size_t place = 0;
  for (;;) {
    // A whole item in view before it is taken: more bytes when few are left.
    if (static_cast<std::size_t>(end - p) < kLongestItem && next < part.end) {
      // A stop signal ends the part here; the scan says so once the threads are back.
      if (platform::stop_signals::requested() != 0) return;
      const auto kept = static_cast<std::size_t>(end - p);
      std::memmove(buffer.get(), p, kept);
      const auto want = static_cast<std::size_t>(std::min<std::int64_t>(
          static_cast<std::int64_t>(kBlock - kept), part.end - next));
      if (file.read_at(next, buffer.get() + kept, want) != want) return;  // the file was cut meanwhile
      next += static_cast<std::int64_t>(want);
      p = buffer.get();
      end = p + kept + want;
    }
    while (p != end && is_separator(*p)) ++p;
    if (static_cast<std::size_t>(end - p) < kLongestItem && next < part.end) continue;
    if (p == end) break;
    double v;
    const char* const q = platform::parse_plain_prefix(p, end, v);
    // A value the end of the file closes may be cut short: the reader refuses it.
    if (q == nullptr || (q == end ? next < part.end || part.ends_file : !is_separator(*q))) return;
    p = q;
    const auto single = static_cast<float>(v);
    if (std::isinf(single)) return;
    const auto d = static_cast<double>(single);
    if (d > part.max[place]) part.max[place] = d;
    // TIME keeps -1 out of its minimum: which place is TIME is not known yet.
    if (d == -1.0) {
      part.saw_minus_one[place] = 1;
    } else if (d < part.min[place]) {
      part.min[place] = d;
    }
    part.last[place] = d;
    if (++place == places) place = 0;
    ++part.values;
  }
  part.plain = true;
}

void scan_part_or_give_up(const platform::File& file, int n, Part& part) {
  try {
    scan_part(file, n, part);
  } catch (const platform::RunError&) {
    part.plain = false;  // the reader meets the fault again and reports it
  }
}

// Where the parts begin: near equal shares of [begin, length), each moved
// on to the next separator. Nothing when one is too far.
std::optional<std::vector<std::int64_t>> cut(const platform::File& file, std::int64_t begin, std::int64_t length,
                                             int parts) {
  std::vector<std::int64_t> starts{begin};
  char window[kCutSearch];
  for (int k = 1; k < parts; ++k) {
    const std::int64_t planned = std::max(starts.back(), begin + (length - begin) * k / parts);
    const std::size_t got = file.read_at(planned, window, sizeof window);
    const char* const at = std::find_if(window, window + got, is_separator);
    if (at == window + got) return std::nullopt;
    starts.push_back(planned + (at - window));
  }
  return starts;
}

}  // namespace

PlainScanPlan DefaultPlainScanPlan() {
  const unsigned cores = std::thread::hardware_concurrency();
  return PlainScanPlan{static_cast<int>(std::clamp(cores, 1U, 8U)), 4 << 20};
}

std::optional<PlainScan> ScanPlainRecords(const platform::File& file, std::int64_t begin, int n,
                                          const PlainScanPlan& plan) {
  if (n <= 0 || plan.min_part_bytes <= 0) return std::nullopt;
  std::vector<Part> parts;
  try {
    const std::int64_t length = file.length();
    const std::int64_t count = std::min<std::int64_t>(plan.threads, (length - begin) / plan.min_part_bytes);
    if (count < 2) return std::nullopt;
    const std::optional<std::vector<std::int64_t>> starts = cut(file, begin, length, static_cast<int>(count));
    if (!starts) return std::nullopt;
    parts.resize(starts->size());
    for (std::size_t k = 0; k < parts.size(); ++k) {
      parts[k].begin = (*starts)[k];
      parts[k].end = k + 1 < parts.size() ? (*starts)[k + 1] : length;
      parts[k].ends_file = k + 1 == parts.size();
    }
  } catch (const platform::RunError&) {
    return std::nullopt;
  }

  std::vector<std::thread> workers;
  for (std::size_t k = 1; k < parts.size(); ++k) {
    Part& part = parts[k];
    try {
      workers.emplace_back([&file, n, &part] { scan_part_or_give_up(file, n, part); });
    } catch (const std::system_error&) {
      scan_part_or_give_up(file, n, part);  // no thread to be had: this one does it
    }
  }
  scan_part_or_give_up(file, n, parts[0]);
  for (std::thread& worker : workers) worker.join();
  platform::stop_signals::check();

  // The parts in file order, each turned by the values before it; strict
  // comparisons keep the first of equal values, as one pass through the
  // file does (0 and -0 tell them apart).
  const auto size = static_cast<std::size_t>(n) + 1;
  PlainScan scan{0, std::vector<double>(size, -kInfinity), std::vector<double>(size, kInfinity),
                 std::vector<char>(size, 0), std::vector<double>(size, 0.0)};
  for (const Part& part : parts) {
    if (!part.plain) return std::nullopt;
    for (std::size_t place = 0; place < static_cast<std::size_t>(n); ++place) {
      const std::size_t variable = static_cast<std::size_t>((scan.values + static_cast<std::int64_t>(place)) % n) + 1;
      if (part.max[place] > scan.max[variable]) scan.max[variable] = part.max[place];
      if (part.min[place] < scan.min[variable]) scan.min[variable] = part.min[place];
      scan.saw_minus_one[variable] |= part.saw_minus_one[place];
    }
    scan.values += part.values;
  }
  if (scan.values % n != 0) return std::nullopt;  // a last record cut short

  // The last record: each variable's last value, from the last part that has one.
  std::vector<char> found(size, 0);
  std::int64_t part_end = scan.values;
  for (auto part = parts.rbegin(); part != parts.rend(); ++part) {
    const std::int64_t part_begin = part_end - part->values;
    const std::int64_t seen = std::min<std::int64_t>(n, part->values);
    for (std::int64_t place = 0; place < seen; ++place) {
      const auto variable = static_cast<std::size_t>((part_begin + place) % n) + 1;
      if (found[variable]) continue;
      found[variable] = 1;
      scan.last[variable] = part->last[static_cast<std::size_t>(place)];
    }
    part_end = part_begin;
  }
  return scan;
}

}  // namespace datafiles
