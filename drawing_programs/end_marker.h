// The end marker: the empty file by which contour and ellipse tell sweep
// that their user left them by Exit, so that sweep stops.
//
// Run by themselves they leave SWEEP.END in their current directory. sweep
// names in SWEEP_END_MARKER, for the programs it starts, a file in a folder
// of its run's own: their marker goes there, so that sweep tells the one its
// own child left from a SWEEP.END that contour run by itself in the same
// folder leaves, and no marker of sweep's children lands among the user's
// files.
#pragma once

#include <string>

namespace drawing_programs {

inline constexpr const char* kEndMarkerName = "SWEEP.END";
// sweep sets this variable, for the time of a run, to the path of the marker
// its children are to leave; the programs it starts inherit it.
inline constexpr const char* kEndMarkerVariable = "SWEEP_END_MARKER";

// Where this program leaves its marker: the path in SWEEP_END_MARKER when
// it is set and not empty, else SWEEP.END in the current directory.
std::string EndMarkerPath();

}  // namespace drawing_programs
