#include "statistics/input_validation.h"

#include <optional>

#include "datafiles/torva_traj_file.h"
#include "platform/file_names.h"
#include "platform/file_table.h"
#include "platform/run_error.h"
#include "platform/ui_service.h"
#include "statistics/bivariate_inputs.h"
#include "statistics/impact_file.h"
#include "statistics/statistic_mode.h"
#include "statistics/vesk_main_window.h"

namespace statistics {

namespace {

struct Refusal {
  std::string text, title;
};

std::optional<Refusal> trace_check(datafiles::clsInputTorvaTrajFile& input, const std::string& caption,
                                   const std::string& axis) {
  if (caption.empty()) {
    return Refusal{"Select The " + axis + " Trace Acronym From The Acronym List", "Invalid Acronym"};
  }
  if (input.GetAcroPos(caption) == -1) {
    return Refusal{"Select A Valid " + axis + " Trace Acronym From The Acronym List",
                   "Invalid " + axis + " Trace Acronym"};
  }
  return std::nullopt;
}

// The checks in their order; the first failure, or none.
std::optional<Refusal> first_failure(frmVESKMain& f, const BivariateInputs& window2) {
  accuracy::RunState& s = f.state();
  auto& input = f.InputTrajFile();
  auto& ui = f.rt().ui;

  if (f.lblSWEEPFilename.Caption.empty()) {
    return Refusal{"A Valid SWEEP Input File Must Be Entered", "Invalid Input File"};
  }
  s.SweepFileName = f.lblSWEEPFilename.Caption;
  if (!platform::names::exists(s.SweepFileName)) {
    return Refusal{"File Does Not Exist\r" + s.SweepFileName, "Error Opening File"};
  }
  if (s.RangeAcronym.empty()) {
    return Refusal{"Select The RANGE Acronym From The Acronym List", "Invalid Range Acronym"};
  }
  Refusal refusal;
  if (!CheckAcronym(input, s.RangeAcronym, s.RangePos, "RANGE", refusal.text, refusal.title, ui)) return refusal;
  if (s.AngleAcronym.empty()) {
    return Refusal{"Select The ANGLE Acronym From The Acronym List", "Invalid Acronym"};
  }
  if (!CheckAcronym(input, s.AngleAcronym, s.AnglePos, "ANGLE", refusal.text, refusal.title, ui)) return refusal;

  if (window2.chkBiVar() == 1) {
    s.BivXPos = input.GetAcroPos(window2.lblBivCEPX());
    s.BivYPos = input.GetAcroPos(window2.lblBivCEPY());
  }

  if (s.TconMode) {
    if (auto failure = trace_check(input, f.lblXTrace.Caption, "X")) return failure;
    if (auto failure = trace_check(input, f.lblYTrace.Caption, "Y")) return failure;
    if (s.TleFlag) {
      s.TleFileName = f.lblTLEFilename.Caption;
      if (!platform::names::file_exists(s.TleFileName)) {
        return Refusal{"TLE File Does Not Exist\rEnter a Valid TLE File to Continue", "File Read Error"};
      }
    }
    return std::nullopt;
  }

  if (const int selected = f.optStatAnalysis.Selected(); selected != 0) {
    s.StatisticIndex = selected;
    if (selected == kCepMode) s.CepPercent = CepPercentFromText(f.txtCEPPercent.Text);
  } else if (window2.chkBiVar() == 1) {
    s.StatisticIndex = kBivariateMode;
  }
  return std::nullopt;
}

}  // namespace

bool CheckAcronym(datafiles::clsInputTorvaTrajFile& input, std::string acronym, int& position, const std::string& label,
                  std::string& text, std::string& title, platform::UiService& ui) {
  try {
    position = input.GetAcroPos(acronym);
  } catch (const platform::RunError& e) {
    ui.message_box(platform::error_box_text("Error # ", e, "CheckAcronym"), platform::mb::kCritical);
    return false;
  }
  if (position != -1) return true;
  text = "Select a valid " + label + " Acronym";
  title = "Invalid " + label + " Acronym";
  return false;
}

void ValidateInputs(frmVESKMain& f, const BivariateInputs& window2, bool& InputsValid) {
  const std::optional<Refusal> failure = first_failure(f, window2);
  auto rt = f.rt();
  rt.files.close_all();
  if (!failure) {
    InputsValid = true;
    return;
  }
  rt.ui.beep();
  rt.ui.message_box(failure->text, platform::mb::kOkOnly | platform::mb::kExclamation, failure->title);
  InputsValid = false;
}

}  // namespace statistics
