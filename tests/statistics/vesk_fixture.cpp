#include "tests/statistics/vesk_fixture.h"

#include <stdlib.h>

#include <fstream>
#include <sstream>

#include "platform/run_error.h"
#include "tools/examplegen/data_file_output.h"
#include "tools/examplegen/text_files.h"

namespace statistics::testing {

LogText log_start(const std::string& impact, int order) {
  LogText log;
  log.tag("VESK").pair("SWEEP_FILE ", impact).pair("RANGE_ACRO ", "RANG").pair("ANGLE_ACRO ", "ANG");
  log.number("Acro Order ", order);
  return log;
}

int error_number(const std::function<void()>& f) {
  try {
    f();
  } catch (const platform::RunError& e) {
    return e.number();
  }
  return 0;
}

std::vector<const Control*> run_controls(const frmVESKMain& f) {
  return {&f.cmdRun,   &f.fraRangeAngle, &f.cmdRange,       &f.cmdAngle,        &f.lblRange,
          &f.lblAngle, &f.mnuOpenHeader, &f.mnuSaveLogFile, &f.mnuSaveLogFileAs};
}

void VeskTest::SetUp() {
  std::string pattern = (std::filesystem::temp_directory_path() / "vesk_test_XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  dir_ = pattern;
  old_dir_ = std::filesystem::current_path();
  std::filesystem::current_path(dir_);
  new_window();
}

void VeskTest::TearDown() {
  form.reset();
  state.reset();
  files.close_all();
  std::filesystem::current_path(old_dir_);
  std::filesystem::remove_all(dir_);
}

void VeskTest::new_window() {
  form.reset();
  state = std::make_unique<accuracy::RunState>();
  form = std::make_unique<frmVESKMain>(*state, platform::Runtime{ui, files});
}

void VeskTest::write_impact(const std::string& name) {
  examplegen::DataSet set;
  set.title = kImpactTitle;
  set.acronyms = kAcronyms;
  set.records = {{1000, 0, 10, 1.5, -2}, {1000, 0, 11, 2.5, -1}};
  examplegen::write_ascii_data_file(platform::Runtime{ui, files}, name, set);
}

void VeskTest::write_head(const std::string& name) {
  std::vector<examplegen::VariableNote> notes;
  for (const auto& acro : kAcronyms) notes.push_back({acro, "FT", "Meaning of " + acro});
  examplegen::write_head_file(files, name, notes);
}

void VeskTest::write_tle(const std::string& name) {
  examplegen::TleSet tle;
  tle.title = kTleTitle;
  tle.values = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  examplegen::write_tle_file(files, name, tle);
}

void VeskTest::write_text(const std::string& name, const std::string& content) {
  std::ofstream out(name, std::ios::binary);
  out << content;
}

std::string VeskTest::read_text(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

std::vector<std::pair<std::string, std::string>> VeskTest::boxes() const {
  std::vector<std::pair<std::string, std::string>> result;
  for (const auto& box : ui.boxes()) result.emplace_back(box.text, box.title);
  return result;
}

int VeskTest::beeps() const {
  int n = 0;
  for (const auto& e : ui.events()) n += e.kind == platform::UiEvent::Kind::Beep;
  return n;
}

}  // namespace statistics::testing
