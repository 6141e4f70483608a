// The automatic window of the graph, in data units, from the extremes of the
// chosen variables over the whole data file.
//
// X/Y data: the X and Y variables' minimum and maximum. Range/angle data: the
// points lie at x = r cos a, y = -r sin a (the trace file negates the
// angle), so the window holds exactly the quadrants of the angle sectors the
// data occupy, with R the largest |range|:
//   sector code 1 [-180,-90)  2 [-90,0)  3 [0,90)  4 [90,180)  5 [180,270)
//   6 [270,360] degrees; outside [-180, 360] no code.
// AutoScale then widens each limit away from zero by a tenth of itself and
// pads the shorter side so that the window is square.
#pragma once

#include "contour/contour_state.h"

namespace datafiles {
class clsInputTorvaTrajFile;
}

namespace contour {

struct PlotWindow {
  double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
};

// Whether a point belongs on the plot of `window`: inside it or on an edge.
// The screen and the printed page both draw by this rule; the screen leaves
// room around the plot for a marker on an edge to show whole.
bool InsidePlot(const PlotWindow& window, double x, double y);

// The sector code of an angle in radians; `code` is left as it was when the
// angle lies outside [-180, 360] degrees.
void AngleSector(double angle, std::int16_t& code);

PlotWindow BoundsAllQuadrants(double R);
PlotWindow BoundsOneQuadrant(int code, double R);
PlotWindow BoundsAdjacentQuadrants(int code, double R);

// The window of the data (not yet widened) into `window`; cmin and cmax the
// contour variable's extremes when that variable is found (else untouched).
// `degrees`: the angle variable is in degrees. Needs AcroPos(0) and (1) found.
void ComputeDataBounds(const ContourState& state, const datafiles::clsInputTorvaTrajFile& traj, bool degrees,
                       PlotWindow& window, double& cmin, double& cmax);

// XMin..YMax, DataMin and DataMax from the data, widened by 10% and made
// square; WinMin/WinMax keep a copy of the window.
void AutoScale(ContourState& state, const datafiles::clsInputTorvaTrajFile& traj, bool degrees);

}  // namespace contour
