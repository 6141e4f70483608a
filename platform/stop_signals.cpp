#include "platform/stop_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>

#include "platform/program_end.h"

namespace platform::stop_signals {

namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};
constexpr std::size_t kChildSlots = 8;
// What the SIGTERM that passes a stop on to a child carries (sigqueue), so
// that the child tells it from a person's signal.
constexpr int kPassedOn = 0x53544f50;

// What the handler reads and writes: lock-free atomics only.
std::atomic<int> g_signal{0};
// A request heard that no parent passed on: a second one ends at once.
std::atomic<bool> g_own_heard{false};
std::atomic<int> g_wake_write{-1};
std::atomic<int> g_wake_read{-1};
std::array<std::atomic<pid_t>, kChildSlots> g_children{};

static_assert(std::atomic<int>::is_always_lock_free && std::atomic<pid_t>::is_always_lock_free,
              "the signal handler needs lock-free atomics");

// Asks `pid` to stop: the request this program heard, passed on.
void pass_stop_on(pid_t pid) {
  sigval value{};
  value.sival_int = kPassedOn;
  sigqueue(pid, SIGTERM, value);
}

// Ends `pid` at once, as a second request does: a plain SIGTERM.
void end_now(pid_t pid) { kill(pid, SIGTERM); }

void to_each_child(void (*send)(pid_t)) {
  for (std::atomic<pid_t>& child : g_children) {
    const pid_t pid = child.load();
    if (pid > 0) send(pid);
  }
}

// The parent passing on a stop: queued with the value that only
// pass_stop_on gives, from the parent's process. A person's kill, and the
// terminal's Ctrl+C, carry no value.
bool passed_on_by_parent(const siginfo_t* info) {
  return info != nullptr && info->si_code == SI_QUEUE && info->si_value.sival_int == kPassedOn &&
         info->si_pid == getppid();
}

extern "C" void on_stop_signal(int signal, siginfo_t* info, void*) {
  const int saved_errno = errno;
  int first = 0;
  const bool is_first = g_signal.compare_exchange_strong(first, signal);
  if (is_first) first = signal;
  // A signal to the whole process group (the terminal's Ctrl+C) reaches the
  // child and its parent alike, and the parent passes it on: the two are
  // one request, whichever comes first. They may even be handled at once,
  // on two of the program's threads: so only the child's own requests are
  // counted, and a stop passed on never ends it at once.
  if (!passed_on_by_parent(info) && g_own_heard.exchange(true)) {
    // The run did not stop on the first: leave now, as the first asked.
    to_each_child(end_now);
    _exit(128 + first);
  }
  if (is_first) {
    to_each_child(pass_stop_on);
    const int fd = g_wake_write.load();
    if (fd >= 0) {
      const char byte = 1;
      [[maybe_unused]] const ssize_t n = write(fd, &byte, 1);
    }
  }
  errno = saved_errno;
}

void make_wake_pipe() {
  if (g_wake_read.load() >= 0) return;
  int fds[2];
  if (pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) return;
  g_wake_read.store(fds[0]);
  g_wake_write.store(fds[1]);
}

}  // namespace

void install() {
  make_wake_pipe();
  struct sigaction action {};
  action.sa_sigaction = on_stop_signal;
  sigemptyset(&action.sa_mask);
  for (const int s : kSignals) sigaddset(&action.sa_mask, s);
  action.sa_flags = SA_RESTART | SA_SIGINFO;
  for (const int s : kSignals) sigaction(s, &action, nullptr);
}

int requested() { return g_signal.load(std::memory_order_relaxed); }

int exit_status() {
  const int signal = requested();
  return signal == 0 ? 0 : 128 + signal;
}

int status_or(int code) { return requested() == 0 ? code : exit_status(); }

void check() {
  if (requested() != 0) throw ProgramEnd{exit_status()};
}

int wake_fd() { return g_wake_read.load(); }

ChildGuard::ChildGuard(pid_t pid) {
  for (std::size_t i = 0; i < kChildSlots; ++i) {
    pid_t empty = 0;
    if (g_children[i].compare_exchange_strong(empty, pid)) {
      slot_ = static_cast<int>(i);
      break;
    }
  }
  // The signal may have come before the child was in the table.
  if (requested() != 0) pass_stop_on(pid);
}

ChildGuard::~ChildGuard() {
  if (slot_ >= 0) g_children[static_cast<std::size_t>(slot_)].store(0);
}

void reset_for_tests() {
  g_signal.store(0);
  g_own_heard.store(false);
  const int fd = g_wake_read.load();
  char drained[64];
  while (fd >= 0 && read(fd, drained, sizeof drained) > 0) {
  }
}

}  // namespace platform::stop_signals
