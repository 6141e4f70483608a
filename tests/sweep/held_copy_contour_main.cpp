// held-copy-contour: a contour in place of the real one, for the tests of
// sweep's second request while the program it waits for writes a file over
// another user's in place. As contour does, it takes the stop signals
// (stop_signals.h) and writes through the file table: CONTOUR.PLM, with the
// bytes of new.plm, both in its working folder. Where the folder refuses
// the rename over CONTOUR.PLM (a sticky folder, another user's file), the
// copy in place is held once its first block is written: the program asks
// sweep, its parent, to stop twice (the second once it has heard the first
// passed on to it), then stops itself (SIGSTOP), as a copy that a slow disk
// holds up, until something continues it.
#include <dlfcn.h>
#include <signal.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>

#include "platform/file_table.h"
#include "platform/program_end.h"
#include "platform/run_error.h"
#include "platform/stop_signals.h"

namespace {

// How many times the program looks whether sweep passed its first request
// on, a millisecond apart, before it sends the second all the same.
constexpr int kLooks = 60000;

bool held = false;

}  // namespace

extern "C" ssize_t pwrite(int fd, const void* bytes, size_t count, off_t offset) {
  using Pwrite = ssize_t (*)(int, const void*, size_t, off_t);
  static const auto real = reinterpret_cast<Pwrite>(dlsym(RTLD_NEXT, "pwrite"));
  const ssize_t written = real(fd, bytes, count, offset);
  // The copy's first block over the file there (nothing else here writes at an offset).
  if (offset == 0 && !held) {
    held = true;
    kill(getppid(), SIGTERM);
    for (int look = 0; look < kLooks && platform::stop_signals::requested() == 0; ++look) usleep(1000);
    kill(getppid(), SIGTERM);
    raise(SIGSTOP);
  }
  return written;
}

int main() {
  platform::stop_signals::install();
  std::ifstream in("new.plm", std::ios::binary);
  const std::string drawing{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  try {
    platform::FileTable files;
    const int n = files.open_free("CONTOUR.PLM", platform::OpenMode::Output);
    files.get(n).write(drawing);
    files.close(n);
  } catch (const platform::ProgramEnd& end) {
    return end.exit_code;
  } catch (const platform::RunError&) {
    return 1;
  }
  return platform::stop_signals::status_or(0);
}
