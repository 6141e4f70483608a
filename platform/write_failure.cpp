#include "platform/write_failure.h"

#include "platform/ui_service.h"

namespace platform {

void show_write_failure(UiService& ui, const WriteError& e) {
  ui.message_box(write_failure_text(e), mb::kOkOnly | mb::kCritical, e.at_open() ? kWriteFailureTitle : "");
}

}  // namespace platform
