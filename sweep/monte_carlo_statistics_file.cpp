#include "sweep/monte_carlo_statistics_file.h"

#include "statistics/statistic_mode.h"

namespace sweep {

int StatisticModeForContour(int option, bool bivariate) {
  if (option >= 1 && option <= 6) return option;
  if (bivariate) return statistics::kBivariateMode;
  if (option == statistics::kCepMode) return option;
  return 0;
}

std::string StatisticsFileForContour(int option, bool smoothing, bool bivariate) {
  const int mode = StatisticModeForContour(option, bivariate);
  if (mode == 0) return {};
  if (mode == statistics::kBivariateMode || !smoothing) return statistics::StatFileNameOf(mode);
  return "SWP_S1." + statistics::StatExtensionOf(mode);
}

}  // namespace sweep
