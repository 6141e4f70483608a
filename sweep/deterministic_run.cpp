#include "sweep/deterministic_run.h"

#include <QGroupBox>
#include <initializer_list>
#include <optional>
#include <string>

#include "datafiles/torva_traj_file.h"
#include "drawing/merge.h"
#include "drawing/point_table.h"
#include "platform/file_names.h"
#include "platform/move_by_copy.h"
#include "platform/program_end.h"
#include "platform/ui_service.h"
#include "sweep/control_files.h"
#include "sweep/child_output.h"
#include "sweep/frm_sweep1.h"
#include "sweep/kept_drawing.h"
#include "sweep/outside_programs.h"
#include "sweep/private_run_folder.h"
#include "sweep/reframe_in_place.h"
#include "sweep/run_files.h"
#include "sweep/run_plotmar.h"
#include "sweep/stage_report.h"
#include "sweep/sweep_program.h"
#include "sweep/table_signs.h"
#include "sweep/working_directory.h"
#include "statistics/vesk_main_window.h"

namespace sweep {

namespace {

constexpr const char* kContourDrawing = "Contour.PLM";

class DeterministicRunner {
 public:
  explicit DeterministicRunner(SweepProgram& program) : p_(program), w_(program.Sweep1()) {}

  void run() {
    p_.HoldWorkingFolder();
    RunStoppable(clean_up_, p_.ending_run, [this] { run_in_folder(); });
  }

 private:
  void run_in_folder() {
    clean_up_.emplace(BeginRun(p_.rt(), p_.InputTrajFile(), w_.lblInputFileName->Caption().toStdString(), road()));
    // contour's end marker goes there, never into the working directory.
    run_folder_.emplace();
    prepare();
    run_with_stage_report(p_.rt(), report_, [&] {
      if (w_.chkTorFileImp->Value() == 1)
        tablor_stage("TORVAIMP", w_.lblInputFileName->Caption().toStdString(), "TABLOIMP.ASC");
      if (w_.chkTorFileTT->Value() == 1) tablor_stage("TORVATT", "Traj.ASC", "TABLOTT.ASC");
      contour_stage();
      target_offset();
      const StepFiles merges = clean_up_->before(stage::kDrawing);
      merge_overlays();
      clean_up_->after(merges);
      plot();
    });
    clean_up_->delete_written();
    NameKeptDrawing(p_, "SWEEP", drawing::kMergedDrawingName);
    platform::end_program(p_.files, 0);
  }

  // The stages window 1's boxes choose, and the user's overlays they read.
  RunRoad road() const {
    RunRoad road{stage::kDeterministic | stage::kContour | stage::kDrawing};
    if (w_.chkTorFileImp->Value() == 1) road.stages |= stage::kTablorImpacts;
    if (w_.chkTorFileTT->Value() == 1) road.stages |= stage::kTablorTraces;
    if (w_.chkDataFileImp->Value() == 1) road.reads.push_back(w_.lblIPDataFN->Caption().toStdString());
    if (w_.chkDataFileTT->Value() == 1) road.reads.push_back(w_.lblTTDFN->Caption().toStdString());
    return road;
  }

  void progress(const std::string& text) {
    w_.pnlPleaseWait->show();
    w_.lblPleaseWait->SetCaption(QString::fromStdString(text));
  }

  void prepare() {
    p_.save_window1_settings();
    p_.ui.set_busy(true);
    for (QWidget* c : std::initializer_list<QWidget*>{w_.fraDisplayOpts, w_.chkTorFileImp, w_.chkDataFileImp,
                                                      w_.chkTorFileTT, w_.chkDataFileTT, w_.chkDataFileRM})
      c->setEnabled(false);
  }

  // The header entry of the control files; `no_header` when none is open.
  void set_header_file(const char* no_header) {
    datafiles::clsInputTorvaTrajFile& input = p_.InputTrajFile();
    p_.state.HeaderFile = input.HeaderFileOpen()
                              ? HeaderFileEntry(p_.state.WorkingDirectory, input.HeaderFileName())
                              : no_header;
  }

  void tablor_stage(const std::string& tag, const std::string& data_file, const std::string& table) {
    RequireStageInput(p_.rt(), report_, data_file, "Tablor");
    set_header_file("Null");
    const StepFiles step = clean_up_->before(stage::kTablorImpacts | stage::kTablorTraces);
    statistics::frmVESKMain& vesk = p_.VESKMain();
    WriteTablorLog(p_.files,
                   {p_.state.WorkingDirectory, p_.state.HeaderFile, vesk.lblRange.Caption, vesk.lblAngle.Caption},
                   tag, data_file);
    progress("Tablor Running to create " + table + " - Please Wait");
    SaveWorkingDirectory(p_);
    const LocateContext where = LocateContextOf(p_);
    const std::string command = LocateProgram(where, "Tablor", "Tablor", where.ProgramFolder + "/tablor.log");
    report_.set("Tablor");
    if (command.empty()) report_.fail(p_.rt());
    // An earlier run's table, already converted, must not pass for TABLOR's
    // new one: converted again it would turn into zeros. It stays as it was.
    const ChildOutput written(table);
    ExecTool(*p_.process_runner, command, written);
    p_.ui.set_busy(true);
    if (!written.written()) report_.fail(p_.rt());
    progress("Converting " + table + " data to proper 'Sign' - Please Wait");
    ConvertTableSign(p_.files, table);
    clean_up_->after(step);
    w_.pnlPleaseWait->hide();
  }

  void contour_stage() {
    const std::string input = w_.lblInputFileName->Caption().toStdString();
    name_ = platform::names::file_part(input);
    progress("Creating CONTOUR.LOG - Please Wait");
    set_header_file("None");
    const StepFiles step = clean_up_->before(stage::kContour);
    const int polar_flag = w_.optPolarYes->Value() ? 1 : 0;
    const bool trcond_missing = p_.InputTrajFile().GetAcroPos("TRCOND") < 0;
    WriteContourLog(p_.files,
                    {p_.state.WorkingDirectory, p_.state.HeaderFile, w_.lblRange->Caption().toStdString(),
                     w_.lblAzimuth->Caption().toStdString(), w_.optAzRad->Value()},
                    polar_flag, name_, "Deterministic", trcond_missing);
    progress("Running CONTOUR - Please Wait");
    SaveWorkingDirectory(p_);
    const std::string command = LocateProgram(LocateContextOf(p_), "Contour", "Contour", kContourLogName);
    report_.set("CONTOUR");
    const ChildOutput drawn(kContourDrawing);  // an earlier run's drawing never counts
    ExecCmd(*p_.process_runner, command);
    clean_up_->after(step);
    p_.ui.set_busy(true);
    w_.pnlPleaseWait->hide();
    w_.lblPleaseWait->SetCaption({});
    if (!drawn.written()) platform::end_program(p_.files, 0);
    const int answer = p_.ui.message_box(
        "A CONTOUR.PLM file exists in this directory. Do you wish to continue to PlotMAR?",
        platform::mb::kYesNo + platform::mb::kInformation);
    if (answer == platform::mb::kNo) {
      NameKeptDrawing(p_, "CONTOUR", kContourDrawing);  // contour's drawing stays as it wrote it
      platform::end_program(p_.files, 0);
    }
  }

  void target_offset() {
    SweepState& s = p_.state;
    datafiles::clsInputTorvaTrajFile& input = p_.InputTrajFile();
    s.TargetAtOrigin = true;
    s.ScelPresent = false;
    if (const int pos = input.GetAcroPos("SCEL("); pos >= 0) {
      s.Scel1Pos = pos;
      s.Scel2Pos = pos + 1;
      s.ScelPresent = true;
    }
    if (const int pos = input.GetAcroPos("SCEL1"); pos >= 0) {
      s.Scel1Pos = pos;
      s.ScelPresent = true;
    }
    if (const int pos = input.GetAcroPos("SCEL2"); pos >= 0) {
      s.Scel2Pos = pos;
      s.ScelPresent = true;
    }
    if (s.ScelPresent) {
      input.Rewind();
      input.ReadNextRecord();
      s.TargetOffsetX = input.value(s.Scel1Pos);
      s.TargetOffsetY = input.value(s.Scel2Pos);
      if (!(s.TargetOffsetX == 0 && s.TargetOffsetY == 0)) s.TargetAtOrigin = false;
    }
    if (s.TargetAtOrigin) return;
    s.RangeAcronym = w_.lblRange->Caption().toStdString();
    s.AngleAcronym = w_.lblAzimuth->Caption().toStdString();
    ReframeInPlace(p_.rt(), s, kContourDrawing, name_, ContourDrawingExtents(s));
  }

  void merge_overlays() {
    report_.set("SWEEP/VESK");
    progress("Creating SWEEP.PLM - Please Wait");
    drawing::MergeSettings settings;
    settings.DeterministicCase = true;
    settings.EllipseRun = p_.state.EllipseRun;
    settings.ticks.chkDataFileImp = w_.chkDataFileImp->Value() == 1;
    settings.ticks.chkDataFileTT = w_.chkDataFileTT->Value() == 1;
    settings.ticks.chkTorFileImp = w_.chkTorFileImp->Value() == 1;
    settings.ticks.chkTorFileTT = w_.chkTorFileTT->Value() == 1;
    struct Overlay {
      bool ticked;
      std::string table;
      const char* tag;
    };
    const Overlay overlays[] = {
        {settings.ticks.chkDataFileImp, w_.lblIPDataFN->Caption().toStdString(), "DATAIMP"},
        {settings.ticks.chkDataFileTT, w_.lblTTDFN->Caption().toStdString(), "DATATT"},
        {settings.ticks.chkTorFileImp, "TABLOIMP.asc", "TORVAIMP"},
        {settings.ticks.chkTorFileTT, "TABLOTT.asc", "TORVATT"},
    };
    // Each merge lays its overlay over the previous merge's output.
    std::string base = kContourDrawing;
    bool merged = false;
    for (const Overlay& o : overlays) {
      if (!o.ticked) continue;
      const drawing::DrawingTemplate tmpl = drawing::ReadDrawingTemplateHeader(p_.files, kContourDrawing);
      const std::string fragment = drawing::ConvertTableToDrawing(p_.files, tmpl, o.table, o.tag);
      base = drawing::MergeDrawingFiles(p_.rt(), fragment, base, o.tag, settings);
      merged = true;
    }
    if (!merged) {
      platform::names::move_over(kContourDrawing, drawing::kMergedDrawingName);
    }
    progress("Running Plotmar - Please Wait");
  }

  void plot() {
    report_.set("plotMAR");
    RunPlotmarOLE(p_.plotting_program, p_.state.WorkingDirectory, drawing::kMergedDrawingName, "");
    w_.pnlPleaseWait->hide();
  }

  SweepProgram& p_;
  frmSweep1& w_;
  StageReport report_;
  std::string name_;  // the input file's name without its folder
  std::optional<RunCleanUp> clean_up_;  // from the start of the run
  std::optional<PrivateRunFolder> run_folder_;  // from the start of the run to its end, however it ends
};

}  // namespace

void DeterministicRun(SweepProgram& program) { DeterministicRunner(program).run(); }

}  // namespace sweep
