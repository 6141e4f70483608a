#include "contour/working_files.h"

#include <filesystem>

#include "contour/trace_file.h"
#include "platform/run_error.h"

namespace contour {

namespace {

namespace names = platform::names;

// `name` in the current directory as an absolute path, letter case resolved.
std::string located(const std::string& name) {
  std::error_code ec;
  const std::filesystem::path path = std::filesystem::absolute(names::resolve(name), ec);
  return ec ? names::resolve(name).string() : path.string();
}

}  // namespace

WorkingFiles::Written& WorkingFiles::noted(const std::string& path, bool there) {
  for (Written& w : trace_files_) {
    if (w.path == path) return w;
  }
  trace_files_.push_back(Written{path, there, std::nullopt});
  return trace_files_.back();
}

void WorkingFiles::BeforeTraceFile() {
  trace_path_ = located(kTraceFileName);
  trace_before_ = names::file_state(trace_path_);
  noted(trace_path_, trace_before_.has_value());
}

void WorkingFiles::AfterTraceFile() {
  if (trace_path_.empty()) return;
  const std::optional<names::FileState> now = names::file_state(trace_path_);
  Written& file = noted(trace_path_, false);
  if (!now) {
    file.left.reset();
  } else if (names::written_between(trace_before_, now)) {
    file.left = now;
  }
  trace_path_.clear();
}

void WorkingFiles::AtStart() { platform::KeptAside::put_back_left(kTextFileName); }

void WorkingFiles::EmptyTextItems() {
  if (text_emptied_) return;  // the load's own make anew replaces the run's own
  platform::KeptAside::put_back_left(kTextFileName);  // the dialogs may have changed the folder
  const std::string path = located(kTextFileName);
  const platform::KeptAside::Kept kept = earlier_text_items_.keep(kTextFileName);
  // What cannot be kept aside is never deleted for the run's own: the
  // load is refused, and the next one looks again.
  if (!kept.refused.empty()) {
    throw platform::WriteError(platform::err::kPathFileAccess, path, std::filesystem::path(path).parent_path().string(),
                               kept.refused);
  }
  text_emptied_ = true;
  if (kept) {
    earlier_path_ = path;
    if (kept_aside_for_tests) kept_aside_for_tests();
  }
}

void WorkingFiles::TextItemsNotMade(const platform::RunError& e) {
  if (!earlier_text_items_.holds() || OwnTextItemsTookItsPlace()) throw;
  if (earlier_text_items_.put_back()) {
    text_emptied_ = false;  // the next load keeps it aside again
    throw;
  }
  const auto* unwritten = dynamic_cast<const platform::WriteError*>(&e);
  const std::string why = unwritten && unwritten->at_open() ? unwritten->reason() : e.description();
  throw platform::WriteError(e.number(), earlier_path_, std::filesystem::path(earlier_path_).parent_path().string(),
                             why + "; " + StillKept());
}

void WorkingFiles::MadeTextItems(const std::string& path, const std::optional<names::FileState>& made) {
  text_items_.push_back(Written{path, false, made});
}

bool WorkingFiles::OwnTextItemsTookItsPlace() const {
  const std::optional<names::FileState> now = names::file_state(earlier_path_);
  if (!now) return false;
  for (const Written& made : text_items_) {
    if (made.left && made.left->device == now->device && made.left->inode == now->inode) return true;
  }
  return false;
}

std::string WorkingFiles::StillKept() const {
  return "the earlier " + std::string(kTextFileName) + " stays kept as " + earlier_text_items_.where().string() +
         ", since another file has taken its name: rename it back once that one is gone";
}

std::string WorkingFiles::AtEnd(bool stopped) noexcept {
  try {
    if (stopped) {
      for (const Written& made : text_items_) {
        // Still the file the load made, whatever the window wrote in it since.
        const std::optional<names::FileState> now = names::file_state(made.path);
        if (now && made.left && now->device == made.left->device && now->inode == made.left->inode) {
          names::remove_file(made.path);
        }
      }
      for (const Written& trace : trace_files_) {
        if (!trace.was_there && trace.left && names::file_state(trace.path) == trace.left) {
          names::remove_file(trace.path);
        }
      }
    }
  } catch (...) {
    // a name that now matches several files: none of them is the run's to remove
  }
  if (!earlier_text_items_.holds()) return {};
  try {
    // Deleted only once the run's own has replaced it for good.
    if (!stopped && OwnTextItemsTookItsPlace()) {
      earlier_text_items_.let_go();
      return {};
    }
    if (earlier_text_items_.put_back()) return {};
    return StillKept();
  } catch (...) {
    return {};  // no memory for the words: it stays kept all the same
  }
}

}  // namespace contour
