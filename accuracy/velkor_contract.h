// The calling contract of the outside accuracy routine VELKOR, which the
// delivery-accuracy pass calls once per aim point. Types only: the pass
// includes this header and takes the routine as a callable, so that a test
// can hand it a fake; sweep hands it outside::VELKOR (outside/velkor.h).
//
// Fifteen arguments, each by reference, in this order:
//
//  #  argument                   type and shape        direction
//  1  aim point                  AimPoint (2 singles)   in
//  2  target radius              float                  in
//  3  granularity                float (0..1)           in
//  4  impacts                    Table2, rows 1..n      in
//  5  impact count n             int32 (0..1000)        in
//  6  circular-error fraction    float (0..1)           in
//  7  elliptical-error fraction  float (0..1)           in
//  8  gross-error sigma          float                  in
//  9  near-miss index list       IndexList              in/out: all 0 on entry;
//                                                       rows (1..n) of the near
//                                                       misses on return
// 10  direct-hit misses          Table3                 out
// 11  near-miss misses           Table2                 out
// 12  gross-error misses         Table3                 out
// 13  result array               ResultArray (30)       in/out
// 14  status                     int32                  in/out: -1 on entry; 0 on
//                                                       return exactly when fewer
//                                                       than two near misses remain
// 15  computed entries           ComputedEntries (30)   out: all NaN on entry; each
//                                                       entry the routine gives as
//                                                       it computed it, in double
//
// The fifteenth is ours, not the outside routine's (which stops at 14): a
// result the routine computed past the single range is an infinity in the
// result array, and only its double says how far it went. An entry left NaN
// is not given (a routine that works in singles gives none); a given one
// becomes its single in the result array.
//
// Tables are laid out column by column (all 1000 rows of column 1, then all
// rows of column 2, ...), and list coordinate 1 in column 1 and coordinate 2
// in column 2 of the impact plane (coordinate 1 across, coordinate 2 down
// range). The impacts (4) are points of that plane; the class tables (10 to
// 12) hold each impact's miss from the aim point (impact - aim point), so
// that their means are biases: ellipse centres each ellipse at the aim point
// plus the near misses' mean. Rows and entries are numbered from 1, as the
// result entries of the DA.ASC columns are known by (entry 27 is Daimp); use
// cell() and entry().
//
// Result entries the caller reads: 1 Rpnm, 2 TBias, 3 DBias, 4 RBias, 5 CEPM,
// 6 %CEPA, 7 %DEPM, 8 %DEPA, 9 %REPM, 10 %REPA, 11 %EMaj, 12 %EMin,
// 13 the ellipse's angle (radians), 14 PHit (fraction), 15 GE (fraction),
// 22, 23, 24 the direct-hit, near-miss and gross-error counts (whole numbers
// not above 1000), 27 Daimp, 28 Raimp.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

namespace outside {

inline constexpr int kRows = 1000;       // rows of every table and list
inline constexpr int kResultCount = 30;  // entries of the result array

using AimPoint = std::array<float, 2>;
using Table2 = std::array<float, 2 * kRows>;
using Table3 = std::array<float, 3 * kRows>;
using IndexList = std::array<std::int32_t, kRows>;
using ResultArray = std::array<float, kResultCount>;
using ComputedEntries = std::array<double, kResultCount>;

// Cell (row, column) of a column-by-column table, both from 1. The caller
// keeps row in 1..kRows and column within the table's columns.
template <std::size_t N>
constexpr float& cell(std::array<float, N>& table, int row, int column) {
  return table[static_cast<std::size_t>((column - 1) * kRows + (row - 1))];
}
template <std::size_t N>
constexpr float cell(const std::array<float, N>& table, int row, int column) {
  return table[static_cast<std::size_t>((column - 1) * kRows + (row - 1))];
}

// Entry k (from 1) of the result array, or of the computed entries.
constexpr float& entry(ResultArray& results, int k) { return results[static_cast<std::size_t>(k - 1)]; }
constexpr float entry(const ResultArray& results, int k) { return results[static_cast<std::size_t>(k - 1)]; }
constexpr double& entry(ComputedEntries& computed, int k) { return computed[static_cast<std::size_t>(k - 1)]; }
constexpr double entry(const ComputedEntries& computed, int k) { return computed[static_cast<std::size_t>(k - 1)]; }

// The routine, as the pass calls it. Inputs are const references; the
// in/out and out arguments are references.
using AccuracyRoutine = std::function<void(
    const AimPoint& aimPoint, const float& targetRadius, const float& granularity, const Table2& impacts,
    const std::int32_t& impactCount, const float& circularErrorFraction, const float& ellipticalErrorFraction,
    const float& geSigma, IndexList& nearMissIndex, Table3& directHits, Table2& nearMisses, Table3& grossErrors,
    ResultArray& results, std::int32_t& status, ComputedEntries& computed)>;

}  // namespace outside
