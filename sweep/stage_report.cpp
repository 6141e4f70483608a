#include "sweep/stage_report.h"

#include <exception>

#include "platform/ambiguous_name.h"
#include "platform/file_names.h"
#include "platform/file_table.h"
#include "platform/program_end.h"
#include "platform/read_failure.h"
#include "platform/run_error.h"
#include "platform/ui_service.h"
#include "platform/write_failure.h"

namespace sweep {

void StageReport::fail(platform::Runtime rt) const {
  rt.ui.set_busy(false);
  rt.ui.message_box(message_, platform::mb::kOkOnly + platform::mb::kExclamation);
  // A failed run is not a success for whoever started sweep.
  platform::end_program(rt.files, 1);
}

void RequireStageInput(platform::Runtime rt, StageReport& report, const std::string& file, const std::string& stage) {
  if (platform::names::file_exists(file)) return;
  report.set(stage);
  report.fail(rt);
}

void RequireStageOutput(platform::Runtime rt, StageReport& report, const std::string& file, std::uint64_t since,
                        const std::string& stage) {
  if (rt.files.wrote_since(file, since)) return;
  report.set(stage);
  report.fail(rt);
}

void run_with_stage_report(platform::Runtime rt, StageReport& report, const std::function<void()>& run) {
  // The file and the cause first: the stage's report alone would hide them.
  const auto file_named_first = [&](const std::function<void()>& show) {
    rt.ui.set_busy(false);
    show();
    if (!report.in_force()) platform::end_program(rt.files, 1);
    report.fail(rt);
  };
  try {
    run();
  } catch (const platform::AmbiguousName& e) {
    file_named_first([&] { platform::show_ambiguous_name(rt.ui, e); });
  } catch (const platform::WriteError& e) {
    file_named_first([&] { platform::show_write_failure(rt.ui, e); });
  } catch (const platform::ReadError& e) {
    file_named_first([&] { platform::show_read_failure(rt.ui, e); });
  } catch (const platform::RunError&) {
    if (!report.in_force()) throw;
    report.fail(rt);
  } catch (const std::exception&) {
    if (!report.in_force()) throw;
    report.fail(rt);
  }
}

}  // namespace sweep
