#include "accuracy/cep_search.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "accuracy/bivar_cep.h"
#include "accuracy/cep_messages.h"
#include "accuracy/principal_axes.h"
#include "platform/program_end.h"
#include "platform/run_error.h"
#include "platform/ui_service.h"

namespace accuracy {
namespace {

[[noreturn]] void invalid(const std::string& function, const std::string& rule) {
  throw platform::RunError(platform::err::kInvalidCall, function + ": " + rule);
}

bool all_finite(std::initializer_list<double> values) {
  return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

// One search: the bracket, its probabilities and the bookkeeping.
class Search {
 public:
  Search(double P, double du, double dv, double su, double sv) : P_(P), du_(du), dv_(dv), su_(su), sv_(sv) {}

  CepSearchResult run() {
    double f = 0.5;
    for (int restarts = 0;; ++restarts) {
      if (start()) return found_;
      const bool last_try = restarts == kMaxRestarts;
      switch (walk_and_close_in(f, last_try)) {
        case Outcome::Found: return found_;
        case Outcome::NoConvergence: return stop(CepSearchStatus::NoConvergence);
        case Outcome::BeyondLimit:
          if (last_try) return stop(CepSearchStatus::RadiusLimit);
          f /= 10;
          break;
      }
    }
  }

 private:
  enum class Outcome { Found, BeyondLimit, NoConvergence };

  // Evaluates the probability at r; true when r passes the tolerance.
  bool evaluate(double r, double& p) {
    p = ProbWithinRadius(r, du_, dv_, su_, sv_);
    ++found_.evaluations;
    if (std::abs(p - P_) <= kCepTolerance) {
      found_.radius = r;
      found_.status = CepSearchStatus::Found;
      return true;
    }
    return false;
  }

  bool start() {
    rHi_ = 4 * std::max(su_, sv_);
    rLo_ = 0.5 * std::min(su_, sv_);
    while (rHi_ < P_) rHi_ *= 1.1;
    while (rLo_ > P_) rLo_ /= 10;
    return evaluate(rLo_, pLo_) || evaluate(rHi_, pHi_);
  }

  // On the last try a step up that passes the radius limit stops at the
  // limit: the CEP lies beyond rLo, and either the limit brackets it or the
  // next step up starts at or beyond the limit (the limit, or a start radius
  // beyond it), where pLo < P proves the CEP lies beyond the limit.
  Outcome walk_and_close_in(double f, bool last_try) {
    for (;;) {
      if (found_.evaluations >= kMaxEvaluations) return Outcome::NoConvergence;
      if (P_ > pHi_) {
        rLo_ = rHi_;
        pLo_ = pHi_;
        rHi_ += f * rHi_;
        if (rHi_ > kRadiusLimit) {
          if (!last_try || rLo_ >= kRadiusLimit) return Outcome::BeyondLimit;
          rHi_ = kRadiusLimit;
        }
        if (evaluate(rHi_, pHi_)) return Outcome::Found;
      } else if (P_ < pLo_) {
        rHi_ = rLo_;
        pHi_ = pLo_;
        rLo_ -= f * rLo_;
        if (evaluate(rLo_, pLo_)) return Outcome::Found;
      } else {
        // Here pLo < P < pHi with both ends more than the tolerance from P
        // (an end within it was accepted when evaluated), so pHi > pLo.
        assert(pHi_ > pLo_);
        const double width = rHi_ - rLo_;
        if (narrow(rLo_ + width * (P_ - pLo_) / (pHi_ - pLo_))) return Outcome::Found;
        if (rHi_ - rLo_ > width / 2 && narrow((rLo_ + rHi_) / 2)) return Outcome::Found;
      }
    }
  }

  // Evaluates r inside the bracket and makes it the end on its own side.
  bool narrow(double r) {
    double p = 0;
    if (evaluate(r, p)) return true;
    if (p < P_) {
      rLo_ = r;
      pLo_ = p;
    } else {
      rHi_ = r;
      pHi_ = p;
    }
    return false;
  }

  CepSearchResult stop(CepSearchStatus status) {
    found_.status = status;
    found_.radius = 0;
    return found_;
  }

  double P_, du_, dv_, su_, sv_;
  double rLo_ = 0, rHi_ = 0, pLo_ = 0, pHi_ = 0;
  CepSearchResult found_;
};

}  // namespace

CepSearchResult SearchCepRadius(double P, double du, double dv, double su, double sv) {
  if (!(P >= 0 && P <= 1)) invalid("SearchCepRadius", "P must lie in 0 to 1");
  if (!all_finite({du, dv, su, sv}) || !(su > 0) || !(sv > 0)) {
    invalid("SearchCepRadius", "the offsets must be finite numbers and the sigmas finite numbers above 0");
  }
  return Search(P, du, dv, su, sv).run();
}

std::string CepSearchStopReason(CepSearchStatus status) {
  switch (status) {
    case CepSearchStatus::RadiusLimit: return "CEP Radius Beyond 99999";
    case CepSearchStatus::NoConvergence:
      return "No Convergence After " + std::to_string(kMaxEvaluations) + " Probability Evaluations";
    case CepSearchStatus::Found: break;
  }
  return {};
}

Cep4Result CEP4_CALC(double range, double angle, double meanX, double meanY, double sigmaX, double sigmaY,
                     double rho, double centreX, double centreY, int cepPercent, platform::Runtime rt) {
  if (cepPercent < 0 || cepPercent > 100) invalid("CEP4_CALC", "the CEP percent must be 0 to 100");
  if (!all_finite({range, angle, meanX, meanY, centreX, centreY})) {
    invalid("CEP4_CALC", "range, angle, means and centre must be finite numbers");
  }
  const PrincipalAxes axes = TurnToPrincipalAxes(sigmaX, sigmaY, rho);
  Cep4Result result;
  if (!axes.consistent) {
    rt.ui.beep();
    rt.ui.message_box(CepBoxA(), platform::mb::kOkOnly | platform::mb::kCritical);
    platform::end_program(rt.files, 1);
  }
  const double su = axes.sigmaU, sv = axes.sigmaV;
  const double du = axes.u(centreX, centreY) - axes.u(meanX, meanY);
  const double dv = axes.v(centreX, centreY) - axes.v(meanX, meanY);

  auto fail = [&](const std::string& text) {
    result.failure = 1;
    rt.ui.beep();
    rt.ui.message_box(text, platform::mb::kOkOnly | platform::mb::kExclamation);
    return result;
  };
  // Written so that a zero sigma (ratio 0 or infinite) fails test #1.
  const double ratio = su / sv;
  if (!(ratio >= 1 / kRatioLimit && ratio <= kRatioLimit)) return fail(CepBoxD(range, angle, 1));
  if (!(std::abs(du) / su <= kOffsetLimitSigmas)) return fail(CepBoxD(range, angle, 2));
  if (!(std::abs(dv) / sv <= kOffsetLimitSigmas)) return fail(CepBoxD(range, angle, 3));

  const CepSearchResult search = SearchCepRadius(cepPercent / 100.0, du, dv, su, sv);
  result.evaluations = search.evaluations;
  if (search.status != CepSearchStatus::Found) {
    return fail(CepBoxSearchStopped(range, angle, CepSearchStopReason(search.status)));
  }
  result.cep = search.radius;
  return result;
}

}  // namespace accuracy
