// drawing-viewer run as a person runs it, where no window can be shown: it
// paints the picture our plotting program paints, beside the drawing, and
// prints its path; a drawing that cannot be read leaves no picture.
#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <filesystem>
#include <string>

#include "outside/drawing_scene.h"
#include "outside/drawing_view.h"
#include "tests/platform/temp_folder.h"
#include "tests/support/qt_test_app.h"

namespace fs = std::filesystem;

namespace {

struct Outcome {
  int status = -1;
  std::string out, err;
};

// Runs drawing-viewer in `folder` with `arguments`; with `offscreen`, on
// the offscreen platform with a display named (never reached), else with no
// display and no platform named.
Outcome view(const fs::path& folder, const QStringList& arguments, bool offscreen = false) {
  QProcess viewer;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) env.remove(name);
  if (offscreen) {
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("DISPLAY", ":99");
  }
  viewer.setProcessEnvironment(env);
  viewer.setWorkingDirectory(QString::fromStdString(folder.string()));
  viewer.start(DRAWING_VIEWER_EXE, arguments);
  Outcome o;
  if (!viewer.waitForFinished(60000) || viewer.exitStatus() != QProcess::NormalExit) {
    viewer.kill();
    return o;
  }
  o.status = viewer.exitCode();
  o.out = viewer.readAllStandardOutput().toStdString();
  o.err = viewer.readAllStandardError().toStdString();
  return o;
}

std::string small_drawing() {
  const char* root = std::getenv("SWEEP_TEST_DATA");
  return std::string(root ? root : "tests/data") + "/drawing/contour_small.plm";
}

class DrawingViewer : public ::testing::Test {
 protected:
  DrawingViewer() { testing_qt::app(); }
  platform_test::TempFolder folder;
};

// Without a display, and offscreen with one named: the picture, found by the
// drawing's name in any letter case.
TEST_F(DrawingViewer, WithoutAWindowPaintsThePlottingProgramsPictureAndPrintsItsPath) {
  fs::copy_file(small_drawing(), folder.path() / "CONTOUR.plm");
  const QImage expected = [] {
    const outside::DrawingScene d = outside::ReadDrawingScene(small_drawing());
    return outside::RenderDrawingView(*d.scene, d.frame);
  }();
  const std::string picture = (folder.path() / "CONTOUR.plm.png").string();
  for (const bool offscreen : {false, true}) {
    fs::remove(picture);
    const Outcome o = view(folder.path(), {"contour.PLM"}, offscreen);
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.out, picture + "\n");
    const QImage written(QString::fromStdString(picture));
    ASSERT_FALSE(written.isNull());
    EXPECT_EQ(written.convertToFormat(QImage::Format_RGB32), expected.convertToFormat(QImage::Format_RGB32));
  }
}

TEST_F(DrawingViewer, ADrawingThatCannotBeReadIsSaidAndLeavesNoPicture) {
  folder.write("BROKEN.PLM", "A title\r\nnot a header\r\n");
  for (const char* name : {"MISSING.PLM", "BROKEN.PLM"}) {
    const Outcome o = view(folder.path(), {"--picture", name});
    EXPECT_EQ(o.status, 1) << name;
    EXPECT_NE(o.err.find("drawing-viewer: " + (folder.path() / name).string() + ": "), std::string::npos) << o.err;
    EXPECT_TRUE(o.out.empty()) << o.out;
    EXPECT_FALSE(fs::exists(folder.path() / (std::string(name) + ".png"))) << name;
  }
}

TEST_F(DrawingViewer, AWrongCommandLineShowsTheUsage) {
  for (const QStringList& arguments : {QStringList{}, QStringList{"A.PLM", "B.PLM"}, QStringList{"--window", "A.PLM"}}) {
    const Outcome o = view(folder.path(), arguments);
    EXPECT_EQ(o.status, 2) << arguments.join(' ').toStdString();
    EXPECT_NE(o.err.find("usage: drawing-viewer [--picture] FILE"), std::string::npos) << o.err;
  }
}

}  // namespace
