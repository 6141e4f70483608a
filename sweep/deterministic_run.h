// The deterministic run: window 1's second Continue. TABLOR tabulates the
// input file and the trajectory file when those overlays are ticked,
// contour draws the input file itself, the drawing is re-framed around the
// target offset when the file carries one, the ticked overlays are merged
// over it into Sweep.PLM, the plotting program shows it, the temporary files
// are deleted and the program ends. Every path ends the program.
#pragma once

namespace sweep {

class SweepProgram;

// frmSweep1.cmdContinue2_Click. Ends the program (platform::ProgramEnd) on
// every path; a failure shows the report of its stage ("There is a problem
// with Tablor", "CONTOUR", "SWEEP/VESK", "plotMAR"). TABLOR or contour
// ending by a signal or with a status other than 0 is such a failure: the
// table a failed TABLOR wrote goes (ExecTool), a whole drawing contour
// left under its name stays (ExecCmd).
void DeterministicRun(SweepProgram& program);

}  // namespace sweep
