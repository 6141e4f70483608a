#include "platform/write_failure.h"

#include "platform/ui_service.h"

namespace platform {

std::string write_failure_text(const WriteError& e) {
  return "Error # " + std::to_string(e.number()) + " " + e.description() + "\r" + e.path();
}

void show_write_failure(UiService& ui, const WriteError& e) {
  ui.message_box(write_failure_text(e), mb::kOkOnly | mb::kCritical);
}

}  // namespace platform
