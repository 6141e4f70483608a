// Point tables turned into drawing fragments: the impact points and
// trajectory traces that a run lays over its contour or ellipse drawing.
//
// A point table is a text file: two header lines, then data lines "x y"
// (after leading blanks, a first word x and a second word y; anything after
// y is ignored; each word read as its leading number, 0 when it has none,
// and kept in single precision) in blocks ended by a line whose first word
// is "*". A data line of one word has y = 0; blank lines are skipped; the
// end of the file (or a rest of only blanks and line ends) ends the last
// block. A block holds at most 150 points: the 151st line starts the next.
//
// The fragment is a drawing file: the template drawing's first four lines,
// then one segment per block (a block of no points included), built as
//   four blanks, number, middle, n, "   0     ", pivot x, 13 blanks,
//   pivot y, tail
// with, per tag,
//   tag        fragment        middle             tail           pivot
//   DATAIMP    Swp_ImpX.asc    "  17      16  "   "  2  0  0  0"  template's
//   TORVAIMP   Swp_Imp.asc     "  17      10  "   "  3  0  0  0"  template's
//   DATATT     Swp_TTX.asc     "  20      5  "    "  0  0  1  0"  block's first point
//   TORVATT    Swp_TT.asc      "  20      3  "    "  0  0  1  0"  block's first point
//   DUVOTT     Swp_TTM.asc     "  20      3  "    "  0  0  1  0"  block's first point
// The template's pivot is the 6th and 7th word of its first segment line
// (the reference point of its first segment). The number and n are plain
// integers, the pivot the general text of a single-precision number; an
// empty trace block takes the first point of the last block that had one
// (0, 0 when none had). Points follow three to a line: seven blanks, x, two
// blanks, y, and two blanks before each further number, every coordinate
// in the pattern "0.#######0".
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace platform {
class FileTable;
}

namespace drawing {

// The first five lines of a template drawing: title, line 2, the two
// heading lines and the first segment line.
struct DrawingTemplate {
  std::array<std::string, 5> TemplateHeader;
};

// Reads the first five lines of `base`. RunError 53 when it does not exist,
// 62 when it holds fewer than five lines.
DrawingTemplate ReadDrawingTemplateHeader(platform::FileTable& files, const std::string& base);

// The fragment written for an overlay tag; std::nullopt for any other tag.
std::optional<std::string> FragmentNameOfTag(std::string_view tag);

// Writes the fragment of `tag` in the current directory from `table`,
// replacing any file of that name, and returns its name. The table is read
// whole before the fragment is opened, so a failure creates nothing. They
// go to the caller as RunError: 5 for an unknown tag, 53 for a missing
// table, 62 for a table of fewer than two lines, 13 for a template whose
// first segment line holds fewer than seven words, 6 for a coordinate
// beyond single precision, 61 or 57 when the fragment cannot be written
// whole (the partial fragment is deleted).
std::string ConvertTableToDrawing(platform::FileTable& files, const DrawingTemplate& tmpl, const std::string& table,
                                  std::string_view tag);

}  // namespace drawing
