// The Monte-Carlo run: window 2's Continue (frmSweep2B.cmdContinue1_MouseUp).
//
//   1. SweepF2.Log is written from the window (also when a check refuses);
//   2. the checks of monte_carlo_checks.h, the first failing one shown;
//   3. the window is locked and the pointer is the hourglass;
//   4. the ticked stages, always in this order:
//        1 TABLOR on the input file, then the sign of TABLOIMP.ASC
//        2 TABLOR on Traj.ASC, then the sign of TABLOTT.ASC
//        3 DUVO on Traj.ASC, TABLOR on DUVO.asc, the sign of TABLOTTM.ASC
//        4 boundaries and contours: the statistics file, CONTOUR.LOG,
//          contour, Contour.PLM (none, or No to going on: back to window 2)
//        5 delivery-accuracy ellipses: the delivery-accuracy pass,
//          Ellipse.LOG, ellipse
//        6 error ellipses: the trace statistics VESK.ASC, Ellipse.LOG, ellipse
//      each drawing stage re-framed around the target offset when there is
//      one, its overlays merged into Sweep.PLM and that handed to the
//      plotting program (monte_carlo_overlays.h);
//   5. the intermediate files deleted, and the program ends.
//
// From the first program start on, a failure shows the run's current
// problem message ("There is a problem with Tablor" ...) and ends the
// program without the clean-up; a program that a signal ends, or that ends
// with a status other than 0, is such a failure: what a failed TABLOR or
// DUVO wrote goes (ExecTool), a whole file contour or ellipse left under
// its name stays (ExecCmd). The end marker that ellipse left while it ran
// ends it silently (EndIfEndMarker); ellipse leaves it in the run's folder
// (private_run_folder.h), made at the run's start and removed at its end.
// TABLOR and DUVO end with their process: no marker counts for them.
// The only way back to the window is from stage 4.
#pragma once

namespace sweep {

class SweepProgram;

void RunMonteCarlo(SweepProgram& program);

}  // namespace sweep
