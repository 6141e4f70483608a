// Our plotting program: the drawing fitted to its window with a margin, the
// wheel zooms and a drag pans; under a script the same view is painted into
// <drawing>.png, and a picture that cannot be written leaves nothing behind.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetricsF>
#include <QGraphicsPathItem>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsView>
#include <QImage>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "outside/drawing_scene.h"
#include "outside/drawing_view.h"
#include "outside/plotting_window.h"
#include "outside/text_placement.h"
#include "platform/run_error.h"
#include "platform/temporary_name.h"
#include "tests/support/drawing_legibility.h"
#include "tests/support/qt_test_app.h"

namespace fs = std::filesystem;

// The renames made, seen where the system is asked (the real rename is
// called): the names (without folder) a file took its name from and to.
namespace {
std::vector<std::pair<std::string, std::string>>& renamed() {
  static std::vector<std::pair<std::string, std::string>> renames;
  return renames;
}
}  // namespace

extern "C" int rename(const char* from, const char* to) {
  using Rename = int (*)(const char*, const char*);
  static const auto real = reinterpret_cast<Rename>(dlsym(RTLD_NEXT, "rename"));
  renamed().emplace_back(fs::path(from).filename().string(), fs::path(to).filename().string());
  return real(from, to);
}

namespace {

std::string drawing_data(const std::string& name) {
  const char* root = std::getenv("SWEEP_TEST_DATA");
  return std::string(root ? root : "tests/data") + "/drawing/" + name;
}

// Axes from -1000 to 1000 both ways, a ring, four markers and a spline.
std::string small_drawing() { return drawing_data("contour_small.plm"); }

class TempCopy {
 public:
  TempCopy() : folder_(fs::temp_directory_path() / ("plotting_window_test_" + std::to_string(::getpid()))) {
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    fs::copy_file(small_drawing(), drawing());
  }
  ~TempCopy() { fs::remove_all(folder_); }
  std::string drawing() const { return (folder_ / "Sweep.PLM").string(); }
  std::vector<std::string> files() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  fs::path folder_;
};

int non_white_pixels(const QImage& image) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) count += image.pixelColor(x, y) != QColor(Qt::white);
  }
  return count;
}

TEST(DrawingScene, CoversThePointsOfTheDrawingWithYUp) {
  testing_qt::app();
  const outside::DrawingScene d = outside::ReadDrawingScene(small_drawing());
  EXPECT_EQ(d.title, "CONTOUR output");
  EXPECT_EQ(d.frame, QRectF(QPointF(-1000, -1000), QPointF(1000, 1000)));
  // The spline's point (150, -75) of the drawing is the scene's (150, 75).
  EXPECT_FALSE(d.scene->items(QRectF(149, 74, 2, 2)).isEmpty());
}

// Regression: a curve segment (type 16, contour's hand-drawn spline) was
// drawn as straight lines between its points. The spline of this drawing
// runs through (1000, 0), (707.107, -707.107) and (0, -1000), on the circle
// of radius 1000.
TEST(DrawingScene, ACurveSegmentIsASmoothCurveThroughItsPoints) {
  testing_qt::app();
  const outside::DrawingScene d = outside::ReadDrawingScene(drawing_data("contour_polar.plm"));
  const QList<QGraphicsItem*> at_middle_point = d.scene->items(QRectF(706, 706, 2, 2));
  ASSERT_EQ(at_middle_point.size(), 1);
  const auto* curve = qgraphicsitem_cast<const QGraphicsPathItem*>(at_middle_point.front());
  ASSERT_NE(curve, nullptr);
  const QPainterPath path = curve->path();
  EXPECT_EQ(path.pointAtPercent(0), QPointF(1000, 0));
  EXPECT_EQ(path.pointAtPercent(1), QPointF(0, 1000));
  // Halfway between two points it bends out towards the circle, where a
  // straight line keeps to the chord (923.9 from the centre), without
  // overshooting it.
  const double halfway = QLineF(QPointF(0, 0), path.pointAtPercent(0.25)).length();
  EXPECT_GT(halfway, 940);
  EXPECT_LT(halfway, 1000);
}

TEST(DrawingScene, ADrawingThatCannotBeReadIsARunError) {
  testing_qt::app();
  EXPECT_THROW(outside::ReadDrawingScene("/nonexistent/Sweep.PLM"), platform::RunError);
}

// The small drawing in its view, shown at the view's default size.
struct ShownView {
  testing_qt::AppFirst app_first;
  outside::DrawingScene d = outside::ReadDrawingScene(small_drawing());
  outside::DrawingView view{d.scene.get(), d.frame};
  explicit ShownView(QSize size = outside::DrawingView::kDefaultSize) {
    view.resize(size);
    view.show();
    testing_qt::settle();
  }
};

struct ViewCase {
  const char* name;
  int width, height;
};

class DrawingViewFit : public ::testing::TestWithParam<ViewCase> {};

// The whole drawing, centred, its larger side 1 / 1.1 of the view's smaller
// side (a margin of 5 % of the drawing on every side; the view keeps a few
// pixels more of its own).
TEST_P(DrawingViewFit, ShowsTheWholeDrawingWithAMargin) {
  ShownView v(QSize(GetParam().width, GetParam().height));
  const outside::DrawingScene& d = v.d;
  const outside::DrawingView& view = v.view;
  const QPoint top_left = view.mapFromScene(d.frame.topLeft());
  const QPoint bottom_right = view.mapFromScene(d.frame.bottomRight());
  const int side = std::min(GetParam().width, GetParam().height);
  EXPECT_NEAR(bottom_right.x() - top_left.x(), side / 1.1, 6);
  EXPECT_NEAR(bottom_right.y() - top_left.y(), side / 1.1, 6);
  EXPECT_NEAR((top_left.x() + bottom_right.x()) / 2.0, GetParam().width / 2.0, 2);
  EXPECT_NEAR((top_left.y() + bottom_right.y()) / 2.0, GetParam().height / 2.0, 2);
}

INSTANTIATE_TEST_SUITE_P(Sizes, DrawingViewFit,
                         ::testing::Values(ViewCase{"Default", 680, 680}, ViewCase{"Wide", 900, 500},
                                           ViewCase{"Tall", 400, 700}),
                         [](const auto& info) { return std::string(info.param.name); });

void wheel(QGraphicsView& view, QPoint at, int notches) {
  QWheelEvent event(at, view.viewport()->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(view.viewport(), &event);
}

void mouse(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
  QMouseEvent event(type, at, w->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                    buttons, Qt::NoModifier);
  QApplication::sendEvent(w, &event);
}

TEST(DrawingView, TheWheelZoomsAboutTheCursorAndNeverBelowTheWholeDrawing) {
  ShownView v;
  outside::DrawingView& view = v.view;
  const double fitted = view.transform().m11();
  const QPoint cursor(200, 300);
  const QPointF under = view.mapToScene(cursor);

  wheel(view, cursor, 3);
  EXPECT_NEAR(view.transform().m11(), fitted * 1.2 * 1.2 * 1.2, fitted * 1e-6);
  EXPECT_NEAR(view.zoom(), 1.728, 1e-9);
  const QPointF still = view.mapToScene(cursor);
  EXPECT_NEAR(still.x(), under.x(), 5);  // within a pixel of the scale
  EXPECT_NEAR(still.y(), under.y(), 5);

  view.resize(600, 600);  // a resize keeps the user's zoom
  testing_qt::settle();
  EXPECT_NEAR(view.zoom(), 1.728, 1e-9);

  wheel(view, cursor, -10);
  EXPECT_DOUBLE_EQ(view.zoom(), 1);
}

// Regression: the first notch of the wheel moved the point under the cursor
// away from it, by up to the room that the fitted view leaves beside the
// drawing: fitted, the view could pan no further than the drawing's own
// rect. Each notch, the first as the next, keeps the point under the cursor
// (within a pixel: the view pans in whole pixels), in views that leave room
// beside the drawing or under it.
struct NotchCase {
  const char* name;
  const char* file;
  int width, height;
  QPoint cursor;
};

class TheWheelsNotches : public ::testing::TestWithParam<NotchCase> {};

TEST_P(TheWheelsNotches, KeepThePointUnderTheCursor) {
  testing_qt::app();
  const NotchCase& c = GetParam();
  testing_drawing::ShownDrawing shown(drawing_data(c.file), QSize(c.width, c.height));
  outside::DrawingView& view = *shown.view;
  testing_qt::settle();
  for (const char* notch : {"first", "second"}) {
    SCOPED_TRACE(std::string("the ") + notch + " notch");
    const QPointF held = view.mapToScene(c.cursor);
    wheel(view, c.cursor, 1);
    const QPointF now = view.viewportTransform().map(held);
    EXPECT_NEAR(now.x(), c.cursor.x(), 1);
    EXPECT_NEAR(now.y(), c.cursor.y(), 1);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Views, TheWheelsNotches,
    ::testing::Values(NotchCase{"RoomBesideTheBlock", "texts_over_data.plm", 680, 680, QPoint(100, 100)},
                      NotchCase{"RoomLeftAndRight", "contour_small.plm", 900, 500, QPoint(100, 100)},
                      NotchCase{"RoomOverAndUnder", "contour_small.plm", 400, 700, QPoint(350, 650)},
                      NotchCase{"RoomOverTheBlock", "texts_over_data.plm", 400, 700, QPoint(100, 100)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DrawingView, ADragPansAZoomedDrawing) {
  ShownView v;
  outside::DrawingView& view = v.view;
  wheel(view, QPoint(340, 340), 5);
  const QPoint centre(340, 340);
  const QPointF before = view.mapToScene(centre);
  QWidget* vp = view.viewport();
  mouse(vp, QEvent::MouseButtonPress, centre, Qt::LeftButton);
  mouse(vp, QEvent::MouseMove, centre + QPoint(100, 0), Qt::LeftButton);
  mouse(vp, QEvent::MouseButtonRelease, centre + QPoint(100, 0), Qt::NoButton);
  const QPointF after = view.mapToScene(centre);
  // The drawing followed the mouse 100 pixels to the right.
  EXPECT_NEAR(before.x() - after.x(), 100 / view.transform().m11(), 2 / view.transform().m11());
  EXPECT_NEAR(after.y(), before.y(), 1e-6);
}

// A drawing of a diagonal line from (0, 0) to (1000, -1000) and the segments
// given, in the temporary copy's place.
void write_diagonal_drawing(const TempCopy& temp, const std::string& segments) {
  std::ofstream out(temp.drawing(), std::ios::binary | std::ios::trunc);
  out << "Wide text\r\n 1000 0 0 -1000 0 0 1 0\r\nh\r\nh\r\n"
      << "1 20 16 2 0 0 0 0 1 1 0\r\n 0 0 1000 -1000\r\n" << segments;
}

// Regression: texts wider than the picture ran past its right edge. A text
// at its point ends at the drawing's right side now, and a short label keeps
// its size.
TEST(DrawingView, AWideTextEndsAtTheRightOfTheDrawing) {
  testing_qt::app();
  TempCopy temp;
  const std::string wide(150, 'W');
  write_diagonal_drawing(temp, "2 7 16 0 0 0 0 10 0 0 0\r\n" + wide + "\r\n3 7 16 0 0 500 -500 10 0 0 0\r\n 500\r\n");
  outside::DrawingScene d = outside::ReadDrawingScene(temp.drawing());
  outside::DrawingView view{d.scene.get(), d.frame};
  view.show();
  testing_qt::settle();
  const auto text_at = [&](QPointF at) {
    for (QGraphicsItem* item : d.scene->items(at)) {
      if (auto* text = qgraphicsitem_cast<QGraphicsSimpleTextItem*>(item); text && text->pos() == at) return text;
    }
    return static_cast<QGraphicsSimpleTextItem*>(nullptr);
  };
  QGraphicsSimpleTextItem* title = text_at(QPointF(0, 0));
  QGraphicsSimpleTextItem* label = text_at(QPointF(500, 500));
  ASSERT_NE(title, nullptr);
  ASSERT_NE(label, nullptr);
  const auto right_end = [&](const QGraphicsItem* item) {
    return view.mapFromScene(item->pos()).x() + item->scale() * item->boundingRect().width();
  };
  // The drawing's right side, with the view's margin of 5 %.
  const double drawing_right = view.mapFromScene(QPointF(1050, 0)).x();
  EXPECT_LT(title->scale(), 1);
  EXPECT_NEAR(right_end(title), drawing_right, 2);
  EXPECT_EQ(label->scale(), 1);

  // Zoomed in, the title gets its room back.
  const double fitted = title->scale();
  wheel(view, QPoint(10, 10), 2);
  EXPECT_GT(title->scale(), fitted);
}

// Regression: the title lines of a delivery-accuracy table (text blocks,
// type 30), wider than the picture, were shrunk until they could hardly be
// read. Lines with no blank to break at are broken in the word: each line
// fits the view, at full size, and nothing of them is lost, also zoomed in
// and in a narrower window then.
TEST(DrawingView, ATextBlockWiderThanTheViewIsBrokenIntoLinesThatFit) {
  testing_qt::app();
  TempCopy temp;
  const std::string wide(150, 'W');
  write_diagonal_drawing(temp, "2 30 0 13 0 0 0 0 0 0 0\r\n" + wide + "\r\n" + wide + "\r\n");
  outside::DrawingScene d = outside::ReadDrawingScene(temp.drawing());
  outside::DrawingView view{d.scene.get(), d.frame};
  view.show();
  testing_qt::settle();
  const QGraphicsSimpleTextItem* block = outside::TextBlock(*d.scene);
  ASSERT_NE(block, nullptr);
  for (const auto& [notches, width] : {std::pair{0, 680}, std::pair{3, 680}, std::pair{0, 400}}) {
    SCOPED_TRACE(std::to_string(notches) + " notches in, " + std::to_string(width) + " pixels wide");
    wheel(view, view.rect().center(), notches);
    view.resize(width, 680);
    testing_qt::settle();
    const QStringList lines = block->text().split('\n');
    EXPECT_GT(lines.size(), 2);
    EXPECT_EQ(lines.join(""), QString::fromStdString(wide + wide));
    for (const QString& line : lines) EXPECT_LE(QFontMetricsF(block->font()).horizontalAdvance(line), view.width());
    EXPECT_EQ(block->scale(), 1);
  }
}

struct WrapCase {
  const char* name;
  std::vector<const char*> lines;
  const char* widest;  // the view's width is that of this text...
  std::vector<const char*> wrapped;
  double less = 0;     // ...less this many pixels
};

class WrappedLines : public ::testing::TestWithParam<WrapCase> {};

TEST_P(WrappedLines, BreakAtTheLastBlankThatFits) {
  testing_qt::app();
  const QFontMetricsF metrics(QApplication::font());
  QStringList lines, wrapped;
  for (const char* line : GetParam().lines) lines << line;
  for (const char* line : GetParam().wrapped) wrapped << line;
  EXPECT_EQ(outside::WrappedLines(lines, metrics, metrics.horizontalAdvance(GetParam().widest) - GetParam().less),
            wrapped);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WrappedLines,
    ::testing::Values(WrapCase{"Fits", {"\"a\" \"b\"", "c"}, "\"a\" \"b\"", {"\"a\" \"b\"", "c"}},
                      WrapCase{"AtBlanks", {"\"Ra\" \"Da\" \"Sp\" \"Az\""}, "\"Ra\" \"Da\" \"S", {"\"Ra\" \"Da\"", "\"Sp\" \"Az\""}},
                      WrapCase{"BlanksDropped", {"one   two"}, "one  ", {"one", "two"}},
                      WrapCase{"InAWord", {"abcdefgh ij"}, "abcd", {"abcd", "efgh", "ij"}},
                      WrapCase{"EmptyLineKept", {"a", "", "b"}, "a", {"a", "", "b"}},
                      // A view no wider than the block's side margins (a negative width
                      // never ended): no line has room, and the lines stay whole.
                      WrapCase{"NoWidth", {"one two", "three"}, "", {"one two", "three"}},
                      WrapCase{"NegativeWidth", {"one two", "three"}, "", {"one two", "three"}, 8},
                      WrapCase{"NotANumber", {"one two"}, "", {"one two"}, std::nan("")}),
    [](const auto& info) { return std::string(info.param.name); });

// A text block's pivot (the text's place in the file) is no place of the
// drawing: the drawing is framed as it is without the block.
TEST(DrawingScene, ATextBlocksPivotIsLeftOutOfTheFrame) {
  testing_qt::app();
  TempCopy temp;
  std::ofstream(temp.drawing(), std::ios::binary | std::ios::trunc)
      << "Block\r\n 2000 1000 -1000 -2000 0 0 1 0\r\nh\r\nh\r\n"
      << "1 20 16 2 0 0 0 0 1 1 0\r\n 1000 -1000 2000 -2000\r\n"
      << "2 30 0 13 0 0 0 0 0 0 0\r\nTitle\r\nColumns\r\n";
  const outside::DrawingScene d = outside::ReadDrawingScene(temp.drawing());
  EXPECT_EQ(d.frame, QRectF(QPointF(1000, 1000), QPointF(2000, 2000)));
}

// Regression: texts were drawn from their point on, over the data. The
// small drawing of texts_over_data.plm has what the worked jobs' drawings
// had: y labels at (50, -2000) and (50, -4000) beside markers at
// (120, -2000) and (120, -4000), a marker just below the tic at 2000, and
// the title block of a delivery-accuracy table (two segments at (0, 0))
// over a small closed polyline. Shown at any size, and zoomed in, no text
// touches the data, the axis labels are beside their tics, and the block is
// whole, readable and clear of the plot.
struct ShownCase {
  const char* name;
  int width, height;
  int wheel_notches;  // zoomed in about the view's centre
  bool resized;       // to this size from the default one, once shown
};

class TextsOfADrawing : public ::testing::TestWithParam<ShownCase> {};

TEST_P(TextsOfADrawing, KeepOffTheDataAndBesideTheirTics) {
  testing_qt::app();
  const std::string path = drawing_data("texts_over_data.plm");
  const QSize size(GetParam().width, GetParam().height);
  testing_drawing::ShownDrawing shown(path, GetParam().resized ? outside::DrawingView::kDefaultSize : size);
  outside::DrawingView& view = *shown.view;
  testing_qt::settle();
  if (GetParam().resized) {
    view.resize(size);
    testing_qt::settle();
  }
  if (GetParam().wheel_notches) wheel(view, view.rect().center(), GetParam().wheel_notches);
  EXPECT_EQ(testing_drawing::texts_on_data(view), std::vector<std::string>{});
  EXPECT_EQ(testing_drawing::misplaced_axis_labels(view, path), std::vector<std::string>{});
  if (!GetParam().wheel_notches) {  // zoomed in, the block may lie outside the view
    EXPECT_EQ(testing_drawing::unreadable_text_blocks(view, path), std::vector<std::string>{});
  }
}

INSTANTIATE_TEST_SUITE_P(Views, TextsOfADrawing,
                         ::testing::Values(ShownCase{"Default", 680, 680, 0, false}, ShownCase{"Wide", 900, 500, 0, false},
                                           ShownCase{"Narrow", 400, 700, 0, false},
                                           ShownCase{"ResizedToWide", 900, 500, 0, true},
                                           ShownCase{"Zoomed", 680, 680, 3, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Where markers crowd under a tic for longer than the labels may move on,
// its label goes over the axis instead, centred on the tic as well.
TEST(DrawingView, AnAxisLabelWithNoRoomUnderItsTicGoesOverIt) {
  testing_qt::app();
  TempCopy temp;
  {
    std::ofstream out(temp.drawing(), std::ios::binary | std::ios::trunc);
    out << "Crowded\r\n 5500 -500 500 -5500 0 0 1 0\r\nh\r\nh\r\n"
        << "1 20 16 2 0 0 0 0 1 1 0\r\n -500 0 5500 0\r\n"
        << "2 20 16 2 0 0 0 0 1 1 0\r\n 2000 -50 2000 50\r\n"
        << "3 7 16 0 0 2000 -150 10 0 0 0\r\n 2000\r\n"
        << "4 20 16 2 0 0 0 0 1 1 0\r\n 0 -5500 0 500\r\n"
        << "5 17 6 9 0 2000 -80 1 0 0 0\r\n"
        << " 2000 -80 2000 -180 2000 -280\r\n 2000 -380 2000 -480 2000 -580\r\n 2000 -680 2000 -780 2000 -880\r\n";
  }
  const testing_drawing::ShownDrawing shown(temp.drawing());
  const outside::DrawingView& view = *shown.view;
  EXPECT_EQ(testing_drawing::texts_on_data(view), std::vector<std::string>{});
  EXPECT_EQ(testing_drawing::misplaced_axis_labels(view, temp.drawing()), std::vector<std::string>{});
  const QGraphicsSimpleTextItem* label = testing_drawing::text_item(view, "2000");
  ASSERT_NE(label, nullptr);
  EXPECT_LT(testing_drawing::painted_rect(view, *label).bottom(), view.viewportTransform().map(QPointF(0, 0)).y());
}

// Axis labels keep clear of the data drawn as lines, not only of markers:
// in labels_over_lines.plm a curve (type 16) runs under the x axis's tics
// where their labels would stand, and a polyline (type 20) left of the y
// axis's. The labels move on past them, and stay beside their tics.
class LabelsOverLines : public ::testing::TestWithParam<ViewCase> {};

TEST_P(LabelsOverLines, MoveClearOfTheLine) {
  testing_qt::app();
  const std::string path = drawing_data("labels_over_lines.plm");
  const testing_drawing::ShownDrawing shown(path, QSize(GetParam().width, GetParam().height));
  const outside::DrawingView& view = *shown.view;
  EXPECT_EQ(testing_drawing::texts_on_data(view), std::vector<std::string>{});
  EXPECT_EQ(testing_drawing::misplaced_axis_labels(view, path), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Sizes, LabelsOverLines,
                         ::testing::Values(ViewCase{"Default", 680, 680}, ViewCase{"Narrow", 400, 700}),
                         [](const auto& info) { return std::string(info.param.name); });

// The labels of an axis move on from their tics up to 40 pixels to clear
// the data, and only beyond that go to the other side of the axis. Here a
// line (a polyline of three points, so that it is no tic) runs on from a
// tic's end across where its label stands, for `reach` pixels: at 34 the
// label stays on its first side (under the x axis, left of the y axis),
// just past the line's end; at 46 it goes to the other side.
struct ReachCase {
  const char* name;
  bool x_axis;
  int reach;          // pixels from the tic's end to the line's end
  bool other_side;    // where the label is expected
};

class AxisLabelsMovingOn : public ::testing::TestWithParam<ReachCase> {};

TEST_P(AxisLabelsMovingOn, UpTo40PixelsBeforeTheOtherSide) {
  testing_qt::app();
  const ReachCase& c = GetParam();
  TempCopy temp;
  const auto write = [&](double line_end) {  // scene units from the tic's end; 0: no line
    std::ofstream out(temp.drawing(), std::ios::binary | std::ios::trunc);
    out << "Moving on\r\n 5500 -500 500 -5500 0 0 1 0\r\nh\r\nh\r\n"
        << "1 20 16 2 0 0 0 0 1 1 0\r\n -500 0 5500 0\r\n"
        << "2 20 16 2 0 0 0 0 1 1 0\r\n 2000 -50 2000 50\r\n"
        << "3 7 16 0 0 2000 -150 10 0 0 0\r\n 2000\r\n"
        << "4 20 16 2 0 0 0 0 1 1 0\r\n 0 -5500 0 500\r\n"
        << "5 20 16 2 0 0 0 0 1 1 0\r\n -50 -2000 50 -2000\r\n"
        << "6 7 16 0 0 50 -2000 10 0 0 0\r\n-2000\r\n";
    if (line_end == 0) return;
    const double end = 50 + line_end;  // from the axis
    if (c.x_axis) {
      out << "7 20 16 3 0 0 0 0 1 1 0\r\n 2000 -50 2000 " << -(50 + end) / 2 << " 2000 " << -end << "\r\n";
    } else {
      out << "7 20 16 3 0 0 0 0 1 1 0\r\n -50 -2000 " << -(50 + end) / 2 << " -2000 " << -end << " -2000\r\n";
    }
  };
  // The scale at which the view shows the drawing: the line lies inside its frame.
  write(0);
  const double pixels_per_unit = testing_drawing::ShownDrawing(temp.drawing()).view->transform().m11();
  write(c.reach / pixels_per_unit);
  const testing_drawing::ShownDrawing shown(temp.drawing());
  const outside::DrawingView& view = *shown.view;
  EXPECT_EQ(testing_drawing::texts_on_data(view), std::vector<std::string>{});
  if (c.x_axis || !c.other_side) {  // a y label right of its axis is checked below
    EXPECT_EQ(testing_drawing::misplaced_axis_labels(view, temp.drawing()), std::vector<std::string>{});
  }
  const QGraphicsSimpleTextItem* label = testing_drawing::text_item(view, c.x_axis ? "2000" : "-2000");
  ASSERT_NE(label, nullptr);
  const QRectF rect = testing_drawing::painted_rect(view, *label);
  const QPointF origin = view.viewportTransform().map(QPointF(0, 0));
  const QPointF tic_end = view.viewportTransform().map(c.x_axis ? QPointF(2000, 50) : QPointF(-50, 2000));
  if (c.other_side && c.x_axis) {
    EXPECT_LT(rect.bottom(), origin.y());  // over the x axis
  } else if (c.other_side) {
    EXPECT_GT(rect.left(), origin.x());  // right of the y axis, level with its tic
    EXPECT_NEAR(rect.center().y(), tic_end.y(), 1);
  } else {
    // Past the line's end, but no further than the steps of a pixel need.
    const double past = c.x_axis ? rect.top() - tic_end.y() : tic_end.x() - rect.right();
    EXPECT_GT(past, c.reach);
    EXPECT_LT(past, c.reach + 5);
  }
}

INSTANTIATE_TEST_SUITE_P(Reaches, AxisLabelsMovingOn,
                         ::testing::Values(ReachCase{"XLabelsMoveDown", true, 34, false},
                                           ReachCase{"XLabelsGoOver", true, 46, true},
                                           ReachCase{"YLabelsMoveLeft", false, 34, false},
                                           ReachCase{"YLabelsGoRight", false, 46, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The text block goes under everything drawn, the axis labels too: in
// labels_under_drawing.plm the x axis is the drawing's lowest line, and its
// labels hang under its frame. The block is placed under them, whole and
// clear of them, at any size.
class ABlockUnderHangingLabels : public ::testing::TestWithParam<ViewCase> {};

TEST_P(ABlockUnderHangingLabels, IsClearOfThem) {
  testing_qt::app();
  const std::string path = drawing_data("labels_under_drawing.plm");
  const testing_drawing::ShownDrawing shown(path, QSize(GetParam().width, GetParam().height));
  const outside::DrawingView& view = *shown.view;
  EXPECT_EQ(testing_drawing::misplaced_axis_labels(view, path), std::vector<std::string>{});
  EXPECT_EQ(testing_drawing::unreadable_text_blocks(view, path), std::vector<std::string>{});
  const QGraphicsSimpleTextItem* label = testing_drawing::text_item(view, "4000", view.mapFromScene(4000, 0));
  const QGraphicsSimpleTextItem* block = outside::TextBlock(*view.scene());
  ASSERT_NE(label, nullptr);
  ASSERT_NE(block, nullptr);
  // The labels do hang under the drawing's frame, where the block would go.
  EXPECT_GT(testing_drawing::painted_rect(view, *label).bottom(),
            view.viewportTransform().map(shown.drawing.frame.bottomLeft()).y() + 3);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ABlockUnderHangingLabels,
                         ::testing::Values(ViewCase{"Default", 680, 680}, ViewCase{"Wide", 900, 500},
                                           ViewCase{"Narrow", 400, 700}),
                         [](const auto& info) { return std::string(info.param.name); });

// In a narrow view the block has room under the drawing; zoomed in, the
// drawing grows past the view and the block stays under it: the view pans
// down as far as the block and shows it whole.
TEST(DrawingView, ZoomedInItPansDownToTheTextBlock) {
  testing_qt::app();
  testing_drawing::ShownDrawing shown(drawing_data("texts_over_data.plm"), QSize(400, 700));
  outside::DrawingView& view = *shown.view;
  testing_qt::settle();
  wheel(view, view.rect().center(), 5);
  view.verticalScrollBar()->setValue(view.verticalScrollBar()->maximum());
  const QGraphicsSimpleTextItem* block = outside::TextBlock(*view.scene());
  ASSERT_NE(block, nullptr);
  const QRectF shown_block = testing_drawing::painted_rect(view, *block);
  EXPECT_GE(shown_block.top(), 0);
  EXPECT_LE(shown_block.bottom(), view.viewport()->height());
}

// Texts that label no tic keep their place in the view: a type-7 text of
// another writer and a scale legend, at their points, as the file has them.
TEST(DrawingScene, TextsThatLabelNoTicStayAtTheirPoints) {
  testing_qt::app();
  struct Kept {
    const char* file;
    QString text;
    QPointF at;  // in the scene
  };
  for (const Kept& kept : {Kept{"foreign_small.plm", "a label", {50, -60}},
                           Kept{"texts_over_data.plm", "1 tic = 200 feet", {3500, 600}}}) {
    SCOPED_TRACE(kept.file);
    const testing_drawing::ShownDrawing shown(drawing_data(kept.file));
    int found = 0;
    for (const QGraphicsItem* item : shown.view->scene()->items()) {
      const auto* text = qgraphicsitem_cast<const QGraphicsSimpleTextItem*>(item);
      if (!text || text->text() != kept.text) continue;
      ++found;
      EXPECT_EQ(text->pos(), kept.at);
      EXPECT_TRUE(text->transform().isIdentity());
    }
    EXPECT_EQ(found, 1);
  }
}

TEST(PicturePlottingProgram, PaintsWhatTheWindowShowsBesideTheDrawing) {
  testing_qt::app();
  TempCopy temp;

  // The window as a person sees it when it opens.
  QImage window_view;
  QTimer::singleShot(0, [&] {
    QWidget* window = QApplication::activeModalWidget();
    ASSERT_NE(window, nullptr);
    auto* view = window->findChild<QGraphicsView*>("drawingView");
    ASSERT_NE(view, nullptr);
    window_view = view->grab().toImage().convertToFormat(QImage::Format_RGB32);
    window->close();
  });
  outside::PlottingWindowProgram window;
  window.set_filename(temp.drawing());
  window.DoDRAW();

  std::vector<std::string> log;
  outside::PicturePlottingProgram plotter(log);
  plotter.set_filename(temp.drawing());
  plotter.set_OLECaption("SWEEP");
  plotter.DoDRAW();
  plotter.Quit();
  const std::string picture = temp.drawing() + ".png";
  EXPECT_EQ(log, (std::vector<std::string>{"filename=" + temp.drawing(), "OLECaption=SWEEP", "DoDRAW",
                                           "picture=" + picture, "Quit"}));
  QImage image(QString::fromStdString(picture));
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.size(), outside::DrawingView::kDefaultSize);
  EXPECT_GT(non_white_pixels(image), 500);  // axes, ring, markers and spline
  ASSERT_EQ(window_view.size(), image.size());
  int differing = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) differing += image.pixel(x, y) != window_view.pixel(x, y);
  }
  EXPECT_EQ(differing, 0);
}

// Guards the picture's temporary "Sweep.PLM.png.XXXXXX" that a stopped run
// left under a name no later run removes: the picture is written whole under
// the suite's own temporary name (platform/temporary_name.h), which a stop
// deletes and the next run in the folder removes when its writer was killed.
TEST(PicturePlottingProgram, ThePictureTakesItsNameFromTheSuitesTemporary) {
  testing_qt::app();
  TempCopy temp;
  std::vector<std::string> log;
  outside::PicturePlottingProgram plotter(log);
  plotter.set_filename(temp.drawing());
  renamed().clear();
  plotter.DoDRAW();
  const std::string temporary = platform::temporary_name::of(temp.drawing() + ".png").filename().string();
  EXPECT_EQ(renamed(), (std::vector<std::pair<std::string, std::string>>{{temporary, "Sweep.PLM.png"}}));
  EXPECT_EQ(temp.files(), (std::vector<std::string>{"Sweep.PLM", "Sweep.PLM.png"}));
}

TEST(PicturePlottingProgram, APictureThatCannotBeWrittenIsARunErrorAndLeavesNoFile) {
  testing_qt::app();
  TempCopy temp;
  fs::create_directory(temp.drawing() + ".png");  // a folder where the picture would go
  std::vector<std::string> log;
  outside::PicturePlottingProgram plotter(log);
  plotter.set_filename(temp.drawing());
  EXPECT_THROW(plotter.DoDRAW(), platform::RunError);
  EXPECT_EQ(temp.files(), (std::vector<std::string>{"Sweep.PLM", "Sweep.PLM.png"}));
  EXPECT_TRUE(fs::is_directory(temp.drawing() + ".png"));
}

TEST(PicturePlottingProgram, ADrawingThatCannotBeReadMakesNoPicture) {
  testing_qt::app();
  TempCopy temp;
  fs::remove(temp.drawing());
  std::vector<std::string> log;
  outside::PicturePlottingProgram plotter(log);
  plotter.set_filename(temp.drawing());
  EXPECT_THROW(plotter.DoDRAW(), platform::RunError);
  EXPECT_TRUE(temp.files().empty());
}

}  // namespace
