// VELKOR: our own accuracy routine of one aim point, with the calling
// contract of the outside routine (accuracy/velkor_contract.h: arguments by
// reference, tables column by column, the status rule).
//
// What it computes, in the impact plane (coordinate 1 across, coordinate 2
// down range; A the aim point; arithmetic in double, results stored as
// singles, and every entry as computed in the computed entries, so that one
// past the single range, an infinity in the result array, keeps its value):
//   classes     direct hits, near misses and gross errors (impact_classes.h):
//               a direct hit lies within the target radius of A; the others
//               are screened for gross errors repeatedly at GE SIGMA times
//               the circular sigma sqrt((s1^2 + s2^2) / 2) about their mean
//               point; the rest are the near misses
//   status      0 exactly when fewer than two near misses remain, else 1
//   index list  the near misses' rows (1..n) in ascending order, then 0
//   tables      rows 1..count of each class: the impact's miss from the aim
//               point, coordinate 1 and coordinate 2 (impact - A, in double,
//               stored as a single), and, in column 3 of the direct-hit and
//               gross-error tables, the impact's row; every other cell 0.
//               So the mean of the near-miss table is (DBias, RBias)
// From the normal fit of the near misses (fitted_normal.h: mean point mu,
// sample sigmas s1, s2, correlation rho), with F the circular-error
// fraction and E the elliptical-error fraction:
//   entry  1  Rpnm    GE SIGMA x the near misses' circular sigma (0 when
//                     GE SIGMA <= 0: no screening)
//          2  TBias   |mu - A|
//          3  DBias   mu1 - A1 (coordinate 1)
//          4  RBias   mu2 - A2 (coordinate 2)
//          5  CEPM    radius about mu that holds 50 % of the fit
//          6  %CEPA   radius about A that holds F
//          7  %DEPM   s1 x z,  z = the normal quantile of (1 + F) / 2
//          8  %DEPA   half-width about A1 that holds F of coordinate 1
//          9  %REPM   s2 x z
//         10  %REPA   half-width about A2 that holds F of coordinate 2
//         11  %EMaj   semi-axes of the ellipse about mu that holds E
//         12  %EMin
//         13          that ellipse's major axis, angle from coordinate 1
//                     towards coordinate 2, radians in (-pi/2, pi/2]
//         14  PHit    direct hits / n
//         15  GE      gross errors / n
//      22 23 24       direct hits, near misses, gross errors
//         27  Daimp   A1
//         28  Raimp   A2
// every other entry 0. A rejected aim point (status 0) gets entries 14, 15,
// 22 to 24, 27 and 28, and 0 in entries 1 to 13. The result array's
// incoming values are not used. The disc probabilities are those of
// accuracy::ProbWithinRadius; degenerate fits (a sigma of 0) are taken as
// their limits; a fraction of 1 is taken as 1 - 1e-6 (fitted_normal.h).
//
// The granularity is part of the contract and is validated by sweep's
// window (0 to 1), but this routine does not use it.
//
// Throws platform::RunError (5) before it changes anything when an input
// breaks the contract: an impact count outside 0..1000, a fraction outside
// 0..1, a negative target radius, a value (aim point, radius, GE SIGMA,
// impacts 1..n) that is not a finite number, or an impact whose miss from
// the aim point passes the single range. Cost: one or two screening
// rounds over n impacts and two disc-radius searches of about ten
// probability evaluations each.
#pragma once

#include "accuracy/velkor_contract.h"

namespace outside {

void VELKOR(const AimPoint& aimPoint, const float& targetRadius, const float& granularity, const Table2& impacts,
            const std::int32_t& impactCount, const float& circularErrorFraction,
            const float& ellipticalErrorFraction, const float& geSigma, IndexList& nearMissIndex,
            Table3& directHits, Table2& nearMisses, Table3& grossErrors, ResultArray& results,
            std::int32_t& status, ComputedEntries& computed);

}  // namespace outside
