#include "statistics/convergence_columns.h"

#include <limits>
#include <optional>
#include <vector>

#include "datafiles/torva_traj_file.h"
#include "platform/numbers.h"
#include "platform/program_end.h"
#include "platform/run_error.h"
#include "platform/ui_service.h"
#include "statistics/aim_point_scan.h"

namespace statistics {

namespace {

std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) text += (i == 0 ? "" : "\r") + lines[i];
  return text;
}

constexpr int kQuestionStyle = platform::mb::kYesNo | platform::mb::kExclamation | platform::mb::kDefaultButton2;

int column_of(datafiles::clsInputTorvaTrajFile& input, const char* name, const char* fallback) {
  const int pos = input.GetAcroPos(name);
  if (pos >= 1 || fallback == nullptr) return pos;
  return input.GetAcroPos(fallback);
}

}  // namespace

std::string LconvQuestionText() {
  return joined({"The variable 'LCONV' was not found in the ", "Impact.sum file.  LCONV is used to determine",
                 "the validity of each trajectory at each Aim-point in the Bivariate Statistic calculations.", "",
                 "To add 'LCONV' to the Impact.sum file, place an 'astrick'",
                 "in column 2 and an 'I' in column 3 beside 'LCONV' in the Head.ASC file and",
                 "re-run the TORVA executable.", "", "      ***** WARNING *****    ",
                 "Choosing to continue this SWEEP process will result in",
                 "all trajectories being used in the statisical analysis reguardless", "of their validity!!", "",
                 "   DO YOU WISH TO CONTINUE?"});
}

std::string CritmaxQuestionText() {
  return joined({"The variable 'CRITMAX' was not found in the ", "Impact.sum file.  CRITMAX is used to determine",
                 "the validity of each trajectory at each Aim-point in the Bivariate Statistic calculations.", "",
                 "To add 'CRITMAX' to the Impact.sum file, place an 'astrick'",
                 "in column 2, the number '1805' starting in column 5 and the word 'CRITMAX' starting in column 13",
                 "toward the end of the Head.ASC file and", "re-run the TORVA executable.", "",
                 "      ***** WARNING *****    ", "Choosing to continue this SWEEP process will result in",
                 "the user supplying the CRITMAX value to be used!!", "", "   DO YOU WISH TO CONTINUE?"});
}

void ConvergenceColumns::find(datafiles::clsInputTorvaTrajFile& input, bool lower_case_fallback) {
  lconv_pos_ = column_of(input, "LCONV", lower_case_fallback ? "lconv" : nullptr);
  critmax_pos_ = column_of(input, "CRITMAX", lower_case_fallback ? "critmax" : nullptr);
}

void ConvergenceColumns::ask_questions(platform::Runtime rt) {
  if (!lconv_present()) {
    if (rt.ui.message_box(LconvQuestionText(), kQuestionStyle, "   'LCONV' not Found!!") != platform::mb::kYes) {
      platform::end_program(rt.files, 1);
    }
    return;
  }
  if (critmax_present()) return;
  if (rt.ui.message_box(CritmaxQuestionText(), kQuestionStyle, "   'CRITMAX' not Found!!") != platform::mb::kYes) {
    platform::end_program(rt.files, 1);
  }
  const std::optional<std::string> answer =
      rt.ui.input_box("Enter the CRITMAX value to be used!!\rCancel to end program.", "User Supplied CRITMAX.", "100");
  if (!answer || answer->empty()) platform::end_program(rt.files, 1);
  critmax_ = platform::leading_number(*answer);
}

void ConvergenceColumns::begin(const ImpactRecord& record) {
  if (critmax_present()) critmax_ = record[critmax_pos_];
  invalid_ = 0;
  sx_ = sy_ = sxx_ = syy_ = sxy_ = 0;
}

void ConvergenceColumns::add(const ImpactRecord& record) {
  double x = record[x_pos_], y = record[y_pos_];
  if (lconv_present() && record[lconv_pos_] > kInvalidConvergence) {
    ++invalid_;
    x = y = critmax_;
  }
  sxy_ += x * y;
  sx_ += x;
  sy_ += y;
  sxx_ += x * x;
  syy_ += y * y;
}

accuracy::CepValues ConvergenceColumns::finish(double range, double angle, std::int64_t n, int cep_percent,
                                               platform::Runtime rt) const {
  const auto count = static_cast<double>(n);
  accuracy::CepInput in;
  in.critmax = critmax_;
  in.range = range;
  in.angle = angle;
  in.meanX = sx_ / count;
  in.meanY = sy_ / count;
  if (in.meanX == critmax_ && in.meanY == critmax_) {
    accuracy::CepValues all_invalid;
    all_invalid.CEPT = all_invalid.CEPD = all_invalid.BMEAN = critmax_;
    return all_invalid;
  }
  in.sumXX = sxx_;
  in.sumYY = syy_;
  in.sumXY = sxy_;
  if (n > std::numeric_limits<int>::max()) {
    throw platform::RunError(platform::err::kOverflow, "Overflow: too many records in one aim point");
  }
  in.n = static_cast<int>(n);
  return accuracy::CalcCEP(in, cep_percent, rt);
}

}  // namespace statistics
