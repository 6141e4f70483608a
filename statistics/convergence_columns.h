// The bivariate and convergence columns of a statistics pass.
//
// Convergence variables of the impact file: a trajectory whose LCONV value
// is greater than 2.0 (2.0 itself is valid) is invalid; in the bivariate
// sums both of its coordinates are replaced by the CRITMAX value, and it is
// counted in NBDTRAJ. Every other statistic uses the values as read. The
// CRITMAX value is the CRITMAX column's value in the aim point's first
// record, or without that column what the user answered (0 when not asked).
//
// Per aim point the five sums of the bivariate pair (X, Y), in record order:
//   Sxy += X Y;  Sx += X;  Sy += Y;  Sxx += X X;  Syy += Y Y
// and at its end CEPT, CEPD and BMEAN from accuracy::CalcCEP at the mean
// point (Sx / n, Sy / n); when both means equal the CRITMAX value exactly
// (every trajectory invalid) all three are the CRITMAX value, unsearched.
//
// Questions (the bivariate option on, before the statistics file exists):
// without LCONV the LCONV question; else without CRITMAX the CRITMAX
// question and then the input box for the value. A No, or an empty answer
// (Cancel included), ends the program with exit code 1 (platform::ProgramEnd):
// the run was not made.
#pragma once

#include <cstdint>
#include <string>

#include "accuracy/calc_cep.h"
#include "platform/runtime.h"

namespace datafiles {
class clsInputTorvaTrajFile;
}

namespace statistics {

class ImpactRecord;

inline constexpr double kInvalidConvergence = 2.0;  // LCONV above this: invalid

// Texts of the two questions, lines joined by a carriage return.
std::string LconvQuestionText();
std::string CritmaxQuestionText();

class ConvergenceColumns {
 public:
  // bivx_pos, bivy_pos: columns of X and Y, 1..N.
  ConvergenceColumns(int bivx_pos, int bivy_pos) : x_pos_(bivx_pos), y_pos_(bivy_pos) {}

  // "LCONV" and "CRITMAX"; with lower_case_fallback also "lconv" and
  // "critmax" where the upper-case name is missing.
  void find(datafiles::clsInputTorvaTrajFile& input, bool lower_case_fallback);
  bool lconv_present() const { return lconv_pos_ >= 1; }
  bool critmax_present() const { return critmax_pos_ >= 1; }

  // May end the program. A CRITMAX answer that is a number too large for a
  // double raises platform::RunError 6.
  void ask_questions(platform::Runtime rt);

  // A new aim point starting with `record`: sums and invalid count cleared,
  // the CRITMAX value taken from it when the column exists.
  void begin(const ImpactRecord& record);
  // One record of the aim point: the convergence test (when LCONV exists)
  // and the sums.
  void add(const ImpactRecord& record);
  // CEPT, CEPD and BMEAN of the aim point of n records, range and angle for
  // the boxes of CalcCEP. Its failures: see accuracy/calc_cep.h.
  accuracy::CepValues finish(double range, double angle, std::int64_t n, int cep_percent, platform::Runtime rt) const;

  std::int64_t invalid_count() const { return invalid_; }
  double critmax() const { return critmax_; }

 private:
  int x_pos_, y_pos_;
  int lconv_pos_ = 0, critmax_pos_ = 0;
  double critmax_ = 0;
  std::int64_t invalid_ = 0;
  double sx_ = 0, sy_ = 0, sxx_ = 0, syy_ = 0, sxy_ = 0;
};

}  // namespace statistics
