// The example impact data: a polar aim-point grid flown by a made-up weapon,
// each aim point once (deterministic file) or many times (Monte-Carlo file).
//
// Variables, one column each, in this order:
//   RANG    range of the aim point, feet
//   ANG     angle of the aim point, radians
//   TIME    time of flight, seconds
//   XIMP    impact error in X, feet (bias and sigma grow with range): the
//           traces of the error ellipses are the errors XIMP and YIMP
//   YIMP    impact error in Y, feet (correlated with XIMP, rho 0.35)
//   LCONV   convergence flag: 0..2 for a valid trajectory, above 2 invalid
//   CRITMAX value that stands in for an invalid trajectory (999)
//   SCEL1   target offset, down range, feet (120 in every record)
//   SCEL2   target offset, cross range, feet (-80 in every record)
//   VIMP    impact speed, feet per second
//   AZIM    impact azimuth, radians
//   DIVE    dive angle at impact, radians
//   ALT     altitude of the impact point, feet
//   SBEL1   impact point in X, feet (aim point plus XIMP): the delivery
//           accuracy measures the impact points SBEL1 and SBEL2 from the
//           aim point, so they are its traces
//   SBEL2   impact point in Y, feet (aim point plus YIMP)
// Records are grouped by aim point: angle by angle from the first angle
// upwards, within one angle by ascending range. Values are rounded to a few
// decimals so that the written text does not hang on the last bit of the
// mathematical library.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace examplegen {

struct AimGrid {
  std::vector<double> ranges_ft;   // ascending
  std::vector<double> angles_deg;  // ascending
  int trajectories = 1;            // records per aim point (Monte-Carlo)
};

// One data file's content.
struct DataSet {
  std::string title;
  std::vector<std::string> acronyms;
  std::vector<std::vector<double>> records;  // each with acronyms.size() values
};

// Ranges 1000 to 5000 by 1000 ft, angles 0 to 90 by 15 degrees, 40 trajectories.
AimGrid example_grid();
const std::vector<std::string>& impact_acronyms();

inline constexpr std::uint32_t kExampleSeed = 20240611;
inline constexpr double kCritMax = 999.0;
inline constexpr double kTargetOffsetX = 120.0;
inline constexpr double kTargetOffsetY = -80.0;

DataSet monte_carlo_impacts(const AimGrid& grid, std::uint32_t seed);
// One record per aim point: the model without scatter.
DataSet deterministic_impacts(const AimGrid& grid);

// The trajectories of the deterministic file, as a trajectory file (Traj.ASC):
// per aim point, in the same order, 21 time steps from the launch point to
// the impact point of DETERM.ASC. Columns RANG, ANG, TIME (seconds), SBEL1,
// SBEL2 (feet, the ground track) and ALT (feet, a parabola peaking at a
// quarter of the range).
DataSet deterministic_trajectories(const AimGrid& grid);

}  // namespace examplegen
