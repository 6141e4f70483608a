// What a run of sweep says of the drawing it leaves in the working directory:
// where it is and the drawing-viewer command that shows it, as contour and
// ellipse say of theirs when run alone. Started by sweep they leave this to
// sweep, which alone knows which drawing stays: Sweep.PLM at the end of a run
// that made one, or contour's drawing when the user declines the plotting
// program.
#pragma once

#include <string>

namespace sweep {

class SweepProgram;

// Passes to the program's notice the two lines of `writer` ("SWEEP",
// "CONTOUR") about `drawing`, a name in the working directory.
void NameKeptDrawing(SweepProgram& program, const std::string& writer, const std::string& drawing);

}  // namespace sweep
