// What contour and ellipse say once they have written a drawing file: where
// it is and the command that shows it, drawing-viewer, built beside them.
// Started by sweep they say nothing of it: sweep renames, merges or keeps
// their drawing, and names the one that stays at the end of its run.
#pragma once

#include <string>

namespace drawing_programs {

inline constexpr const char* kDrawingViewer = "drawing-viewer";

// sweep sets this variable to 1 in its environment, which the programs it
// starts inherit.
inline constexpr const char* kStartedBySweepVariable = "STARTED_BY_SWEEP";
// Whether this program was started by sweep (the variable is 1).
bool StartedBySweep();

// Two lines, each after `program` ("CONTOUR: ..."):
//   CONTOUR: drawing written: /runs/a/CONTOUR.plm
//   CONTOUR: see it with: /suite/drawing-viewer /runs/a/CONTOUR.plm
// `drawing_name` as the program wrote it, found without regard to letter
// case and made absolute; `program_directory` the folder of the program
// (ending in a separator), where drawing-viewer is too. A path that a shell
// would split is quoted.
std::string DrawingWrittenNotice(const std::string& program, const std::string& program_directory,
                                 const std::string& drawing_name);

}  // namespace drawing_programs
