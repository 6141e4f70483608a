// The one loop that copies bytes from one open file to another, by offsets,
// so that neither descriptor's position moves and a reader of the source
// elsewhere in the program is not disturbed.
#pragma once

#include <cstdint>

namespace platform::byte_copy {

// `count` for "up to the end of the source".
inline constexpr std::int64_t kToTheEnd = -1;

// Copies `count` bytes (kToTheEnd: all there are) of `from` at `from_offset`
// to `to` at `to_offset`, over an interrupted call and short reads and
// writes. Returns how many bytes were copied, or -1 with errno. A source
// that ends before `count` bytes is -1 with EIO: what it held is not there
// to copy.
std::int64_t copy(int from, std::int64_t from_offset, int to, std::int64_t to_offset, std::int64_t count);

}  // namespace platform::byte_copy
