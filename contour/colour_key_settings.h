// The values of contour's settings key "Software\Trelvane\Contour" that the
// graph window and the colour key editor read and write: the key colours
// "color0".."color15", the class count "npoints" (read as "Npoints"), the
// marker size "Psize" (read as "psize"), the bounds "range0".."range15" and
// the key position "top", "left". Numbers are stored as Str text (a leading
// blank when not negative); readers take a text's leading number and round
// halves to even where they need a whole number.
#pragma once

#include <array>
#include <string>

#include "contour/colours.h"
#include "platform/runtime.h"

namespace platform {
class SettingsStore;
}

namespace contour {

// The design colours of the key classes 0..15 (the defaults of "color0"..).
inline constexpr std::array<ColorValue, 16> kKeyDesignColours{
    4194368, 12583104, 16711935, 4194304, 12582912, 16711680, 16776960, 16384,
    49152,   65280,    49344,    65535,   16576,    33023,    192,      255};

// What the graph window's load reads.
struct GraphKeySettings {
  std::array<ColorValue, 16> colours{};
  int num_colors = 16;   // NumColors, kept within 1..16
  std::string size_text = "3";  // the size list's text: the stored size in shortest form
  int marker_size = 2;   // MarkerSize = stored size - 1, kept within 1..10
  double top = 0, left = 0;  // KeyTop, KeyLeft
};
GraphKeySettings ReadGraphKeySettings(platform::Runtime rt, platform::SettingsStore& store);

// "Save to file": the editor's 16 swatch colours, the two list texts as they
// stand and the 16 bound texts (stored as the Str text of their leading
// number, so a box that holds no number stores " 0").
void SaveColourKey(platform::Runtime rt, platform::SettingsStore& store, const std::array<ColorValue, 16>& colours,
                   const std::string& number_text, const std::string& size_text,
                   const std::array<std::string, 16>& bound_texts);

// What "Restore Default" reads, with the key's current colours as defaults.
struct RestoredColourKey {
  std::array<ColorValue, 16> colours{};
  int num_colors = 16;  // kept within 1..16
  int marker_size = 3;  // the stored size itself, kept within 1..10
};
RestoredColourKey ReadColourKeyDefaults(platform::Runtime rt, platform::SettingsStore& store,
                                        const std::array<ColorValue, 16>& current_key);

// "top" and "left": Str text of the single-precision value, blanks to 20.
void WriteKeyPosition(platform::Runtime rt, platform::SettingsStore& store, double top, double left);
std::string KeyPositionText(double value);

}  // namespace contour
