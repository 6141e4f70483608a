#include "tests/support/program_run.h"

#include <grp.h>
#include <signal.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/platform/temp_root.h"

namespace testing_qt {

std::string program_in_own_folder(const std::string& exe, const std::string& folder) {
  namespace fs = std::filesystem;
  const fs::path built = fs::path(exe).parent_path();
  fs::create_directories(folder);
  for (const fs::directory_entry& entry : fs::directory_iterator(built)) {
    if (!entry.is_regular_file()) continue;
    const bool program = (entry.status().permissions() & fs::perms::owner_exec) != fs::perms::none;
    if (!program && entry.path().extension() != ".md") continue;
    const fs::path to = fs::path(folder) / entry.path().filename();
    std::error_code linked;
    fs::create_hard_link(entry.path(), to, linked);
    if (linked) fs::copy_file(entry.path(), to, fs::copy_options::overwrite_existing);
  }
  return (fs::path(folder) / fs::path(exe).filename()).string();
}

namespace {

// The file where the run's signal comes is there, as the test wants it.
bool marker_made(const ProgramRun& run) {
  if (!std::filesystem::exists(run.signal_at)) return false;
  if (run.signal_at_holds.empty()) return true;
  std::ostringstream bytes;
  bytes << std::ifstream(run.signal_at, std::ios::binary).rdbuf();
  return bytes.str().find(run.signal_at_holds) != std::string::npos;
}

// A temporary folder that user 65534 may make its own in (mode 1777), for a
// program run as that user where the tests' own temporary folder is not
// one (TMPDIR=/root/tmp); removed with what is in it after the run. Empty
// where none is needed or none can be made.
class OwnTemporaryFolder {
 public:
  explicit OwnTemporaryFolder(bool wanted) {
    if (!wanted || platform_test::another_user_makes_in(std::filesystem::temp_directory_path())) return;
    std::string made = (platform_test::temp_root() / "sweep-others-XXXXXX").string();
    if (!::mkdtemp(made.data())) return;
    path_ = made;
    std::filesystem::permissions(path_, std::filesystem::perms(01777));
  }
  ~OwnTemporaryFolder() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  OwnTemporaryFolder(const OwnTemporaryFolder&) = delete;
  OwnTemporaryFolder& operator=(const OwnTemporaryFolder&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace

ProgramOutcome run_program(const ProgramRun& run) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "offscreen");
  env.insert("SWEEP_SETTINGS_DIR", QString::fromStdString(run.settings_directory));
  for (const auto& [variable, script] : run.scripts) {
    env.insert(QString::fromStdString(variable), QString::fromStdString(script));
  }
  for (const auto& [variable, value] : run.environment) {
    env.insert(QString::fromStdString(variable), QString::fromStdString(value));
  }
  const OwnTemporaryFolder others_temporary(run.as_another_user && ::geteuid() == 0 && !run.environment.contains("TMPDIR"));
  if (!others_temporary.path().empty()) env.insert("TMPDIR", QString::fromStdString(others_temporary.path()));
  QStringList arguments;
  for (const std::string& a : run.arguments) arguments << QString::fromStdString(a);

  QProcess process;
  process.setProcessEnvironment(env);
  process.setWorkingDirectory(QString::fromStdString(run.working_directory));
  if (run.as_another_user && ::geteuid() == 0) {
    process.setChildProcessModifier([] {
      if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(90);
    });
  }
  process.start(QString::fromStdString(run.exe), arguments);
  ProgramOutcome outcome;
  const QDeadlineTimer deadline(run.timeout_ms);
  bool ended = false;
  if (run.signal != 0 && process.waitForStarted(run.timeout_ms)) {
    // Waits for the marker, not for a time: the program may end before it comes.
    while (!ended && !marker_made(run) && !deadline.hasExpired()) {
      ended = process.waitForFinished(10);
    }
    if (!ended && marker_made(run)) ::kill(static_cast<pid_t>(process.processId()), run.signal);
  }
  if (!ended) ended = process.waitForFinished(static_cast<int>(std::max<qint64>(deadline.remainingTime(), 0)));
  if (!ended) {
    process.kill();
    process.waitForFinished();
  }
  outcome.status = ended && process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  outcome.err = process.readAllStandardError().toStdString();
  if (!ended) outcome.err += run.exe + " did not end and was killed\n";
  return outcome;
}

}  // namespace testing_qt
