// Reading a text file item by item and line by line.
//
// Item by item: blanks, tabs and line ends before an item are skipped, so
// reading goes on across line ends; an item ends at a comma or at the end of
// a line (CR LF, a lone LF or a lone CR), a number also at a blank or tab.
// The comma or line end that ends an item is consumed; after a number that
// ends at blanks, the blanks and then one comma or one line end are
// consumed ("1 , 2" and "1  2" both read 1, then 2). Quotes around a string
// are removed: a quoted string may hold commas, and "" inside it stands for
// one quote; what follows its closing quote up to the delimiter is dropped.
// An unquoted string loses its trailing blanks.
// Line by line: the whole line up to CR LF (a lone LF or CR also ends it).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

class File;

// Throws RunError 62 ("Input past end of file") when nothing is left.
std::string read_line(File& file);

// The next item as text (quotes removed). RunError 62 at the end.
std::string read_string_item(File& file);

// The next item as a number (numbers.h: parse_number; an empty item is 0).
// RunError 13 ("Type mismatch") when it is not a number, 6 ("Overflow")
// when it is too large for a double: the item is consumed all the same, so
// the caller keeps its old value and can read on. RunError 62 at the end.
double read_number_item(File& file);

// What follows a number item once its delimiter is consumed.
enum class ItemEnd {
  LineEnd,  // a line end was consumed
  Comma,    // a comma was consumed
  Item,     // the item ended at blanks and another item follows on its line
  FileEnd,  // the file ends after the item
};

// One number item with what a reader of records needs besides its value.
struct NumberItem {
  double value = 0;
  int error = 0;     // 0, or the RunError number of an item that is no number (13) or too large (6)
  std::string text;  // the item as the file holds it, when error is not 0
  ItemEnd end = ItemEnd::LineEnd;
  bool glued = false;  // ended by a comma with neither a blank before it nor after it ("2,5")
  // The file ends right after the item, its last character or the comma
  // after it, with no blank or line end closing it: the file may end inside
  // the item.
  bool open_at_end = false;
};

// The next number item, as read_number_item takes it, without raising an
// error for one that is no number. False, with nothing consumed but blanks
// and line ends, when nothing else is left.
bool take_number_item(File& file, NumberItem& item);

// The item at `position` (after the blanks and line ends there) up to the
// next blank, tab, line end or the end of the file, commas included, for
// messages. Leaves the position as it was.
std::string text_at(File& file, std::int64_t position);
// An item quoted for a message: whole when it is short, else its first few
// dozen characters, an ellipsis and its length, so that an item of
// megabytes (a line without a blank) makes a box of one line.
std::string quoted_item(std::string_view item);
std::int32_t read_int32_item(File& file);  // rounded half to even; RunError 6 outside
std::int16_t read_int16_item(File& file);
bool read_bool_item(File& file);           // #TRUE#/#FALSE#, True/False, or a number (non-zero)

// True when only blanks, tabs and line ends remain. Leaves the position as
// it was.
bool only_blanks_remain(File& file);

}  // namespace platform
