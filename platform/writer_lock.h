// The lock of a file written over in place: two runs that write one file
// (each through a link of its own, or a hard link) take turns where the file
// system gives the lock, so that the file ends as one of their outputs,
// whole, never the bytes of both. It is
// the system's lock (flock) on the writer's descriptor, exclusive, which the
// system drops when the descriptor closes, however the writer ends.
#pragma once

#include <chrono>
#include <functional>

namespace platform::writer_lock {

// How long a writer waits for another to finish with the file: a copy in
// place takes a fraction of a second (tens of megabytes), a slow disk a
// few seconds.
inline constexpr std::chrono::milliseconds kWait{5000};

// The reason a file is not written when another writer held it past the wait.
inline constexpr const char* kAnotherWriter = "another program is writing it";

// Takes the lock on `fd`, looking again every few milliseconds while
// another writer holds it, for at most `wait`: 0, EWOULDBLOCK when the other
// writer still holds it then, EINTR at once when a stop signal has come
// (stop_signals.h): the caller ends as a stopped run; or the system's error.
// Where the file system gives no such lock (some network file systems), 0
// with no lock taken: no writer takes turns there, and two that write the
// file at once can leave it part one's, part the other's. `waiting`, for
// the tests: called at each look that finds the lock another's.
int take(int fd, std::chrono::milliseconds wait = kWait, const std::function<void()>& waiting = {});

}  // namespace platform::writer_lock
