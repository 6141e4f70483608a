#include "platform/ambiguous_name.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "platform/ui_service.h"

namespace platform {

namespace {

std::string absolute_folder(const std::string& folder) {
  std::error_code ec;
  const std::filesystem::path absolute = std::filesystem::absolute(folder.empty() ? "." : folder, ec);
  if (ec) return folder;
  std::string text = absolute.lexically_normal().generic_string();
  if (text.size() > 1 && text.back() == '/') text.pop_back();  // "/data/." -> "/data"
  return text;
}

std::string describe(const std::string& name, const std::string& folder, const std::vector<std::string>& matches) {
  std::string list;
  for (const std::string& match : matches) list += (list.empty() ? "" : ", ") + match;
  return name + " matches " + std::to_string(matches.size()) + " names in " + folder +
         " that differ only in letter case: " + list +
         ". None is spelled exactly so, and none of them was taken for it.";
}

}  // namespace

AmbiguousName::AmbiguousName(std::string name, const std::string& folder, std::vector<std::string> matches)
    : RunError(err::kBadFileName, describe(name, absolute_folder(folder), matches)),
      name_(std::move(name)),
      folder_(absolute_folder(folder)),
      matches_(std::move(matches)) {}

std::string ambiguous_name_text(const AmbiguousName& e) {
  return e.description() + "\rRename or remove all but one of them.";
}

void show_ambiguous_name(UiService& ui, const AmbiguousName& e) {
  ui.message_box(ambiguous_name_text(e), mb::kOkOnly | mb::kExclamation, kAmbiguousNameTitle);
}

}  // namespace platform
