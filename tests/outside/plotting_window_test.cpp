// Our plotting program: the drawing fitted to its window with a margin, the
// wheel zooms and a drag pans; under a script the same view is painted into
// <drawing>.png, and a picture that cannot be written leaves nothing behind.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QGraphicsPathItem>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsView>
#include <QImage>
#include <QMouseEvent>
#include <QTimer>
#include <QWheelEvent>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "outside/drawing_scene.h"
#include "outside/drawing_view.h"
#include "outside/plotting_window.h"
#include "platform/run_error.h"
#include "platform/temporary_name.h"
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

// Regression: the title lines of a delivery-accuracy table, wider than the
// picture, ran past its right edge. They end at the drawing's right side
// now, and a short label keeps its size.
TEST(DrawingView, AWideTextEndsAtTheRightOfTheDrawing) {
  testing_qt::app();
  TempCopy temp;
  const std::string wide(150, 'W');
  {
    std::ofstream out(temp.drawing(), std::ios::binary | std::ios::trunc);
    out << "Wide text\r\n 1000 0 0 -1000 0 0 1 0\r\nh\r\nh\r\n"
        << "1 20 16 2 0 0 0 0 1 1 0\r\n 0 0 1000 -1000\r\n"
        << "2 30 0 13 0 0 0 0 0 0 0\r\n" << wide << "\r\n" << wide << "\r\n"
        << "3 7 16 0 0 500 -500 10 0 0 0\r\n 500\r\n";
  }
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
