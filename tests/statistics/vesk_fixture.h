// The settings window in a scratch folder that is the current directory,
// with a scripted UI and tiny fixture files:
//   Impact.sum  title "Five variables", acronyms RANG ANG TIME XIMP YIMP, two records
//   HEAD.ASC    definitions of the five
//   tle.asc     title line "TLE, \"case\" 7" and nine numbers
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "accuracy/run_state.h"
#include "platform/file_table.h"
#include "platform/runtime.h"
#include "platform/scripted_ui.h"
#include "statistics/vesk_main_window.h"

namespace statistics::testing {

inline const std::vector<std::string> kAcronyms = {"RANG", "ANG", "TIME", "XIMP", "YIMP"};
inline const std::vector<std::string> kAlphaAcronyms = {"ANG", "RANG", "TIME", "XIMP", "YIMP"};
inline constexpr const char* kImpactTitle = "Five variables";
inline constexpr const char* kTleTitle = "TLE, \"case\" 7";

// Lines of a VESK.LOG as a test writes them by hand: quoted records.
class LogText {
 public:
  LogText& tag(const std::string& t) { return raw("\"" + t + "\""); }
  LogText& pair(const std::string& key, const std::string& value) {
    return raw("\"" + key + "\",\"" + value + "\"");
  }
  LogText& number(const std::string& key, int value) { return raw("\"" + key + "\"," + std::to_string(value)); }
  LogText& raw(const std::string& line) {
    text_ += line + "\r\n";
    return *this;
  }
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

// The first five lines of every settings file, up to the CTCON line.
LogText log_start(const std::string& impact = "Impact.sum", int order = 2);

// The number of the platform::RunError that `f` raises, 0 when none.
int error_number(const std::function<void()>& f);

// The controls that an opened impact file enables: Run, the range and angle
// frame, buttons and labels, and the header and save menus.
std::vector<const Control*> run_controls(const frmVESKMain& f);

class VeskTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A fresh window on a fresh program state (the files stay).
  void new_window();

  void write_impact(const std::string& name = "Impact.sum");
  void write_head(const std::string& name = "HEAD.ASC");
  void write_tle(const std::string& name = "tle.asc");
  static void write_text(const std::string& name, const std::string& content);
  static std::string read_text(const std::string& name);
  std::string path_of(const std::string& name) const { return (dir_ / name).string(); }

  // The message boxes shown, as text and title pairs.
  std::vector<std::pair<std::string, std::string>> boxes() const;
  int beeps() const;

  std::filesystem::path dir_;
  std::filesystem::path old_dir_;
  platform::ScriptedUi ui;
  platform::FileTable files;
  std::unique_ptr<accuracy::RunState> state;
  std::unique_ptr<frmVESKMain> form;
};

}  // namespace statistics::testing
