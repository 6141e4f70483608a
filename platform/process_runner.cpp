#include "platform/process_runner.h"

#include <sys/prctl.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <stdexcept>

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QThread>

#include "platform/file_names.h"
#include "platform/stop_signals.h"

namespace platform {

namespace {

// What a person does to the windows: pressing, moving and turning the mouse,
// keys and shortcuts, dragging, touching, and asking a window to close.
bool is_user_input(QEvent::Type type) {
  switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::NonClientAreaMouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::InputMethod:
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::Close:
      return true;
    default:
      return false;
  }
}

// For as long as it lives, no user input reaches any object of the
// application; paint, timer and process events pass as usual.
class InputRefusal : public QObject {
 public:
  InputRefusal() { QCoreApplication::instance()->installEventFilter(this); }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (!is_user_input(event->type())) return false;
    if (event->type() == QEvent::Close) event->ignore();  // the window stays
    return true;
  }
};

// Waits for the started child. Under the application's thread, an event loop
// of its own runs meanwhile, so that the windows repaint and their timers
// fire, with the user's input refused.
void wait_for_end(QProcess& process) {
  QCoreApplication* app = QCoreApplication::instance();
  if (!app || QThread::currentThread() != app->thread()) {
    process.waitForFinished(-1);
    return;
  }
  InputRefusal refusal;
  QEventLoop loop;
  QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
  if (process.state() != QProcess::NotRunning) loop.exec();
  // The application was told to quit meanwhile: its loops no longer run.
  if (process.state() != QProcess::NotRunning) process.waitForFinished(-1);
}

}  // namespace

void end_with_parent(long parent) noexcept {
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  // Ended before the request: the child was given to another process already.
  if (getppid() != static_cast<pid_t>(parent)) raise(SIGKILL);
}

std::string ChildEnd::description() const {
  switch (how) {
    case How::NotStarted:
      return "did not start";
    case How::Exited:
      return "ended with status " + std::to_string(code);
    case How::Killed:
      return "was killed by signal " + std::to_string(code);
  }
  return {};
}

CommandLineParts split_command_line(const std::string& command_line) {
  // Like the system's own start of an unquoted line: try "a", "a b", "a b c"
  // ... until one names a file.
  std::size_t blank = command_line.find(' ');
  while (blank != std::string::npos) {
    const std::string head = command_line.substr(0, blank);
    if (!head.empty() && names::file_exists(head)) return {head, command_line.substr(blank + 1)};
    blank = command_line.find(' ', blank + 1);
  }
  if (names::file_exists(command_line)) return {command_line, {}};
  const std::size_t first = command_line.find(' ');
  if (first == std::string::npos) return {command_line, {}};
  return {command_line.substr(0, first), command_line.substr(first + 1)};
}

ChildEnd SystemProcessRunner::run(const std::string& command_line, const std::string& working_dir) {
  // The child's end follows the thread that starts it (end_with_parent).
  if (gettid() != getpid()) {
    throw std::logic_error("A program was to be started off the main thread, where it would not end with this "
                           "one. This may indicate a bug.");
  }
  const CommandLineParts parts = split_command_line(command_line);
  if (parts.executable.empty()) return {};
  QProcess process;
  // The child shares our terminal, as a console child would.
  process.setProcessChannelMode(QProcess::ForwardedChannels);
  process.setInputChannelMode(QProcess::ForwardedInputChannel);
  process.setWorkingDirectory(QString::fromStdString(working_dir.empty() ? names::current_dir() : working_dir));
  const long parent = getpid();
  process.setChildProcessModifier([parent] { end_with_parent(parent); });
  QStringList arguments;
  if (!parts.argument.empty()) arguments << QString::fromStdString(parts.argument);
  const std::filesystem::path executable = names::resolve(parts.executable);
  process.start(QString::fromStdString(executable.string()), arguments);
  if (!process.waitForStarted(-1)) return {};
  {
    // A stop signal ends the child, and with it the wait.
    const stop_signals::ChildGuard guard(static_cast<pid_t>(process.processId()), executable.filename().string());
    wait_for_end(process);  // no time limit: the user works in the child
  }
  stop_signals::check();
  if (process.exitStatus() == QProcess::CrashExit) return ChildEnd::killed(process.exitCode());
  return ChildEnd::exited(process.exitCode());
}

}  // namespace platform
