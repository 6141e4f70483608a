// duvo: our stand-in for the outside program DUVO. It turns the trajectory
// file into DUVO.ASC, a data file of the simulation's format that TABLOR
// then tabulates (tag "DUVO", columns SBEL1M and SBEL2M).
//
// Command line: the path of a control file (sweep passes "<its folder>/
// duvo.log"); the "DUVO.Log" of the current directory, which sweep has just
// written there, is read in preference. The control file's items (the data
// file a full path, the trace columns "SBEL1" and "SBEL2"):
// outside/standin_control.h.
//
// DUVO.ASC, in the current directory: title "DUVO traces of <data file>",
// the variables <range>, <angle>, SBEL1M and SBEL2M (the trace column names
// followed by "M"), and one record per record of the data file: its range
// and angle and the running means of the two trace columns over the
// records of its aim point so far (consecutive records with equal range and
// angle), a smoothed trace per aim point. Nothing is written when the data
// file or a column is missing; the reason goes to standard error and the
// exit status is 1.
#include <string>
#include <vector>

#include "datafiles/torva_traj_file.h"
#include "outside/standin_control.h"
#include "outside/standin_support.h"
#include "platform/numbers.h"
#include "platform/opened_file.h"

namespace {

void trace(platform::Runtime rt, const std::string& argument) {
  outside::DuvoControl control;
  {
    platform::OpenedFile log(rt.files, outside::control_file_path("DUVO.Log", argument), platform::OpenMode::Input);
    control = outside::ReadDuvoControl(log.file());
  }
  const std::string& data_file = control.data_file;
  const std::string& range = control.range;
  const std::string& angle = control.angle;

  std::vector<std::vector<double>> records;
  double sum_x = 0, sum_y = 0;
  int count = 0;
  outside::read_by_aim_point(
      rt, data_file, range, angle, {control.x_trace, control.y_trace},
      [&](const outside::AimPointRecord& r) {
        sum_x += r.values[0];
        sum_y += r.values[1];
        ++count;
        records.push_back({r.range, r.angle, sum_x / count, sum_y / count});
      },
      [&] { sum_x = sum_y = count = 0; });

  datafiles::clsInputTorvaTrajFile out(rt);
  out.OpenFile("DUVO.ASC", false);
  out.FileTitle("DUVO traces of " + data_file);
  out.NumAcros(4);
  const std::string names[] = {range, angle, control.x_trace + "M", control.y_trace + "M"};
  for (int i = 0; i < 4; ++i) out.Acronym(i + 1, names[i]);
  out.WriteHeaderInfo();
  for (const std::vector<double>& record : records) {
    for (int i = 0; i < 4; ++i) out.value(i + 1, record[static_cast<std::size_t>(i)]);
    out.WriteRecord();
  }
  out.CloseFile();
}

}  // namespace

int main(int argc, char* argv[]) {
  const std::string argument = argc > 1 ? argv[1] : "";
  return outside::run_standin("duvo", [&](platform::Runtime rt) { trace(rt, argument); });
}
