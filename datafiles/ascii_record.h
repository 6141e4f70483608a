// The items of one record of a data file's ASCII form as they are taken,
// before they become the reader's current values: the N values (rounded to
// single precision) and, in a stat file, the run and group numbers; which of
// them are numbers; the first bad item; and what tells whether the reader
// stays in step with the records (torva_traj_file.h, ReadNextRecord).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/item_reader.h"

namespace platform {
class File;
}

namespace datafiles {

struct AsciiRecord {
  std::vector<double> items;        // 1..taken
  std::vector<unsigned char> good;  // 1..taken: the item is a number that fits
  int taken = 0;
  int error = 0;                  // the first bad item's RunError number, 0 when none
  std::string bad_item;           // its text
  int glued = 0;                  // items ended by a comma between two items ("2,5")
  std::int64_t first_glued = 0;   // the position of the first of them
  bool blank_separated = false;   // some items are separated by blanks on their line
  platform::ItemEnd end = platform::ItemEnd::LineEnd;  // what followed the last item

  void reset(int count);
  // Notes the first bad item.
  void refuse(int number, std::string text);
};

// Takes items from the file until `count` are taken in all; false when the
// file ends first. The first `values` of them are values, the rest whole
// numbers (RunError 6 for one outside 32 bits). With `join_glued` an item
// ended by a glued comma and the item after it are taken as one item that is
// no number: a decimal comma.
bool TakeItems(platform::File& f, int count, int values, bool join_glued, AsciiRecord& r);

}  // namespace datafiles
