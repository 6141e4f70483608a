// scripts/run.sh on a second start: with the packages installed and the
// programs built from the sources as they are, it neither installs nor calls
// cmake, and goes straight to sweep. Played with stand-ins of cmake, apt-get
// and dpkg-query that note their calls, on a build folder of the test's own
// that holds the built programs, running the example job headless.
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "data_fixtures.h"
#include "tests/support/program_run.h"

namespace {

namespace fs = std::filesystem;

struct StartCase {
  const char* name;
  void (*arrange)(const fs::path& build);  // what differs from a build this script made just now
  bool builds;                              // cmake is called
  const char* installs;                     // the packages apt-get is asked for, or "" for none
};

void nothing(const fs::path&) {}
void sources_changed_since(const fs::path& build) {
  fs::last_write_time(build / "run-programs.built", fs::file_time_type::clock::now() - std::chrono::hours(24 * 365 * 30));
}
void program_missing(const fs::path& build) { fs::remove(build / "sweep/drawing-viewer"); }
void never_built_here(const fs::path& build) { fs::remove(build / "run-programs.built"); }
void not_configured(const fs::path& build) { fs::remove(build / "CMakeCache.txt"); }
void xdotool_missing(const fs::path& build) {
  std::ofstream(build.parent_path() / "bin/dpkg-query")
      << "#!/bin/sh\nfor p; do case $p in -*) ;; xdotool) echo \"un  $p\" ;; *) echo \"ii  $p\" ;; esac; done\n";
  fs::permissions(build.parent_path() / "bin/dpkg-query", fs::perms::owner_all);
}

std::string text_of(const fs::path& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class SecondStart : public ::testing::TestWithParam<StartCase> {
 protected:
  SecondStart() : temp("run_script") {}
  sweep_test::TempFolder temp;
};

TEST_P(SecondStart, BuildsAndInstallsOnlyWhatIsMissing) {
  const fs::path bin = temp.make_folder("bin"), build = temp.make_folder("build");
  const std::string calls = temp.path("calls");
  for (const char* tool : {"cmake", "apt-get"}) {
    // cmake fails, so that a build stops the script before sweep.
    std::ofstream(bin / tool) << "#!/bin/sh\necho \"" << tool << " $*\" >> '" << calls << "'\n"
                              << (std::string(tool) == "cmake" ? "exit 9\n" : "");
    fs::permissions(bin / tool, fs::perms::owner_all);
  }
  testing_qt::program_in_own_folder(SWEEP_EXE, (build / "sweep").string());
  std::ofstream(build / "CMakeCache.txt") << "";
  std::ofstream(build / "run-programs.built") << "";
  GetParam().arrange(build);
  const auto stamp_time = [&build]() -> std::optional<fs::file_time_type> {
    const fs::path stamp = build / "run-programs.built";
    if (!fs::exists(stamp)) return std::nullopt;
    return fs::last_write_time(stamp);
  };
  const std::optional<fs::file_time_type> stamp_before = stamp_time();

  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("BUILD_DIR", QString::fromStdString(build.string()));
  env.insert("PATH", QString::fromStdString(bin.string()) + ":" + env.value("PATH"));
  env.remove("DISPLAY");
  env.remove("WAYLAND_DISPLAY");
  QProcess run;
  run.setProcessEnvironment(env);
  run.setProcessChannelMode(QProcess::MergedChannels);
  run.start("bash", {SWEEP_SOURCE_DIR "/scripts/run.sh", "error-ellipses"});
  ASSERT_TRUE(run.waitForFinished(120000));
  const std::string output = run.readAll().toStdString();
  const std::string called = text_of(calls);

  EXPECT_EQ(called.find("cmake") != std::string::npos, GetParam().builds) << called;
  const std::string install = std::string("install -y -qq --no-install-recommends ") + GetParam().installs;
  EXPECT_EQ(called.find("apt-get") != std::string::npos, *GetParam().installs != '\0') << called;
  if (*GetParam().installs) {
    EXPECT_NE(called.find(install + "\n"), std::string::npos) << called;
  }
  if (GetParam().builds) {
    EXPECT_EQ(run.exitCode(), 9) << output;
    // The failed build leaves the stamp of the last build as it was, so the next start builds again.
    EXPECT_EQ(stamp_time(), stamp_before);
  } else {
    EXPECT_EQ(run.exitCode(), 0) << output;
    EXPECT_TRUE(fs::exists(build / "run-example/error-ellipses/Sweep.PLM")) << output;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SecondStart,
    ::testing::Values(StartCase{"NothingChanged", nothing, false, ""},
                      StartCase{"SourcesChangedSince", sources_changed_since, true, ""},
                      StartCase{"AProgramMissing", program_missing, true, ""},
                      StartCase{"NeverBuiltByTheScript", never_built_here, true, ""},
                      StartCase{"NotConfigured", not_configured, true, ""},
                      StartCase{"APackageMissing", xdotool_missing, false, "xdotool"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
