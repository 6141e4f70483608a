#include "tests/support/xvfb_screen.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <cstdlib>

namespace testing_qt {

std::string start_xvfb_screen(std::string& why) {
  int ready[2];
  if (::pipe(ready) != 0) {
    why = "no pipe for Xvfb";
    return {};
  }
  const pid_t test = ::getpid();
  const pid_t server = ::fork();
  if (server < 0) {
    why = "cannot start Xvfb";
    return {};
  }
  if (server == 0) {
    // The server ends with the test, also when the test is killed.
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (::getppid() != test) ::_exit(127);
    ::close(ready[0]);
    const int quiet = ::open("/dev/null", O_WRONLY);
    ::dup2(quiet, STDOUT_FILENO);
    ::dup2(quiet, STDERR_FILENO);
    const std::string fd = std::to_string(ready[1]);
    // -displayfd: the server takes a free display and writes its number when ready.
    ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1366x768x24", "-nolisten", "tcp",
             static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(ready[1]);
  std::string number;
  char c = 0;
  while (::read(ready[0], &c, 1) == 1 && c != '\n') number += c;
  ::close(ready[0]);
  if (number.empty()) {
    why = "Xvfb did not start (scripts/setup.sh installs it)";
    return {};
  }
  const std::string display = ":" + number;
  ::setenv("DISPLAY", display.c_str(), 1);
  ::setenv("QT_QPA_PLATFORM", "xcb", 1);
  return display;
}

std::string process_xvfb_screen(std::string& why) {
  static std::string failure;
  static const std::string display = start_xvfb_screen(failure);
  why = failure;
  return display;
}

}  // namespace testing_qt
