// With a display, a person takes over where a program's UI script ends: the
// used-up script no longer ends the program, and the boxes and dialogs after
// its last line are shown for the person (here the test, through their
// widgets) to answer. Runs on an Xvfb screen of its own.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGuiApplication>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <type_traits>
#include <unistd.h>
#include <vector>

#include "platform/program_end.h"
#include "platform/widgets/program_ui.h"
#include "tests/platform/widgets/late_questions.h"
#include "tests/support/qt_test_app.h"
#include "tests/support/xvfb_screen.h"

namespace fs = std::filesystem;
using platform::widgets::ProgramUi;

namespace {

// What the person does on the modal window that is up: the action, or
// nothing while it is not the window the step is meant for.
using Action = std::function<void()>;
using Step = std::function<Action(QWidget* modal)>;

// The person at the screen: does the steps in order, each as soon as its
// window is shown. An action runs apart from the timer, as the boxes it may
// open run their own loops.
class Person {
 public:
  explicit Person(const std::vector<Step>& steps) : steps_(steps.begin(), steps.end()) {
    timer_.setInterval(20);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      QWidget* modal = QApplication::activeModalWidget();
      if (acting_ || steps_.empty() || !modal || !modal->isVisible()) return;
      if (Action act = steps_.front()(modal)) {
        steps_.pop_front();
        acting_ = true;
        QTimer::singleShot(0, [this, act] {
          acting_ = false;
          act();
        });
      }
    });
    timer_.start();
  }
  bool done() const { return steps_.empty() && !acting_; }

 private:
  std::deque<Step> steps_;
  QTimer timer_;
  bool acting_ = false;
};

QAbstractButton* accept_button(QWidget* dialog) {
  auto* buttons = dialog->findChild<QDialogButtonBox*>();
  if (!buttons) return nullptr;
  for (QAbstractButton* button : buttons->buttons()) {
    if (buttons->buttonRole(button) == QDialogButtonBox::AcceptRole) return button;
  }
  return nullptr;
}

// Clicks the box's button.
Step click_box(QMessageBox::StandardButton which) {
  return [which](QWidget* modal) -> Action {
    auto* box = qobject_cast<QMessageBox*>(modal);
    QAbstractButton* button = box ? box->button(which) : nullptr;
    if (!button) return {};
    return [button = QPointer<QAbstractButton>(button)] {
      if (button) testing_qt::click(button);
    };
  };
}

// Types `text` over the dialog's text field, key by key, and clicks its
// accepting button (OK, Open, Save).
template <typename Dialog>
Step type_and_accept(const QString& text) {
  return [text](QWidget* modal) -> Action {
    auto* dialog = qobject_cast<Dialog*>(modal);
    const QString name = std::is_same_v<Dialog, QFileDialog> ? "fileNameEdit" : QString();
    QLineEdit* field = dialog ? dialog->template findChild<QLineEdit*>(name) : nullptr;
    QAbstractButton* accept = dialog ? accept_button(dialog) : nullptr;
    if (!field || !accept) return {};
    return [text, field = QPointer<QLineEdit>(field), accept = QPointer<QAbstractButton>(accept)] {
      if (!field || !accept) return;
      field->setFocus();
      field->selectAll();
      for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, c.toUpper().unicode(), Qt::NoModifier, QString(c));
        QApplication::sendEvent(field, &press);
        QKeyEvent release(QEvent::KeyRelease, c.toUpper().unicode(), Qt::NoModifier, QString(c));
        QApplication::sendEvent(field, &release);
      }
      testing_qt::click(accept);
    };
  };
}

// Clicks the file dialog's accepting button as it stands.
Step accept_as_shown() {
  return [](QWidget* modal) -> Action {
    QAbstractButton* accept = qobject_cast<QFileDialog*>(modal) ? accept_button(modal) : nullptr;
    if (!accept) return {};
    return [accept = QPointer<QAbstractButton>(accept)] {
      if (accept) testing_qt::click(accept);
    };
  };
}

struct PersonCase {
  const char* name;
  hand_over::LateQuestion question;
  std::vector<Step> person;
  std::string answer;
  bool in_folder = false;  // the answer is the name of a file in the folder
};

class HandOver : public ::testing::TestWithParam<PersonCase> {
 protected:
  void SetUp() override {
    std::string why;
    ASSERT_FALSE(testing_qt::process_xvfb_screen(why).empty()) << why;
    testing_qt::app();
    ASSERT_FALSE(ProgramUi::NoPersonCanAct()) << QGuiApplication::platformName().toStdString();

    folder_ = fs::temp_directory_path() / ("hand_over_" + std::to_string(::getpid()));
    fs::create_directories(folder_);
    folder_ = fs::canonical(folder_);
    std::ofstream(folder_ / "IMPACT.ASC") << "1\r\n";
    script_ = folder_ / "late.script";
    std::ofstream(script_) << "timeout 0.2\nwait frmWaiting\nbox OK first\n";
    ::setenv("LATE_UI_SCRIPT", script_.c_str(), 1);
  }
  void TearDown() override {
    ::unsetenv("LATE_UI_SCRIPT");
    fs::remove_all(folder_);
  }
  fs::path folder_, script_;
};

TEST_P(HandOver, ThePersonAnswersWhatComesAfterTheScript) {
  QWidget window;
  window.setObjectName("frmWaiting");
  window.show();
  std::ostringstream err;
  ProgramUi shell("LATE", err);
  ASSERT_TRUE(shell.Load());
  int status = -1;
  shell.Start([&](int code) { status = code; });

  EXPECT_EQ(shell.ui().message_box("first", platform::mb::kOkOnly, ""), platform::mb::kOk);  // the script's line
  // Used up, the script waits past its timeout without ending the program.
  testing_qt::run_events(700, [&] { return status != -1; });
  EXPECT_EQ(status, -1) << err.str();

  Person person(GetParam().person);
  // A window the person cannot get past is closed after a while, so that the
  // test fails instead of waiting for ever.
  QTimer give_up;
  give_up.setSingleShot(true);
  QObject::connect(&give_up, &QTimer::timeout, [] {
    if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
  });
  give_up.start(15000);
  std::string answer;
  try {
    answer = GetParam().question.ask(shell.ui(), folder_.string());
  } catch (const platform::ProgramEnd& end) {
    FAIL() << "the program ended with status " << end.exit_code << ": " << err.str();
  }
  EXPECT_TRUE(person.done());
  EXPECT_EQ(answer, GetParam().in_folder ? (folder_ / GetParam().answer).string() : GetParam().answer);
  EXPECT_EQ(status, -1);
  EXPECT_EQ(shell.Finish(0), 0) << err.str();
  EXPECT_EQ(err.str(), "");
}

// Whether a window that waits for someone to close it may open: only once
// the person has the program.
struct PersonHasItCase {
  const char* name;
  const char* script;  // nullptr: no script
  bool before;         // before the script's box line is played
  bool after;          // after it
};

class PersonHasIt : public ::testing::TestWithParam<PersonHasItCase> {};

TEST_P(PersonHasIt, OnlyOnceTheScriptIsUsedUp) {
  std::string why;
  ASSERT_FALSE(testing_qt::process_xvfb_screen(why).empty()) << why;
  testing_qt::app();
  const fs::path script = fs::temp_directory_path() / ("person_has_it_" + std::to_string(::getpid()));
  if (GetParam().script) {
    std::ofstream(script) << GetParam().script;
    ::setenv("LATE_UI_SCRIPT", script.c_str(), 1);
  }
  std::ostringstream err;
  ProgramUi shell("LATE", err);
  ASSERT_TRUE(shell.Load());
  EXPECT_EQ(shell.PersonHasIt(), GetParam().before);
  if (GetParam().script) {
    EXPECT_EQ(shell.ui().message_box("first", platform::mb::kOkOnly, ""), platform::mb::kOk);
  }
  EXPECT_EQ(shell.PersonHasIt(), GetParam().after);
  EXPECT_EQ(shell.Finish(0), 0) << err.str();
  ::unsetenv("LATE_UI_SCRIPT");
  fs::remove(script);
}

INSTANTIATE_TEST_SUITE_P(Cases, PersonHasIt,
                         ::testing::Values(PersonHasItCase{"NoScript", nullptr, true, true},
                                           PersonHasItCase{"ScriptUsedUp", "box OK first\n", false, true},
                                           // A setting left at the end is no line to play.
                                           PersonHasItCase{"ATimeoutLeft", "box OK first\ntimeout 5\n", false, true},
                                           PersonHasItCase{"ALineLeft", "box OK first\nexit\n", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Cases, HandOver,
    ::testing::Values(
        PersonCase{"MessageBox", hand_over::kMessageBox, {click_box(QMessageBox::No)}, "No"},
        PersonCase{"InputBox", hand_over::kInputBox, {type_and_accept<QInputDialog>("metres")}, "metres"},
        // The proposed "Impact.asc" opens IMPACT.ASC.
        PersonCase{"OpenDialogAsProposed", hand_over::kOpenDialog, {accept_as_shown()}, "IMPACT.ASC", true},
        // A save over a case variant asks before replacing that file.
        PersonCase{"SaveOverACaseVariant",
                   hand_over::kSaveDialog,
                   {type_and_accept<QFileDialog>("impact.asc"), click_box(QMessageBox::Yes)},
                   "IMPACT.ASC",
                   true},
        PersonCase{
            "SaveANewName", hand_over::kSaveDialog, {type_and_accept<QFileDialog>("Mine.asc")}, "Mine.asc", true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
