// A contour or ellipse drawing shifted by the target offset and framed anew,
// in place: the re-framed drawing (EllTemp.Tmp) takes the drawing's name.
#pragma once

#include <string>

#include "drawing/impact_extents.h"
#include "platform/runtime.h"
#include "sweep/sweep_state.h"

namespace sweep {

// How the aim points of each stage's data file lie in the drawing made from
// it, so the new frame holds them. Contour draws the statistics file (or the
// deterministic input) with every y negated. Ellipse draws VESK.ASC, whose
// angles are negated already and always held in degrees, whatever the
// input's angle unit, and whose column names are held in eight characters.
drawing::ExtentSettings ContourDrawingExtents(const SweepState& state);
drawing::ExtentSettings EllipseDrawingExtents(const SweepState& state);

// Does nothing when `state.TargetAtOrigin`. Otherwise re-frames `drawing_file`
// around the aim points of `data_file`, read as `extents` says, and the
// offset (TargetOffsetX/Y). Failures are not trapped (platform::RunError for
// the caller's stage report); the drawing is then as it was, and no
// "EllTemp.Tmp" is left where the run may delete it. In a sticky folder
// whose drawing is another user's, the re-framed drawing is written over it
// (platform::names::move_over).
void ReframeInPlace(platform::Runtime rt, const SweepState& state, const std::string& drawing_file,
                    const std::string& data_file, const drawing::ExtentSettings& extents);

}  // namespace sweep
