#include "outside/standin_control.h"

#include <vector>

#include "platform/item_reader.h"
#include "platform/numbers.h"
#include "platform/run_error.h"

namespace outside {

namespace {

std::vector<std::string> read_items(platform::File& file, int count) {
  std::vector<std::string> items;
  for (int i = 0; i < count; ++i) items.push_back(platform::read_string_item(file));
  return items;
}

}  // namespace

TablorControl ReadTablorControl(platform::File& file) {
  const std::vector<std::string> items = read_items(file, 15);
  // 0 TABLOR, 1 header, 2 data, 3-6 fixed texts, 7 number, 8/9 x, 10/11 y, 12 tag, 13 range, 14 angle
  if (items[0] != "TABLOR") throw platform::RunError(platform::err::kInvalidCall, "Not a TABLOR control file");
  return {items[2],  platform::trim(items[8]),  platform::trim(items[10]),
          items[12], platform::trim(items[13]), platform::trim(items[14])};
}

std::string TableOfTag(const std::string& tag) {
  if (tag == "TORVAIMP") return "TABLOIMP.ASC";
  if (tag == "TORVATT") return "TABLOTT.ASC";
  if (tag == "DUVO") return "TABLOTTM.ASC";
  throw platform::RunError(platform::err::kInvalidCall, "Unknown tag " + tag);
}

DuvoControl ReadDuvoControl(platform::File& file) {
  std::vector<std::string> items = read_items(file, 6);
  for (std::string& item : items) item = platform::trim(item);
  // 0 data, 1 tag, 2/3 traces, 4 range, 5 angle
  return {items[0], items[2], items[3], items[4], items[5]};
}

}  // namespace outside
