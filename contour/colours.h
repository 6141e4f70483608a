// contour draws in the colour values and indexes it shares with ellipse
// (drawing_programs/colours.h); they run through nearly every drawing call
// of this program, so contour names them without their namespace.
#pragma once

#include "drawing_programs/colours.h"

namespace contour {

using drawing_programs::ColorIndex;
using drawing_programs::ColorValue;

using drawing_programs::kBlack;
using drawing_programs::kBlue;
using drawing_programs::kCyan;
using drawing_programs::kGreen;
using drawing_programs::kMagenta;
using drawing_programs::kRed;
using drawing_programs::kWhite;
using drawing_programs::kYellow;

using drawing_programs::ColorToIndex;
using drawing_programs::IndexToColor;
using drawing_programs::NextColor;

}  // namespace contour
