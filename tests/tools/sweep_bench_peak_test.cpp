// sweep-bench's last line tells the program's own peak memory, not what the
// program that started it held before the exec.
#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>
#include <filesystem>
#include <string>

#include "tests/platform/temp_folder.h"

namespace {

constexpr int kParentMiB = 200;

// The "peak memory N MB" of the last line sweep-bench printed, or -1.
double reported_peak(const QString& out) {
  const QRegularExpressionMatch m = QRegularExpression("peak memory ([0-9.]+) MB\\n$").match(out);
  return m.hasMatch() ? m.captured(1).toDouble() : -1;
}

TEST(SweepBenchPeakMemory, APeakIsTheProgramsOwnNotItsParents) {
  platform_test::TempFolder folder;
  QProcess run;
  run.setWorkingDirectory(QString::fromStdString(folder.path().string()));
  run.start(LARGE_PARENT_EXE, {QString::number(kParentMiB), SWEEP_BENCH_EXE, "make-impact", "Impact.asc", "100"});
  ASSERT_TRUE(run.waitForFinished(120000));
  const QString out = QString::fromUtf8(run.readAllStandardOutput());
  ASSERT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
  const double peak = reported_peak(out);
  ASSERT_GT(peak, 0) << out.toStdString();
  // A program that writes a hundred records holds a few MiB (a few dozen
  // under the sanitizers); the parent's 200 would show through as more.
  EXPECT_LT(peak, kParentMiB / 2) << out.toStdString();
}

}  // namespace
