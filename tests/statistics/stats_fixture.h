// A scratch folder that is the current directory, sweep's state, a scripted
// UI and a recording progress sink, for the statistics passes; helpers to
// write tiny impact files and to read the statistics files back from their
// text (values exactly as written, seven decimals).
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "accuracy/run_state.h"
#include "platform/file_table.h"
#include "platform/progress_sink.h"
#include "platform/runtime.h"
#include "platform/scripted_ui.h"
#include "statistics/bivariate_inputs.h"
#include "statistics/statistics_writers.h"
#include "statistics/vesk_main_window.h"
#include "tests/platform/temp_folder.h"
#include "tools/examplegen/impact_model.h"

namespace statistics::testing {

using Records = std::vector<std::vector<double>>;

// A data file as its text holds it.
struct DataFileText {
  std::string title;
  std::vector<std::string> acronyms;
  Records records;
};

class StatsTest : public ::testing::Test {
 public:
  void SetUp() override;
  void TearDown() override;

  platform::Runtime rt() { return {ui, files}; }

  // Writes an impact file through the data-file writer ("Impact.asc" by default).
  void write_impact(const std::vector<std::string>& acronyms, const Records& records,
                    const std::string& name = "Impact.asc", const std::string& title = "Impacts");
  void write_impact(const examplegen::DataSet& set, const std::string& name = "Impact.asc");
  static void write_text(const std::string& name, const std::string& content);

  // Settings of a pass over Impact.asc with range in column 1, angle in 2.
  static StatisticSettings settings(int mode);
  // Runs RunStatistic; the exit code when the pass ended the program.
  std::optional<int> run(const StatisticSettings& s, StatisticArrays* arrays = nullptr);

  // The message boxes shown, in order.
  std::vector<platform::UiEvent> boxes() const { return ui.boxes(); }
  int beeps() const;

  std::unique_ptr<platform_test::TempFolder> folder_;  // the current directory
  platform::ScriptedUi ui;
  platform::FileTable files;
  platform::RecordingProgress progress;
  std::unique_ptr<accuracy::RunState> state = std::make_unique<accuracy::RunState>();
};

// The settings window on the same state, with the impact file of
// write_impact opened in it as the run driver opens it, and window 2's
// bivariate box as a plain stand-in.
class WindowTest : public StatsTest {
 public:
  void TearDown() override;
  // Opens `name` with OpenImpactFile and puts it in lblSWEEPFilename.
  void open_impact(const std::string& name = "Impact.asc");
  frmVESKMain& form();

  PlainBivariateInputs window2;

 private:
  std::unique_ptr<frmVESKMain> form_;
};

// Reads a data file in the ASCII form by its text; fails the test (and
// returns what it has) when the text is not of that form.
DataFileText read_data_file(const std::string& name);
bool file_exists(const std::string& name);

// Tolerance for a value written with seven decimals.
inline double written_tolerance(double expected) { return 1e-7 + 1e-10 * std::abs(expected); }

}  // namespace statistics::testing
