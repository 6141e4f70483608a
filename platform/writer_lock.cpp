#include "platform/writer_lock.h"

#include <sys/file.h>

#include <cerrno>
#include <thread>

#include "platform/stop_signals.h"

namespace platform::writer_lock {

namespace {

constexpr std::chrono::milliseconds kLookAgain{20};

}  // namespace

int take(int fd, std::chrono::milliseconds wait, const std::function<void()>& waiting) {
  // Polled, not blocking: a writer that never lets go (a program stopped in
  // a debugger) must not hang the run.
  const auto until = std::chrono::steady_clock::now() + wait;
  for (;;) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return 0;
    if (errno == EINTR) continue;
    if (errno == ENOLCK || errno == EOPNOTSUPP || errno == ENOSYS) return 0;
    if (errno != EWOULDBLOCK) return errno;
    if (waiting) waiting();
    // A stop ends the run: it waits for no other writer.
    if (stop_signals::requested() != 0) return EINTR;
    if (std::chrono::steady_clock::now() >= until) return EWOULDBLOCK;
    std::this_thread::sleep_for(kLookAgain);
  }
}

}  // namespace platform::writer_lock
