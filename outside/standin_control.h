// The control files of the TABLOR and DUVO stand-ins, read item by item
// (quoted records; a line end separates items like a comma).
//
// Tablor.LOG: "TABLOR"; the header file (not used); the data file; four
// fixed texts and a number (not used); the x column and a format word; the
// y column and a format word; the tag; the range and the angle variables.
// DUVO.Log: the data file; the tag (not used); the two trace columns; the
// range and the angle variables.
// Column and variable names are trimmed of blanks at both ends.
#pragma once

#include <string>

namespace platform {
class File;
}

namespace outside {

struct TablorControl {
  std::string data_file, x_column, y_column, tag, range, angle;
};

// RunError 62 when the file ends before its 15 items; RunError 5 when the
// first item is not "TABLOR".
TablorControl ReadTablorControl(platform::File& file);

// The table TABLOR writes for a tag: TORVAIMP -> TABLOIMP.ASC, TORVATT ->
// TABLOTT.ASC, DUVO -> TABLOTTM.ASC; RunError 5 for any other tag.
std::string TableOfTag(const std::string& tag);

struct DuvoControl {
  std::string data_file, x_trace, y_trace, range, angle;
};

// RunError 62 when the file ends before its 6 items.
DuvoControl ReadDuvoControl(platform::File& file);

}  // namespace outside
