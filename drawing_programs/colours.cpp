#include "drawing_programs/colours.h"

#include <array>
#include <cstddef>

namespace drawing_programs {

namespace {

// The colours of the indexes 1..7, in index order; also the pen cycle.
constexpr std::array<ColorValue, 7> kIndexColors = {kBlack, kRed, kGreen, kBlue, kCyan, kMagenta, kYellow};

}  // namespace

ColorValue IndexToColor(ColorIndex index) {
  if (index < 2 || index > 7) return kBlack;
  return kIndexColors[static_cast<std::size_t>(index - 1)];
}

ColorIndex ColorToIndex(ColorValue color) {
  for (std::size_t i = 1; i < kIndexColors.size(); ++i)
    if (kIndexColors[i] == color) return static_cast<ColorIndex>(i + 1);
  return 1;  // black, white and every colour off the table
}

ColorValue NextColor(ColorValue color) {
  for (std::size_t i = 0; i + 1 < kIndexColors.size(); ++i)
    if (kIndexColors[i] == color) return kIndexColors[i + 1];
  return kBlack;  // yellow closes the cycle; anything else restarts it
}

}  // namespace drawing_programs
