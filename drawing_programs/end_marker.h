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

namespace platform {
class UiService;
}

namespace drawing_programs {

// The marker's name, in every program of the suite.
inline constexpr const char* kEndMarkerName = "SWEEP.END";
// sweep sets this variable, for the time of a run, to the path of the marker
// its children are to leave; the programs it starts inherit it.
inline constexpr const char* kEndMarkerVariable = "SWEEP_END_MARKER";

// Where this program leaves its marker: the path in SWEEP_END_MARKER when
// it is set and not empty, else SWEEP.END in the current directory.
std::string EndMarkerPath();

// Makes the marker at EndMarkerPath() as a new empty file. Whatever stands
// under that name already (a file, however named in letter case, a link, a
// folder) is left as it is: the variable may name any path, a person's file
// too. Where the marker cannot be made (one is there, its folder is gone,
// no inode is left), the box "File Write Error" names the file, its folder
// and the system's reason; the caller's Exit goes on all the same: sweep,
// finding no drawing either, goes no further with its run. Run by itself
// (no SWEEP_END_MARKER), a program that finds a SWEEP.END there already
// says nothing: no run waits for its marker.
void LeaveEndMarker(platform::UiService& ui);

}  // namespace drawing_programs
