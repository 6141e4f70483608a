#include "platform/stop_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>

#include "platform/program_end.h"

namespace platform::stop_signals {

namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};
constexpr std::size_t kChildSlots = 8;
// What the SIGTERMs a parent sends its child carry (sigqueue), so that the
// child tells them from a person's signal and from each other: the stop it
// passes on, and its own second request, which ends the child at once.
constexpr int kPassedOn = 0x53544f50;
constexpr int kEndNow = 0x454e4421;

// What the handler reads and writes: lock-free atomics only.
std::atomic<int> g_signal{0};
// A request heard that no parent passed on: a second one ends at once.
std::atomic<bool> g_own_heard{false};
std::atomic<int> g_wake_write{-1};
std::atomic<int> g_wake_read{-1};
std::array<std::atomic<pid_t>, kChildSlots> g_children{};
// Each child's name, written before its pid is and read only while that is
// there: what the standard error says the process waits for.
constexpr std::size_t kNameBytes = 256;
std::array<std::array<char, kNameBytes>, kChildSlots> g_child_names{};
// The process that started this one, as install() found it: its end-now
// may come as it ends itself, when this one has another parent already.
std::atomic<pid_t> g_parent{0};
// How many EndDeferred live, and whether an end at once waits for the last.
// The handler notes the end before it looks at the count, and the last
// EndDeferred lowers the count before it looks at the note: one of the two
// always sees the other. These four operations (the note's store and load,
// the count's lowering and load) must stay sequentially consistent, the
// atomics' default (memory_order_seq_cst): under any weaker order a store
// and a later load of the other variable may pass each other, each side
// would read the other's old value, and neither would end the process --
// the second signal lost, the program running on.
std::atomic<int> g_deferring{0};
std::atomic<bool> g_end_pending{false};
// Set as the process begins to end at once: a request that comes while it
// waits for its children to end ends it without waiting any longer.
std::atomic<bool> g_ending{false};
std::atomic<void (*)()> g_deferral_hook{nullptr};
// The stop the program's end was decided by, once it was (settle()).
std::atomic<bool> g_settled{false};
std::atomic<int> g_settled_signal{0};

static_assert(std::atomic<int>::is_always_lock_free && std::atomic<pid_t>::is_always_lock_free &&
                  std::atomic<bool>::is_always_lock_free && std::atomic<void (*)()>::is_always_lock_free,
              "the signal handler needs lock-free atomics");

void queue_term(pid_t pid, int value) {
  sigval carried{};
  carried.sival_int = value;
  sigqueue(pid, SIGTERM, carried);
}

// Asks `pid` to stop: the request this program heard, passed on.
void pass_stop_on(pid_t pid) { queue_term(pid, kPassedOn); }

// Ends `pid` at once, as a second request does.
void end_now(pid_t pid) { queue_term(pid, kEndNow); }

void to_each_child(void (*send)(pid_t)) {
  for (std::atomic<pid_t>& child : g_children) {
    const pid_t pid = child.load();
    if (pid > 0) send(pid);
  }
}

// The value a SIGTERM queued by the parent's process carries, 0 for any
// other signal: a person's kill, and the terminal's Ctrl+C, carry none.
int from_parent(const siginfo_t* info) {
  if (info == nullptr || info->si_code != SI_QUEUE) return 0;
  if (info->si_pid != getppid() && info->si_pid != g_parent.load()) return 0;
  return info->si_value.sival_int;
}

// Waits until the child `pid` has ended, and continues it where it is
// stopped: it takes its end-now only once it runs. It is not reaped: its
// end stays for whoever waits for it.
void wait_for_end(pid_t pid) {
  for (;;) {
    siginfo_t info{};
    if (waitid(P_PID, pid, &info, WEXITED | WSTOPPED | WNOWAIT) != 0) {
      if (errno == EINTR) continue;
      return;  // ended and reaped already, or no child of ours
    }
    if (info.si_code != CLD_STOPPED) return;
    kill(pid, SIGCONT);
  }
}

// Appends `text` to the line `line` holds `used` bytes of, as far as it
// fits: what a signal handler may do to make a line.
void append(char* line, std::size_t size, std::size_t& used, const char* text) {
  for (; *text != '\0' && used < size; ++text) line[used++] = *text;
}

// Says on the standard error which child the process waits for, and what a
// further request does then: a person who sees the wait go on knows what
// ending it costs.
void tell_the_wait(std::size_t slot) {
  char line[512];
  std::size_t used = 0;
  append(line, sizeof line, used, program_invocation_short_name);
  append(line, sizeof line, used, ": waiting for ");
  append(line, sizeof line, used, g_child_names[slot].data());
  append(line, sizeof line, used,
         " to end; a further request ends it at once, which can leave a file it is writing over part new, part "
         "old.\n");
  [[maybe_unused]] const ssize_t n = write(STDERR_FILENO, line, used);
}

// Children ended, status 128 + the first signal. The process ends only
// once its children have: a child writing a file over in place ends as that
// copy ends (EndDeferred), and the system would kill it mid-copy as this
// process ends (end_with_parent in process_runner.h). A child that does not
// end (one that ignores SIGTERM, or is held in a debugger) keeps it
// waiting until a further request, which ends it at once.
[[noreturn]] void end_process() {
  if (g_ending.exchange(true)) _exit(128 + g_signal.load());
  to_each_child(end_now);
  // Said before a further request can come through.
  for (std::size_t slot = 0; slot < kChildSlots; ++slot) {
    if (g_children[slot].load() > 0) tell_the_wait(slot);
  }
  // The handler that called this one holds the stop signals back: the
  // further request must come through.
  sigset_t stops;
  sigemptyset(&stops);
  for (const int s : kSignals) sigaddset(&stops, s);
  sigprocmask(SIG_UNBLOCK, &stops, nullptr);
  to_each_child(wait_for_end);
  _exit(128 + g_signal.load());
}

// Ends the process now, or, while an EndDeferred lives, as the last one ends.
void end_at_once() {
  g_end_pending.store(true);
  if (g_deferring.load() == 0) end_process();
}

extern "C" void on_stop_signal(int signal, siginfo_t* info, void*) {
  const int saved_errno = errno;
  int first = 0;
  const bool is_first = g_signal.compare_exchange_strong(first, signal);
  const int carried = from_parent(info);
  if (carried == kEndNow) {
    end_at_once();
  } else if (carried != kPassedOn && g_own_heard.exchange(true)) {
    // A signal to the whole process group (the terminal's Ctrl+C) reaches
    // the child and its parent alike, and the parent passes it on: the two
    // are one request, whichever comes first. They may even be handled at
    // once, on two of the program's threads: so only the child's own
    // requests are counted, and a stop passed on never ends it at once.
    // The run did not stop on the first: leave now, as the first asked.
    end_at_once();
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
  g_parent.store(getppid());
  struct sigaction action {};
  action.sa_sigaction = on_stop_signal;
  sigemptyset(&action.sa_mask);
  for (const int s : kSignals) sigaddset(&action.sa_mask, s);
  action.sa_flags = SA_RESTART | SA_SIGINFO;
  for (const int s : kSignals) sigaction(s, &action, nullptr);
}

int requested() { return g_settled.load() ? g_settled_signal.load() : g_signal.load(); }

int settle() {
  if (!g_settled.load()) {
    g_settled_signal.store(g_signal.load());
    g_settled.store(true);
  }
  return g_settled_signal.load();
}

int exit_status() {
  const int signal = requested();
  return signal == 0 ? 0 : 128 + signal;
}

int status_or(int code) { return requested() == 0 ? code : exit_status(); }

void check() {
  if (requested() != 0) throw ProgramEnd{exit_status()};
}

int wake_fd() { return g_wake_read.load(); }

ChildGuard::ChildGuard(pid_t pid, std::string_view program) {
  for (std::size_t i = 0; i < kChildSlots; ++i) {
    pid_t empty = 0;
    // Taken with a placeholder first: the name is in place before the pid.
    if (g_children[i].compare_exchange_strong(empty, -1)) {
      const std::size_t length = std::min(program.size(), kNameBytes - 1);
      std::copy_n(program.data(), length, g_child_names[i].data());
      g_child_names[i][length] = '\0';
      g_children[i].store(pid);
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

EndDeferred::EndDeferred() {
  g_deferring.fetch_add(1);
  if (void (*hook)() = g_deferral_hook.load()) hook();
}

EndDeferred::~EndDeferred() {
  if (g_deferring.fetch_sub(1) == 1 && g_end_pending.load()) end_process();
}

void on_deferral_for_tests(void (*hook)()) { g_deferral_hook.store(hook); }

void reset_for_tests() {
  g_signal.store(0);
  g_own_heard.store(false);
  g_end_pending.store(false);
  g_settled.store(false);
  g_settled_signal.store(0);
  const int fd = g_wake_read.load();
  char drained[64];
  while (fd >= 0 && read(fd, drained, sizeof drained) > 0) {
  }
}

}  // namespace platform::stop_signals
