// The remembered window settings: SweepF1.Log (window 1's display options,
// the deterministic case) and SweepF2.Log (all of window 2's options, the
// Monte-Carlo case), small text files of the working directory.
//
// A key line is the key, "=" and a flag digit (1 ticked, 0 not; a box
// counts as ticked for the writers when its value is not 0); a ticked control
// with a value of its own is followed by value lines, its caption or text
// written unchanged. The flags of window 2's statistics block are printed
// numbers (" 7 "). Lines end in CR LF.
//
// The reader tests each line read at the top of its loop against the
// window's keys in a fixed order (the key anywhere in the line, exact case;
// the first found decides; other lines are skipped) and reads value lines
// inside the key's block, so a value that holds a key is never taken for
// one. Setting a control from the file runs its change handler (restored
// outputs show their frames, a restored TLE box shows its labels) but no
// mouse handler: no exclusion, no dialog, no look for Traj.ASC.
//
// A file that ends inside a block keeps what was restored up to there; a
// file that cannot be read or written shows an "Error # " box naming the
// procedure and the window goes on as it is; a file that could not be
// written whole (disk full) is deleted rather than left cut.
#pragma once

#include <string>

namespace sweep {

class SweepProgram;

inline constexpr const char* kSweepF1LogName = "SweepF1.Log";
inline constexpr const char* kSweepF2LogName = "SweepF2.Log";

// Sweep.WriteSweepF1Log: SweepF1.Log in the current directory from window 1.
void WriteSweepF1Log(SweepProgram& program);
// Sweep.WriteSweepF2Log: SweepF2.Log in the current directory from window 2.
void WriteSweepF2Log(SweepProgram& program);

// Sweep.LoadLogSettings: `window` "Sweep1" restores window 1 from SweepF1.Log,
// "Sweep2B" window 2 from SweepF2.Log (exact case; anything else does
// nothing). Makes WorkingDirectory the current directory first. Without
// SweepF2.Log, window 2's delivery-accuracy entries get their presets
// (radius 5, granularity 0.9, both percents 50, GE sigma 4).
void LoadLogSettings(SweepProgram& program, const std::string& window);

}  // namespace sweep
