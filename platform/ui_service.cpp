#include "platform/ui_service.h"

#include "platform/file_names.h"

namespace platform {

namespace mb {

std::vector<int> button_answers(int style) {
  switch (style & 0x0F) {
    case kOkCancel: return {kOk, kCancel};
    case kAbortRetryIgnore: return {kAbort, kRetry, kIgnore};
    case kYesNoCancel: return {kYes, kNo, kCancel};
    case kYesNo: return {kYes, kNo};
    case kRetryCancel: return {kRetry, kCancel};
    default: return {kOk};
  }
}

int default_button_index(int style) {
  const int index = (style & 0x0300) >> 8;
  return index < static_cast<int>(button_answers(style).size()) ? index : 0;
}

}  // namespace mb

namespace {

bool is_full_path(const std::string& path) {
  return !path.empty() && (path.front() == '/' || path.front() == '\\');
}

// "folder" + "/" + "name", unless `name` is already a full path.
std::string in_folder(const std::string& folder, const std::string& name) {
  if (is_full_path(name)) return name;
  if (!folder.empty() && folder.back() == '/') return folder + name;
  return folder + "/" + name;
}

}  // namespace

std::string dialog_start_folder(const FileDialogRequest& request) {
  const std::string current = names::current_dir();
  if (request.initial_dir.empty()) return current;
  return in_folder(current, names::resolve(request.initial_dir).string());
}

namespace {

// Runs one dialog and applies the current-directory rule. The folder is set
// back first even when the dialog left it alone, so that the rule holds for
// any chooser, and only then moved to the chosen file's folder.
template <typename Choose>
std::optional<std::string> run_file_dialog(const FileDialogRequest& request, Choose choose) {
  const std::string before = names::current_dir();
  const std::string shown = dialog_start_folder(request);
  std::optional<std::string> chosen = choose();
  if (names::current_dir() != before) names::set_current_dir(before);
  if (!chosen || chosen->empty()) return std::nullopt;  // an empty choice chooses nothing

  // The file named, found without regard to letter case; a new name as typed.
  std::string path = names::resolve(in_folder(shown, *chosen)).string();
  if (request.change_directory) {
    const std::string folder = names::folder_of(path);
    names::set_current_dir(folder.empty() ? std::string("/") : folder);
  }
  return path;
}

}  // namespace

bool UiService::message_box_once(const std::string& key, const std::string& prompt, int style,
                                 const std::string& title) {
  if (!shown_once_.insert(key).second) return false;
  message_box(prompt, style, title);
  return true;
}

void UiService::notice_box(const std::string& prompt, const std::string& title) {
  message_box(prompt, mb::kOkOnly | mb::kExclamation, title);
}

std::optional<std::string> UiService::open_file_dialog(const FileDialogRequest& request) {
  return run_file_dialog(request, [&] { return choose_open_file(request); });
}

std::optional<std::string> UiService::save_file_dialog(const FileDialogRequest& request) {
  return run_file_dialog(request, [&] { return choose_save_file(request); });
}

}  // namespace platform
