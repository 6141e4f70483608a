// With a display, the drawing is the person's too: the real sweep program on
// an Xvfb screen of its own, driven by a UI script through an error-ellipse
// run. A script used up before the drawing comes has handed the program over,
// so the plotting window opens and waits for the person to close it; a script
// that still has lines to play gets the picture, and no window waits.
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "data_fixtures.h"
#include "person_screen.h"
#include "tests/support/program_run.h"

namespace {

namespace fs = std::filesystem;

// The plotting window's title: its caption, "SWEEP", and the drawing's title.
constexpr const char* kPlottingWindowTitle = "^SWEEP - ";


// Escape on the window, as a person closes the plotting window with the keyboard.
void press_escape(const QString& window) {
  QProcess key;
  key.start("xdotool", {"key", "--window", window, "Escape"});
  key.waitForFinished(10000);
}

struct HandOverCase {
  const char* name;
  const char* script_end;  // what sweep's script holds after window 2's Continue
  bool window;             // whether the plotting window is the person's
};

class DrawingAfterTheScript : public ::testing::TestWithParam<HandOverCase> {
 protected:
  void SetUp() override { sweep_test::need_person_screen(); }
};

TEST_P(DrawingAfterTheScript, ThePlottingWindowIsThePersonsOnceTheScriptIsUsedUp) {
  sweep_test::TempFolder temp("hand_over_drawing");
  const fs::path examples = std::getenv("SWEEP_EXAMPLES");
  const std::string data = temp.make_folder("data");
  for (const char* name : {"IMPACT.ASC", "HEAD.ASC"}) fs::copy_file(examples / name, fs::path(data) / name);
  const std::string sweep_script = temp.write("sweep.script",
                                              "open " + data + "/IMPACT.ASC\n"
                                              "select lstAcroList RANG\n"
                                              "click cmdRange\n"
                                              "select lstAcroList ANG\n"
                                              "click cmdAzimuth\n"
                                              "option optEnglish\n"
                                              "click cmdContinue1\n"
                                              "wait frmSweep2B\n"
                                              "check chkErrorEllips\n"
                                              "select lstAcroList XIMP\n"
                                              "click cmdXTrace\n"
                                              "select lstAcroList YIMP\n"
                                              "click cmdYTrace\n"
                                              "click frmSweep2B.cmdContinue1\n" +
                                                  std::string(GetParam().script_end));
  const std::string ellipse_script =
      temp.write("ellipse.script", "wait frmElip\nclick cmdContinue\ninput feet\nexit\n");

  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "xcb");
  env.insert("SWEEP_SETTINGS_DIR", QString::fromStdString(temp.make_folder("settings")));
  env.insert("SWEEP_UI_SCRIPT", QString::fromStdString(sweep_script));
  env.insert("ELLIPSE_UI_SCRIPT", QString::fromStdString(ellipse_script));
  QProcess sweep;
  sweep.setProcessEnvironment(env);
  sweep.setWorkingDirectory(QString::fromStdString(data));
  sweep.start(QString::fromStdString(testing_qt::program_in_own_folder(SWEEP_EXE, temp.path("program"))));
  ASSERT_TRUE(sweep.waitForStarted(10000));

  // The person at the screen: closes the plotting window once it is up.
  const fs::path picture = fs::path(data) / "Sweep.PLM.png";
  bool window_seen = false, picture_while_shown = false;
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(90);
  while (!sweep.waitForFinished(100) && std::chrono::steady_clock::now() < give_up) {
    const QStringList windows = sweep_test::shown_windows(kPlottingWindowTitle);
    if (windows.isEmpty()) continue;
    window_seen = true;
    picture_while_shown = picture_while_shown || fs::exists(picture);
    press_escape(windows.front());
  }
  if (sweep.state() != QProcess::NotRunning) {
    sweep.kill();
    sweep.waitForFinished();
  }
  const std::string err = sweep.readAllStandardError().toStdString();

  ASSERT_EQ(sweep.exitStatus(), QProcess::NormalExit) << err;
  EXPECT_EQ(sweep.exitCode(), 0) << err;
  EXPECT_TRUE(fs::exists(fs::path(data) / "Sweep.PLM"));
  EXPECT_EQ(window_seen, GetParam().window) << err;
  EXPECT_FALSE(picture_while_shown);
  EXPECT_EQ(fs::exists(picture), !GetParam().window) << err;
  EXPECT_EQ(err.find("plotting program: picture=") != std::string::npos, !GetParam().window) << err;
}

INSTANTIATE_TEST_SUITE_P(Cases, DrawingAfterTheScript,
                         ::testing::Values(
                             // Used up at window 2's Continue: the person has the run, the drawing included.
                             HandOverCase{"HandedOver", "", true},
                             // An exit line still to play: the script has the run to its end.
                             HandOverCase{"StillPlaying", "exit\n", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
