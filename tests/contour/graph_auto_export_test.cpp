// The graph window's automatic contouring with its Cancel, the drawing-file
// command with its tic option, printing and the clipboard.
#include <QAction>
#include <QMenu>
#include <QMetaObject>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "contour/contour_plm.h"
#include "contour/contour_program.h"
#include "contour/frm_sweep.h"
#include "datafiles/torva_traj_file.h"
#include "drawing_programs/drawing_notice.h"
#include "platform/numbers.h"
#include "platform/run_error.h"
#include "tests/contour/graph_fixture.h"
#include "tests/platform/expect_run_error.h"
#include "tests/platform/temporaries_in.h"

namespace contour_test {
namespace {

using contour::frmGraph;
namespace mb = platform::mb;

class GraphAuto : public GraphFixture {
 protected:
  std::string text_tmp() {
    program->files.get(contour::kTextFileNumber).flush();
    return read_bytes(cwd.path("Text.tmp"));
  }
  static bool enabled(QMenu* m) { return m->menuAction()->isEnabled(); }
};

TEST_F(GraphAuto, WalkMarksTheFanAndDisablesAutoAndAlter) {
  frmGraph& w = open_graph();
  cone_rays();
  st().PolarFlag = 1;
  w.mnuAuto->trigger();
  EXPECT_TRUE(st().AutoDone);
  EXPECT_FALSE(st().AutoRunning);
  EXPECT_TRUE(w.mnuColorKey->isChecked());  // shown for the walk
  EXPECT_FALSE(w.mnuAuto->isEnabled());
  EXPECT_FALSE(w.mnuAlter->isEnabled());
  for (QMenu* m : {w.mnuGfile, w.mnuPoints, w.mnuView, w.mnuColorBar, w.mnuHelp}) EXPECT_TRUE(enabled(m));
  EXPECT_FALSE(w.mnuAutoCan->isVisible());
  EXPECT_EQ(w.lblR1->Caption(), "Range");
  EXPECT_EQ(w.lblT1->Caption(), "Angle");
  EXPECT_EQ(w.lblResult->Caption(), " ");
  EXPECT_EQ(w.canvas->draw_width, 1);
  // (50, -25): r 55.9, angle -0.46, value 5.59: class 8 of levels k * 10/15.
  const std::string records = text_tmp();
  const std::string marker = "50,-25,\"cross\"," + std::to_string(w.KeyColour(8) | 2) + "\r\n";
  EXPECT_NE(records.find(marker), std::string::npos) << records;
  // (25, 0) lies on the x axis, outside the fan: no record.
  EXPECT_EQ(records.find("25,0,\"cross\""), std::string::npos);
}

TEST_F(GraphAuto, CancelAnsweredYesStopsBeforeTheNextColumn) {
  frmGraph& w = open_graph();
  cone_rays();
  ui.answer_box(mb::kYes);
  QMetaObject::invokeMethod(&w, [&w] { w.mnuAutoCan->trigger(); }, Qt::QueuedConnection);
  w.mnuAuto->trigger();
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].text, "Do you wish to stop the auto-contour operation ?");
  EXPECT_EQ(boxes()[0].title, "Auto Contour");
  EXPECT_EQ(boxes()[0].style, mb::kCritical | mb::kYesNo | 4096);
  EXPECT_FALSE(st().AutoDone);
  EXPECT_EQ(text_tmp().find("cross"), std::string::npos);
  EXPECT_FALSE(w.mnuAuto->isEnabled());
}

TEST_F(GraphAuto, CancelAnsweredNoLetsTheWalkGoOn) {
  frmGraph& w = open_graph();
  cone_rays();
  ui.answer_box(mb::kNo);
  QMetaObject::invokeMethod(&w, [&w] { w.mnuAutoCan->trigger(); }, Qt::QueuedConnection);
  w.mnuAuto->trigger();
  EXPECT_TRUE(st().AutoDone);
  EXPECT_NE(text_tmp().find("cross"), std::string::npos);
}

// Fault guarded: closing the window while the walk let messages through
// pulled the window from under the walk.
TEST_F(GraphAuto, ClosingDuringTheWalkIsRefused) {
  frmGraph& w = open_graph();
  cone_rays();
  QMetaObject::invokeMethod(&w, [&w] { w.close(); }, Qt::QueuedConnection);
  w.mnuAuto->trigger();
  testing_qt::settle();
  ASSERT_TRUE(g);
  EXPECT_TRUE(st().AutoDone);
  EXPECT_FALSE(st().GraphClosed);
  EXPECT_EQ(ui.events().front().kind, platform::UiEvent::Kind::Beep);
}

// How the user leaves contour while the walk lets the windows' events through.
enum class Leave { Exit, ClosingTheMainWindow, EndOfTheProgram };

class GraphAutoLeaving : public GraphAuto, public ::testing::WithParamInterface<Leave> {};

// Fault guarded: leaving contour while the walk let the windows' events
// through unloaded the windows under it; the walk went on writing to the
// deleted graph window and contour died of SIGSEGV.
TEST_P(GraphAutoLeaving, StopsTheWalkFirstThenLeaves) {
  frmGraph& w = open_graph();
  cone_rays();
  program->UnloadGraph = [this] {  // as the program links its graph window
    if (g) g->close();
    if (g) g->deleteLater();
  };
  contour::frmSweep& main = program->Sweep();
  main.show();
  const Leave leave = GetParam();
  QMetaObject::invokeMethod(
      &main,
      [this, &main, leave] {
        if (leave == Leave::Exit) main.mnuExit->trigger();
        if (leave == Leave::ClosingTheMainWindow) main.close();
        if (leave == Leave::EndOfTheProgram) program->end(0);  // a script that failed, for example
        EXPECT_TRUE(g) << "the graph window went while the walk ran";
        EXPECT_FALSE(program->ended()) << "the program ended while the walk ran";
      },
      Qt::QueuedConnection);
  w.mnuAuto->trigger();

  EXPECT_FALSE(st().AutoRunning);
  EXPECT_FALSE(st().AutoDone);  // stopped at its first column
  EXPECT_EQ(read_bytes(cwd.path("Text.tmp")).find("cross"), std::string::npos);
  EXPECT_TRUE(st().GraphClosed);  // the graph window's own unload ran, then the program ended
  EXPECT_TRUE(program->ended());
  EXPECT_EQ(program->exit_code(), 0);
  EXPECT_EQ(std::filesystem::exists(cwd.path("SWEEP.END")), leave == Leave::Exit);
  testing_qt::settle();
  EXPECT_FALSE(g);
  EXPECT_FALSE(program->SweepLoaded());
}

std::string leave_name(const ::testing::TestParamInfo<Leave>& info) {
  switch (info.param) {
    case Leave::Exit: return "Exit";
    case Leave::ClosingTheMainWindow: return "ClosingTheMainWindow";
    case Leave::EndOfTheProgram: return "EndOfTheProgram";
  }
  return {};
}

INSTANTIATE_TEST_SUITE_P(Ways, GraphAutoLeaving,
                         ::testing::Values(Leave::Exit, Leave::ClosingTheMainWindow, Leave::EndOfTheProgram),
                         leave_name);

// Fault guarded: a grid step of 0 (a rejected Delta stored by the main
// window) made the walk endless.
TEST_F(GraphAuto, ZeroDeltaIsRefusedAndAutoStaysAvailable) {
  frmGraph& w = open_graph();
  cone_rays();
  st().Delta = 0;
  w.mnuAuto->trigger();
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].title, "Contour - Auto");
  EXPECT_TRUE(w.mnuAuto->isEnabled());
  EXPECT_FALSE(st().AutoRunning);
}

class GraphExport : public GraphAuto {
 protected:
  void open_statistics() {
    cwd.write("STAT.ASC", polar_stat_file());
    program->InputTrajFile().OpenFile("STAT.ASC", true);
    st().AcroPos = {1, 2, 3, 4};
    st().PolarFlag = 1;
  }
};

TEST_F(GraphExport, CircleAnswerWritesRingsAndDisablesTheSplineMenu) {
  frmGraph& w = open_graph();
  open_statistics();
  program->Sweep().OptDegs->SetValue(true);
  program->Sweep().lblTitleBox->SetCaption("Sweep stats");
  ui.answer_input("50000 CIRCLE ");
  w.mnuShape_Click();
  const auto ev = ui.events();
  ASSERT_EQ(ev.size(), 1u);
  EXPECT_EQ(ev[0].title, "Tic Mark Option");
  EXPECT_EQ(ev[0].default_text, "Auto");
  EXPECT_EQ(ev[0].text, contour::kTicOptionPrompt);
  EXPECT_TRUE(st().CircleFlag);
  EXPECT_EQ(st().TicInterval, 50000);
  // One-sector window 0..2200 by -2200..0: no ring at 50000.
  EXPECT_EQ(st().RingList[0], 0);
  const std::string plm = read_bytes(cwd.path("CONTOUR.plm"));
  EXPECT_EQ(plm.substr(0, 13), "Sweep stats\r\n");
  EXPECT_FALSE(w.mnuPoints->menuAction()->isEnabled());

  ui.answer_input("circle 1000");
  w.mnuShape_Click();
  EXPECT_EQ(st().RingList[0], 2);
  EXPECT_EQ(st().RingList[2], 2000);
  EXPECT_EQ(st().LastRingElem, st().ElemLast);
  EXPECT_EQ(st().SplineTable[st().ElemLast][1], 20);
  const std::string again = read_bytes(cwd.path("CONTOUR.plm"));
  std::size_t circles = 0;
  for (std::size_t at = again.find(" 73 "); at != std::string::npos; at = again.find(" 73 ", at + 1)) ++circles;
  EXPECT_EQ(circles, 2u);  // two circle segments of 73 points
}

// Fault guarded (Cancel): the save began the file before it asked, and the
// Cancel deleted the drawing that was there, splines and all.
TEST_F(GraphExport, BareNumberGivesTicMarksAndCancelLeavesTheDrawingAsItWas) {
  frmGraph& w = open_graph();
  open_statistics();
  program->Sweep().OptDegs->SetValue(true);
  std::vector<std::string> notices;
  program->notice = [&notices](const std::string& text) { notices.push_back(text); };
  ui.answer_input("1000");
  w.mnuShape_Click();
  // Where the drawing is and how to see it.
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0], drawing_programs::DrawingWrittenNotice("CONTOUR", program->program_directory(), "CONTOUR.plm"));
  EXPECT_NE(notices[0].find(cwd.path("CONTOUR.plm")), std::string::npos) << notices[0];
  EXPECT_FALSE(st().CircleFlag);
  EXPECT_EQ(st().RingList[0], 2);
  EXPECT_EQ(st().TicCount, 1 + 10 + 10);  // a quarter ring each: 0..90 degrees mirrored below the x axis
  ASSERT_TRUE(std::filesystem::exists(cwd.path("CONTOUR.plm")));
  const std::string saved = read_bytes(cwd.path("CONTOUR.plm"));
  const auto elements = st().ElemLast;
  ui.answer_input(std::nullopt);
  w.mnuPoints->menuAction()->setEnabled(true);
  w.mnuShape_Click();
  EXPECT_EQ(read_bytes(cwd.path("CONTOUR.plm")), saved);
  EXPECT_TRUE(platform_test::temporaries_in(cwd.path()).empty());
  EXPECT_FALSE(program->files.is_open(contour::kPlmFileNumber));
  EXPECT_EQ(st().ElemLast, elements);  // no rings drawn for a save not made
  EXPECT_TRUE(w.mnuPoints->menuAction()->isEnabled());
  EXPECT_EQ(notices.size(), 1u);  // nothing said of a drawing not written
}

// Guards a CONTOUR.PLM cut by a full disk at its last flush, which sweep
// took for the finished drawing: the error reaches the handler and no cut
// file is left; the drawing there before stays as it was.
TEST_F(GraphExport, ADrawingCutByAFullDiskIsAnErrorAndLeavesNoFile) {
  frmGraph& w = open_graph();
  open_statistics();
  program->Sweep().OptDegs->SetValue(true);
  std::ofstream(cwd.path("CONTOUR.plm"), std::ios::binary) << "an earlier drawing\r\n";
  program->files.fail_writes({"CONTOUR.plm", 100});
  std::vector<std::string> notices;
  program->notice = [&notices](const std::string& text) { notices.push_back(text); };
  ui.answer_input("1000");
  EXPECT_EQ(platform_test::run_error_of([&] { w.mnuShape_Click(); }), platform::err::kDiskFull);
  std::ifstream kept(cwd.path("CONTOUR.plm"), std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), std::istreambuf_iterator<char>()),
            "an earlier drawing\r\n");
  EXPECT_TRUE(notices.empty());
  EXPECT_FALSE(program->files.is_open(contour::kPlmFileNumber));
}

// Something that ends the save while the rings are drawn anew (here a box
// the test did not expect, where a stop signal may come) leaves the drawing
// there as it was and no file open: the next save writes its drawing.
TEST_F(GraphExport, AnEndWhileTheRingsAreDrawnLeavesTheDrawingAndTheNextSaveWorks) {
  frmGraph& w = open_graph();
  // Every impact at the origin: "The plot window has no width or height ..."
  cwd.write("STAT.ASC", data_file("At the origin", {"RANG", "ANGX", "DPT", "TRCOND", "CEPT"},
                                  {{0, 10, 5, 13, 1}, {0, 40, 6, 10, 2}}));
  program->InputTrajFile().OpenFile("STAT.ASC", true);
  st().AcroPos = {1, 2, 3, 4};
  st().PolarFlag = 1;
  program->Sweep().OptDegs->SetValue(true);
  std::ofstream(cwd.path("CONTOUR.plm"), std::ios::binary) << "an earlier drawing\r\n";
  ui.set_strict_ok_boxes(true);
  ui.answer_input("auto");
  EXPECT_THROW(w.mnuShape_Click(), platform::UnexpectedUi);
  EXPECT_EQ(boxes().back().title, "Contour - Save");
  EXPECT_EQ(read_bytes(cwd.path("CONTOUR.plm")), "an earlier drawing\r\n");
  EXPECT_FALSE(program->files.is_open(contour::kPlmFileNumber));
  EXPECT_TRUE(platform_test::temporaries_in(cwd.path()).empty());

  ui.set_strict_ok_boxes(false);
  ui.answer_input("auto");
  w.mnuShape_Click();
  EXPECT_EQ(read_bytes(cwd.path("CONTOUR.plm")).substr(0, 6), "Auto\r\n");
}

struct PrinterLog {
  std::vector<std::string> calls;
  bool landscape = false;
  bool fail_lines = false;
};

// Records on a log that the test keeps: the window releases its surface.
struct RecordingPrinter : contour::PrintSurface {
  explicit RecordingPrinter(PrinterLog& log) : log_(log), calls(log.calls), landscape(log.landscape), fail_lines(log.fail_lines) {}
  PrinterLog& log_;
  std::vector<std::string>& calls;
  bool landscape;
  bool fail_lines;
  static std::string n(double v) { return platform::general_number(v, platform::Precision::Single); }
  int PageWidth() override { return landscape ? 1000 : 800; }
  int PageHeight() override { return landscape ? 800 : 1000; }
  int Orientation() override { return landscape ? 2 : 1; }
  void Scale(double a, double b, double c, double d) override {
    calls.push_back("scale " + n(a) + " " + n(b) + " " + n(c) + " " + n(d));
  }
  void Text(double x, double y, const std::string& t) override { calls.push_back("text " + n(x) + " " + n(y) + " " + t); }
  double LineHeight() override { return 4; }
  void Line(double, double, double, double, contour::ColorValue c) override {
    if (fail_lines) throw platform::RunError(482);
    calls.push_back("line " + std::to_string(c));
  }
  void Box(double, double, double, double, contour::ColorValue c, bool filled) override {
    calls.push_back(std::string(filled ? "fill " : "box ") + std::to_string(c));
  }
  void Circle(double x, double y, double, contour::ColorValue) override { calls.push_back("circle " + n(x) + " " + n(y)); }
  void Point(double, double, contour::ColorValue) override { calls.push_back("point"); }
  void SetLineStyle(contour::PrintLineStyle) override {}
  void SetLineWidth(int) override {}
  void EndDoc() override { calls.push_back("end"); }
};

TEST_F(GraphExport, PrintRedrawsTheGraphAndEndsTheDocument) {
  frmGraph& w = open_graph();
  PrinterLog log;
  PrinterLog* printer = &log;
  w.make_print_surface = [&]() -> std::unique_ptr<contour::PrintSurface> { return std::make_unique<RecordingPrinter>(log); };
  w.LabelPoint(10, 20, "T3");
  w.LabelPoint(100, 20, "edge");     // on the limit: shown on the screen, so printed
  w.LabelPoint(100.5, 20, "beyond");  // outside the limits
  st().TicX[1] = 0;  // one tic, on the top edge
  st().TicY[1] = 100;
  st().TicCount = 2;
  draw_spline({{0, 0}, {10, 20}, {30, 25}});
  st().SplinePointCount = 5;
  w.mnuPScreen->trigger();
  const auto& c = printer->calls;
  ASSERT_FALSE(c.empty());
  EXPECT_EQ(c.front(), "scale -120 150 120 -150");  // portrait: y stretched by 1000 / 800
  // The readout line above the plot's top edge (100), the title between them,
  // each a line (4 units) apart.
  EXPECT_EQ(c[1], "text -100 110 X");
  EXPECT_NE(std::find(c.begin(), c.end(), "text -100 105 " + w.lblTitle->Caption().toStdString()), c.end());
  EXPECT_NE(std::find(c.begin(), c.end(), "circle 0 100"), c.end());
  EXPECT_EQ(std::find(c.begin(), c.end(), "circle 0 0"), c.end());
  EXPECT_NE(std::find(c.begin(), c.end(), "text 10 20 T3"), c.end());
  EXPECT_NE(std::find(c.begin(), c.end(), "text 100 20 edge"), c.end());
  EXPECT_EQ(std::find(c.begin(), c.end(), "text 100.5 20 beyond"), c.end());
  EXPECT_EQ(c.back(), "end");
  EXPECT_EQ(st().SplinePointCount, 0);
  EXPECT_TRUE(boxes().empty());
  // The item file is open for appending again.
  w.LabelPoint(1, 2, "T4");
  program->files.get(contour::kTextFileNumber).flush();
  EXPECT_NE(read_bytes(cwd.path("Text.tmp")).find("\"T4\""), std::string::npos);
}

TEST_F(GraphExport, PrintFailureIsReportedAndTheDocumentStillEnds) {
  frmGraph& w = open_graph();
  PrinterLog log;
  PrinterLog* p = &log;
  p->fail_lines = true;
  p->landscape = true;
  w.make_print_surface = [&]() -> std::unique_ptr<contour::PrintSurface> { return std::make_unique<RecordingPrinter>(log); };
  w.mnuPScreen_Click();
  ASSERT_FALSE(boxes().empty());
  EXPECT_EQ(boxes()[0].text, "Error Printing the screen.");
  EXPECT_EQ(boxes()[0].title, "print Screen");
  EXPECT_EQ(boxes()[0].style, mb::kQuestion);
  EXPECT_EQ(p->calls.front(), "scale -150 120 150 -120");  // landscape: x widened by 1000 / 800
  EXPECT_EQ(p->calls.back(), "end");
}

TEST_F(GraphExport, PrintWithoutAPrinterKeepsTheItemFileOpen) {
  frmGraph& w = open_graph();
  w.make_print_surface = []() -> std::unique_ptr<contour::PrintSurface> { throw platform::RunError(482); };
  w.mnuPScreen_Click();
  ASSERT_FALSE(boxes().empty());
  EXPECT_EQ(boxes()[0].text, "Error Printing the screen.");
  // Point labels of the next plot still reach Text.tmp.
  w.LabelPoint(1, 2, "T4");
  program->files.get(contour::kTextFileNumber).flush();
  EXPECT_NE(read_bytes(cwd.path("Text.tmp")).find("\"T4\""), std::string::npos);
}

TEST_F(GraphExport, ClipboardFailureBeepsAndSays) {
  frmGraph& w = open_graph();
  w.put_on_clipboard = [](const QImage&) { return false; };
  w.mnuCopy->trigger();
  const auto ev = ui.events();
  ASSERT_EQ(ev.size(), 2u);
  EXPECT_EQ(ev[0].kind, platform::UiEvent::Kind::Beep);
  EXPECT_EQ(ev[1].text, "Error using clipboard");
  EXPECT_EQ(ev[1].title, "mnuCopy - ");
  QImage copied;
  w.put_on_clipboard = [&](const QImage& i) { copied = i; return true; };
  ui.clear();
  w.mnuCopy->trigger();
  EXPECT_FALSE(copied.isNull());
  EXPECT_EQ(ui.boxes().size(), 0u);
}

}  // namespace
}  // namespace contour_test
