// A UI script acting on shown windows: clicks, ticks, choices, typing and
// expectations arrive as a person's would, and a line that cannot be played
// ends the program as a mismatch.
#include <gtest/gtest.h>

#include <QDialog>
#include <QEventLoop>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>
#include <QVBoxLayout>
#include <sstream>

#include "platform/widgets/controls.h"
#include "platform/widgets/data_area.h"
#include "platform/widgets/labels.h"
#include "platform/widgets/script_driver.h"
#include "tests/support/qt_test_app.h"

using namespace platform::widgets;

namespace {

// A locked text box that a click switches, as ellipse's slot toggles.
class LockedBox : public TextBox {
 public:
  LockedBox(const QString& name, std::string& log, QWidget* parent) : TextBox(name, parent), log_(log) {
    setReadOnly(true);
    SetText("Mean");
  }

 protected:
  void mouseReleaseEvent(QMouseEvent* e) override {
    TextBox::mouseReleaseEvent(e);
    log_ += "locked.up ";
    SetText(Text() == "Mean" ? "Aimpoint" : "Mean");
  }

 private:
  std::string& log_;
};

struct Window {
  testing_qt::AppFirst app_first;
  QWidget window;
  CommandButton* go = new CommandButton("cmdGo", "Go", &window);
  CheckBox* tick = new CheckBox("chkTick", "Tick", &window);
  OptionButton* yes = new OptionButton("optYes", "Yes", &window);
  OptionButton* no = new OptionButton("optNo", "No", &window);
  ListBox* list = new ListBox("lstNames", false, &window);
  TextBox* text = new TextBox("txtValue", &window);
  Label* status = new Label("lblStatus", "ready", &window);
  std::string log;
  LockedBox* locked = new LockedBox("txtLocked", log, &window);

  Window() {
    testing_qt::app();
    window.setObjectName("frmTest");
    window.setWindowTitle("Test window");
    auto* column = new QVBoxLayout(&window);
    for (QWidget* w : std::initializer_list<QWidget*>{go, tick, yes, no, list, text, status, locked})
      column->addWidget(w);
    yes->SetValue(true);
    for (const char* item : {"RANG", "ANG"}) list->AddItem(item);
    text->SetText("old");
    QObject::connect(go, &CommandButton::MouseUp, [this](auto&&...) {
      log += "go.up ";
      status->SetCaption("went");
    });
    QObject::connect(tick, &CheckBox::Change, [this] { log += "tick.change "; });
    QObject::connect(no, &OptionButton::Click, [this] { log += "no.click "; });
    QObject::connect(list, &ListBox::Click, [this] { log += "list.click "; });
    QObject::connect(text, &TextBox::LostFocus, [this] { log += "text.lost "; });
  }
};

// Plays `text` on the shown windows until the script is used up or it ends
// the program; returns the exit status asked for, or -1 when none was.
int play(const std::string& text, std::ostringstream& err, Script* keep = nullptr) {
  Script script = Script::parse(text);
  Script& s = keep ? *keep : script;
  if (keep) *keep = Script::parse(text);
  int status = -1;
  QEventLoop loop;
  ScriptDriver driver(
      s,
      [&](int code) {
        status = code;
        if (QWidget* modal = QApplication::activeModalWidget()) modal->close();  // as the program's end does
        loop.quit();
      },
      err);
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    s.take_settings();
    if (s.used_up() && driver.idle()) loop.quit();  // the last line's action done too
  });
  poll.start(5);
  QTimer::singleShot(30000, &loop, &QEventLoop::quit);  // a stuck script must not hang the tests
  driver.start();
  loop.exec();
  return status;
}

TEST(ScriptDriver, ActsOnTheControlsAsAPersonWould) {
  Window w;
  w.window.show();
  std::ostringstream err;
  const int status = play(
      "wait frmTest\n"
      "click cmdGo\n"
      "expect lblStatus went\n"
      "check chkTick\n"
      "check chkTick\n"  // already ticked: nothing
      "option optNo\n"
      "select lstNames ANG\n"
      "type txtValue 90\n"
      "expect txtValue 90\n"
      "expect frmTest Test window\n"
      "expect chkTick 1\n"
      "uncheck chkTick\n"
      "click txtLocked\n"
      "expect txtLocked Aimpoint\n",
      err);
  EXPECT_EQ(status, -1) << err.str();
  EXPECT_EQ(w.log, "go.up tick.change no.click list.click text.lost tick.change locked.up ");
  EXPECT_EQ(w.list->Text(), "ANG");
  EXPECT_EQ(w.tick->Value(), 0);
}

struct FailCase {
  const char* name;
  const char* script;
  const char* reason;
};

class ScriptDriverFails : public ::testing::TestWithParam<FailCase> {};

TEST_P(ScriptDriverFails, EndsTheProgramWithTheMismatchStatus) {
  Window w;
  w.tick->setEnabled(false);
  w.window.show();
  std::ostringstream err;
  EXPECT_EQ(play(std::string("timeout 0.2\n") + GetParam().script, err), Script::kMismatchStatus);
  EXPECT_NE(err.str().find(GetParam().reason), std::string::npos) << err.str();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptDriverFails,
    ::testing::Values(FailCase{"NoSuchControl", "click cmdNone\n", "no window that can be reached has a control named cmdNone"},
                      FailCase{"Disabled", "check chkTick\n", "chkTick is disabled"},
                      FailCase{"NoSuchItem", "select lstNames TIME\n", "lstNames has no item \"TIME\""},
                      FailCase{"WrongKind", "select cmdGo RANG\n", "cmdGo is not a list or combo box"},
                      FailCase{"ClickOnATextBoxOneTypesIn", "click txtValue\n",
                               "txtValue is not a control that line can click"},
                      FailCase{"OtherText", "expect lblStatus went\n", "the text of lblStatus is \"ready\", not \"went\""},
                      FailCase{"WindowNotShown", "wait frmOther\n", "window frmOther is not shown"},
                      FailCase{"BoxThatNeverCame", "box OK\n", "the program showed no dialog or box for this line"},
                      FailCase{"NoDrawingArea", "click-at frmTest 1 1\n",
                               "frmTest has no drawing area in data coordinates shown"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ScriptDriver, WhileAModalWindowIsUpOnlyItsControlsCanBeReached) {
  Window w;
  w.window.show();
  QDialog modal;
  modal.setObjectName("frmModal");
  auto* ok = new CommandButton("cmdOK", "OK", &modal);
  QObject::connect(ok, &CommandButton::Click, &modal, &QDialog::accept);
  QObject::connect(w.go, &CommandButton::Click, [&] { modal.exec(); });

  std::ostringstream err;
  const int status = play(
      "click cmdGo\n"
      "wait frmModal\n"
      "timeout 0.3\n"
      "click frmTest.chkTick\n",
      err);
  EXPECT_EQ(status, Script::kMismatchStatus);
  EXPECT_NE(err.str().find("frmModal is shown modally"), std::string::npos) << err.str();
  modal.reject();
}

// A drawing area of 200 x 200 pixels showing x and y from 0 to 100, y up,
// that logs the mouse events it gets in data units; a small "key" control
// lies on its upper-right corner, as contour's colour key lies on its graph.
class Plot : public QWidget, public DataArea {
 public:
  explicit Plot(QWidget* parent) : QWidget(parent) {
    setObjectName("plotArea");
    setFixedSize(200, 200);
    setMouseTracking(true);
    key->setObjectName("key");
    key->setGeometry(150, 0, 50, 50);
    key->installEventFilter(&key_log);
  }
  QPointF DataToPixel(double x, double y) const override { return {x * 2, 200 - y * 2}; }
  QPointF to_data(QPointF p) const { return {p.x() / 2, (200 - p.y()) / 2}; }

  std::string log;
  QWidget* key = new QWidget(this);
  struct KeyLog : QObject {
    std::string log;
    bool eventFilter(QObject*, QEvent* e) override {  // the key takes its clicks
      if (e->type() == QEvent::MouseButtonPress) log += "key.press ";
      if (e->type() == QEvent::MouseButtonRelease) log += "key.release ";
      return e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonRelease;
    }
  } key_log;

 protected:
  void record(const char* what, QMouseEvent* e) {
    const QPointF d = to_data(e->position());
    log += std::string(what) + " " + QString::number(d.x()).toStdString() + "," + QString::number(d.y()).toStdString() + " ";
  }
  void mouseMoveEvent(QMouseEvent* e) override { record("move", e); }
  void mousePressEvent(QMouseEvent* e) override { record("press", e); }
  void mouseReleaseEvent(QMouseEvent* e) override { record("release", e); }
  void mouseDoubleClickEvent(QMouseEvent* e) override { record("double", e); }
};

struct PlotWindow {
  testing_qt::AppFirst app_first;
  QWidget window;
  Plot* plot = new Plot(&window);
  PlotWindow() {
    window.setObjectName("frmPlot");
    (new QVBoxLayout(&window))->addWidget(plot);
    window.show();
  }
};

TEST(ScriptDriver, ClickAtReachesTheDrawingAreaAtTheDataPoint) {
  PlotWindow w;
  std::ostringstream err;
  EXPECT_EQ(play("click-at frmPlot 25 75.5\n"
                 "double-click-at frmPlot.plotArea 50 50\n",
                 err),
            -1)
      << err.str();
  EXPECT_EQ(w.plot->log,
            "move 25,75.5 press 25,75.5 release 25,75.5 "
            "move 50,50 press 50,50 release 50,50 double 50,50 release 50,50 ");
}

TEST(ScriptDriver, ClickAtOnAControlOfTheAreaReachesThatControl) {
  PlotWindow w;
  std::ostringstream err;
  EXPECT_EQ(play("click-at frmPlot 90 90\n", err), -1) << err.str();
  EXPECT_EQ(w.plot->key_log.log, "key.press key.release ");
  EXPECT_EQ(w.plot->log, "");
}

TEST(ScriptDriver, ClickAtOutsideTheDrawingAreaIsAMismatchAtOnce) {
  PlotWindow w;
  std::ostringstream err;
  EXPECT_EQ(play("click-at frmPlot 101 50\n", err), Script::kMismatchStatus);
  EXPECT_NE(err.str().find("the point lies outside the shown drawing area of frmPlot"), std::string::npos)
      << err.str();
  EXPECT_EQ(w.plot->log, "");
}

// The test window shown and a driver playing a script whose one line clicks
// cmdGo; `status` is the exit status the driver asked for (-1: none yet).
struct OneClickScript {
  Window w;
  Script script = Script::parse("timeout 0.2\nclick cmdGo\n");
  std::ostringstream err;
  int status = -1;
  ScriptDriver driver{script, [this](int code) { status = code; }, err};
  OneClickScript() { w.window.show(); }
  // Runs the event loop for `ms` milliseconds or until the driver ends the program.
  int run_for(int ms) {
    testing_qt::run_events(ms, [this] { return status != -1; });
    return status;
  }
};

TEST(ScriptDriver, AScriptUsedUpWhileTheProgramWaitsLeavesItToAPersonWhereOneCanAct) {
  OneClickScript s;
  s.driver.start();
  EXPECT_EQ(s.run_for(600), -1) << s.err.str();
  EXPECT_EQ(s.w.log, "go.up ");
}

TEST(ScriptDriver, AScriptUsedUpWhereNoOneCanActEndsTheProgramAfterItsTimeout) {
  OneClickScript s;
  s.driver.set_ends_when_used_up(true);
  s.driver.start();
  EXPECT_EQ(s.run_for(5000), Script::kMismatchStatus);
  EXPECT_EQ(s.w.log, "go.up ");
  EXPECT_NE(s.err.str().find("the script is used up and the program waits for its user, but no one can act here "
                             "(waited 0.2 s)"),
            std::string::npos)
      << s.err.str();
  EXPECT_NE(s.err.str().find("every line had been used"), std::string::npos) << s.err.str();
}

TEST(ScriptDriver, WhileAChildProgramRunsTheDriverRests) {
  OneClickScript s;
  s.driver.set_ends_when_used_up(true);
  s.driver.set_resting(true);
  s.driver.start();
  // Neither the click nor the timeout while resting, however long it lasts.
  EXPECT_EQ(s.run_for(600), -1) << s.err.str();
  EXPECT_EQ(s.w.log, "");
  s.driver.set_resting(false);
  EXPECT_EQ(s.run_for(5000), Script::kMismatchStatus);
  EXPECT_EQ(s.w.log, "go.up ");
}

TEST(ScriptDriver, ExitClosesTheShownWindows) {
  Window w;
  w.window.show();
  std::ostringstream err;
  EXPECT_EQ(play("exit\n", err), -1);
  EXPECT_FALSE(w.window.isVisible());
}

}  // namespace
