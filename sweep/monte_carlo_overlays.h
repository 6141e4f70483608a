// The end of each drawing stage of a Monte-Carlo run: the ticked overlays of
// window 2 merged onto the stage's drawing into Sweep.PLM, and Sweep.PLM
// handed to the plotting program.
//
// Two chains of overlays, each in its fixed order (n = 1, 2, ...):
//   contour drawing (Contour.PLM): 1 the user's impact points (DATAIMP),
//     2 the user's traces (DATATT), 3 TABLOR's impact table TABLOIMP.asc
//     (TORVAIMP), 4 its trace table TABLOTT.asc (TORVATT), 5 the table of
//     DUVO's traces TABLOTTM.asc (DUVOTT), 6 an earlier drawing (tag "")
//   ellipse drawing (Ellipse.PLM): 1 DATAIMP, 2 DATATT, 3 an earlier drawing
// Each ticked overlay reads the template header of the stage drawing,
// converts its table to a fragment (not an earlier drawing) and is merged
// over the output of the nearest ticked overlay before it (or the stage
// drawing); the merge names its output (Swp_MerN.TMP, the last Sweep.PLM).
// With none ticked the stage drawing is renamed to Sweep.PLM.
#pragma once

#include <string>
#include <vector>

#include "drawing/merge.h"

namespace sweep {

class SweepProgram;

// One overlay of a chain: its source (a table or a drawing) and its tag.
struct OverlayStep {
  std::string source;
  std::string tag;
};

// What the chains read of window 2: the overlay boxes and the file names.
struct OverlayChoices {
  drawing::OverlayTicks ticks;
  std::string lblIPDataFN, lblTTDFN, lblEEDFN, lblBCDFN;
};

// The ticked overlays of the chain, in merge order.
std::vector<OverlayStep> OverlayChain(const OverlayChoices& choices, bool ellipse_chain);

// Sweep.PLM from `stage_drawing` and the ticked overlays of window 2's chain
// (the ellipse chain once an ellipse stage has run). Failures go to the
// caller as platform::RunError; a failing read inside a merge ends the
// program with the merge's own box.
void AssembleSweepPlm(SweepProgram& program, const std::string& stage_drawing);

// Hands Sweep.PLM to the plotting program, with window 2's range map as its
// data file.
void HandSweepPlmToPlotter(SweepProgram& program);

}  // namespace sweep
