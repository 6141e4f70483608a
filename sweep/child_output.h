// A file that a program sweep starts is to write (a table of TABLOR, a
// drawing of contour or ellipse): whether the program wrote it is told by the
// file's state before the start and after the end (its bytes: a hard link
// or a chmod made meanwhile writes nothing, platform::names::FileState), so
// that a file an earlier run left is neither taken for the program's new one
// nor deleted to make sure of that.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "platform/file_names.h"

namespace sweep {

class ChildOutput {
 public:
  // Notes the state of `name` (in the working directory) now, before the start.
  explicit ChildOutput(std::string name) : name_(std::move(name)), before_(platform::names::file_state(name_)) {}

  // The file is there, and its bytes are not those noted.
  bool written() const { return platform::names::written_between(before_, platform::names::file_state(name_)); }

  const std::string& name() const { return name_; }

 private:
  std::string name_;
  std::optional<platform::names::FileState> before_;
};

}  // namespace sweep
