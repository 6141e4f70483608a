// The CEP search: the radius of the circle about a given centre that holds a
// given fraction P of a bivariate normal distribution.
//
// CEP4_CALC turns the distribution to its principal axes (principal_axes.h),
// applies three tests of what the probability routine handles, and searches
// the radius on ProbWithinRadius (bivar_cep.h) with SearchCepRadius.
//
// Tests, in order (the first that fails ends the call with box D):
//   #1  1/15 <= su / sv <= 15         (sigma ratio)
//   #2  |du| / su <= 600              (offset of the centre, u axis)
//   #3  |dv| / sv <= 600              (offset of the centre, v axis)
// where (du, dv) is the centre minus the mean point, turned.
//
// Search (SearchCepRadius), tolerance |p - P| <= 0.0001 on the probability:
//   start  rHi = 4 max(su, sv), grown by x1.1 while rHi < P;
//          rLo = 0.5 min(su, sv), divided by 10 while rLo > P
//          (these compare radii with the fraction P, as they always have)
//   walk   while P > p(rHi): rLo = rHi, rHi = rHi (1 + f), f = 0.5;
//          while P < p(rLo): rHi = rLo, rLo = rLo (1 - f)
//   then   regula falsi in the bracket pLo <= P <= pHi: the new point
//          replaces the end on its own side, so P stays bracketed; a step
//          that does not halve the bracket is followed by a bisection step.
// Every radius evaluated is accepted as soon as its probability passes the
// tolerance (so P = pLo = pHi accepts rLo). With P = 1 (no finite radius
// holds all) the first radius of the walk whose probability reaches
// 1 - 0.0001 is the CEP.
//
// Radius limit 99999: an upward step beyond it restarts the search with
// f / 10, once. On that second try an upward step beyond the limit stops at
// the limit and its probability is evaluated: above P it closes the bracket
// and the regula falsi finds the CEP below the limit; within the tolerance
// the limit is the CEP; below P the walk would have to go on up from the
// limit, and the search gives up (status RadiusLimit). So the search gives
// up only on a probability below P - 0.0001 at a radius at or beyond the
// limit (the limit, or a start radius beyond it), which with the accuracy
// of ProbWithinRadius (1e-7) proves the CEP lies beyond the limit; a CEP
// so little beyond it that the probability at the limit passes the
// tolerance gives the limit itself. Only a start radius beyond the limit
// (4 max(su, sv) > 99999) brackets a CEP beyond it. More than
// kMaxEvaluations evaluations give up too (status NoConvergence).
//
// Cost: ordinary searches (sigma ratio below 4, offsets of a few sigmas)
// take 5 to 15 probability evaluations, offsets of hundreds of sigmas up to
// about 40. A CEP above the first walk's last radius below the limit (that
// radius lies between 66666 and 99999) takes the restart and its walk of
// x1.05 steps from the start radius: about 80 evaluations for sigmas of
// 1000, at most about 140 where tests #1 to #3 pass (sigmas of 170 and
// offsets of 600 sigmas); a CEP beyond the limit takes as many to give up.
#pragma once

#include <string>

#include "platform/runtime.h"

namespace accuracy {

inline constexpr double kCepTolerance = 0.0001;
inline constexpr double kRatioLimit = 15;
inline constexpr double kOffsetLimitSigmas = 600;
inline constexpr double kRadiusLimit = 99999;
inline constexpr int kMaxRestarts = 1;
inline constexpr int kMaxEvaluations = 200;

enum class CepSearchStatus {
  Found,         // radius within the tolerance
  RadiusLimit,   // the CEP lies beyond kRadiusLimit
  NoConvergence  // kMaxEvaluations probabilities without a result
};

struct CepSearchResult {
  CepSearchStatus status = CepSearchStatus::Found;
  double radius = 0;     // the CEP when Found, else 0
  int evaluations = 0;   // calls of ProbWithinRadius
};

// The search alone, on the principal axes: P in [0, 1], (du, dv) the offset
// of the centre from the mean point, su, sv > 0. No messages.
// Throws platform::RunError (5) for arguments outside these ranges.
CepSearchResult SearchCepRadius(double P, double du, double dv, double su, double sv);

struct Cep4Result {
  int failure = 0;       // 0 computed, 1 not computed (a box was shown)
  double cep = 0;        // 0 when not computed
  int evaluations = 0;
};

// The CEP at cepPercent (0..100) of the distribution (mean, sigmas, rho)
// about the centre. range and angle only name the aim point in the boxes.
// Boxes: D when a test fails, ours in its style when the search stops
// without a radius (both after a beep, flag 1); A when the turn meets a
// negative variance: beep, box, then the program ends (platform::ProgramEnd
// through end_program with exit code 1, all files closed).
// Throws platform::RunError (5) for sigmas not above 0, a percent outside
// 0..100 or values that are not finite numbers.
Cep4Result CEP4_CALC(double range, double angle, double meanX, double meanY, double sigmaX, double sigmaY,
                     double rho, double centreX, double centreY, int cepPercent, platform::Runtime rt);

// The reason shown in our box for a search that stopped.
std::string CepSearchStopReason(CepSearchStatus status);

}  // namespace accuracy
