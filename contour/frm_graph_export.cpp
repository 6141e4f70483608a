// The graph window's drawing-file command: the tic option, the range rings
// drawn and stored, and CONTOUR.PLM.
#include <QAction>
#include <QMenu>
#include <optional>

#include "contour/contour_plm.h"
#include "contour/contour_program.h"
#include "contour/frm_graph.h"
#include "contour/frm_sweep.h"
#include "contour/plot_limits.h"
#include "contour/range_rings.h"
#include "datafiles/torva_traj_file.h"
#include "drawing_programs/drawing_notice.h"
#include "platform/run_error.h"
#include "platform/file_table.h"
#include "platform/numbers.h"
#include "platform/ui_service.h"

namespace contour {

namespace {
PlmElement element_of(const std::array<double, kElementFields>& row) {
  PlmElement e;
  e.type = row[1];
  e.colour = row[2];
  e.count = row[3];
  e.p2 = row[8];
  e.p3 = row[9];
  e.rotation = row[10];
  const int n = std::clamp(static_cast<int>(platform::round_half_even(row[3])), 0, kMaxElementPoints);
  for (int k = 1; k <= n; ++k) {
    e.x.push_back(row[static_cast<std::size_t>(9 + 2 * k)]);
    e.y.push_back(row[static_cast<std::size_t>(10 + 2 * k)]);
  }
  return e;
}

// What CONTOUR.PLM holds of the graph as it is drawn now.
ContourPlmContent plm_content(const ContourState& s, const std::string& title) {
  ContourPlmContent c;
  c.title = title;
  c.x_max = s.PlotXMax;
  c.x_min = s.PlotXMin;
  c.y_max = s.PlotYMax;
  c.y_min = s.PlotYMin;
  c.tic_spacing = s.TicSpacing;
  c.circles = s.CircleFlag;
  const int rings = std::clamp(static_cast<int>(s.RingList[0]), 0, kMaxRings);
  for (int k = 1; k <= rings; ++k) c.ring_radii.push_back(s.RingList[static_cast<std::size_t>(k)]);
  for (int i = 1; i < s.TicCount && i <= kTicSlots; ++i) {
    c.tic_x.push_back(s.TicX[static_cast<std::size_t>(i)]);
    c.tic_y.push_back(s.TicY[static_cast<std::size_t>(i)]);
  }
  for (int e = std::max<int>(s.TraceFirst, 0); e <= s.TraceLast && e < kElementRows; ++e) {
    c.rays.push_back(element_of(s.SplineTable[static_cast<std::size_t>(e)]));
  }
  for (int e = std::max<int>(s.SplineFirst, 0); e <= s.SplineLast && e < kElementRows; ++e) {
    c.splines.push_back(element_of(s.SplineTable[static_cast<std::size_t>(e)]));
  }
  return c;
}
}  // namespace

void frmGraph::DrawRangeRings() {
  ContourState& s = state_;
  RingSettings settings;
  settings.tic_interval = s.TicInterval;
  settings.circles = s.CircleFlag;
  settings.window = {s.WinMin[1], s.WinMax[1], s.WinMin[2], s.WinMax[2]};
  settings.elem_last = s.ElemLast;
  settings.last_ring_elem = s.LastRingElem;
  const RingRun run = contour::DrawRangeRings(settings);
  s.TicSpacing = run.tic_spacing;
  for (int k = 0; k <= kMaxRings; ++k) s.RingList[static_cast<std::size_t>(k)] = run.ring_list[static_cast<std::size_t>(k)];
  for (int i = 1; i <= kTicSlots; ++i) {
    s.TicX[static_cast<std::size_t>(i)] = run.tic_x[static_cast<std::size_t>(i)];
    s.TicY[static_cast<std::size_t>(i)] = run.tic_y[static_cast<std::size_t>(i)];
  }
  s.TicCount = static_cast<std::int16_t>(run.tic_count);
  s.TicListReset = run.tic_list_reset;
  s.ElemLast = s.ElemCount = static_cast<std::int16_t>(run.elem_last);
  s.LastRingElem = run.last_ring_elem;
  for (const RingElement& e : run.elements) {
    auto& row = s.SplineTable[static_cast<std::size_t>(e.element)];
    row[1] = e.circle ? 20 : 17;
    row[2] = 1;
    row[3] = static_cast<double>(e.x.size());
    row[4] = 0;
    row[5] = 0;
    row[7] = e.circle ? 0 : 2;
    row[8] = 0;
    row[9] = e.circle ? 2 : 0;
    for (std::size_t k = 0; k < e.x.size(); ++k) {
      row[11 + 2 * k] = e.x[k];
      row[12 + 2 * k] = e.y[k];
    }
  }
  canvas->draw_width = 1;
  draw_figures(run.figures);
  if (!run.ok) program_.ui.message_box(run.message, platform::mb::kExclamation, "Contour - Save");
}

void frmGraph::mnuShape_Click() {
  ContourState& s = state_;
  datafiles::clsInputTorvaTrajFile& traj = program_.InputTrajFile();
  const std::string name = traj.filename();
  traj.CloseFile();
  traj.filename(name);
  traj.OpenFile(name, true);

  // The answer comes before the file is begun: a Cancel leaves the drawing
  // there (an earlier run's, hand-drawn splines and all) as it was.
  std::optional<TicOption> tic;
  if (platform::to_upper(s.InputMode) == "KOLT") {
    tic = ParseTicOption(program_.ui.input_box(kTicOptionPrompt, kTicOptionTitle, kTicOptionDefault));
    if (tic->cancelled) return;
  }
  program_.files.open(kPlmFileNumber, kPlmWriteName, platform::OpenMode::Output);
  try {
    if (tic) {
      if (tic->circle) s.CircleFlag = true;
      s.TicInterval = tic->tic_interval;
      AutoScale(s, traj, program_.Sweep().OptDegs->Value());
      DrawRangeRings();
    }
    const std::string title = program_.Sweep().lblTitleBox->Caption().toStdString();
    WriteContourPlm(program_.files.get(kPlmFileNumber), plm_content(s, title));
    program_.files.close(kPlmFileNumber);  // its last flush too (a full disk)
  } catch (...) {
    // A half-written drawing never reaches its name; the one there before
    // stays as it was (sweep tells a new drawing from it).
    program_.files.abandon(kPlmFileNumber);
    throw;
  }
  program_.notice(drawing_programs::DrawingWrittenNotice("CONTOUR", program_.program_directory(), kPlmWriteName));
  mnuPoints->menuAction()->setEnabled(false);
}

}  // namespace contour
