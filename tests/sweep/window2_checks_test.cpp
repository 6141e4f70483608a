// The checks of window 2's Continue: every message, in its order, and what
// a refused run leaves behind.
#include <set>

#include "platform/ui_service.h"
#include "sweep/monte_carlo_checks.h"
#include "window2_fixture.h"

namespace {

using sweep::MonteCarloEntries;

// The entries of a delivery-accuracy run that passes every check.
MonteCarloEntries delivery_accuracy() {
  MonteCarloEntries e;
  e.chkDAErrorEll = 1;
  e.chkDAImpact = 1;
  e.lblXTrace = "XIMP";
  e.lblYTrace = "YIMP";
  e.txtTargetRadius = "5";
  e.txtGranularity = "0.9";
  e.txtPCCE = "50";
  e.txtPCEE = "50";
  e.lblSpeed = "VIMP";
  e.lblAzim = "AZIMX";
  e.lblDive = "DIVE";
  return e;
}

// Boundaries and contours with the bivariate CEP, passing every check.
MonteCarloEntries bivariate() {
  MonteCarloEntries e;
  e.chkBouCon = 1;
  e.chkBiVar = 1;
  e.lblBivCEPX = "XIMP";
  e.lblBivCEPY = "YIMP";
  e.txtCEPPercent = "50";
  return e;
}

struct CheckCase {
  const char* name;
  MonteCarloEntries entries;
  const char* message;  // nullptr: all checks pass
};

template <class Change>
MonteCarloEntries with(MonteCarloEntries e, Change change) {
  change(e);
  return e;
}

class Checks : public ::testing::TestWithParam<CheckCase> {};

TEST_P(Checks, ShowTheFirstFailingMessage) {
  const std::set<std::string> names = {"XIMP", "YIMP", "VIMP", "AZIMX", "DIVE"};
  int cep = -1;
  const std::optional<std::string> refused = sweep::CheckMonteCarloInputs(
      GetParam().entries, [&](const std::string& n) { return names.count(n) > 0; }, cep);
  if (GetParam().message) {
    EXPECT_EQ(refused.value_or("(passed)"), GetParam().message);
  } else {
    EXPECT_FALSE(refused) << *refused;
  }
}

using E = MonteCarloEntries&;
INSTANTIATE_TEST_SUITE_P(
    Table, Checks,
    ::testing::Values(
        CheckCase{"NoOutputPasses", {}, nullptr},
        CheckCase{"DeliveryAccuracyPasses", delivery_accuracy(), nullptr},
        CheckCase{"EmptyTrace", with(delivery_accuracy(), [](E e) { e.lblYTrace.clear(); }),
                  "Xtrace or Ytrace variable is not valid"},
        CheckCase{"UnknownTrace", with(delivery_accuracy(), [](E e) { e.lblXTrace = "ximp"; }),
                  "Xtrace and/or Ytrace variable is not in Acronym List"},
        CheckCase{"EmptyTraceBeforeEmptyRadius",
                  with(delivery_accuracy(), [](E e) { e.lblXTrace.clear(); e.txtTargetRadius.clear(); }),
                  "Xtrace or Ytrace variable is not valid"},
        CheckCase{"ErrorEllipsesNeedTraces", with(MonteCarloEntries{}, [](E e) { e.chkErrorEllips = 1; }),
                  "Xtrace or Ytrace variable is not valid"},
        CheckCase{"ImpactListsAloneNeedTheFrameButNoTraces",
                  with(delivery_accuracy(), [](E e) { e.chkDAErrorEll = 0; e.lblXTrace.clear(); e.lblDive.clear(); }),
                  "Information missing in Delivery Accuracy Statistical Analysis frame"},
        CheckCase{"RadiusZeroPasses", with(delivery_accuracy(), [](E e) { e.txtTargetRadius = "0"; }), nullptr},
        CheckCase{"NegativeRadius", with(delivery_accuracy(), [](E e) { e.txtTargetRadius = "-0.5"; }),
                  "Target Radius Value Invalid"},
        CheckCase{"LettersRadius", with(delivery_accuracy(), [](E e) { e.txtTargetRadius = "abc"; }),
                  "Target Radius Value Invalid"},
        CheckCase{"GranularityOnePasses", with(delivery_accuracy(), [](E e) { e.txtGranularity = "1"; }), nullptr},
        CheckCase{"GranularityZeroPasses", with(delivery_accuracy(), [](E e) { e.txtGranularity = "0"; }), nullptr},
        CheckCase{"GranularityAboveOne", with(delivery_accuracy(), [](E e) { e.txtGranularity = "1.01"; }),
                  "Granularity Value Invalid"},
        CheckCase{"CircularHundredPasses", with(delivery_accuracy(), [](E e) { e.txtPCCE = "100"; }), nullptr},
        CheckCase{"CircularAboveHundred", with(delivery_accuracy(), [](E e) { e.txtPCCE = "100.5"; }),
                  "% Circular Error Value Invalid"},
        CheckCase{"CircularNegative", with(delivery_accuracy(), [](E e) { e.txtPCCE = "-1"; }),
                  "% Circular Error Value Invalid"},
        CheckCase{"CircularTrailingLetters", with(delivery_accuracy(), [](E e) { e.txtPCCE = "50pc"; }),
                  "% Circular Error Value Invalid"},
        CheckCase{"Elliptical", with(delivery_accuracy(), [](E e) { e.txtPCEE = "101"; }),
                  "% Elliptical Error Value Invalid"},
        CheckCase{"UnknownDive", with(delivery_accuracy(), [](E e) { e.lblDive = "DIVEX"; }),
                  "Speed, Angle, or Dive variable is not in Acronym List"},
        CheckCase{"EmptyGeSigmaIsNotChecked", delivery_accuracy(), nullptr},
        CheckCase{"BoundariesNeedAStatistic", with(MonteCarloEntries{}, [](E e) { e.chkBouCon = 1; }),
                  "Must select Statistical Analysis or Bivariate Option for Boundaries and Contours"},
        CheckCase{"OptionAlonePasses",
                  with(MonteCarloEntries{}, [](E e) { e.chkBouCon = 1; e.statistic_selected = true; }), nullptr},
        CheckCase{"BivariateAlonePasses", bivariate(), nullptr},
        CheckCase{"BivariateEmptyPercent", with(bivariate(), [](E e) { e.txtCEPPercent.clear(); }),
                  "Xtrace, Ytrace, and Percentile for Bivariate Statistics must be present!"},
        CheckCase{"BivariatePercentZeroPasses", with(bivariate(), [](E e) { e.txtCEPPercent = "0"; }), nullptr},
        CheckCase{"BivariatePercentAbove", with(bivariate(), [](E e) { e.txtCEPPercent = "100.5"; }),
                  "CEP Percent is LESS than 0% or GREATER than 100%!"},
        CheckCase{"BivariatePercentNoNumber", with(bivariate(), [](E e) { e.txtCEPPercent = "12abc"; }),
                  sweep::kCepPercentNotNumber},
        CheckCase{"BivariateUnknownName", with(bivariate(), [](E e) { e.lblBivCEPY = "NOPE"; }),
                  "Xtrace and/or Ytrace variable in Bivariate Statistics is not in Acronym List"},
        CheckCase{"BivariateIgnoredWithoutBoundaries",
                  with(MonteCarloEntries{}, [](E e) { e.chkBiVar = 1; }), nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CepPercent, IsRoundedHalfToEvenAndKeptWhenTheNamesFail) {
  const auto all = [](const std::string&) { return true; };
  // A pair, not a structured binding: a lambda may not capture a binding in
  // C++20 as clang reads it.
  for (const auto& c : std::vector<std::pair<std::string, int>>{{"50.5", 50}, {"51.5", 52}, {"100", 100}}) {
    int cep = -1;
    EXPECT_FALSE(sweep::CheckMonteCarloInputs(with(bivariate(), [&](E e) { e.txtCEPPercent = c.first; }), all, cep));
    EXPECT_EQ(cep, c.second) << c.first;
  }
  int cep = -1;
  EXPECT_TRUE(sweep::CheckMonteCarloInputs(with(bivariate(), [](E e) { e.txtCEPPercent = "62.5"; }),
                                           [](const std::string& n) { return n == "XIMP"; }, cep));
  EXPECT_EQ(cep, 62);
}

class Continue : public sweep_test::Window2Fixture {};

TEST_F(Continue, ARefusedRunStillSavesTheWindowAndLeavesItUnlocked) {
  open_window2();
  sweep::frmSweep2B& w = w2();
  mouse_click(w.chkErrorEllips);
  ui.answer_box(platform::mb::kOk);
  mouse_click(w.cmdContinue1);
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].text, "Xtrace or Ytrace variable is not valid");
  EXPECT_EQ(boxes()[0].style, platform::mb::kOkOnly | platform::mb::kExclamation);
  EXPECT_TRUE(boxes()[0].title.empty());
  EXPECT_NE(data("SweepF2.Log").find("ErrorEllips=1\r\n\r\n\r\nTLE=0\r\n"), std::string::npos) << data("SweepF2.Log");
  EXPECT_TRUE(w.chkBouCon->isEnabled());
  EXPECT_FALSE(ui.busy());
  EXPECT_FALSE(program->ended());
}

TEST_F(Continue, TheCheckedNamesMustBeVariablesOfTheInputFile) {
  open_window2();
  sweep::frmSweep2B& w = w2();
  mouse_click(w.chkBouCon);
  mouse_click(w.chkBiVar);
  w.lblBivCEPX->SetCaption("XIMP");
  w.lblBivCEPY->SetCaption("NOPE");
  w.txtCEPPercent->SetText("50.5");
  ui.answer_box(platform::mb::kOk);
  mouse_click(w.cmdContinue1);
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].text, "Xtrace and/or Ytrace variable in Bivariate Statistics is not in Acronym List");
  EXPECT_EQ(program->state.CepPercent, 50);
}

}  // namespace
