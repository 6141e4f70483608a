// The target offset of an input file: the SCEL columns and their values in
// the first record, as the passes leave them for the run drivers.
#pragma once

namespace accuracy {

struct RunState;

// The caller sets TargetAtOrigin true and ScelPresent false before a pass;
// the pass sets the positions (0: no such variable) and, when a SCEL
// variable exists, the offsets, and clears TargetAtOrigin when either
// offset is not 0.
struct TargetOffset {
  bool ScelPresent = false;
  int Scel1Pos = 0, Scel2Pos = 0;              // columns 1..N, 0 none
  double TargetOffsetX = 0, TargetOffsetY = 0;  // data units
  bool TargetAtOrigin = true;
};

// The same fields of sweep's state, read and written back.
TargetOffset TargetOffsetOf(const RunState& state);
void StoreTargetOffset(const TargetOffset& offset, RunState& state);

}  // namespace accuracy
