#include "datafiles/ascii_record.h"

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
  taken = error = glued = 0;
  bad_item.clear();
  first_glued = 0;
  blank_separated = false;
  end = platform::ItemEnd::LineEnd;
}

void AsciiRecord::refuse(int number, std::string text) {
  if (error != 0) return;
  error = number;
  bad_item = std::move(text);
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
      r.refuse(err::kTypeMismatch, platform::text_at(f, at));
      r.end = item.end;
      continue;
    }
    if (item.glued && r.glued++ == 0) r.first_glued = at;
    r.end = item.end;
    if (item.error != 0) {
      r.refuse(item.error, item.text);
      continue;
    }
    double v = item.value;
    if (index <= values) {
      const auto single = static_cast<float>(v);
      if (std::isinf(single)) {
        r.refuse(err::kOverflow, platform::text_at(f, at));
        continue;
      }
      v = static_cast<double>(single);
    } else {
      try {
        v = platform::round_to_int32(v);
      } catch (const RunError& e) {
        r.refuse(e.number(), platform::text_at(f, at));
        continue;
      }
    }
    r.items[static_cast<std::size_t>(index)] = v;
    r.good[static_cast<std::size_t>(index)] = 1;
  }
  return true;
}

}  // namespace datafiles
