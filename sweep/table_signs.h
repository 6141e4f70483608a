// The sign conversion of a table that TABLOR has left (TABLOIMP.ASC,
// TABLOTT.ASC, TABLOTTM.ASC): only the two coordinate columns are kept and
// the second one changes sign, so the table suits sweep's drawings.
//
// The table: two heading lines, then one item a line (read item by item, so
// a comma splits a line in two), each split at every single blank into
// words counted from 0 (two blanks give an empty word). Word 1 "*" ends a
// block; any other line is a point with x in word 1 and y in word 2 (each
// its leading number, 0 when none). Word 0 is not used.
//
// The rewrite, a file of printed lines: the heading lines unchanged; a
// point as x (single precision), a zone separator and -y (y held in single
// precision, written in double precision: 0.1 gives -.100000001490116); a
// block end as words 1 to the last, each followed by a zone separator.
#pragma once

#include <string>

namespace platform {
class FileTable;
}

namespace sweep {

// The working file of the conversion, in the current directory.
inline constexpr const char* kTablorTempName = "Tablor.TMP";

// Rewrites `table` in place through "Tablor.TMP". Throws platform::RunError:
// 53 when the table is missing, 62 when it holds fewer than two lines, 9
// ("Subscript out of range") for a point line of fewer than three words or
// a block-end line of fewer than two, 61 ("Disk full") or 57 when
// "Tablor.TMP" cannot be written whole, or WriteError when it cannot take
// the table's name (platform::names::move_over); the table is then
// untouched and no "Tablor.TMP" is left where the run may delete it.
void ConvertTableSign(platform::FileTable& files, const std::string& table);

}  // namespace sweep
