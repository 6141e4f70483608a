// The items of one record of a data file's ASCII form as they are taken,
// before they become the reader's current values: the N values (rounded to
// single precision) and, in a stat file, the run and group numbers; which of
// them are numbers; the first bad item; and what tells a decimal comma
// (torva_traj_file.h, ReadNextRecord).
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
  int bad_index = 0;              // its place in the record (1..count)
  int glued = 0;                  // items ended by a comma between two items ("2,5")
  bool blank_separated = false;   // some items are separated by blanks on their line
  bool open_at_end = false;       // the end of the file closes the last item taken (NumberItem)

  void reset(int count);
  // Notes the first bad item, at place `index` of the record.
  void refuse(int number, std::string text, int index);
};

// Takes items from the file until `count` are taken in all; false when the
// file ends first. The first `values` of them are values, the rest whole
// numbers (RunError 6 for one outside 32 bits). With `join_glued` an item
// ended by a glued comma and the item after it are taken as one item that is
// no number: a decimal comma.
bool TakeItems(platform::File& f, int count, int values, bool join_glued, AsciiRecord& r);

// One record's items by the general rules, into `r` made empty first: a
// comma between two items of a record whose items are otherwise separated
// by blanks is a decimal comma ("2,5"), so such a record is taken again
// with each such pair as one item.
bool TakeRecordItems(platform::File& f, int count, int values, AsciiRecord& r);

// The common case taken apart in place, on the file layer's buffer: `count`
// plain numbers (numbers.h, parse_plain_number) separated by blanks and
// line ends (CR LF, LF or CR) in any layout; the first `values` fit a
// single, the rest are whole numbers of 32 bits. True with them in
// out[0..count-1] and the file past the blanks and the one line end after
// the last of them, as TakeItems leaves it. False, with nothing consumed,
// for anything else (a comma, a quote, a D exponent, an item that is no
// plain number, a value the end of the file closes, a record cut short or
// too long for the buffer ...):
// TakeItems then reads the record by the general rules. out[] may then
// hold some of the first items, each as those rules read it.
bool TakePlainRecord(platform::File& f, int count, int values, double* out);

}  // namespace datafiles
