#include "platform/write_failure_text.h"

#include "platform/file_names.h"

namespace platform {

std::string write_failure_detail(const WriteError& e) {
  if (!e.at_open()) return e.path();
  return "Cannot write " + names::file_part(e.path()) + " in the folder " + e.folder() + ": " + e.reason();
}

std::string write_failure_text(const WriteError& e) {
  return "Error # " + std::to_string(e.number()) + " " + e.description() + "\r" + write_failure_detail(e) +
         (e.note().empty() ? "" : "\r" + e.note());
}

}  // namespace platform
