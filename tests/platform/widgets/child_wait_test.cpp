// Waiting for a child program: the windows keep painting (the please-wait
// text shows), their timers run, and no input reaches them, a UI script's
// included, until the child has ended.
#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QKeyEvent>
#include <QTimer>
#include <QVBoxLayout>
#include <cstdlib>
#include <memory>
#include <sstream>

#include "platform/process_runner.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/labels.h"
#include "platform/widgets/program_ui.h"
#include "tests/platform/temp_folder.h"
#include "tests/support/paint_spy.h"
#include "tests/support/qt_test_app.h"

using namespace platform::widgets;

namespace {

struct RunWindow {
  testing_qt::AppFirst app_first;
  QWidget window;
  Label* please_wait = new Label("lblPleaseWait", "", &window);
  Label* notice = new Label("lblTimerMes", "Traj.ASC File Exists!", &window);
  CommandButton* go = new CommandButton("cmdContinue1", "Continue", &window);
  QTimer notice_timer;  // hides the notice, as the windows' timers do
  int clicks = 0;
  platform_test::TempFolder folder;

  RunWindow() {
    window.setObjectName("frmRun");
    auto* column = new QVBoxLayout(&window);
    for (QWidget* w : std::initializer_list<QWidget*>{please_wait, notice, go}) column->addWidget(w);
    QObject::connect(go, &CommandButton::Click, [this] { ++clicks; });
    notice_timer.setSingleShot(true);
    notice_timer.setInterval(100);
    QObject::connect(&notice_timer, &QTimer::timeout, notice, &QWidget::hide);
    window.show();
    testing_qt::settle();
  }

  platform::ChildEnd run_child(const std::string& plan) {
    folder.write("fake_child.plan", plan);
    return platform::SystemProcessRunner().run(std::string(FAKE_CHILD) + " x", folder.path().string());
  }
};

TEST(ChildWait, WindowsPaintAndTimersRunButInputIsRefused) {
  RunWindow r;
  testing_qt::PaintSpy spy(r.please_wait);
  r.please_wait->SetCaption("Running CONTOUR - Please Wait");  // painted only when the event loop runs
  r.notice_timer.start();

  bool looked = false, notice_hidden = false, still_shown = false;
  std::vector<QString> painted_by_then;
  QTimer::singleShot(400, [&] {
    looked = true;
    painted_by_then = spy.painted;
    notice_hidden = !r.notice->isVisible();
    testing_qt::click(r.go);
    QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ");
    QApplication::sendEvent(r.go, &space);
    QKeyEvent space_up(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, " ");
    QApplication::sendEvent(r.go, &space_up);
    r.window.close();
    still_shown = r.window.isVisible();
  });
  const platform::ChildEnd end = r.run_child("sleep 1\n");

  EXPECT_TRUE(end.succeeded()) << end.description();
  ASSERT_TRUE(looked) << "no timer ran while the child ran";
  ASSERT_FALSE(painted_by_then.empty()) << "the window was not painted while the child ran";
  EXPECT_EQ(painted_by_then.back(), "Running CONTOUR - Please Wait");
  EXPECT_TRUE(notice_hidden) << "the notice's timer did not run";
  EXPECT_EQ(r.clicks, 0) << "a click or key reached the window while the child ran";
  EXPECT_TRUE(still_shown) << "the window closed while the child ran";

  // After the wait, input is the user's again, and nothing that arrived during it is replayed.
  testing_qt::settle();
  EXPECT_EQ(r.clicks, 0);
  testing_qt::click(r.go);
  EXPECT_EQ(r.clicks, 1);
}

// A script line whose control is ready while the child runs waits until the
// child has ended, as a person's click would have to: the program's runner
// rests the script's driver meanwhile, though the event loop runs.
TEST(ChildWait, AScriptHoldsStillWhileTheChildRuns) {
  RunWindow r;
  std::string log;
  QObject::connect(r.go, &CommandButton::Click, [&] { log += "click "; });
  r.folder.write("script.txt", "timeout 0.3\nclick cmdContinue1\n");
  ::setenv("CHILDWAIT_UI_SCRIPT", r.folder.file("script.txt").c_str(), 1);
  std::ostringstream err;
  ProgramUi shell("CHILDWAIT", err);
  ASSERT_TRUE(shell.Load());
  ::unsetenv("CHILDWAIT_UI_SCRIPT");
  int status = -1;
  std::unique_ptr<platform::ProcessRunner> runner = shell.ChildRunner(std::make_unique<platform::SystemProcessRunner>());
  shell.Start([&](int code) { status = code; });
  QTimer::singleShot(0, [&] {
    r.folder.write("fake_child.plan", "sleep 1\n");  // longer than the line's timeout: the wait does not count
    runner->run(std::string(FAKE_CHILD) + " x", r.folder.path().string());
    log += "child-ended ";
  });
  testing_qt::run_events(5000, [&] { return r.clicks > 0 || status != -1; });
  EXPECT_EQ(log, "child-ended click ") << err.str();
  EXPECT_EQ(status, -1) << err.str();
}

}  // namespace
