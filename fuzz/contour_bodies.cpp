// Bodies of contour's readers: CONTOUR.LOG through the program's start and
// Continue, Trace.Dat through the ray table and what reads the table, and
// Temp.DAT through the graph window that draws its splines.
#include <QPointer>
#include <memory>
#include <string>
#include <vector>

#include "contour/contour_program.h"
#include "contour/contour_run.h"
#include "contour/frm_graph.h"
#include "contour/graph_surface.h"
#include "contour/polar_xy.h"
#include "contour/ray_table.h"
#include "fuzz/body_support.h"
#include "fuzz/fuzz_target.h"
#include "platform/file_table.h"
#include "platform/settings_store.h"

namespace fuzz {

namespace {

// A graph window that draws nothing.
class NullSurface : public contour::GraphSurface {
 public:
  Scale ShowInDataUnits(double, double, double, double) override { return {}; }
  void DrawLine(double, double, double, double, contour::ColorValue, int) override {}
  void SetPoint(double, double, contour::ColorValue, int) override {}
  void LabelPoint(double, double, const std::string&) override {}
  void LoadTempSplines() override {}
  void SetTitle(const std::string&) override {}
};

// A statistics file of two polar rays in degrees that a log may name, and
// the header file beside it.
constexpr const char* kStatFile =
    "1Sweep statistics\r\n 0   0   5 \r\nRANG            ANGX            DPT             TRCOND          CEPT            \r\n"
    "    1000.0000000       0.0000000       5.0000000      13.0000000       1.0000000\r\n"
    "    2000.0000000       0.0000000       6.0000000      10.0000000       2.0000000\r\n"
    "    1000.0000000      30.0000000       7.0000000       3.0000000       3.0000000\r\n"
    "    2000.0000000      30.0000000       8.0000000       1.0000000       4.0000000\r\n";
constexpr const char* kHeadFile =
    "HEAD.ASC\r\n*\r\n            RANG         FT Range\r\n            DPT          FT Depth\r\n";

struct Contour {
  AnsweringUi ui{"CONTOUR"};
  platform::FileTable files;
  platform::SettingsStore settings;
  std::vector<std::string> plotting_log;
  NullSurface graph;
  std::unique_ptr<contour::ContourProgram> program;

  explicit Contour(const Scratch& scratch) : settings(scratch.path("")) {
    program = std::make_unique<contour::ContourProgram>(ui, files, settings, scratch.path(""));
    program->Graph = [this]() -> contour::GraphSurface& { return graph; };
    program->plotting_program = outside::recording_plotting_program(plotting_log);
  }
};

}  // namespace

void ContourLog(std::string_view input) {
  EnsureQtApplication();
  {
    Scratch scratch;
    scratch.write("STAT.ASC", kStatFile);
    scratch.write("HEAD.ASC", kHeadFile);
    Contour c(scratch);
    c.program->command_line = scratch.write("CONTOUR.LOG", input);
    c.program->run_handler([&] { contour::Main(*c.program); });
    c.program->run_handler([&] { contour::Continue(*c.program); });
    c.program.reset();
    c.ui.check();
  }
  Settle();
}

void TraceDat(std::string_view input) {
  Scratch scratch;
  AnsweringUi ui("CONTOUR");
  platform::FileTable files;
  platform::SettingsStore settings(scratch.path(""));
  auto state = std::make_unique<contour::ContourState>();
  state->NumColors = 16;
  Refusable([&] {
    const int number = files.open_free(scratch.write("Trace.Dat", input), platform::OpenMode::Input);
    const int rays = contour::ReadRays(files.get(number), *state);
    files.close(number);
    if (rays < 2) return;  // the program ends here with its box
    contour::ComputeContourRanges({ui, files}, settings, *state);
    NullSurface graph;
    contour::PlotTracePoints(*state, graph);
    // The cursor readout and the automatic contouring read the table back.
    for (const auto& ray : state->RayTable) {
      for (int k = 1; k <= 3 && k <= ray[1]; ++k) {
        const double range = ray[static_cast<std::size_t>(3 * k)];
        const contour::XYPoint p = contour::PolarToXY(range * 1.01, ray[2] + 0.0001);
        const contour::Interpolated v =
            contour::InterpolateValue(*state, static_cast<float>(p.x), static_cast<float>(p.y));
        if (v.found) (void)contour::FindRangeIndex(*state, static_cast<float>(v.value));
      }
    }
  });
}

void TempDat(std::string_view input) {
  EnsureQtApplication();
  {
    Scratch scratch;
    scratch.write("Temp.DAT", input);
    Contour c(scratch);
    QPointer<contour::frmGraph> g = new contour::frmGraph(*c.program);
    contour::ContourState& s = c.program->state;
    s.InputMode = "KOLT";  // a statistics file is loaded: the splines are drawn
    s.NumColors = 16;
    (void)g->ShowInDataUnits(-100, 100, -100, 100);
    s.XMin = s.PlotXMin = s.YMin = s.PlotYMin = -100;
    s.XMax = s.PlotXMax = s.YMax = s.PlotYMax = 100;
    s.ElemLast = s.ElemCount = 2;
    s.FirstSplinePending = true;
    c.program->run_handler([&] { g->LoadTempSplines(); });
    delete g.data();
    c.program.reset();
    c.ui.check();
  }
  Settle();
}

}  // namespace fuzz
