#include "datafiles/ascii_record.h"

#include <algorithm>
#include <cmath>

#include "platform/file_table.h"
#include "platform/numbers.h"
#include "platform/run_error.h"

namespace datafiles {

using platform::RunError;
namespace err = platform::err;

void AsciiRecord::reset(int count) {
  items.assign(static_cast<std::size_t>(count) + 1, 0.0);
  good.assign(static_cast<std::size_t>(count) + 1, 0);
  taken = error = glued = bad_index = 0;
  bad_item.clear();
  blank_separated = open_at_end = false;
}

void AsciiRecord::refuse(int number, std::string text, int index) {
  if (error != 0) return;
  error = number;
  bad_item = std::move(text);
  bad_index = index;
}

bool TakeItems(platform::File& f, int count, int values, bool join_glued, AsciiRecord& r) {
  platform::NumberItem item;
  while (r.taken < count) {
    const std::int64_t at = f.position();
    if (!platform::take_number_item(f, item)) return false;
    const int index = ++r.taken;
    if (item.end == platform::ItemEnd::Item) r.blank_separated = true;
    if (item.glued && join_glued) {
      platform::take_number_item(f, item);
      r.refuse(err::kTypeMismatch, platform::text_at(f, at), index);
      continue;
    }
    r.open_at_end = item.open_at_end;
    if (item.glued) ++r.glued;
    if (item.error != 0) {
      r.refuse(item.error, item.text, index);
      continue;
    }
    double v;
    try {
      v = index <= values ? platform::to_single(item.value) : platform::round_to_int32(item.value);
    } catch (const RunError& e) {
      r.refuse(e.number(), platform::text_at(f, at), index);
      continue;
    }
    r.items[static_cast<std::size_t>(index)] = v;
    r.good[static_cast<std::size_t>(index)] = 1;
  }
  return true;
}

bool TakeRecordItems(platform::File& f, int count, int values, AsciiRecord& r) {
  const std::int64_t start = f.position();
  r.reset(count);
  const bool whole = TakeItems(f, count, values, false, r);
  if (!whole || r.glued == 0 || !r.blank_separated) return whole;
  f.seek(start);
  r.reset(count);
  return TakeItems(f, count, values, true, r);
}

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }
bool is_line_end(char c) { return c == '\r' || c == '\n'; }

// Room for a record: ordinary values take 16 characters.
std::size_t record_room(int count) { return 64 + 48 * static_cast<std::size_t>(count); }

}  // namespace

bool TakePlainRecord(platform::File& f, int count, int values, double* out) {
  // A record wider than the buffer can hold is left to the general road.
  const std::size_t want = std::min(record_room(count), platform::File::kBlockBytes);
  const std::string_view text = f.buffered(want);
  // Fewer bytes than asked for: the file ends where the text does.
  const bool file_ends = text.size() < want;
  const char* p = text.data();
  const char* const end = p + text.size();
  for (int i = 0; i < count; ++i) {
    while (p != end && (is_blank(*p) || is_line_end(*p))) ++p;
    double v;
    p = platform::parse_plain_prefix(p, end, v);
    // The item must end with the number, at a blank or a line end. One the
    // file's end closes may be cut short: the general rules refuse it.
    if (p == nullptr || p == end || (!is_blank(*p) && !is_line_end(*p))) return false;
    if (i < values) {
      const auto single = static_cast<float>(v);
      if (std::isinf(single)) return false;
      out[i] = static_cast<double>(single);
    } else {
      const double whole = platform::round_half_even(v);
      if (!(whole >= -2147483648.0 && whole <= 2147483647.0)) return false;
      out[i] = whole;
    }
    // The blanks after the item, then one line end if there is one.
    while (p != end && is_blank(*p)) ++p;
    if (p == end) {
      if (!file_ends) return false;
    } else if (*p == '\r') {
      if (++p == end && !file_ends) return false;
      if (p != end && *p == '\n') ++p;
    } else if (*p == '\n') {
      ++p;
    } else if (*p == ',') {
      return false;
    }
  }
  f.skip(static_cast<std::size_t>(p - text.data()));
  return true;
}

}  // namespace datafiles
