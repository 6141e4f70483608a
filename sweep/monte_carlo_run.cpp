#include "sweep/monte_carlo_run.h"

#include <QGroupBox>
#include <optional>

#include "datafiles/torva_traj_file.h"
#include "drawing/merge.h"
#include "platform/file_names.h"
#include "platform/numbers.h"
#include "platform/program_end.h"
#include "platform/run_error.h"
#include "platform/ui_service.h"
#include "statistics/impact_file.h"
#include "statistics/run_analysis.h"
#include "statistics/statistic_mode.h"
#include "statistics/vesk_main_window.h"
#include "sweep/accuracy_passes.h"
#include "sweep/child_output.h"
#include "sweep/control_files.h"
#include "sweep/frm_sweep1.h"
#include "sweep/frm_sweep2b.h"
#include "sweep/kept_drawing.h"
#include "sweep/monte_carlo_checks.h"
#include "sweep/monte_carlo_overlays.h"
#include "sweep/monte_carlo_statistics_file.h"
#include "sweep/outside_programs.h"
#include "sweep/private_run_folder.h"
#include "sweep/reframe_in_place.h"
#include "sweep/run_files.h"
#include "sweep/stage_report.h"
#include "sweep/sweep_program.h"
#include "sweep/table_signs.h"
#include "sweep/window_settings.h"
#include "sweep/working_directory.h"

namespace sweep {

namespace {

constexpr const char* kContourDrawing = "Contour.PLM";
constexpr const char* kEllipseDrawing = "Ellipse.PLM";
constexpr const char* kTrajFile = "Traj.ASC";
constexpr const char* kVeskAsc = "VESK.ASC";
constexpr const char* kDaAsc = "DA.ASC";
constexpr const char* kDuvoOutput = "DUVO.ASC";
// Message of a gross-error sigma that is no number (the checks let it pass).
constexpr const char* kGeSigmaInvalid = "GE SIGMA Value Invalid";

MonteCarloEntries entries_of(frmSweep2B& w) {
  MonteCarloEntries e;
  e.chkErrorEllips = w.chkErrorEllips->Value();
  e.chkDAErrorEll = w.chkDAErrorEll->Value();
  e.chkDAImpact = w.chkDAImpact->Value();
  e.chkBouCon = w.chkBouCon->Value();
  e.chkBiVar = w.chkBiVar->Value();
  e.lblXTrace = text_of(w.lblXTrace->Caption());
  e.lblYTrace = text_of(w.lblYTrace->Caption());
  e.txtTargetRadius = text_of(w.txtTargetRadius->Text());
  e.txtGranularity = text_of(w.txtGranularity->Text());
  e.txtPCCE = text_of(w.txtPCCE->Text());
  e.txtPCEE = text_of(w.txtPCEE->Text());
  e.lblSpeed = text_of(w.lblSpeed->Caption());
  e.lblAzim = text_of(w.lblAzim->Caption());
  e.lblDive = text_of(w.lblDive->Caption());
  for (int i = 1; i <= 7; ++i) e.statistic_selected = e.statistic_selected || w.optStatAnalysis[i]->Value();
  e.lblBivCEPX = text_of(w.lblBivCEPX->Caption());
  e.lblBivCEPY = text_of(w.lblBivCEPY->Caption());
  e.txtCEPPercent = text_of(w.txtCEPPercent->Text());
  return e;
}

std::optional<double> number_in(const QString& text) { return NumberOfEntry(text_of(text)); }

// The statistic option ticked in window 2 (1..7), 0 for none.
int selected_option(frmSweep2B& w) {
  for (int i = 1; i <= 7; ++i) {
    if (w.optStatAnalysis[i]->Value()) return i;
  }
  return 0;
}

// The stages window 2's boxes choose.
RunRoad road_of(frmSweep2B& w) {
  RunRoad road{stage::kMonteCarlo};
  const auto ticked = [](const frmSweep2B::CheckBox* box) { return box->Value() == 1; };
  if (ticked(w.chkTorFileImp)) road.stages |= stage::kTablorImpacts;
  if (ticked(w.chkTorFileTT)) road.stages |= stage::kTablorTraces;
  if (ticked(w.chkTrajTraces)) road.stages |= stage::kDuvo;
  if (ticked(w.chkBouCon)) {
    road.stages |= stage::kStatistics | stage::kContour | stage::kDrawing;
    if (ticked(w.chkSmoothing)) road.stages |= stage::kSmoothing;
    road.statistic = StatisticModeForContour(selected_option(w), ticked(w.chkBiVar));
  }
  if (ticked(w.chkDAErrorEll)) {
    road.stages |= stage::kDeliveryAccuracy | stage::kEllipse | stage::kDrawing;
    if (ticked(w.chkDAImpact)) road.stages |= stage::kImpactLists;
  }
  if (ticked(w.chkErrorEllips)) road.stages |= stage::kTraceStatistics | stage::kEllipse | stage::kDrawing;
  // The files the stages read: the user's overlays of each chain that runs
  // (monte_carlo_overlays.h), the plotting program's data file, the TLE file.
  const bool contour = ticked(w.chkBouCon);
  const bool ellipses = ticked(w.chkDAErrorEll) || ticked(w.chkErrorEllips);
  const auto read_if = [&](bool read, const frmSweep2B::FieldLabel* name) {
    if (read && !text_of(name->Caption()).empty()) road.reads.push_back(text_of(name->Caption()));
  };
  read_if((contour || ellipses) && ticked(w.chkDataFileImp), w.lblIPDataFN);
  read_if((contour || ellipses) && ticked(w.chkDataFileTT), w.lblTTDFN);
  read_if(contour && ticked(w.chkDataFileBC), w.lblBCDFN);
  read_if(ellipses && ticked(w.chkDataFileEE), w.lblEEDFN);
  read_if(contour || ellipses, w.lblRMODFN);
  read_if(ellipses && ticked(w.chkTLE), w.lblTLEFileName);
  return road;
}

class MonteCarloRun {
 public:
  explicit MonteCarloRun(SweepProgram& program)
      : p_(program),
        w_(program.Sweep2B()),
        vesk_(program.VESKMain()),
        folder_(platform::names::without_separator(program.program_directory())) {}

  // The folder is the run's from its start until the program ends, or
  // until the run is back in window 2, where sweep waits for its user.
  void run() {
    p_.HoldWorkingFolder();
    RunStoppable(clean_up_, p_.ending_run, [this] { run_in_folder(); });
    p_.ReleaseWorkingFolder();
  }

 private:
  void run_in_folder() {
    clean_up_.emplace(BeginRun(p_.rt(), p_.InputTrajFile(), text_of(w_.lblInputFileName->Caption()), road_of(w_)));
    WriteSweepF2Log(p_);
    if (!inputs_pass()) return;
    run_folder_.emplace();
    DisableSweep2BInputs(w_);
    p_.ui.set_busy(true);

    bool back_to_window = false;
    run_with_stage_report(p_.rt(), report_, [&] {
      if (w_.chkTorFileImp->Value() == 1) table_stage("TORVAIMP", text_of(w_.lblInputFileName->Caption()), "TABLOIMP.ASC");
      if (w_.chkTorFileTT->Value() == 1) table_stage("TORVATT", kTrajFile, "TABLOTT.ASC");
      if (w_.chkTrajTraces->Value() == 1) duvo_stage();
      if (w_.chkBouCon->Value() == 1 && !contour_stage()) {
        back_to_window = true;
        return;
      }
      if (w_.chkDAErrorEll->Value() == 1 && !delivery_accuracy_stage()) {
        back_to_window = true;
        return;
      }
      if (w_.chkErrorEllips->Value() == 1) error_ellipse_stage();
      clean_up_->delete_written();
      if (drawing_made_) NameKeptDrawing(p_, "SWEEP", drawing::kMergedDrawingName);
    });
    if (back_to_window) return;
    platform::end_program(p_.files, 0);
  }

  bool inputs_pass() {
    datafiles::clsInputTorvaTrajFile& input = p_.InputTrajFile();
    const VariableFound found = [&input](const std::string& name) { return input.GetAcroPos(name) != -1; };
    const std::optional<std::string> refused = CheckMonteCarloInputs(entries_of(w_), found, p_.state.CepPercent);
    if (!refused) return true;
    p_.ui.message_box(*refused, platform::mb::kOkOnly | platform::mb::kExclamation);
    return false;
  }

  void progress(const std::string& text) { w_.SetPleaseWait(text, true); }

  // HeaderFile for the control files: the open header file, else `no_header`.
  void set_header_file(const char* no_header) {
    datafiles::clsInputTorvaTrajFile& input = p_.InputTrajFile();
    p_.state.HeaderFile = input.HeaderFileOpen()
                              ? HeaderFileEntry(p_.state.WorkingDirectory, input.HeaderFileName())
                              : no_header;
  }

  // How a start takes the end of the program it runs. TABLOR and DUVO end
  // with their process, and what a failed one wrote goes (ExecTool).
  // contour's Exit ends nothing here: the drawing it did not make brings the
  // run back to window 2. ellipse's Exit leaves the end marker in the run's
  // folder, which ends the run.
  enum class Child { kTool, kContour, kEllipse };

  // Steps 1 to 8 of a program start. True when the program wrote `output`,
  // the file it is to write: an earlier run's file under that name stays,
  // and never passes for the new one. A program that fails ends the run
  // with the stage's problem (ExecCmd).
  bool start(const std::string& text, const std::string& name, const std::string& exe, const std::string& arguments,
             const std::string& stage, Child child, const std::string& output) {
    progress(text);
    SaveWorkingDirectory(p_);
    const std::string command = LocateProgram(LocateContextOf(p_), name, exe, arguments);
    report_.set(stage);
    if (command.empty()) report_.fail(p_.rt());
    const ChildOutput written(output);
    const std::optional<ChildOutput> marker = child == Child::kEllipse
                                                  ? std::optional<ChildOutput>(std::in_place, run_folder_->end_marker())
                                                  : std::nullopt;
    p_.ui.set_busy(true);  // over the waiting window; the statistics passes put the pointer back
    if (child == Child::kTool) {
      ExecTool(*p_.process_runner, command, written);
    } else {
      ExecCmd(*p_.process_runner, command);
    }
    if (marker) EndIfEndMarker(p_.files, *marker);
    p_.ui.set_busy(true);
    return written.written();
  }

  // A start whose output the run cannot go on without: the stage fails
  // when the program wrote none.
  void start_for_output(const std::string& text, const std::string& name, const std::string& exe,
                        const std::string& arguments, const std::string& stage, Child child,
                        const std::string& output) {
    if (!start(text, name, exe, arguments, stage, child, output)) report_.fail(p_.rt());
  }

  void start_tablor(const std::string& table) {
    // An earlier run's table, converted already, must not pass for TABLOR's
    // new one: converted again it would change sign once more.
    start_for_output("Tablor Running to create " + table + " - Please Wait", "Tablor", "Tablor",
                     folder_ + "/tablor.log", "Tablor", Child::kTool, table);
  }

  void convert_sign(const std::string& table) {
    progress("Converting " + table + " data to proper 'Sign' - Please Wait");
    ConvertTableSign(p_.files, table);
    w_.pnlPleaseWait->hide();
  }

  TablorLogSettings tablor_settings() {
    return {p_.state.WorkingDirectory, p_.state.HeaderFile, vesk_.lblRange.Caption, vesk_.lblAngle.Caption};
  }

  void require_input(const std::string& file, const std::string& stage) {
    RequireStageInput(p_.rt(), report_, file, stage);
  }

  // Stages 1 and 2.
  void table_stage(const std::string& tag, const std::string& data_file, const std::string& table) {
    require_input(data_file, "Tablor");
    set_header_file("Null");
    const StepFiles step = clean_up_->before(stage::kTablorImpacts | stage::kTablorTraces);
    WriteTablorLog(p_.files, tablor_settings(), tag, data_file);
    start_tablor(table);
    convert_sign(table);
    clean_up_->after(step);
  }

  // Stage 3.
  void duvo_stage() {
    require_input(kTrajFile, "DUVO");
    set_header_file("Null");
    const StepFiles step = clean_up_->before(stage::kDuvo);
    WriteDuvoLog(p_.files, {p_.state.WorkingDirectory, vesk_.lblRange.Caption, vesk_.lblAngle.Caption}, "TORVATT",
                 kTrajFile);
    start_for_output("DUVO Running to create DUVO.ASC  - Please Wait", "Duvo", "DUVO", folder_ + "/duvo.log", "DUVO",
                     Child::kTool, kDuvoOutput);
    WriteTablorLog(p_.files, tablor_settings(), "DUVO", "DUVO.asc");
    start_tablor("TABLOTTM.ASC");
    convert_sign("TABLOTTM.ASC");
    clean_up_->after(step);
  }

  // Stage 4; false when the run goes back to window 2.
  bool contour_stage() {
    SweepState& s = p_.state;
    const int option = selected_option(w_);
    const bool bivariate = w_.chkBiVar->Value() == 1;
    const std::string file = StatisticsFileForContour(option, w_.chkSmoothing->Value() == 1, bivariate);
    if (option == 7) vesk_.txtCEPPercent.Text = text_of(w_.txtCEPPercent->Text());
    progress("Creating " + file + " - Please Wait");

    s.SweepFileName = text_of(w_.lblInputFileName->Caption());
    report_.set("SWEEP/VESK");
    statistics::OpenImpactFile(vesk_, s.SweepFileName);
    select_statistic_mode(StatisticModeForContour(option, bivariate));
    // An earlier run's file never counts: the pass must have written it.
    const std::uint64_t begun = p_.files.changes();
    const StepFiles pass = clean_up_->before(stage::kStatistics | stage::kSmoothing);
    statistics::RunAnalysis(vesk_, w_.bivariate_inputs(), AccuracyPasses());
    clean_up_->after(pass);
    for (int i = 1; i <= 7; ++i) vesk_.optStatAnalysis(i).SetValue(false);
    RequireStageOutput(p_.rt(), report_, file, begun, "SWEEP/VESK");

    progress("Creating CONTOUR.LOG - Please Wait");
    set_header_file("None");
    frmSweep1& w1 = p_.Sweep1();
    const bool no_trcond = p_.InputTrajFile().GetAcroPos("TRCOND") < 0;
    const StepFiles contour = clean_up_->before(stage::kContour);
    WriteContourLog(p_.files,
                    {s.WorkingDirectory, s.HeaderFile, text_of(w1.lblRange->Caption()),
                     text_of(w1.lblAzimuth->Caption()), w1.optAzRad->Value()},
                    w1.optPolarYes->Value() ? 1 : 0, file, "MonteCarlo", no_trcond);

    // An old drawing never counts. contour reads the control file just
    // written, by its own spelling: a user's contour.log beside it is another file.
    const bool drawn =
        start("Running CONTOUR - Please Wait", "Contour", "contour", kContourLogName, "CONTOUR", Child::kContour,
              kContourDrawing);
    clean_up_->after(contour);
    w_.SetPleaseWait("", false);

    if (!drawn) return back_to_window();
    const int answer =
        p_.ui.message_box("A CONTOUR.PLM file exists in this directory. Do you wish to continue to PlotMAR?",
                          platform::mb::kYesNo | platform::mb::kInformation);
    if (answer == platform::mb::kNo) {
      NameKeptDrawing(p_, "CONTOUR", kContourDrawing);  // contour's drawing stays as it wrote it
      return back_to_window();
    }

    ReframeInPlace(p_.rt(), s, kContourDrawing, file, ContourDrawingExtents(s));
    p_.ui.set_busy(true);
    report_.set("SWEEP/VESK");
    assemble_sweep_plm(kContourDrawing);
    hand_off();
    return true;
  }

  // The statistics mode of the settings window, on the statistic `mode`
  // (1..7 its option, 8 none: the bivariate box decides), whatever
  // VESK.LOG or an earlier stage left there (the two-trace mode included).
  // The switch clears the CEP percent for options 1 to 6, but the bivariate
  // CEP written beside them takes window 2's, which its checks have set.
  void select_statistic_mode(int mode) {
    for (int i = 1; i <= 7; ++i) vesk_.optStatAnalysis(i).SetValue(i == mode);
    vesk_.chkTCONInput.SetValue(0);
    const int window2_percent = p_.state.CepPercent;
    statistics::ToggleTconInput(vesk_);
    if (mode != statistics::kCepMode) p_.state.CepPercent = window2_percent;
  }

  // The user is back in window 2 with its inputs enabled and every file of
  // the working directory kept. The end marker contour's Exit left is in the
  // run's folder, which goes with the run.
  bool back_to_window() {
    p_.ui.set_busy(false);
    EnableSweep2BInputs(w_);
    return false;
  }

  // Stage 5; false when the gross-error sigma is no number (back to window 2).
  bool delivery_accuracy_stage() {
    SweepState& s = p_.state;
    const std::optional<double> sigma = number_in(w_.txtGESIGMA->Text());
    if (!sigma) {
      p_.ui.set_busy(false);
      p_.ui.message_box(kGeSigmaInvalid, platform::mb::kOkOnly | platform::mb::kExclamation);
      return back_to_window();
    }
    s.EllipseRun = true;
    s.DAFlag = true;
    s.DAImpactFlag = w_.chkDAImpact->Value() == 1;
    s.TargetRadius = static_cast<float>(platform::to_single(number_in(w_.txtTargetRadius->Text()).value_or(0)));
    s.Granularity = static_cast<float>(platform::to_single(number_in(w_.txtGranularity->Text()).value_or(0)));
    s.CircularErrorFraction = static_cast<float>(number_in(w_.txtPCCE->Text()).value_or(0) / 100);
    s.EllipticalErrorFraction = static_cast<float>(number_in(w_.txtPCEE->Text()).value_or(0) / 100);
    s.SpeedAcronym = platform::trim(text_of(w_.lblSpeed->Caption()));
    s.AzimuthAcronym = platform::trim(text_of(w_.lblAzim->Caption()));
    s.DiveAcronym = platform::trim(text_of(w_.lblDive->Caption()));
    s.GeSigma = static_cast<float>(platform::to_single(*sigma));
    s.SweepFileName = text_of(w_.lblInputFileName->Caption());
    report_.set("SWEEP/VESK");
    ellipse_stage();
    return true;
  }

  // Stage 6.
  void error_ellipse_stage() {
    p_.state.EllipseRun = true;
    p_.state.DAFlag = false;  // error ellipses, whatever an earlier stage of the run was
    p_.state.SweepFileName = text_of(w_.lblInputFileName->Caption());
    report_.set("SWEEP/VESK");
    ellipse_stage();
  }

  // Steps 2 to 8 of stages 5 and 6. The control file is written in the
  // run's own folder, and ellipse is handed that path as written: a user's
  // ELLIPSE.LOG in the working directory is neither replaced nor read.
  void ellipse_stage() {
    SweepState& s = p_.state;
    statistics::OpenImpactFile(vesk_, s.SweepFileName);
    vesk_.chkTCONInput.SetValue(1);  // the two-trace mode, whatever VESK.LOG left
    statistics::ToggleTconInput(vesk_);
    vesk_.lblXTrace.Caption = text_of(w_.lblXTrace->Caption());
    vesk_.lblYTrace.Caption = text_of(w_.lblYTrace->Caption());
    s.TleFlag = w_.chkTLE->Value() == 1;
    if (s.TleFlag) {
      vesk_.lblTLEFilename.Caption = text_of(w_.lblTLEFileName->Caption());
      vesk_.lblTLEFilenameTitle.Caption = text_of(w_.lblTLETitleName->Caption());
    }
    progress("Creating VESK.ASC File - Please Wait");
    // An earlier run's files never count: the pass must have written them.
    const std::uint64_t begun = p_.files.changes();
    const StepFiles pass = clean_up_->before(stage::kTraceStatistics | stage::kDeliveryAccuracy);
    statistics::RunAnalysis(vesk_, w_.bivariate_inputs(), AccuracyPasses());
    clean_up_->after(pass);
    // The passes write the settings window's panel; window 2's is ours to clear.
    w_.SetPleaseWait(" ", false);
    RequireStageOutput(p_.rt(), report_, kVeskAsc, begun, "SWEEP/VESK");
    if (s.DAFlag) RequireStageOutput(p_.rt(), report_, kDaAsc, begun, "SWEEP/VESK");

    set_header_file("");
    frmSweep1& w1 = p_.Sweep1();
    EllipseLogSettings log;
    log.WorkingDirectory = s.WorkingDirectory;
    log.HeaderFile = s.HeaderFile;
    log.Range = text_of(w1.lblRange->Caption());
    log.Azimuth = text_of(w1.lblAzimuth->Caption());
    log.XTrace = text_of(w_.lblXTrace->Caption());
    log.YTrace = text_of(w_.lblYTrace->Caption());
    log.DAFlag = s.DAFlag;
    log.DAImpactFlag = s.DAImpactFlag;
    log.PolarFlag = s.PolarFlag;
    log.chkTorFileImp = w_.chkTorFileImp->Value() == 1;
    log.chkTorFileTT = w_.chkTorFileTT->Value() == 1;
    log.chkTrajTraces = w_.chkTrajTraces->Value() == 1;
    log.Date = ShortDateNow();
    log.Time = ShortTimeNow();
    const StepFiles ellipse = clean_up_->before(stage::kEllipse);
    WriteEllipseLog(p_.files, run_folder_->ellipse_log(), log);

    // An earlier run's drawing must not pass for the one ellipse makes now;
    // only the end marker this ellipse leaves in the run's folder ends the run.
    start_for_output("Running Ellipse - Please Wait", "Ellipse", "Ellipse", run_folder_->ellipse_log(), "Ellipse",
                     Child::kEllipse, kEllipseDrawing);
    clean_up_->after(ellipse);
    ReframeInPlace(p_.rt(), s, kEllipseDrawing, kVeskAsc, EllipseDrawingExtents(s));
    p_.ui.set_busy(true);
    report_.set("SWEEP/VESK");
    assemble_sweep_plm(kEllipseDrawing);
    hand_off();
  }

  void assemble_sweep_plm(const std::string& stage_drawing) {
    const StepFiles merges = clean_up_->before(stage::kDrawing);
    AssembleSweepPlm(p_, stage_drawing);
    clean_up_->after(merges);
  }

  void hand_off() {
    report_.set("plotMAR");
    HandSweepPlmToPlotter(p_);
    drawing_made_ = true;
  }

  SweepProgram& p_;
  frmSweep2B& w_;
  statistics::frmVESKMain& vesk_;
  std::string folder_;  // sweep's own folder, without a trailing separator
  StageReport report_;
  std::optional<RunCleanUp> clean_up_;  // from the start of the run
  std::optional<PrivateRunFolder> run_folder_;  // from the start of the run to its end, however it ends
  bool drawing_made_ = false;           // Sweep.PLM, handed to the plotting program
};

}  // namespace

void RunMonteCarlo(SweepProgram& program) { MonteCarloRun(program).run(); }

}  // namespace sweep
