#include "data_fixtures.h"

#include <atomic>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "platform/file_names.h"
#include "tests/platform/temp_root.h"
#include "tests/support/qt_test_app.h"
#include "sweep/sweep_main.h"
#include "sweep/working_directory.h"

namespace sweep_test {

std::string data_file(const std::string& title, const std::vector<std::string>& names,
                      const std::vector<std::vector<double>>& records) {
  std::ostringstream out;
  out << "1" << title << "\r\n 0   0   " << names.size() << " \r\n";
  for (const std::string& name : names) out << name << std::string(16 - name.size(), ' ');
  out << "\r\n";
  for (const auto& record : records) {
    for (double v : record) out << v << "  ";
    out << "\r\n";
  }
  return out.str();
}

std::string header_file(const std::vector<std::pair<std::string, std::string>>& definitions) {
  std::string text = " TORVA OUTPUT VARIABLE HEADER\r\n NO.        ACRONYM UNITS  DEFINITION\r\n****\r\n";
  int number = 0;
  for (const auto& [name, definition] : definitions) {
    std::string line = "   " + std::to_string(++number);
    line += std::string(12 - line.size(), ' ') + name;
    line += std::string(27 - line.size(), ' ') + definition;
    text += line + "\r\n";
  }
  return text;
}

TempFolder::TempFolder(const std::string& name) {
  static std::atomic<int> serial{0};
  folder_ = platform_test::temp_root() /
            ("sweep_" + name + "_" + std::to_string(::getpid()) + "_" + std::to_string(serial++));
  std::filesystem::remove_all(folder_);
  std::filesystem::create_directories(folder_);
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

std::string TempFolder::path(const std::string& name) const {
  return name.empty() ? folder_.string() : (folder_ / name).string();
}

std::string TempFolder::write(const std::string& name, const std::string& content) const {
  std::filesystem::create_directories((folder_ / name).parent_path());
  std::ofstream(folder_ / name, std::ios::binary) << content;
  return path(name);
}

std::string TempFolder::make_folder(const std::string& name) const {
  std::filesystem::create_directories(folder_ / name);
  return path(name);
}

SweepFixture::SweepFixture()
    : temp("fixture"),
      start_dir(temp.make_folder("start")),
      program_dir(temp.make_folder("program")),
      data_dir(temp.make_folder("data")),
      settings(temp.make_folder("settings")) {
  testing_qt::app();
  ui.set_strict_ok_boxes(true);
  cwd_before_ = platform::names::current_dir();
  platform::names::set_current_dir(start_dir);
  program = std::make_unique<sweep::SweepProgram>(ui, files, settings, program_dir);
}

SweepFixture::~SweepFixture() {
  program.reset();
  testing_qt::settle();
  platform::names::set_current_dir(cwd_before_);
}

void SweepFixture::start(const std::optional<std::string>& chosen) {
  ui.answer_open(chosen);
  program->run_handler([this] { sweep::Main(*program); });
}

void SweepFixture::start_on(const std::string& content, const std::string& name) {
  start(temp.write("data/" + name, content));
}

void SweepFixture::start_on_ranges(const std::vector<double>& ranges) {
  std::vector<std::vector<double>> records;
  for (double range : ranges) records.push_back({range, 0.5, 12.0});
  start_on(data_file("ranges", {"RANG", "ANG", "TIME"}, records));
}

std::vector<platform::UiEvent> SweepFixture::dialogs() const {
  std::vector<platform::UiEvent> found;
  for (const platform::UiEvent& e : ui.events()) {
    if (e.kind == platform::UiEvent::Kind::OpenDialog || e.kind == platform::UiEvent::Kind::SaveDialog)
      found.push_back(e);
  }
  return found;
}

std::optional<std::string> SweepFixture::stored_working_directory() const {
  return settings.read(sweep::kRegistryKey, sweep::kWorkingDirectoryValue);
}

void SweepFixture::store_working_directory(const std::string& text) {
  settings.write(sweep::kRegistryKey, sweep::kWorkingDirectoryValue, text);
}

}  // namespace sweep_test
