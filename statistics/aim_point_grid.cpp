#include "statistics/aim_point_grid.h"

#include <algorithm>
#include <cmath>

#include "platform/run_error.h"

namespace statistics {

namespace {
constexpr std::size_t kClearedEntries = 15;
constexpr std::size_t kTableSize = 1 + accuracy::RunState::kRangeTableLimit;  // entry 0 unused
}  // namespace

void AimPointGridBuilder::reset() {
  if (s_.RangeTable.size() < kTableSize) s_.RangeTable.resize(kTableSize, 0.0);
  std::fill(s_.RangeTable.begin() + 1, s_.RangeTable.begin() + 1 + kClearedEntries, 0.0);
  s_.RangeCount = 0;
  s_.FirstAngle = s_.LastAngle = s_.AngleStep = 0;
  // A file without records leaves no grid, not the count of an earlier run.
  s_.AngleCount = 0;
}

void AimPointGridBuilder::start(double range, double angle) {
  s_.RangeCount = 1;
  s_.RangeTable[1] = range;
  s_.FirstAngle = s_.LastAngle = angle;
  s_.AngleCount = 1;
}

void AimPointGridBuilder::add(double range, double angle) {
  const auto first = s_.RangeTable.begin() + 1;
  const bool known = std::any_of(first, first + s_.RangeCount,
                                 [range](double entry) { return std::abs(range - entry) < kGridTolerance; });
  if (!known) {
    ++s_.RangeCount;
    if (s_.RangeCount >= kRangeWarningFrom) {
      ui_.message_box("Number Ranges Exceeds Limit", platform::mb::kOkOnly | platform::mb::kExclamation,
                      "Array Size Error");
    }
    if (s_.RangeCount > accuracy::RunState::kRangeTableLimit) {
      throw platform::RunError(platform::err::kSubscript, "More than 500 distinct ranges");
    }
    s_.RangeTable[static_cast<std::size_t>(s_.RangeCount)] = range;
  }
  if (std::abs(angle - s_.LastAngle) > kGridTolerance) {
    s_.AngleStep = std::abs(angle - s_.LastAngle);
    s_.LastAngle = angle;
    ++s_.AngleCount;
  }
}

}  // namespace statistics
