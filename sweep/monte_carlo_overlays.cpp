#include "sweep/monte_carlo_overlays.h"

#include "drawing/overlay_tags.h"
#include "drawing/point_table.h"
#include "platform/file_names.h"
#include "platform/move_by_copy.h"
#include "sweep/frm_sweep1.h"
#include "sweep/frm_sweep2b.h"
#include "sweep/run_plotmar.h"
#include "sweep/sweep_program.h"

namespace sweep {

std::vector<OverlayStep> OverlayChain(const OverlayChoices& c, bool ellipse_chain) {
  struct Row {
    bool ticked;
    std::string source;
    std::string_view tag;
  };
  const drawing::OverlayTicks& t = c.ticks;
  const std::vector<Row> rows =
      ellipse_chain
          ? std::vector<Row>{{t.chkDataFileImp, c.lblIPDataFN, drawing::kTagDataImpacts},
                             {t.chkDataFileTT, c.lblTTDFN, drawing::kTagDataTraces},
                             {t.chkDataFileEE, c.lblEEDFN, drawing::kTagUserDrawing}}
          : std::vector<Row>{{t.chkDataFileImp, c.lblIPDataFN, drawing::kTagDataImpacts},
                             {t.chkDataFileTT, c.lblTTDFN, drawing::kTagDataTraces},
                             {t.chkTorFileImp, "TABLOIMP.asc", drawing::kTagTableImpacts},
                             {t.chkTorFileTT, "TABLOTT.asc", drawing::kTagTableTraces},
                             {t.chkTrajTraces, "TABLOTTM.asc", drawing::kTagDuvoTraces},
                             {t.chkDataFileBC, c.lblBCDFN, drawing::kTagUserDrawing}};
  std::vector<OverlayStep> steps;
  for (const Row& row : rows) {
    if (row.ticked) steps.push_back({row.source, std::string(row.tag)});
  }
  return steps;
}

namespace {

OverlayChoices choices_of(frmSweep2B& w) {
  OverlayChoices c;
  c.ticks.chkDataFileImp = w.chkDataFileImp->Value() == 1;
  c.ticks.chkDataFileTT = w.chkDataFileTT->Value() == 1;
  c.ticks.chkTorFileImp = w.chkTorFileImp->Value() == 1;
  c.ticks.chkTorFileTT = w.chkTorFileTT->Value() == 1;
  c.ticks.chkTrajTraces = w.chkTrajTraces->Value() == 1;
  c.ticks.chkDataFileBC = w.chkDataFileBC->Value() == 1;
  c.ticks.chkDataFileEE = w.chkDataFileEE->Value() == 1;
  c.lblIPDataFN = text_of(w.lblIPDataFN->Caption());
  c.lblTTDFN = text_of(w.lblTTDFN->Caption());
  c.lblEEDFN = text_of(w.lblEEDFN->Caption());
  c.lblBCDFN = text_of(w.lblBCDFN->Caption());
  return c;
}

}  // namespace

void AssembleSweepPlm(SweepProgram& program, const std::string& stage_drawing) {
  frmSweep2B& w = program.Sweep2B();
  w.SetPleaseWait("Creating SWEEP.PLM - Please Wait", true);
  drawing::MergeSettings settings;
  settings.DeterministicCase = false;
  settings.EllipseRun = program.state.EllipseRun;
  const OverlayChoices choices = choices_of(w);
  settings.ticks = choices.ticks;

  std::string base = stage_drawing;
  const std::vector<OverlayStep> steps = OverlayChain(choices, program.state.EllipseRun);
  for (const OverlayStep& step : steps) {
    const drawing::DrawingTemplate tmpl = drawing::ReadDrawingTemplateHeader(program.files, stage_drawing);
    const std::string fragment =
        step.tag.empty() ? step.source : drawing::ConvertTableToDrawing(program.files, tmpl, step.source, step.tag);
    base = drawing::MergeDrawingFiles(program.rt(), fragment, base, step.tag, settings);
  }
  if (steps.empty()) {
    platform::names::move_over(stage_drawing, drawing::kMergedDrawingName);
  }
}

void HandSweepPlmToPlotter(SweepProgram& program) {
  frmSweep2B& w = program.Sweep2B();
  w.SetPleaseWait("Running Plotmar - Please Wait", true);
  // Only the caption counts: the range map goes as the plotter's data file.
  const std::string range_map = text_of(w.lblRMODFN->Caption());
  RunPlotmarOLE(program.plotting_program, program.state.WorkingDirectory, drawing::kMergedDrawingName, range_map);
  w.pnlPleaseWait->hide();
}

}  // namespace sweep
