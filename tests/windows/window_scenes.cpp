#include "tests/windows/window_scenes.h"

#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "contour/colour_key_editor.h"
#include "contour/contour_program.h"
#include "contour/contour_run.h"
#include "contour/frm_graph.h"
#include "contour/frm_sweep.h"
#include "contour/graph_link.h"
#include "ellipse/ellipse_program.h"
#include "ellipse/frm_elip.h"
#include "outside/plotting_program.h"
#include "outside/plotting_window.h"
#include "platform/file_table.h"
#include "platform/scripted_ui.h"
#include "platform/settings_store.h"
#include "sweep/frm_about.h"
#include "sweep/frm_sweep1.h"
#include "sweep/frm_sweep2b.h"
#include "sweep/sweep_main.h"
#include "sweep/sweep_program.h"
#include "tests/platform/temp_folder.h"
#include "tests/support/qt_test_app.h"

namespace layout_test {

namespace {

namespace fs = std::filesystem;

// A display field's text as long as a real path to a run's folder gets.
QString long_path(const std::string& name) {
  return QString::fromStdString("/home/analyst/projects/sweep-runs/2024-campaign/aim-grid-12x40/monte-carlo/" + name);
}

// A copy of examples/ that is the current directory, with a settings folder.
class ExampleFolder {
 public:
  ExampleFolder() {
    const char* examples = std::getenv("SWEEP_EXAMPLES");
    for (const auto& entry : fs::directory_iterator(examples ? examples : "examples"))
      fs::copy(entry.path(), folder_.path() / entry.path().filename());
    fs::create_directory(folder_.path() / "settings");
  }
  std::string path(const std::string& name = {}) const { return (folder_.path() / name).string(); }
  std::string settings() const { return path("settings"); }
  void write(const std::string& name, const std::string& bytes) const { folder_.write(name, bytes); }

 private:
  platform_test::TempFolder folder_{true};
};

// Shows a modeless window and looks at it.
void look_at_shown(QWidget& window, const std::function<void(QWidget&)>& look) {
  window.show();
  testing_qt::settle();
  look(window);
}

// Opens a modal window with `open` and looks at it from inside its loop.
void look_at_modal(const std::function<void()>& open, const std::function<void(QWidget&)>& look) {
  bool looked = false;
  QTimer::singleShot(0, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) return;
    testing_qt::settle();
    look(*modal);
    looked = true;
    modal->close();
  });
  open();
  if (!looked) throw std::runtime_error("the modal window did not open");
}

// A program's scene, whose window the case picks with `visit`.
class ProgramScene : public Scene {
 public:
  std::function<void(const std::function<void(QWidget&)>&)> visit;
  void Visit(const std::function<void(QWidget&)>& look) override { visit(look); }
};

// --- sweep -----------------------------------------------------------------------------

class SweepScene : public ProgramScene {
 public:
  // Sweep started on `input` of the examples, window 2 shown modeless.
  explicit SweepScene(const std::string& input) {
    ui.answer_open(folder.path(input));
    program = std::make_unique<sweep::SweepProgram>(ui, files, settings, folder.path());
    program->show_window2 = [this](const sweep::Window2Handoff& h) {
      program->Sweep2B().Fill(h);
      program->Sweep2B().show();
    };
    program->run_handler([this] { sweep::Main(*program); });
  }
  ~SweepScene() override {
    program.reset();
    testing_qt::settle();
  }
  sweep::frmSweep1& w1() { return program->Sweep1(); }
  sweep::frmSweep2B& w2() { return program->Sweep2B(); }

  void choose_range_and_angle() {
    w1().lstAcroList->SetListIndex(0);
    testing_qt::click(w1().cmdRange);
    w1().lstAcroList->SetListIndex(1);
    testing_qt::click(w1().cmdAzimuth);
  }

  ExampleFolder folder;
  platform::ScriptedUi ui{"SWEEP"};
  platform::FileTable files;
  platform::SettingsStore settings{folder.settings()};
  std::unique_ptr<sweep::SweepProgram> program;
};

std::unique_ptr<Scene> window1() {
  auto scene = std::make_unique<SweepScene>("IMPACT.ASC");
  scene->choose_range_and_angle();
  SweepScene* s = scene.get();
  s->visit = [s](const auto& look) { look_at_shown(s->w1(), look); };
  return scene;
}

std::unique_ptr<Scene> window1_deterministic() {
  auto scene = std::make_unique<SweepScene>("DETERM.ASC");
  SweepScene* s = scene.get();
  s->choose_range_and_angle();
  testing_qt::click(s->w1().cmdContinue1);
  sweep::frmSweep1& w = s->w1();
  w.lblIPDataFN->SetCaption(long_path("impact-points.plm"));
  w.lblTTDFN->SetCaption(long_path("trajectory-traces.plm"));
  w.lblRMODFN->SetCaption(long_path("range-map.plm"));
  s->visit = [s](const auto& look) { look_at_shown(s->w1(), look); };
  return scene;
}

std::unique_ptr<Scene> sweep_about() {
  auto scene = std::make_unique<SweepScene>("IMPACT.ASC");
  SweepScene* s = scene.get();
  s->visit = [s](const auto& look) { look_at_modal([s] { sweep::ShowAboutBox(*s->program); }, look); };
  return scene;
}

// Window 2 with every data-file box ticked and named, and `output` ticked.
std::unique_ptr<Scene> window2(platform::widgets::CheckBox* sweep::frmSweep2B::*output) {
  auto scene = std::make_unique<SweepScene>("IMPACT.ASC");
  SweepScene* s = scene.get();
  s->choose_range_and_angle();
  testing_qt::click(s->w1().cmdContinue1);
  sweep::frmSweep2B& w = s->w2();
  if (output) (w.*output)->SetValue(1);
  const std::pair<platform::widgets::CheckBox*, platform::widgets::FieldLabel*> overlays[] = {
      {w.chkDataFileImp, w.lblIPDataFN}, {w.chkDataFileTT, w.lblTTDFN}, {w.chkDataFileEE, w.lblEEDFN},
      {w.chkDataFileBC, w.lblBCDFN},     {w.chkDataFileRM, w.lblRMODFN}};
  for (const auto& [box, name] : overlays) {
    box->SetValue(1);
    name->SetCaption(long_path(name->objectName().toStdString() + ".plm"));
  }
  w.lblXTrace->SetCaption("XIMP");
  w.lblYTrace->SetCaption("YIMP");
  w.chkTLE->SetValue(1);
  w.lblTLEFileName->SetCaption(long_path("tle.asc"));
  w.lblTLETitleName->SetCaption("Target location errors of the 2024 campaign, all aim points");
  w.chkBiVar->SetValue(1);
  w.lblBivCEPX->SetCaption("XIMP");
  w.lblBivCEPY->SetCaption("YIMP");
  w.lblSpeed->SetCaption("VIMP");
  w.lblAzim->SetCaption("AZIM");
  w.lblDive->SetCaption("DIVE");
  w.lblHeaderData->SetCaption("XIMP     X of the impact point in the target frame, metres (a long definition "
                              "that takes two lines of the header data frame)");
  s->visit = [s](const auto& look) { look_at_shown(s->w2(), look); };
  return scene;
}

// Window 2 as a pass shows its progress: each panel first shown with a
// short text, then given a longer one with no event loop between, as a pass
// goes on without one. The counter comes to the widest count a run can
// have: five digits (32767 aim points and more are refused), each the
// font's widest.
std::unique_ptr<Scene> window2_passing(const char* first_progress, const char* later_progress) {
  auto scene = window2(&sweep::frmSweep2B::chkBouCon);
  auto* s = static_cast<SweepScene*>(scene.get());
  s->visit = [s, first_progress, later_progress](const auto& look) {
    sweep::frmSweep2B& w = s->w2();
    w.show();
    testing_qt::settle();
    w.SetPleaseWait(first_progress, true);
    w.SetCount("Processing Aimpont #: 1", true);
    w.SetPleaseWait(later_progress, true);
    const QFontMetrics metrics = w.lblCount->fontMetrics();
    QChar widest = '0';
    for (char digit = '1'; digit <= '9'; ++digit) {
      if (metrics.horizontalAdvance(QChar(digit)) > metrics.horizontalAdvance(widest)) widest = QChar(digit);
    }
    w.SetCount("Processing Aimpont #: " + std::string(5, widest.toLatin1()), true);
    look(w);
  };
  return scene;
}

// --- contour ------------------------------------------------------------------------------

// A statistics file as sweep writes it for contour: one record per aim point
// of a grid of 5 ranges by 9 angles (degrees), the mean TIME and LCONV.
std::string statistics_file() {
  std::ostringstream text;
  text << "1Mean of the example sweep\r\n 0   0   4 \r\n";
  text << "RANG            ANGX            TIME            LCONV           \r\n";
  for (int range = 1000; range <= 5000; range += 1000) {
    for (int angle = 0; angle <= 80; angle += 10) {
      text << range << "  " << angle << "  " << range / 310.0 + angle / 40.0 << "  1  \r\n";
    }
  }
  return text.str();
}

// CONTOUR.LOG naming that file: RANG, ANGX, TIME over LCONV, in degrees.
constexpr const char* kContourLog =
    "\"KOLT\"\r\n\"SWEEP.MEA\"\r\n\"nohead\"\r\n\"F6.1\"\r\n\"RANG\",\"ANGX\",\"TIME\",\"LCONV\"\r\n1\r\n"
    "-99999.99,99999.99\r\n-99999.99,99999.99\r\n1000\r\n1\r\n\"DEGREES\"\r\n0\r\n\"Monte Carlo\"\r\n";

class ContourScene : public ProgramScene {
 public:
  ContourScene() {
    folder.write("SWEEP.MEA", statistics_file());
    folder.write("CONTOUR.LOG", kContourLog);
    program = std::make_unique<contour::ContourProgram>(ui, files, settings, folder.path());
    program->plotting_program = outside::recording_plotting_program(plotting_log);
    contour::LinkGraphWindow(*program);
    program->command_line = "CONTOUR.LOG";
    program->run_handler([this] { contour::Main(*program); });
  }
  ~ContourScene() override {
    program.reset();
    testing_qt::settle();
  }
  contour::frmSweep& main() { return program->Sweep(); }
  // Continue: the rays drawn in the graph window, its colour key shown.
  contour::frmGraph& graph() {
    testing_qt::click(main().cmdContinue);
    auto* graph = dynamic_cast<contour::frmGraph*>(&program->Graph());
    if (!graph || !graph->isVisible()) {
      std::string seen;
      for (const auto& e : ui.events()) seen += " [" + e.text + "]";
      throw std::runtime_error("Continue opened no graph window:" + seen);
    }
    graph->mnuColorKey->trigger();
    return *graph;
  }

  ExampleFolder folder;
  platform::ScriptedUi ui{"CONTOUR"};
  platform::FileTable files;
  platform::SettingsStore settings{folder.settings()};
  std::vector<std::string> plotting_log;
  std::unique_ptr<contour::ContourProgram> program;
};

std::unique_ptr<Scene> contour_main() {
  auto scene = std::make_unique<ContourScene>();
  ContourScene* s = scene.get();
  s->main().lblHeaderRec->SetCaption("TIME     Time of flight from the launch to the impact point in the target "
                                      "frame, seconds since the start of the simulation's run");
  s->main().SetNameBox(long_path("SWEEP.MEA"));
  s->main().lblLogName->SetCaption(long_path("CONTOUR.LOG"));
  s->visit = [s](const auto& look) { look_at_shown(s->main(), look); };
  return scene;
}

// The graph with the key of `classes` colour classes (at half width up to 8).
std::unique_ptr<Scene> contour_graph(int classes) {
  auto scene = std::make_unique<ContourScene>();
  ContourScene* s = scene.get();
  s->settings.write(contour::kContourKey, "Npoints", std::to_string(classes));
  contour::frmGraph& g = s->graph();
  // The widest readout a person sees.
  g.lblXPosition->SetCaption("-15983.5");
  g.lblYPosition->SetCaption("-359.99");
  g.lblResult->SetCaption("-12345678.9");
  s->visit = [&g](const auto& look) { look_at_shown(g, look); };
  return scene;
}

std::unique_ptr<Scene> contour_options() {
  auto scene = std::make_unique<ContourScene>();
  ContourScene* s = scene.get();
  contour::frmGraph& g = s->graph();
  s->visit = [&g](const auto& look) { look_at_modal([&g] { g.mnuOptions->trigger(); }, look); };
  return scene;
}

std::unique_ptr<Scene> contour_colour_key() {
  auto scene = std::make_unique<ContourScene>();
  ContourScene* s = scene.get();
  contour::frmGraph& g = s->graph();
  s->visit = [&g](const auto& look) { look_at_modal([&g] { g.mnuAlter->trigger(); }, look); };
  return scene;
}

std::unique_ptr<Scene> contour_about() {
  auto scene = std::make_unique<ContourScene>();
  ContourScene* s = scene.get();
  s->visit = [s](const auto& look) { look_at_modal([s] { s->main().mnuAbout->trigger(); }, look); };
  return scene;
}

// --- ellipse --------------------------------------------------------------------------------

class EllipseScene : public ProgramScene {
 public:
  EllipseScene() {
    program = std::make_unique<ellipse::EllipseProgram>(ui, files, settings, folder.path(), nullptr);
    program->run_handler([this] { ellipse::Main(*program, "ELLIPSE.LOG"); });
  }
  ~EllipseScene() override {
    program.reset();
    testing_qt::settle();
  }
  ellipse::frmElip& window() { return program->Elip(); }

  ExampleFolder folder;
  platform::ScriptedUi ui{"ELLIPSE"};
  platform::FileTable files;
  platform::SettingsStore settings{folder.settings()};
  std::unique_ptr<ellipse::EllipseProgram> program;
};

std::unique_ptr<Scene> ellipse_window() {
  auto scene = std::make_unique<EllipseScene>();
  EllipseScene* s = scene.get();
  s->window().lblNameBox->SetCaption(long_path("VESK.ASC"));
  s->window().lblIcnFName1->SetCaption(long_path("aim-points.icn"));
  s->visit = [s](const auto& look) { look_at_shown(s->window(), look); };
  return scene;
}

std::unique_ptr<Scene> ellipse_about() {
  auto scene = std::make_unique<EllipseScene>();
  EllipseScene* s = scene.get();
  s->visit = [s](const auto& look) { look_at_modal([s] { s->window().mnuAbout->trigger(); }, look); };
  return scene;
}

// --- the plotting program ---------------------------------------------------------------------

// The drawing of the example error ellipses (ellipse's Continue on the
// example log), shown by our plotting program.
class PlottingScene : public Scene {
 public:
  PlottingScene() {
    {
      EllipseScene ellipse_run;
      ellipse_run.ui.answer_input("feet");
      testing_qt::click(ellipse_run.window().cmdContinue);
      drawing = ellipse_run.folder.path("ELLIPSE.plm");
      if (!fs::exists(drawing)) throw std::runtime_error("ellipse wrote no drawing");
      fs::copy_file(drawing, folder.path("ELLIPSE.plm"));
    }
    drawing = folder.path("ELLIPSE.plm");
  }
  void Visit(const std::function<void(QWidget&)>& look) override {
    outside::PlottingWindowProgram plotting;
    plotting.set_filename(drawing);
    plotting.set_OLECaption("Plotmar");
    look_at_modal([&plotting] { plotting.DoDRAW(); }, look);
  }

  ExampleFolder folder;
  std::string drawing;
};

}  // namespace

std::vector<WindowCase> SuiteWindows() {
  using F = sweep::frmSweep2B;
  return {
      {"SweepWindow1", window1},
      {"SweepWindow1Deterministic", window1_deterministic},
      {"SweepAbout", sweep_about},
      {"SweepWindow2", [] { return window2(nullptr); }},
      {"SweepWindow2Contours", [] { return window2(&F::chkBouCon); }},
      {"SweepWindow2ErrorEllipses", [] { return window2(&F::chkErrorEllips); }},
      {"SweepWindow2DeliveryAccuracy", [] { return window2(&F::chkDAErrorEll); }},
      {"SweepWindow2CountingAimPoints",
       [] { return window2_passing("Creating SWEEP.MEA - Please Wait", "Creating VESK.ASC File - Please Wait"); }},
      {"ContourMain", contour_main},
      {"ContourGraph", [] { return contour_graph(16); }},
      {"ContourGraphHalfKey", [] { return contour_graph(6); }},
      {"ContourOptions", contour_options},
      {"ContourColourKey", contour_colour_key},
      {"ContourAbout", contour_about},
      {"EllipseWindow", ellipse_window},
      {"EllipseAbout", ellipse_about},
      {"PlottingWindow", [] { return std::make_unique<PlottingScene>(); }},
  };
}

}  // namespace layout_test
