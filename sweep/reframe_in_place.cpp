#include "sweep/reframe_in_place.h"

#include "accuracy/vesk_asc_file.h"
#include "drawing/reframe.h"
#include "drawing/segment_table.h"
#include "platform/file_names.h"
#include "platform/move_by_copy.h"
#include "platform/run_error.h"

namespace sweep {

drawing::ExtentSettings ContourDrawingExtents(const SweepState& s) {
  drawing::ExtentSettings e{s.RangeAcronym, s.AngleAcronym, s.PolarFlag, s.AngleDegrees};
  e.MirrorY = true;
  return e;
}

drawing::ExtentSettings EllipseDrawingExtents(const SweepState& s) {
  constexpr int kVeskAngleDegrees = 1;
  return {accuracy::VeskAscColumnName(s.RangeAcronym), accuracy::VeskAscColumnName(s.AngleAcronym), s.PolarFlag,
          kVeskAngleDegrees};
}

void ReframeInPlace(platform::Runtime rt, const SweepState& s, const std::string& drawing_file,
                    const std::string& data_file, const drawing::ExtentSettings& extents) {
  if (s.TargetAtOrigin) return;
  drawing::ReframeSettings settings;
  settings.TargetOffsetX = s.TargetOffsetX;
  settings.TargetOffsetY = s.TargetOffsetY;
  settings.extents = extents;
  drawing::SegmentTable axes;  // the new axes; the drawing file holds them afterwards
  drawing::AddAxesToDrawing(rt, axes, drawing_file, data_file, settings);
  try {
    platform::names::move_over(drawing::kReframedDrawingName, drawing_file);
  } catch (const platform::RunError&) {
    // The drawing stays as it was, and no re-framed copy beside it.
    platform::names::remove_file(drawing::kReframedDrawingName);
    throw;
  }
}

}  // namespace sweep
