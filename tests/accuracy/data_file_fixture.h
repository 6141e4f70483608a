// Small data files for the pass tests, written and read back through the
// data-file object, in a scratch folder that is the current directory while
// a test runs.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "datafiles/torva_traj_file.h"
#include "platform/file_table.h"
#include "platform/progress_sink.h"
#include "platform/scripted_ui.h"

namespace accuracy_test {

struct DataFile {
  std::string title;
  std::vector<std::string> names;             // acronyms 1..N
  std::vector<std::vector<double>> records;  // N values each
};

class ScratchFolder : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Writes `file` under `name` in the scratch folder; returns its full path.
  std::string write(const std::string& name, const DataFile& file);
  // Reads a data file of the scratch folder back (values as the reader gives them).
  DataFile read(const std::string& name);

  std::filesystem::path folder_;
  std::string previous_dir_;
  platform::ScriptedUi ui_;
  platform::FileTable files_;
  platform::Runtime rt_{ui_, files_};
  platform::RecordingProgress progress_;
};

// A full disk at a data file's last flush, or at a record that fills the
// buffer: the box of the data-file member that meets it, which names the file.
inline std::string DiskFullBox(platform::WriteFault::At at, const std::string& path) {
  return (at == platform::WriteFault::At::Flush ? "Error # 61 Disk full\rIn module CloseFile\r"
                                                : " Error # 61 Disk full\rIn module WriteRecord\r") +
         path;
}

// Both places of a full disk, named for the test cases.
inline auto DiskFullPlaces() {
  return ::testing::Values(platform::WriteFault::At::Flush, platform::WriteFault::At::Write);
}
inline std::string DiskFullPlaceName(const ::testing::TestParamInfo<platform::WriteFault::At>& info) {
  return info.param == platform::WriteFault::At::Flush ? "LastFlush" : "Record";
}

}  // namespace accuracy_test
