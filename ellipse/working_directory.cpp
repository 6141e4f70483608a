#include "ellipse/working_directory.h"

#include "datafiles/setup_info.h"
#include "drawing_programs/working_directory.h"
#include "ellipse/ellipse_context.h"
#include "platform/file_names.h"

namespace ellipse {

namespace {

bool is_separator(char c) { return c == '/' || c == '\\'; }

}  // namespace

void LoadWorkingDirectory(EllipseContext& ctx) {
  const std::string fallback = ctx.state.WorkingDirectory;
  std::string value = fallback;
  datafiles::clsSetupInfo(ctx.rt(), ctx.settings).GetValue(kRegistryKey, drawing_programs::kWorkingDirectoryValue, value);
  while (!value.empty() && !is_separator(value.back())) value.pop_back();
  if (value.empty()) value = fallback;
  ctx.state.WorkingDirectory = value;
  try {
    if (!value.empty()) {
      const std::string folder = value.substr(0, value.size() - 1);
      if (folder.empty() || platform::names::exists(folder)) return;  // "/" alone is the root
    }
  } catch (const std::exception&) {
    // a path that cannot even be checked falls back like a missing one
  }
  WorkingDirectoryFromCurrent(ctx);
}

void SaveWorkingDirectory(EllipseContext& ctx) {
  drawing_programs::SaveWorkingDirectory(ctx.rt(), ctx.settings, kRegistryKey, ctx.state.WorkingDirectory);
}

void WorkingDirectoryFromCurrent(EllipseContext& ctx) {
  ctx.state.WorkingDirectory = platform::names::with_separator(platform::names::current_dir());
}

}  // namespace ellipse
