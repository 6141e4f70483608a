// Bodies of the stand-ins' control files, Tablor.LOG and DUVO.Log: the
// control file read, and the records read by its columns. The data file a
// control file names is not followed (it may name any file of the machine);
// a small one of the body's own stands in for it.
#include <string>

#include "fuzz/body_support.h"
#include "fuzz/fuzz_target.h"
#include "outside/standin_control.h"
#include "outside/standin_support.h"
#include "platform/file_table.h"
#include "platform/opened_file.h"

namespace fuzz {

namespace {

constexpr const char* kTraces =
    "1Traces\r\n 0   0   4 \r\nRANG            ANG             SBEL1           SBEL2           \r\n"
    "    1000.0000000       0.0000000       1.0000000       2.0000000\r\n"
    "    1000.0000000       0.0000000       3.0000000       4.0000000\r\n"
    "    2000.0000000       0.5000000       5.0000000       6.0000000\r\n";

std::vector<std::string> columns_of(const outside::TablorControl& c) { return {c.x_column, c.y_column}; }
std::vector<std::string> columns_of(const outside::DuvoControl& c) { return {c.x_trace, c.y_trace}; }

template <class Control, class Read>
void read_control(std::string_view input, const char* name, Read read) {
  Scratch scratch;
  AnsweringUi ui;
  platform::FileTable files;
  const std::string data_file = scratch.write("TRACES.ASC", kTraces);
  Refusable([&] {
    Control control;
    {
      platform::OpenedFile log(files, scratch.write(name, input), platform::OpenMode::Input);
      control = read(log.file());
    }
    outside::read_by_aim_point({ui, files}, data_file, control.range, control.angle, columns_of(control),
                               [](const outside::AimPointRecord&) {}, [] {});
  });
}

}  // namespace

void TablorControl(std::string_view input) {
  read_control<outside::TablorControl>(input, "Tablor.LOG", [](platform::File& f) {
    outside::TablorControl control = outside::ReadTablorControl(f);
    (void)outside::TableOfTag(control.tag);
    return control;
  });
}

void DuvoControl(std::string_view input) {
  read_control<outside::DuvoControl>(input, "DUVO.Log", [](platform::File& f) { return outside::ReadDuvoControl(f); });
}

}  // namespace fuzz
