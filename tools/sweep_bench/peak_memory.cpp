#include "tools/sweep_bench/peak_memory.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace sweep_bench {

std::optional<double> PeakMemoryMiB() {
  // A system file, not one of the person's: read as it is, by its own name.
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) != 0) continue;
    std::istringstream fields(line.substr(6));
    long long kib = 0;
    std::string unit;
    if (fields >> kib >> unit && unit == "kB") return static_cast<double>(kib) / 1024.0;
    return std::nullopt;
  }
  return std::nullopt;
}

void PrintMeasure(double elapsed_seconds) {
  if (const std::optional<double> peak = PeakMemoryMiB()) {
    std::printf("elapsed %.3f s, peak memory %.1f MB\n", elapsed_seconds, *peak);
  } else {
    std::printf("elapsed %.3f s, peak memory unknown\n", elapsed_seconds);
  }
}

}  // namespace sweep_bench
