// large-parent MIB PROGRAM [ARGUMENT...]: holds MIB mebibytes resident (every
// page written), then execs PROGRAM with the arguments in its place, as a
// large program (an analyst's Python session) starts a tool.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: large-parent MIB PROGRAM [ARGUMENT...]\n");
    return 2;
  }
  const std::size_t bytes = std::strtoull(argv[1], nullptr, 10) << 20;
  std::vector<char> held(bytes);
  // Written, so that every page is resident: the kernel counts it then.
  std::memset(held.data(), 1, held.size());
  execv(argv[2], argv + 2);
  std::perror("large-parent: exec");
  return 127;
}
