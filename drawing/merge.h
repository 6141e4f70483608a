// Merging drawing files: an overlay (a fragment of point_table.h or an
// earlier drawing picked by the user) laid over a base (the run's drawing
// or the previous merge's output), written as a new drawing file.
//
// The output takes the base's title; the joint extents of both (larger
// XMAX, YMAX, smaller XMIN, YMIN, in single precision); the overlay's
// settings I1, I2, I3 (" ##; -##;0", width 3) and, unless I1 is 1, its I4
// (" ##########.##0; -##########.##0", width 15); the overlay's heading
// lines; then the overlay's segments followed by the base's, renumbered
// from 1 in the fixed-width form of segment_line.h, with their
// continuation lines copied unchanged. The overlay's I1 chooses the
// reference form of the extents and of every reference point: seven
// decimals when it is not 0, three when it is. At most 500 segments are
// written; the rest are dropped without a message.
//
// The output's name follows from the tag and from which overlays of the
// run are ticked (MergeOutputName): "Swp_Mer1.TMP" to "Swp_Mer5.TMP" while a
// later overlay of the chain is still to come, else "Sweep.PLM".
//
// Failures: a read failure in the overlay's heading lines, segments or
// continuation lines shows "*** ERROR READING THE FIRST FILE ***" and
// "*** PROGRAM TERMINATED ***" (joined by a carriage return; OK button, no
// icon, the program's title) and ends the program (exit code 1); one in the
// base's segments does the same with "SECOND". Failures to open either
// input or the output, to read the titles, the frame lines or the base's
// heading lines, and write errors (61 "Disk full" at the last flush
// included) go to the caller as RunError. Either way no partial output is
// left: it is deleted, and both inputs stay as they were.
#pragma once

#include <string>
#include <string_view>

#include "platform/runtime.h"

namespace drawing {

inline constexpr int kMaxMergedSegments = 500;
inline constexpr const char* kMergedDrawingName = "Sweep.PLM";

// The overlay boxes of the window that runs the merge chain: window 1 in a
// deterministic run, window 2 otherwise. True when ticked.
struct OverlayTicks {
  bool chkDataFileImp = false;  // the user's impact points
  bool chkDataFileTT = false;   // the user's trajectory traces
  bool chkTorFileImp = false;   // impact points from the table printer
  bool chkTorFileTT = false;    // trajectory traces from the table printer
  bool chkTrajTraces = false;   // DUVO's traces
  bool chkDataFileBC = false;   // an earlier contour drawing (window 2)
  bool chkDataFileEE = false;   // an earlier ellipse drawing (window 2)
};

struct MergeSettings {
  bool DeterministicCase = false;  // the run is deterministic (window 1's boxes)
  bool EllipseRun = false;         // an ellipse stage has run (window 2's ellipse chain)
  OverlayTicks ticks;
};

// The output of the merge for `tag`: the first rule whose tag matches and
// whose own box is ticked names "Swp_MerN.TMP" when a later box of its
// chain is ticked; every other case gives "Sweep.PLM".
std::string MergeOutputName(const MergeSettings& settings, std::string_view tag);

// Merges `overlay` over `base` (names in the current directory unless they
// hold a folder) into the output named by MergeOutputName, replacing any
// file of that name, and returns that name.
std::string MergeDrawingFiles(platform::Runtime rt, const std::string& overlay, const std::string& base,
                              std::string_view tag, const MergeSettings& settings);

}  // namespace drawing
