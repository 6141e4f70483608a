// Bodies of the data-file reader: the file itself (either form; its first
// byte tells which) and the two definition files read beside it.
#include <bit>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "datafiles/torva_traj_file.h"
#include "fuzz/body_support.h"
#include "fuzz/fuzz_target.h"
#include "platform/file_table.h"

namespace fuzz {

namespace {

// A small ASCII data file whose acronyms the definition files can name.
constexpr const char* kSmallDataFile =
    "1Definitions\r\n 0   0   6 \r\nRANG            ANG             TIME            XIMP            SBEL1           \r\n"
    "SBEL2           \r\n       1.0000000       2.0000000       3.0000000       4.0000000       5.0000000\r\n"
    "       6.0000000\r\n";

// A pass stops at the first record the reader refuses; reading on shows
// that the reader stays in step, which a thousand boxes show as well as a
// million (each costs what the box's text costs, the reader's part of it
// has a benchmark).
constexpr std::int64_t kBoxesReadOn = 1000;

// Reads records as the passes do, until the end; a record that takes
// nothing from a file that is not at its end would hold a pass forever.
void read_to_end(datafiles::clsInputTorvaTrajFile& traj, bool copy, const AnsweringUi& ui) {
  std::vector<double> values(static_cast<std::size_t>(traj.NumAcros()) + 1);
  const std::int64_t boxes_before = ui.boxes_shown();
  while (!traj.atEnd() && ui.boxes_shown() - boxes_before < kBoxesReadOn) {
    const std::int64_t before = traj.GetFilePosition();
    if (copy) {
      traj.ReadDataRecord(values);
    } else {
      traj.ReadNextRecord();
    }
    if (traj.GetFilePosition() == before && !traj.atEnd())
      throw std::logic_error("a record read made no progress at byte " + std::to_string(before));
  }
}

void look_at_everything(datafiles::clsInputTorvaTrajFile& traj) {
  const int n = traj.NumAcros();
  for (int i = -1; i <= n + 1; ++i) {
    (void)traj.Acronym(i);
    (void)traj.value(i);
  }
  for (int i = -1; i <= n; ++i) {
    (void)traj.MinVal(i);
    (void)traj.MaxVal(i);
  }
  for (int i = 0; i <= n; ++i) (void)traj.Definition(i);
  (void)traj.GetAcroPos(std::string("RANG"));
  (void)traj.GetAcroPos(std::string(" ANG "));
}

// The open-time pass shared out among threads, in parts of a few bytes,
// finds what one pass through the file finds.
void compare_threaded_pass(const std::string& path) {
  const auto opened = [&](const datafiles::PlainScanPlan& plan) {
    AnsweringUi ui;
    platform::FileTable files;
    datafiles::clsInputTorvaTrajFile traj({ui, files});
    traj.SetPlainScanPlan(plan);
    traj.OpenFile(path, true);
    std::vector<std::uint64_t> found{static_cast<std::uint64_t>(traj.NumEntries())};
    for (int i = 1; i <= traj.NumAcros(); ++i) {
      for (const double v : {traj.MinVal(i), traj.MaxVal(i), traj.value(i)}) found.push_back(std::bit_cast<std::uint64_t>(v));
    }
    return found;
  };
  if (opened({1, 1}) != opened({4, 8})) throw std::logic_error("the threaded open-time pass differs from one pass");
}

void read_definitions(std::string_view input, bool documentation) {
  Scratch scratch;
  AnsweringUi ui;
  platform::FileTable files;
  datafiles::clsInputTorvaTrajFile traj({ui, files});
  traj.OpenFile(scratch.write("DATA.ASC", kSmallDataFile), true);
  const std::string name = scratch.write(documentation ? "doc.asc" : "HEAD.ASC", input);
  Refusable([&] {
    if (documentation) {
      traj.RecallDocumentationFile(name);
    } else {
      traj.RecallHeaderFile(name);
    }
    look_at_everything(traj);
  });
}

}  // namespace

void DataFile(std::string_view input) {
  Scratch scratch;
  AnsweringUi ui;
  platform::FileTable files;
  datafiles::clsInputTorvaTrajFile traj({ui, files});
  Refusable([&] {
    const std::string path = scratch.write("DATA.ASC", input);
    traj.OpenFile(path, true);
    look_at_everything(traj);
    read_to_end(traj, false, ui);
    traj.Rewind();
    read_to_end(traj, true, ui);
    traj.Rewind();
    const std::int64_t first = traj.GetFilePosition();
    traj.ReadNextRecord();
    traj.SetFilePosition(first);
    traj.ReadNextRecord();
    look_at_everything(traj);
    traj.CloseFile();
    compare_threaded_pass(path);
  });
}

void HeadAsc(std::string_view input) { read_definitions(input, false); }

void DocAsc(std::string_view input) { read_definitions(input, true); }

}  // namespace fuzz
