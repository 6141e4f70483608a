// stopped-statistics-run: the statistics run of `sweep-bench stat FILE RANG
// ANG 2` (SWEEP.VAR in the current directory), which sends itself SIGNAL
// (a number) as the pass reaches aim point AIM_POINT: the seam that lets
// the stopped-run tests stop a pass at a point they choose, without timing.
//
//   stopped-statistics-run FILE SIGNAL AIM_POINT
//
// It takes the folder and handles the stop signals as sweep-bench does.
// Exit status: 0 the file was written, 1 the run ended the program or
// another run uses the folder, 2 usage, 128 + the signal when one stopped
// the run (SIGKILL: killed by the system).
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "platform/file_names.h"
#include "platform/file_table.h"
#include "platform/handler_guard.h"
#include "platform/progress_sink.h"
#include "platform/stop_signals.h"
#include "statistics/bivariate_inputs.h"
#include "statistics/impact_file.h"
#include "statistics/run_analysis.h"
#include "statistics/run_folder.h"
#include "statistics/vesk_main_window.h"
#include "sweep/sweep_state.h"
#include "tools/sweep_bench/bench_ui.h"

namespace {

// Window 2's aim-point counter, which sends the signal at the chosen aim point.
class SignalAtAimPoint : public platform::ProgressSink {
 public:
  SignalAtAimPoint(int signal, int aim_point)
      : signal_(signal), caption_("Processing Aimpont #: " + std::to_string(aim_point)) {}
  void SetPleaseWait(const std::string&, bool) override {}
  void SetCount(const std::string& caption, bool) override {
    if (caption == caption_) std::raise(signal_);
  }
  void SetSettingsCount(const std::string&, bool) override {}

 private:
  int signal_;
  std::string caption_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: stopped-statistics-run FILE SIGNAL AIM_POINT\n");
    return 2;
  }
  const std::string file = argv[1];
  sweep::SweepState state;
  platform::FileTable files;
  sweep_bench::BenchUi ui(false, std::nullopt);
  std::unique_ptr<platform::FolderLock> folder;
  if (!statistics::ClaimRunFolder(folder, ui)) return 1;
  platform::stop_signals::install();
  const platform::Runtime rt{ui, files};
  statistics::frmVESKMain settings_window(state, rt);
  SignalAtAimPoint counter(std::stoi(argv[2]), std::stoi(argv[3]));
  settings_window.window2_progress = &counter;
  const std::uint64_t begun = files.changes();
  const std::optional<int> ended = platform::run_guarded([&] {
    state.SweepFileName = file;
    statistics::OpenImpactFile(settings_window, file);
    settings_window.lblSWEEPFilename.Caption = file;
    settings_window.lblRange.Caption = "RANG";
    settings_window.lblAngle.Caption = "ANG";
    settings_window.optStatAnalysis(2).SetValue(true);
    statistics::RunAnalysis(settings_window, statistics::PlainBivariateInputs(), {});
  });
  if (platform::stop_signals::requested() != 0) return platform::stop_signals::exit_status();
  if (ended) return 1;
  return files.wrote_since("SWEEP.VAR", begun) ? 0 : 1;
}
