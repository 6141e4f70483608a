// The one byte-copy loop: bytes from one open file to another by offsets,
// over more than one block, neither descriptor's position moved, and a
// source that ends too soon is an error, never a copy cut short.
#include "platform/byte_copy.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <string>

#include "tests/platform/temp_folder.h"

namespace {

using platform::byte_copy::kToTheEnd;

// Bytes that tell where they stand.
std::string pattern(std::size_t size) {
  std::string bytes(size, ' ');
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>('A' + i % 23);
  return bytes;
}

struct CopyCase {
  const char* name;
  std::size_t source_size;
  std::int64_t from_offset, to_offset, count;
  std::int64_t copied;  // -1: fails, EIO
};

class ByteCopy : public testing::TestWithParam<CopyCase> {};

TEST_P(ByteCopy, PutsTheBytesAtTheirOffsets) {
  const CopyCase& c = GetParam();
  platform_test::TempFolder folder;
  const std::string source = pattern(c.source_size), earlier(20, '.');
  folder.write("from", source);
  folder.write("to", earlier);
  const int from = ::open(folder.file("from").c_str(), O_RDONLY | O_CLOEXEC);
  const int to = ::open(folder.file("to").c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(from, 0);
  ASSERT_GE(to, 0);
  errno = 0;
  const std::int64_t copied = platform::byte_copy::copy(from, c.from_offset, to, c.to_offset, c.count);
  const int error = errno;
  EXPECT_EQ(::lseek(from, 0, SEEK_CUR), 0);
  EXPECT_EQ(::lseek(to, 0, SEEK_CUR), 0);
  ::close(from);
  ::close(to);
  EXPECT_EQ(copied, c.copied);
  if (c.copied < 0) {
    EXPECT_EQ(error, EIO);
    return;
  }
  std::string expected = earlier;
  const std::size_t at = static_cast<std::size_t>(c.to_offset);
  if (expected.size() < at + static_cast<std::size_t>(copied)) expected.resize(at + static_cast<std::size_t>(copied), '\0');
  expected.replace(at, static_cast<std::size_t>(copied),
                   source.substr(static_cast<std::size_t>(c.from_offset), static_cast<std::size_t>(copied)));
  EXPECT_TRUE(folder.read("to") == expected);
}

INSTANTIATE_TEST_SUITE_P(
    Copies, ByteCopy,
    testing::Values(CopyCase{"AllOfAFileOfBlocks", 200000, 0, 0, kToTheEnd, 200000},
                    CopyCase{"TheRestFromAnOffset", 1000, 10, 5, kToTheEnd, 990},
                    CopyCase{"ACountWithinTheFile", 200000, 70000, 3, 65537, 65537},
                    CopyCase{"NothingFromTheEnd", 1000, 1000, 0, kToTheEnd, 0},
                    CopyCase{"ASourceThatEndsTooSoon", 1000, 0, 0, 1001, -1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
