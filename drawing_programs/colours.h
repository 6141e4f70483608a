// The screen colours and colour indexes of the drawing elements that contour
// and ellipse share, and the pen colour cycle of hand-drawn splines.
//
// Colour value: a screen colour packed as red | green << 8 | blue << 16 (red
// is 255, blue 16711680, white 16777215). Colour index: 1 black, 2 red,
// 3 green, 4 blue, 5 cyan, 6 magenta, 7 yellow.
#pragma once

#include <cstdint>

namespace drawing_programs {

using ColorValue = std::int32_t;
using ColorIndex = std::int16_t;

inline constexpr ColorValue kBlack = 0;
inline constexpr ColorValue kRed = 255;
inline constexpr ColorValue kGreen = 65280;
inline constexpr ColorValue kBlue = 16711680;
inline constexpr ColorValue kCyan = 16776960;
inline constexpr ColorValue kMagenta = 16711935;
inline constexpr ColorValue kYellow = 65535;
inline constexpr ColorValue kWhite = 16777215;

// Index 2..7 -> its colour; every other index (1 included) -> black.
ColorValue IndexToColor(ColorIndex index);
// Exact table colours -> their index; black, white and any other value -> 1.
ColorIndex ColorToIndex(ColorValue color);
// Pen colour of the next hand-drawn spline: black, red, green, blue, cyan,
// magenta, yellow, then black again; any value off the cycle gives black.
ColorValue NextColor(ColorValue color);

}  // namespace drawing_programs
