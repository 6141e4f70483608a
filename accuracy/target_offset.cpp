#include "accuracy/target_offset.h"

#include "accuracy/run_state.h"

namespace accuracy {

TargetOffset TargetOffsetOf(const RunState& state) {
  return {state.ScelPresent, state.Scel1Pos, state.Scel2Pos, state.TargetOffsetX, state.TargetOffsetY,
          state.TargetAtOrigin};
}

void StoreTargetOffset(const TargetOffset& offset, RunState& state) {
  state.ScelPresent = offset.ScelPresent;
  state.Scel1Pos = offset.Scel1Pos;
  state.Scel2Pos = offset.Scel2Pos;
  state.TargetOffsetX = offset.TargetOffsetX;
  state.TargetOffsetY = offset.TargetOffsetY;
  state.TargetAtOrigin = offset.TargetAtOrigin;
}

}  // namespace accuracy
