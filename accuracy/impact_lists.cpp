#include "accuracy/impact_lists.h"

#include "platform/file_names.h"
#include "platform/printed_line.h"

namespace accuracy {

ImpactLists::ImpactLists(platform::FileTable& files, const std::array<std::string, 3>& names,
                         const std::string& title, const std::string& xName, const std::string& yName)
    : files_(files), names_(names) {
  for (int i = 0; i < 3; ++i) {
    const int fileNumber = kFirstFileNumber + i;
    files_.open(fileNumber, names_[static_cast<std::size_t>(i)], platform::OpenMode::Output);
    platform::File& list = files_.get(fileNumber);
    platform::print_line(list, title);
    platform::print_line(list, platform::PrintedLine().text(xName).zone().text(yName));
  }
}

void ImpactLists::AddBlock(ImpactClass which, std::span<const std::array<float, 2>> points) {
  platform::File& list = files_.get(number(which));
  for (const auto& p : points) {
    platform::print_line(list, platform::PrintedLine().number(p[0]).zone().number(p[1]));
    used_[static_cast<std::size_t>(which)] = true;
  }
  platform::print_line(list, platform::PrintedLine().text("*").zone().text("*"));
}

void ImpactLists::Finish() {
  // All three closed before any goes: a list that fails at its close leaves
  // the lists there before (file_table.h), none missing.
  for (int i = 0; i < 3; ++i) files_.close(kFirstFileNumber + i);
  for (int i = 0; i < 3; ++i) {
    if (!used_[static_cast<std::size_t>(i)]) platform::names::remove_file(names_[static_cast<std::size_t>(i)]);
  }
}

}  // namespace accuracy
