// The aim-point grid that a statistics writer leaves in sweep's state for
// the smoothing, built aim point by aim point in file order:
//   RangeTable(1..RangeCount)  the distinct ranges in order of first
//                              appearance; a range within 0.01 of an entry
//                              (|r - e| < 0.01) is that entry
//   FirstAngle                 the angle of the first aim point
//   LastAngle                  the last angle counted as a new one
//   AngleStep                  |difference| of the last two angles counted
//   AngleCount                 1 + the number of angle changes counted; an
//                              angle counts as new when it differs from the
//                              last one counted by more than 0.01
// Angles are in the units of the impact file. Aim points that go back and
// forth between angles count every change, so AngleCount then exceeds the
// number of distinct angles.
//
// The table holds kRangeTableLimit ranges. Every new range from the 51st on
// shows the warning "Number Ranges Exceeds Limit" ("Array Size Error") and
// the pass goes on; the 501st raises platform::RunError 9 after its warning.
#pragma once

#include "accuracy/run_state.h"
#include "platform/ui_service.h"

namespace statistics {

inline constexpr double kGridTolerance = 0.01;
inline constexpr int kRangeWarningFrom = 51;  // the first range count that warns

class AimPointGridBuilder {
 public:
  AimPointGridBuilder(accuracy::RunState& state, platform::UiService& ui) : s_(state), ui_(ui) {}

  // Before a pass: no ranges, entries 1 to 15 of RangeTable cleared (the
  // smoothing reads those fifteen whatever the count), the angles 0. Later
  // entries keep what they held.
  void reset();
  // The file's first aim point.
  void start(double range, double angle);
  // Every later aim point.
  void add(double range, double angle);

 private:
  accuracy::RunState& s_;
  platform::UiService& ui_;
};

}  // namespace statistics
