#include "statistics/run_folder.h"

#include "platform/file_names.h"
#include "platform/ui_service.h"

namespace statistics {

bool ClaimRunFolder(std::unique_ptr<platform::FolderLock>& held, platform::UiService& ui) {
  const std::string folder = platform::names::current_dir();
  if (held && held->folder() == folder) return true;
  held.reset();
  held = platform::FolderLock::take(folder);
  if (held) return true;
  ui.message_box("Another SWEEP run is using this directory:\r" + folder +
                     "\rWait for it to end, or work in another directory.",
                 platform::mb::kOkOnly | platform::mb::kExclamation, "Directory In Use");
  return false;
}

}  // namespace statistics
