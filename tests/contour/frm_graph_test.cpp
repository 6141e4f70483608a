// The graph window: its load, menus and checks, the view toggles, the colour
// key, not-XOR drawing, hand-drawn splines, their deletion and Temp.DAT, and
// leaving the window.
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMouseEvent>

#include "contour/contour_program.h"
#include "contour/graph_readout.h"
#include "contour/spline_fit.h"
#include "contour/temp_dat.h"
#include "tests/contour/graph_fixture.h"

namespace contour_test {
namespace {

using contour::frmGraph;
namespace mb = platform::mb;

class GraphWindow : public GraphFixture {};

TEST_F(GraphWindow, LoadSetsMenusLabelsAndReadsTheSettingsKey) {
  settings.write(contour::kContourKey, "Npoints", "8");
  settings.write(contour::kContourKey, "psize", " 5");
  settings.write(contour::kContourKey, "color3", " 255");
  frmGraph& w = open_graph();
  EXPECT_EQ(w.windowTitle(), "Contour Graphics");
  EXPECT_EQ(w.lblR1->Caption(), "X");
  EXPECT_EQ(w.lblT1->Caption(), "Y");
  EXPECT_EQ(w.lblVar->Caption(), "DPT");
  for (QAction* a : {w.mnuPosition, w.mnuTitle, w.mnuContourValue, w.mnuContourVariable}) EXPECT_TRUE(a->isChecked());
  EXPECT_FALSE(w.mnuColorKey->isChecked());
  for (QAction* a : {w.mnuSaveTemp, w.mnuShape, w.mnuDeleteSpline, w.mnuSplinePoints, w.mnuExitSpline}) {
    EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
  }
  EXPECT_TRUE(w.mnuStartPoints->isEnabled());
  EXPECT_FALSE(w.mnuAutoCan->isVisible());
  EXPECT_EQ(w.mnuShape->text(), "Save CONTOUR.PLM...");
  EXPECT_EQ(w.mnuAbout->text(), "&About Program CONTOUR");
  EXPECT_EQ(st().NumColors, 8);
  EXPECT_EQ(st().MarkerSize, 4);
  EXPECT_EQ(w.ColorEditor().cboSize->Text(), "5");
  EXPECT_EQ(w.KeyColour(3), 255);
  EXPECT_EQ(w.KeyColour(4), 12582912);  // design colour
  EXPECT_EQ(read_bytes(cwd.path("Text.tmp")), "");
}

// Fault guarded: a stored marker size below 2 gave a marker width below 1.
TEST_F(GraphWindow, SmallStoredMarkerSizeIsBounded) {
  settings.write(contour::kContourKey, "psize", "0");
  open_graph();
  EXPECT_EQ(st().MarkerSize, 1);
}

TEST_F(GraphWindow, ViewTogglesFollowTheirChecks) {
  frmGraph& w = open_graph();
  w.mnuPosition->trigger();
  EXPECT_FALSE(st().ShowPosition);
  EXPECT_FALSE(w.mnuPosition->isChecked());
  EXPECT_TRUE(w.lblXPosition->isHidden());
  EXPECT_TRUE(w.lblT1->isHidden());
  w.mnuPosition->trigger();
  EXPECT_TRUE(st().ShowPosition);
  EXPECT_TRUE(w.mnuPosition->isChecked());
  EXPECT_FALSE(w.lblXPosition->isHidden());
  w.mnuTitle->trigger();
  EXPECT_TRUE(w.lblTitle->isHidden());
  w.mnuContourValue->trigger();
  EXPECT_TRUE(w.lblResult->isHidden());
  w.mnuContourVariable->trigger();
  EXPECT_TRUE(w.lblVar->isHidden());
  EXPECT_FALSE(st().ShowVariable);
}

TEST_F(GraphWindow, ColourKeyOutsideThePlotGoesToTheTopLeft) {
  settings.write(contour::kContourKey, "top", " 5000");
  settings.write(contour::kContourKey, "left", "-20");
  frmGraph& w = open_graph();
  st().NumColors = 8;
  st().RangeLevels[1] = 0.66666f;
  st().DataMin = 0.5;
  st().DataMax = 12.25;
  w.mnuColorKey->trigger();
  EXPECT_TRUE(w.mnuColorKey->isChecked());
  EXPECT_EQ(*st().KeyTop, 100);
  EXPECT_EQ(*st().KeyLeft, -20);
  EXPECT_NEAR(w.KeyTopData(), 100, 1);
  EXPECT_NEAR(w.KeyWidthData(), st().KeyHalfWidth, 1);
  EXPECT_TRUE(w.lblColor[8]->isHidden());
  EXPECT_EQ(w.lblColor[1]->Caption(), "0.6667");
  EXPECT_EQ(w.lblCminMax->Caption(), "0.5/12.25");
  w.mnuColorKey->trigger();
  EXPECT_FALSE(w.mnuColorKey->isChecked());
  EXPECT_TRUE(w.fraColor->isHidden());
}

TEST_F(GraphWindow, DraggedKeyReturnsWhenToggledAndIsStoredOnExit) {
  frmGraph& w = open_graph();
  w.mnuColorKey->trigger();  // at the stored (0, 0)
  w.fraColor_MouseDown(0, 0);
  w.Form_DragDrop(-50, 50);
  EXPECT_NEAR(w.KeyLeftData(), -50, 0.5);
  EXPECT_NEAR(w.KeyTopData(), 50, 0.5);
  w.mnuColorKey->trigger();
  w.mnuColorKey->trigger();
  EXPECT_NEAR(w.KeyLeftData(), 0, 0.5);
  w.Form_DragDrop(-50, 50);
  const std::string left = contour::KeyPositionText(w.KeyLeftData());
  w.mnuGexit->trigger();
  testing_qt::settle();
  EXPECT_EQ(setting("left"), left);
  EXPECT_EQ(left.size(), 20u);
  EXPECT_EQ(left.substr(0, 1), "-");
  EXPECT_TRUE(st().GraphClosed);
  EXPECT_FALSE(g);  // unloaded
}

// The window made smaller or reshaped: the whole plot drawn again to fit, a
// square at the middle of the area, where a click still gives the data
// point drawn under it; the colour key keeps its place in the data, its
// size, and its drag.
TEST_F(GraphWindow, MadeSmallerOrReshapedThePlotFitsAndClicksFindTheirData) {
  frmGraph& w = open_graph();
  w.SetPoint(40, -30, contour::kBlack, 3);
  w.LabelPoint(40, -30, "T7");
  w.mnuColorKey->trigger();
  w.MoveKeyTo(-50, 50);
  const int plot_before = w.canvas->PlotWidth();
  const int key_width = w.fraColor->width();
  QPointF clicked(1e9, 1e9);
  QObject::connect(w.canvas, &contour::GraphCanvas::MouseUp, w.canvas,
                   [&clicked](Qt::MouseButton, double x, double y) { clicked = {x, y}; });

  const QSize first = w.size();
  for (const QSize size : {first * 2 / 3, QSize(first.width(), first.height() * 3 / 4), first * 5 / 4}) {
    w.resize(size);
    testing_qt::settle();
    const QRect area = w.canvas->rect();
    ASSERT_EQ(w.canvas->Picture().deviceIndependentSize().toSize(), area.size());
    // The plot fits the smaller side, centred.
    const QPointF top_left = w.canvas->DataToPixel(-100, 100), bottom_right = w.canvas->DataToPixel(100, -100);
    EXPECT_NEAR(w.canvas->PlotWidth(), std::min(area.width(), area.height()) - 2 * contour::GraphCanvas::kPlotInset, 1);
    EXPECT_NEAR(top_left.x() + bottom_right.x(), area.width(), 1.5);
    EXPECT_NEAR(top_left.y() + bottom_right.y(), area.height(), 1.5);
    // The point is drawn where a click finds its data.
    const QPointF at = w.canvas->DataToPixel(40, -30);
    EXPECT_EQ(w.canvas->Picture().pixelColor(at.toPoint()), QColor(Qt::black));
    QMouseEvent release(QEvent::MouseButtonRelease, at, w.canvas->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(w.canvas, &release);
    EXPECT_NEAR(clicked.x(), 40, 1e-9);
    EXPECT_NEAR(clicked.y(), -30, 1e-9);
    // The key where it was in the data, as wide as before.
    const double unit = 1 / w.canvas->PixelsPerUnitX();
    EXPECT_NEAR(w.KeyLeftData(), -50, unit);
    EXPECT_NEAR(w.KeyTopData(), 50, unit);
    w.mnuColorKey->trigger();
    w.mnuColorKey->trigger();
    EXPECT_NEAR(w.fraColor->width(), key_width, 1);
    // A drag takes the key by the point grabbed, 10 pixels inside it.
    w.fraColor_MouseDown(10 * contour::kTwipsPerPixel, 0);
    w.Form_DragDrop(0, 20);
    EXPECT_NEAR(w.KeyLeftData(), -10 * unit, unit);
    w.MoveKeyTo(-50, 50);
  }
  EXPECT_GT(w.canvas->PlotWidth(), plot_before);  // made larger at the end
}

TEST_F(GraphWindow, NotXorDrawingTwiceRestoresThePicture) {
  frmGraph& w = open_graph();
  w.DrawLine(-100, 0, 100, 0, 16711680, 1);
  w.LabelPoint(10, 10, "T3");
  const QImage before = w.canvas->Picture().copy();
  w.canvas->draw_mode = contour::DrawMode::NotXorPen;
  const auto figures = [&] {
    w.canvas->draw_width = 3;
    w.canvas->PSet(5, 5, 65280);
    w.canvas->draw_width = 1;
    w.canvas->Line(-90, -90, 90, 90, 255);
    w.canvas->Draw(contour::GraphFigure::line(-90, 90, 90, -90, 0, contour::PenStyle::Dotted));
    w.canvas->Circle(0, 0, 40, 255);
  };
  figures();
  EXPECT_NE(w.canvas->Picture(), before);
  figures();
  EXPECT_EQ(w.canvas->Picture(), before);
}

TEST_F(GraphWindow, CursorReadoutOutsideTheFanIsUnknown) {
  frmGraph& w = open_graph();
  cone_rays();
  w.Form_MouseMove(-50, 50);
  EXPECT_EQ(w.lblXPosition->Caption(), "-50.00");
  EXPECT_EQ(w.lblResult->Caption(), "Unknown");
  w.Form_MouseMove(50 * std::cos(-0.35), 50 * std::sin(-0.35));
  EXPECT_EQ(w.lblResult->Caption(), "5.");
  st().AutoRunning = true;  // the value label stands still during a walk
  w.Form_MouseMove(-50, 50);
  EXPECT_EQ(w.lblResult->Caption(), "5.");
  st().AutoRunning = false;
}

struct PictureCase {
  const char* spec;
  double value;
  const char* picture;
};

// The value format's letters choose the readout's picture.
TEST(ReadoutPicture, FollowsTheValueFormat) {
  const PictureCase cases[] = {
      {"F6.1", 1, "########.#"}, {"F6", 1, "0.00"},     {"F6.0", 1, "0.00"},   {"F6.12", 1, "0.00"},
      {"", 1, "0.00"},           {"E12.4", 1, "0.00E+00"}, {"E3", 1, "#.###e-##"}, {"I5", 1, "#####"},
      {"I", 5, "###"},           {"I", 1000, "####"},   {"I", 99999, "########"}, {"FIXED", 1, "#########"},
  };
  for (const PictureCase& c : cases) {
    EXPECT_EQ(contour::SelectValuePicture(c.spec, c.value).picture, c.picture) << c.spec << " " << c.value;
  }
  EXPECT_EQ(contour::SelectValuePicture("I", 12.7).value, 12);  // the integer part is shown
}

TEST_F(GraphWindow, CompletedSplineIsStoredAndAdvancesThePen) {
  frmGraph& w = open_graph();
  draw_spline({{0, 0}, {10, 20}, {30, 25}});
  const auto& row = st().SplineTable[3];
  EXPECT_EQ(row[1], 16);
  EXPECT_EQ(row[2], 1);  // black
  EXPECT_EQ(row[3], 3);
  EXPECT_EQ(row[5], 0);
  EXPECT_EQ(row[13], 10);
  EXPECT_EQ(row[16], 25);
  EXPECT_EQ(st().SplineFirst, 3);
  EXPECT_EQ(st().SplineLast, 3);
  EXPECT_EQ(st().PenColor, contour::kRed);
  EXPECT_EQ(st().SplinePointCount, 0);
  EXPECT_EQ(st().CurveCount, 62);
  EXPECT_TRUE(w.mnuShape->isEnabled());
  EXPECT_TRUE(w.mnuSaveTemp->isEnabled());
  EXPECT_TRUE(w.mnuDeleteSpline->isEnabled());
  EXPECT_TRUE(w.mnuStartPoints->isEnabled());
  EXPECT_FALSE(w.mnuSplinePoints->isEnabled());
  EXPECT_EQ(w.canvas->draw_mode, contour::DrawMode::CopyPen);
}

TEST_F(GraphWindow, TwoPointsAreRefusedAndKeptForTheNextStart) {
  frmGraph& w = open_graph();
  draw_spline({{0, 0}, {10, 20}});
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].text, "Not Enough Points");
  EXPECT_EQ(boxes()[0].title, "Spline Fit");
  EXPECT_EQ(boxes()[0].style, mb::kQuestion);
  EXPECT_TRUE(st().SplineFailed);
  EXPECT_EQ(st().SplinePointCount, 2);
  EXPECT_TRUE(w.mnuDeleteSpline->isEnabled());
  EXPECT_FALSE(w.mnuShape->isEnabled());
  draw_spline({{30, 25}});
  EXPECT_EQ(st().SplineTable[3][3], 3);
}

TEST_F(GraphWindow, SevenSplinesBringTheBlackPenBack) {
  open_graph();
  for (int i = 0; i < 7; ++i) draw_spline({{0, double(i)}, {10, 20}, {30, 25}});
  EXPECT_EQ(st().PenColor, contour::kBlack);
  EXPECT_EQ(st().SplineTable[9][2], 7);  // the seventh is yellow
}

TEST_F(GraphWindow, TheHundredFiftiethPointAsksAndYesGoesOn) {
  frmGraph& w = open_graph();
  ui.answer_box(mb::kYes);
  w.mnuStartPoints->trigger();
  for (int k = 1; k <= 150; ++k) w.Form_MouseUp(Qt::LeftButton, k * 0.5, (k % 7) * 1.0);
  const auto b = boxes();
  ASSERT_EQ(b.size(), 3u);
  EXPECT_EQ(b[0].text, "Ten more entries allowed in Spline Table!");
  EXPECT_EQ(b[1].text, "Five more entries allowed in Spline Table!");
  EXPECT_EQ(b[2].title, "Maximum Number of Points Reached.");
  EXPECT_EQ(b[2].text, "Spline Points and Drop More?\rYes - Both\rNo - Spline Only\rCancel - Neither");
  EXPECT_EQ(b[2].style, mb::kExclamation | mb::kYesNoCancel);
  EXPECT_EQ(st().SplineTable[3][3], 150);
  EXPECT_EQ(st().SplinePointCount, 1);
  EXPECT_EQ(st().SplineX[1], 75);
  EXPECT_EQ(st().PenColor, contour::kBlack);  // the same colour goes on
  EXPECT_TRUE(st().CaptureMode);
}

TEST_F(GraphWindow, DeletingTheFirstOfThreeShiftsTheOthers) {
  frmGraph& w = open_graph();
  draw_spline({{0, 0}, {10, 20}, {30, 25}});
  draw_spline({{1, 0}, {10, 21}, {30, 26}, {40, 40}});
  draw_spline({{2, 0}, {10, 22}, {30, 27}});
  const QImage with_all = w.canvas->Picture().copy();
  ui.answer_input("7").answer_input("1").answer_box(mb::kYes);
  w.mnuDeleteSpline->trigger();
  const auto ev = ui.events();
  ASSERT_GE(ev.size(), 3u);
  EXPECT_EQ(ev[0].kind, platform::UiEvent::Kind::InputBox);
  EXPECT_EQ(ev[0].text, "Enter the Number of the Spline to be Deleted!\r\r1 to  3");
  EXPECT_EQ(ev[0].title, "Delete Spline");
  EXPECT_EQ(ev[0].default_text, " 3");
  EXPECT_EQ(ev[1].text, "Spline Number 7 Invalid!!\rNumber must be between 1 and  3");
  EXPECT_EQ(ev[1].style, mb::kExclamation);
  EXPECT_EQ(ev[3].text, "Delete?");
  EXPECT_EQ(ev[3].style, mb::kExclamation | mb::kYesNo | mb::kDefaultButton2);
  EXPECT_EQ(st().SplineLast, 4);
  EXPECT_EQ(st().ElemLast, 4);
  EXPECT_EQ(st().SplineTable[3][3], 4);  // the former second
  EXPECT_EQ(st().SplineTable[3][11], 1);
  EXPECT_EQ(st().SplineTable[4][11], 2);
  EXPECT_EQ(st().SplineTable[5][1], 0);
  EXPECT_NE(w.canvas->Picture(), with_all);
  EXPECT_EQ(w.canvas->draw_mode, contour::DrawMode::CopyPen);
}

TEST_F(GraphWindow, DeletingTheOnlySplineDisablesDeleteAndCancelEndsSilently) {
  frmGraph& w = open_graph();
  w.mnuStartPoints->trigger();
  for (const auto& [x, y] : std::vector<std::pair<double, double>>{{0, 0}, {10, 20}, {30, 25}}) {
    w.Form_MouseUp(Qt::LeftButton, x, y);
  }
  const QImage dots = w.canvas->Picture().copy();  // the clicked dots stay on the screen
  w.mnuSplinePoints->trigger();
  EXPECT_NE(w.canvas->Picture(), dots);
  ui.answer_input(std::nullopt);
  w.mnuDeleteSpline->trigger();
  EXPECT_EQ(st().SplineLast, 3);
  ui.answer_input("1").answer_box(mb::kYes);
  w.mnuDeleteSpline->trigger();
  EXPECT_EQ(st().SplineLast, st().SplineFirst);
  EXPECT_FALSE(w.mnuDeleteSpline->isEnabled());
  EXPECT_EQ(w.canvas->Picture(), dots);  // the not-XOR curve is gone again
}

// Fault guarded: "Delete Spline" after a refused fit removed an element that
// was no spline.
TEST_F(GraphWindow, DeleteWithoutAnySplineTouchesNothing) {
  frmGraph& w = open_graph();
  draw_spline({{0, 0}, {10, 20}});
  ASSERT_TRUE(w.mnuDeleteSpline->isEnabled());
  ui.clear();
  w.mnuDeleteSpline->trigger();
  EXPECT_EQ(ui.events().size(), 1u);
  EXPECT_EQ(ui.events()[0].kind, platform::UiEvent::Kind::Beep);
  EXPECT_EQ(st().ElemLast, 2);
}

TEST_F(GraphWindow, TempDatSavedAndReadBack) {
  frmGraph& w = open_graph();
  draw_spline({{0, 0}, {10, 20}, {30, 25}});
  draw_spline({{1.5, 0}, {10, 21}, {30, 26}, {40, 40}});
  w.mnuSaveTemp->trigger();
  const std::string text = read_bytes(cwd.path("TEMP.DAT"));
  EXPECT_EQ(text,
            "0,0,0,1,0\r\n10,20,1,1,0\r\n30,25,1,1,0\r\n"
            "1.5,0,0,2,0\r\n10,21,1,2,0\r\n30,26,1,2,0\r\n40,40,1,2,0\r\n");
  const auto saved = st().SplineTable;
  // The next plot with Restore: the element counters start again.
  st().ElemLast = st().ElemCount = 43;
  st().PenColor = contour::kBlue;
  w.LoadTempSplines();
  EXPECT_EQ(st().SplineFirst, 44);
  EXPECT_EQ(st().SplineLast, 45);
  for (int f : {1, 2, 3, 4, 11, 12, 17, 18}) {
    EXPECT_EQ(st().SplineTable[44][f], saved[3][f]) << f;
    EXPECT_EQ(st().SplineTable[45][f], saved[4][f]) << f;
  }
  EXPECT_EQ(st().PenColor, contour::kBlue);
}

TEST_F(GraphWindow, SaveWithoutSplinesLeavesNoTempDat) {
  frmGraph& w = open_graph();
  cwd.write("temp.dat", "old");
  w.mnuSaveTemp_Click();
  EXPECT_FALSE(std::filesystem::exists(cwd.path("temp.dat")));
  EXPECT_FALSE(std::filesystem::exists(cwd.path("TEMP.DAT")));
}

TEST_F(GraphWindow, MissingTempDatShowsTheReaderError) {
  frmGraph& w = open_graph();
  w.LoadTempSplines();
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].text, "Error #  53 was generated by Contour\rFile not found");
  EXPECT_EQ(boxes()[0].title, "Error");
  EXPECT_EQ(st().ElemLast, 2);
  // Restore was asked for but nothing was read: the first spline drawn by
  // hand still starts the spline range (not the rays before it).
  st().RestoreFlag = 1;
  st().SplineFirst = 0;
  draw_spline({{0, 0}, {10, 20}, {30, 25}});
  EXPECT_EQ(st().SplineFirst, 3);
  EXPECT_EQ(st().SplineLast, 3);
}

TEST_F(GraphWindow, LabelsGoToTextTmp) {
  frmGraph& w = open_graph();
  w.LabelPoint(150.25, -32.5, "T3");
  program->files.get(contour::kTextFileNumber).flush();
  EXPECT_EQ(read_bytes(cwd.path("Text.tmp")), "150.25,-32.5,\"T3\",0\r\n");
}

}  // namespace
}  // namespace contour_test
