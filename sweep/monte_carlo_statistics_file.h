// The statistics file that the boundaries-and-contours stage of a Monte-Carlo
// run hands to contour, and the statistic mode that writes it, from window
// 2's statistic option and its boxes "Smoothing" and bivariate "CEP", tested
// in this order (the first that holds decides): options 1 to 6 (SWEEP.MEA
// ... SWEEP.RSS, smoothed SWP_S1.<ext>), the bivariate box (SWEEP.BIV,
// never smoothed), option 7 (SWEEP.CEP or SWP_S1.CEP).
#pragma once

#include <string>

namespace sweep {

// `option` 1..7, 0 when none is selected. The statistic mode 1..8 of the
// run window 2 asks for (8 the bivariate file); 0 when it asks for none.
int StatisticModeForContour(int option, bool bivariate);

// The file that mode writes (SWP_S1.<ext> when smoothed); an empty name
// when window 2 asks for none.
std::string StatisticsFileForContour(int option, bool smoothing, bool bivariate);

}  // namespace sweep
