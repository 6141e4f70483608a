// A name that the resolver (file_names.h) refuses: in one folder several
// entries match it without regard to letter case and none is spelled exactly
// as given, so which one is meant cannot be told. Nothing is opened, written,
// deleted or renamed for it; the box names the entries, so that the user can
// rename or remove all but one:
//   "contour.log matches 2 names in /data that differ only in letter case:
//    CONTOUR.log, Contour.LOG. None is spelled exactly so, and none of them
//    was taken for it." CR "Rename or remove all but one of them."
#pragma once

#include <string>
#include <vector>

#include "platform/run_error.h"

namespace platform {

class UiService;

inline constexpr const char* kAmbiguousNameTitle = "File Name Matches Several Files";

// RunError 64 "Bad file name", with the description above.
class AmbiguousName : public RunError {
 public:
  // `name`: the component as given; `folder`: where it was looked up (made
  // absolute for the description); `matches`: the entries, in byte order.
  AmbiguousName(std::string name, const std::string& folder, std::vector<std::string> matches);
  const std::string& name() const { return name_; }
  const std::string& folder() const { return folder_; }
  const std::vector<std::string>& matches() const { return matches_; }

 private:
  std::string name_, folder_;
  std::vector<std::string> matches_;
};

// The box: the description and what to do, warning icon, kAmbiguousNameTitle.
std::string ambiguous_name_text(const AmbiguousName& e);
void show_ambiguous_name(UiService& ui, const AmbiguousName& e);

}  // namespace platform
