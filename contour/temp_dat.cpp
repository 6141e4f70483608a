#include "contour/temp_dat.h"

#include <cmath>

#include "platform/item_reader.h"
#include "platform/quoted_record.h"

namespace contour {

void WriteTempDat(platform::File& file, const std::vector<TempDatSpline>& splines) {
  for (const TempDatSpline& s : splines) {
    const long long colour = static_cast<long long>(std::trunc(s.colour_index));
    for (std::size_t k = 0; k < s.x.size() && k < s.y.size(); ++k) {
      platform::QuotedRecord rec;
      rec.number(s.x[k]).number(s.y[k]).integer(k == 0 ? 0 : 1).integer(colour).number(s.value);
      rec.write_to(file);
    }
  }
}

TempDatContent ReadTempDat(platform::File& file) {
  TempDatContent out;
  std::optional<TempDatSpline> current;
  auto add_point = [&](double x, double y) {
    if (!current) return;
    if (current->x.size() >= static_cast<std::size_t>(kMaxSplinePoints)) {
      throw platform::RunError(platform::err::kSubscript);
    }
    current->x.push_back(x);
    current->y.push_back(y);
  };
  try {
    while (!platform::only_blanks_remain(file)) {
      const double x = platform::read_number_item(file);
      const double y = platform::read_number_item(file);
      const int pen = platform::read_int16_item(file);
      const double colour = platform::read_number_item(file);
      // The colour index is a whole number; its whole part must fit the
      // 16-bit index the drawing takes (and writes back).
      if (!(colour > -32769 && colour < 32768)) throw platform::RunError(platform::err::kOverflow);
      const double value = platform::read_number_item(file);
      const bool last = platform::only_blanks_remain(file);
      if (last) {
        add_point(x, y);
        if (current) out.splines.push_back(*current);
        current.reset();
        break;
      }
      if (pen >= 1) {
        add_point(x, y);
        continue;
      }
      if (current) out.splines.push_back(*current);
      current = TempDatSpline{colour, value, {x}, {y}};
    }
  } catch (const platform::RunError& e) {
    out.error = e;
  }
  return out;
}

}  // namespace contour
