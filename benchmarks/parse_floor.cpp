// The floor of reading an ASCII impact file: map it, skip the header (title,
// counts, acronym lines five to a line) and convert every value with
// std::from_chars on one thread, nothing else. A pass of sweep that reads
// the same file cannot take less; reading_speed.sh times the two as whole
// processes. Deliberately bare (no text helpers, no records): it is the
// yardstick, not a reader.
//
//   parse_floor FILE    prints the values, the records and their sum;
//                       exit 1 when a value does not convert or the values
//                       do not fill whole records
#include <charconv>
#include <cstddef>
#include <cstdio>
#include <system_error>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char* next_line(const char* p, const char* end) {
  while (p != end && *p != '\n') ++p;
  return p == end ? end : p + 1;
}

bool is_blank(char c) { return c == ' ' || c == '\r' || c == '\n' || c == '\t'; }

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: parse_floor FILE\n");
    return 2;
  }
  const int fd = open(argv[1], O_RDONLY);
  struct stat st {};
  if (fd < 0 || fstat(fd, &st) != 0 || st.st_size == 0) {
    std::perror(argv[1]);
    return 1;
  }
  const auto size = static_cast<std::size_t>(st.st_size);
  void* map = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
  if (map == MAP_FAILED) {
    std::perror("mmap");
    return 1;
  }
  madvise(map, size, MADV_SEQUENTIAL);
  const char* const end = static_cast<const char*>(map) + size;
  const char* p = next_line(static_cast<const char*>(map), end);  // title

  int counts[3] = {0, 0, 0};  // the third is the number of variables
  const char* q = p;
  for (int& n : counts) {
    while (q != end && is_blank(*q)) ++q;
    q = std::from_chars(q, end, n).ptr;
  }
  const int variables = counts[2];
  if (variables <= 0) {
    std::fprintf(stderr, "%s: no variable count on the second line\n", argv[1]);
    return 1;
  }
  p = next_line(p, end);
  for (int i = 0; i < (variables + 4) / 5; ++i) p = next_line(p, end);

  long long values = 0;
  double sum = 0;
  for (;;) {
    while (p != end && is_blank(*p)) ++p;
    if (p == end) break;
    double v = 0;
    const auto [next, ec] = std::from_chars(p, end, v);
    if (ec != std::errc()) {
      std::fprintf(stderr, "%s: no number at byte %td\n", argv[1], p - static_cast<const char*>(map));
      return 1;
    }
    sum += v;
    ++values;
    p = next;
  }
  std::printf("%lld values, %lld records, sum %.6f\n", values, values / variables, sum);
  return values % variables == 0 ? 0 : 1;
}
