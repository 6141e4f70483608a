// ComputeAimPointAccuracy, in two steps (Begin and Finish): the delivery
// accuracy of one aim point. Turns the
// aim point into the impact plane, hands it and the aim point's impacts to
// the accuracy routine (accuracy/velkor_contract.h), checks what comes back,
// and for an accepted aim point converts three results, averages the impact
// conditions over the near misses, writes the three TCON lines and adds the
// aim point's blocks to the impact lists.
//
// Impact plane: coordinate 1 = the negated Y trace (across), coordinate 2 =
// the X trace (down range). The aim point, from the range R and the angle a
// as the pass hands it (already negated):
//   polar, degrees   coordinate 2 = R cos(a 0.0174532925199), coordinate 1 = R sin(...)
//   polar, radians   the same with a itself
//   X/Y layout       coordinate 2 = R, coordinate 1 = a
// stored as singles.
//
// Results converted in place (and so written by the pass): entry 14 x 100,
// entry 15 x 100, entry 13 -> 90 - entry x 57.296 (the ellipse's azimuth in
// degrees). Means of the near misses' speed, azimuth and dive, the angles
// times 57.296 when their variable is in radians.
//
// TCON lines (print form of doubles, columns 1, 25 and 49): range, angle,
// mean X / SD X, mean negated Y, SD negated Y / correlation, of the near
// misses as the routine returns them: misses from the aim point, so the
// means are the biases (RBias, DBias). The angle is as
// received, or, polar in radians, times 57.296 and truncated toward zero.
// With target location errors the SDs and the correlation get TLE values 1,
// 5 and 2 added (plain sums; the correlation may leave -1..1).
//
// A rejected aim point (status 0, fewer than two near misses) asks
// "Near Miss = 0 or 1" CR "Ignore Aimpoint and Continue?" (Yes/No, title
// "Delivery Accuracy Program Error"). Yes: the aim-point number goes back by
// one, result entry 27 is negated in place (the array goes into the next
// call so), nothing is written and the call returns false. No: window 2's
// count panel is hidden and PassStopped is thrown, for the pass's failure
// path (which clears the settings window's panels).
//
// Throws platform::RunError for a result outside the routine's contract:
// a status outside the 16-bit range (6), a count that is not a whole number
// in 0..n or an accepted aim point with fewer than two near misses (6), an
// index-list entry outside 1..n (9). Nothing is written for the aim point
// then. A value of the aim point's DA.ASC row that the table cannot hold
// (DA.ASC holds singles: a mean azimuth or dive whose degrees pass the
// single range, an infinity or a NaN among the routine's results) throws
// platform::ResultError (6) titled "Overflow in DA.ASC" that names the
// value (a result entry as the routine computed it, when it gave its
// double: not the infinity its single became), the column and the aim
// point, before anything of the aim point is written. Errors of the
// routine itself (RunError) pass through.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "accuracy/da_table.h"
#include "accuracy/delivery_accuracy.h"
#include "accuracy/velkor_contract.h"
#include "platform/progress_sink.h"
#include "platform/runtime.h"

namespace platform {
class File;
class JobThread;
}

namespace accuracy {

class ImpactLists;

inline constexpr int kMaxTrajectories = 1000;  // per aim point
inline constexpr int kTconValueCount = 7;

// The user stopped the run; `text` says where.
struct PassStopped {
  std::string text;
};

// The pass's tables of the aim point being gathered; row j - 1 holds
// trajectory j. Rows beyond the count hold earlier aim points' values.
struct TrajectoryTables {
  std::array<std::array<double, 3>, kMaxTrajectories> conditions{};  // speed, azimuth, dive as read
  std::array<std::array<float, 2>, kMaxTrajectories> impacts{};      // X, negated Y
};

// The means the pass writes into the aim point's row.
struct ImpactConditionMeans {
  double MeanSpeed = 0, MeanAzimuth = 0, MeanDive = 0;
};

// The counter's text before the number of the aim point the routine works on.
inline constexpr const char* kAimPointCaption = "Aim Point Number: ";

class AimPointAccuracy {
 public:
  // `lists` may be null (no impact lists); the TCON lines go to `tcon`.
  AimPointAccuracy(const DeliveryAccuracySettings& settings, const outside::AccuracyRoutine& routine,
                   ImpactLists* lists, platform::File& tcon, platform::ProgressSink& progress, platform::Runtime rt);

  ~AimPointAccuracy();  // a routine still at work ends first
  AimPointAccuracy(const AimPointAccuracy&) = delete;
  AimPointAccuracy& operator=(const AimPointAccuracy&) = delete;

  // The routine works on one aim point on a thread of its own while the
  // pass reads the next. Begin shows the aim point's caption, takes what
  // Finish needs of `tables` (which may then be filled anew) and starts the
  // routine; Finish waits for it, passes on what it threw, and does the
  // rest. count: the aim point's trajectories (1..1000); range as read;
  // angle as the pass stored it (negated). `results` must stay untouched in
  // between; one aim point at a time. Finish is true when the aim point was
  // accepted: Means() and Row() then hold its means and its DA.ASC row.
  void Begin(int count, const TrajectoryTables& tables, double range, double angle, int aimPointNumber,
             outside::ResultArray& results);
  bool Finish(int& aimPointNumber);

  const ImpactConditionMeans& Means() const { return means_; }
  const DaRow& Row() const { return row_; }

 private:
  struct Call;  // the aim point between Begin and Finish

  const DeliveryAccuracySettings& s_;
  const outside::AccuracyRoutine& routine_;
  ImpactLists* lists_;
  platform::File& tcon_;
  platform::ProgressSink& progress_;
  platform::Runtime rt_;
  ImpactConditionMeans means_;
  DaRow row_{};
  std::unique_ptr<Call> call_;
  std::unique_ptr<platform::JobThread> routine_thread_;  // last: it stops first, made on first use
};

}  // namespace accuracy
