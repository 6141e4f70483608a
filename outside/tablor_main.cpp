// tablor: our stand-in for the outside table printer TABLOR. It tabulates
// two columns of a simulation data file, aim point by aim point, as a point
// table for sweep's drawings.
//
// Command line: the path of a control file (sweep passes "<its folder>/
// tablor.log"); the "Tablor.LOG" of the current directory, which sweep has
// just written there, is read in preference. The control file, item by item
// (quoted records): "TABLOR"; the header file (not used); the data file;
// four fixed texts and a number (not used); the x column and a format word;
// the y column and a format word; the tag; the range and the angle
// variables. Column names are trimmed.
//
// Output in the current directory, by tag: TORVAIMP -> TABLOIMP.ASC, TORVATT
// -> TABLOTT.ASC, DUVO -> TABLOTTM.ASC. The table's layout:
//   line 1   "TABLOR <tag> table of <data file>"
//   line 2   "POINT <x column> <y column>"
//   then, for each aim point (consecutive records with equal range and
//   angle values), one line per record "<n> <x> <y>" (n counting the
//   aim point's records from 1, x and y in the general form of single-
//   precision numbers, single blanks between) and the block end "0 * *".
// The table is written only when the whole data file was read; on any
// failure (unknown tag, missing file or column) nothing is written, the
// reason goes to standard error and the exit status is 1.
#include <string>
#include <vector>

#include "outside/standin_support.h"
#include "platform/file_table.h"
#include "platform/item_reader.h"
#include "platform/numbers.h"
#include "platform/opened_file.h"
#include "platform/printed_line.h"
#include "platform/run_error.h"

namespace {

std::string table_of_tag(const std::string& tag) {
  if (tag == "TORVAIMP") return "TABLOIMP.ASC";
  if (tag == "TORVATT") return "TABLOTT.ASC";
  if (tag == "DUVO") return "TABLOTTM.ASC";
  throw platform::RunError(platform::err::kInvalidCall, "Unknown tag " + tag);
}

void tabulate(platform::Runtime rt, const std::string& argument) {
  std::string data_file, x_column, y_column, tag, range, angle;
  {
    platform::OpenedFile log(rt.files, outside::control_file_path("Tablor.LOG", argument), platform::OpenMode::Input);
    platform::File& f = log.file();
    std::vector<std::string> items;
    for (int i = 0; i < 15; ++i) items.push_back(platform::read_string_item(f));
    // 0 TABLOR, 1 header, 2 data, 3-6 fixed texts, 7 number, 8/9 x, 10/11 y, 12 tag, 13 range, 14 angle
    if (items[0] != "TABLOR") throw platform::RunError(platform::err::kInvalidCall, "Not a TABLOR control file");
    data_file = items[2];
    x_column = platform::trim(items[8]);
    y_column = platform::trim(items[10]);
    tag = items[12];
    range = platform::trim(items[13]);
    angle = platform::trim(items[14]);
  }
  const std::string table = table_of_tag(tag);

  std::vector<std::string> lines{"TABLOR " + tag + " table of " + data_file, "POINT " + x_column + " " + y_column};
  int n = 0;
  outside::read_by_aim_point(
      rt, data_file, range, angle, {x_column, y_column},
      [&](const outside::AimPointRecord& r) {
        lines.push_back(std::to_string(++n) + " " + platform::general_number(r.values[0], platform::Precision::Single) +
                        " " + platform::general_number(r.values[1], platform::Precision::Single));
      },
      [&] {
        lines.push_back("0 * *");
        n = 0;
      });

  platform::OpenedFile out(rt.files, table, platform::OpenMode::Output);
  for (const std::string& line : lines) platform::print_line(out.file(), line);
  out.close();
}

}  // namespace

int main(int argc, char* argv[]) {
  const std::string argument = argc > 1 ? argv[1] : "";
  return outside::run_standin("tablor", [&](platform::Runtime rt) { tabulate(rt, argument); });
}
