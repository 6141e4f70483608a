// Helpers of the data-file tests: a temporary folder, raw file bytes, and a
// runtime whose UI is scripted so that every error box can be checked.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "datafiles/acronym_list.h"
#include "datafiles/torva_traj_file.h"
#include "platform/file_table.h"
#include "platform/runtime.h"
#include "platform/scripted_ui.h"
#include "tests/platform/expect_run_error.h"

namespace datafiles_test {

class TempFolder {
 public:
  TempFolder() {
    std::random_device seed;
    path_ = std::filesystem::temp_directory_path() / ("datafiles_test_" + std::to_string(seed()));
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  std::string folder() const { return path_.string(); }
  std::string file(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

inline void write_bytes(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string read_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The value the reader holds for a value written to or read from the file.
inline double single(double v) { return static_cast<double>(static_cast<float>(v)); }

struct TestRuntime {
  platform::ScriptedUi ui{"SWEEP"};
  platform::FileTable files;
  platform::Runtime rt{ui, files};

  std::vector<std::string> box_texts() const {
    std::vector<std::string> texts;
    for (const platform::UiEvent& box : ui.boxes()) texts.push_back(box.text);
    return texts;
  }
};

// A file of the given bytes in a temporary folder, opened for reading.
class OpenedFile {
 public:
  explicit OpenedFile(const std::string& bytes, bool stat_file = false, const std::string& name = "data.asc")
      : path(tmp.file(name)), file(t.rt) {
    write_bytes(path, bytes);
    file.StatFile(stat_file);
    file.OpenFile(path, true);
  }
  // The current values 1..n.
  std::vector<double> record(int n) const {
    std::vector<double> v;
    for (int i = 1; i <= n; ++i) v.push_back(file.value(i));
    return v;
  }
  TempFolder tmp;
  TestRuntime t;
  std::string path;
  datafiles::clsInputTorvaTrajFile file;
};

using platform_test::run_error_of;

// The warning box's text for a binary file whose last record is cut: `tail`
// bytes of a record of `record_bytes`, after `whole` whole records.
inline std::string cut_tail_warning(const std::string& path, std::size_t tail, std::size_t record_bytes,
                                    std::size_t whole) {
  return "The last record of " + path + " is cut: it has " + std::to_string(tail) + " of its " +
         std::to_string(record_bytes) + " bytes. It is left out; the " + std::to_string(whole) +
         (whole == 1 ? " whole record before it is" : " whole records before it are") + " read.";
}

// A recording acronym list (a list box or combo box in the programs).
class RecordingList : public datafiles::AcronymList {
 public:
  void Clear() override { items.clear(); }
  void AddItem(const std::string& item) override { items.push_back(item); }
  std::vector<std::string> items;
};

}  // namespace datafiles_test
