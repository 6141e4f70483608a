// Every window of the suite at its first size on a laptop screen (1366x768
// with a panel: 1366x740 free, set by screen_1366x740.json) and made smaller
// by the user: each control inside its window, none on top of another, every
// caption whole; a graph made smaller with its window. CTest runs it at the
// default scale and at 125 %. With LAYOUT_GRABS naming a folder, each
// window's picture at its first size is saved there (<case>.png) to be
// looked at.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

#include "platform/widgets/data_area.h"
#include "tests/support/qt_test_app.h"
#include "tests/windows/layout_check.h"
#include "tests/windows/window_scenes.h"

namespace {

using layout_test::WindowCase;

std::string listed(const std::vector<std::string>& problems) {
  std::string text;
  for (const std::string& p : problems) text += "  " + p + "\n";
  return text;
}

class WindowLayout : public ::testing::TestWithParam<WindowCase> {
 protected:
  WindowLayout() { testing_qt::app(); }
  void SetUp() override {
    // The screen of screen_1366x740.json, in the scale's logical pixels.
    const double scale = qEnvironmentVariableIsSet("QT_SCALE_FACTOR") ? qEnvironmentVariable("QT_SCALE_FACTOR").toDouble() : 1;
    const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
    ASSERT_NEAR(screen.width(), 1366 / scale, 1) << "the laptop screen's configuration is not in use";
    ASSERT_NEAR(screen.height(), 740 / scale, 1);
  }
};

TEST_P(WindowLayout, FirstSizeFitsTheScreenWithEveryControlWholeAndApart) {
  auto scene = GetParam().make();
  scene->Visit([](QWidget& window) {
    const std::vector<std::string> problems = layout_test::LayoutProblems(window, true);
    EXPECT_TRUE(problems.empty()) << listed(problems);
    if (const char* dir = getenv("LAYOUT_GRABS")) window.grab().save(QString("%1/%2.png").arg(dir, GetParam().name.c_str()));
  });
}

TEST_P(WindowLayout, MadeSmallerItKeepsEveryControlWholeAndApart) {
  auto scene = GetParam().make();
  scene->Visit([](QWidget& window) {
    std::vector<std::pair<QWidget*, QSize>> drawing_areas;
    for (QWidget* w : window.findChildren<QWidget*>()) {
      if (dynamic_cast<platform::widgets::DataArea*>(w)) drawing_areas.emplace_back(w, w->size());
    }
    window.resize(window.size() * 2 / 3);
    testing_qt::settle();
    const std::vector<std::string> problems = layout_test::LayoutProblems(window, false);
    EXPECT_TRUE(problems.empty()) << listed(problems);
    // A drawing area (a graph) follows its window and draws itself to fit.
    for (const auto& [area, first] : drawing_areas) {
      EXPECT_LT(area->height(), first.height()) << area->objectName().toStdString() << " kept its size";
    }
  });
}

INSTANTIATE_TEST_SUITE_P(Suite, WindowLayout, ::testing::ValuesIn(layout_test::SuiteWindows()),
                         [](const ::testing::TestParamInfo<WindowCase>& info) { return info.param.name; });

}  // namespace
