// What the display tests of the programs share: the Xvfb screen of the test
// process, and xdotool (scripts/setup.sh installs it) to find the windows the
// programs show there, as a person sees them.
#pragma once

#include <gtest/gtest.h>

#include <QProcess>
#include <QString>
#include <QStringList>
#include <string>

#include "tests/support/qt_test_app.h"
#include "tests/support/xvfb_screen.h"

namespace sweep_test {

// The screen started and the test's application on it; a fatal failure
// where the screen or xdotool is missing (in SetUp: the test does not run).
inline void need_person_screen() {
  std::string why;
  ASSERT_FALSE(testing_qt::process_xvfb_screen(why).empty()) << why;
  testing_qt::app();
  QProcess probe;
  probe.start("xdotool", {"version"});
  ASSERT_TRUE(probe.waitForFinished(10000) && probe.exitCode() == 0) << "xdotool is missing (scripts/setup.sh)";
}

// The X windows shown whose title matches `title_pattern` (a regular
// expression, letter case ignored).
inline QStringList shown_windows(const QString& title_pattern) {
  QProcess search;
  search.start("xdotool", {"search", "--onlyvisible", "--name", title_pattern});
  search.waitForFinished(10000);
  return QString::fromLocal8Bit(search.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

}  // namespace sweep_test
