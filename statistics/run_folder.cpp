#include "statistics/run_folder.h"

#include "platform/file_names.h"
#include "platform/ui_service.h"

namespace statistics {

bool ClaimRunFolder(std::unique_ptr<platform::FolderLock>& held, platform::UiService& ui) {
  const std::string folder = platform::names::current_dir();
  if (held && held->folder() == folder) return true;
  held.reset();
  std::string unavailable;
  held = platform::FolderLock::take(folder, &unavailable);
  if (held) return true;
  if (unavailable.empty()) {
    ui.message_box("Another SWEEP run is using this directory:\r" + folder +
                       "\rWait for it to end, or work in another directory.",
                   platform::mb::kOkOnly | platform::mb::kExclamation, "Directory In Use");
  } else {
    ui.message_box("SWEEP cannot lock this directory for its run:\r" + folder + "\r" + unavailable +
                       "\rWork in another directory.",
                   platform::mb::kOkOnly | platform::mb::kExclamation, "Directory Cannot Be Locked");
  }
  return false;
}

}  // namespace statistics
