// tablor: our stand-in for the outside table printer TABLOR. It tabulates
// two columns of a simulation data file, aim point by aim point, as a point
// table for sweep's drawings.
//
// Command line: the path of a control file (sweep passes "<its folder>/
// tablor.log"); the "Tablor.LOG" of the current directory, which sweep has
// just written there, is read in preference. The control file's items:
// outside/standin_control.h.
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

#include "outside/standin_control.h"
#include "outside/standin_support.h"
#include "platform/file_table.h"
#include "platform/numbers.h"
#include "platform/opened_file.h"
#include "platform/printed_line.h"
#include "platform/run_error.h"

namespace {

void tabulate(platform::Runtime rt, const std::string& argument) {
  outside::TablorControl control;
  {
    platform::OpenedFile log(rt.files, outside::control_file_path("Tablor.LOG", argument), platform::OpenMode::Input);
    control = outside::ReadTablorControl(log.file());
  }
  const std::string& data_file = control.data_file;
  const std::string& x_column = control.x_column;
  const std::string& y_column = control.y_column;
  const std::string& tag = control.tag;
  const std::string table = outside::TableOfTag(tag);

  std::vector<std::string> lines{"TABLOR " + tag + " table of " + data_file, "POINT " + x_column + " " + y_column};
  int n = 0;
  outside::read_by_aim_point(
      rt, data_file, control.range, control.angle, {x_column, y_column},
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
