// The body of the remembered window settings: the input as SweepF2.Log,
// restored when window 2 loads, and as SweepF1.Log, restored into window 1's
// display options.
#include <memory>

#include "fuzz/body_support.h"
#include "fuzz/fuzz_target.h"
#include "platform/file_table.h"
#include "platform/settings_store.h"
#include "sweep/sweep_program.h"
#include "sweep/window_settings.h"

namespace fuzz {

void SweepLogs(std::string_view input) {
  EnsureQtApplication();
  {
    Scratch scratch;
    scratch.write("SweepF1.Log", input);
    scratch.write("SweepF2.Log", input);
    AnsweringUi ui("SWEEP");
    platform::FileTable files;
    platform::SettingsStore settings(scratch.path(""));
    auto program = std::make_unique<sweep::SweepProgram>(ui, files, settings, scratch.path(""));
    program->state.WorkingDirectory = scratch.path("");
    Refusable([&] {
      program->Sweep2B();
      sweep::LoadLogSettings(*program, "Sweep1");
    });
    program.reset();
  }
  Settle();
}

}  // namespace fuzz
