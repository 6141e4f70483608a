#include "fuzz/fuzz_target.h"

namespace fuzz {

const std::vector<Target>& AllTargets() {
  static const std::vector<Target> targets = {
      {"data_file", DataFile},       {"head_asc", HeadAsc},         {"doc_asc", DocAsc},
      {"drawing_file", DrawingFile}, {"vesk_log", VeskLog},         {"tle_file", TleFile},
      {"sweep_logs", SweepLogs},     {"contour_log", ContourLog},   {"trace_dat", TraceDat},
      {"temp_dat", TempDat},         {"ellipse_log", EllipseLog},   {"icon_file", IconFile},
      {"da_asc", DaAsc},             {"tablor_control", TablorControl}, {"duvo_control", DuvoControl},
      {"ui_script", UiScript},       {"binary_records", BinaryRecords},
  };
  return targets;
}

const Target* FindTarget(std::string_view name) {
  for (const Target& t : AllTargets()) {
    if (name == t.name) return &t;
  }
  return nullptr;
}

}  // namespace fuzz
