#include "accuracy/grid_index_file.h"

#include <bit>
#include <cmath>
#include <string_view>

#include "accuracy/smoothing_failure.h"
#include "datafiles/little_endian.h"
#include "datafiles/torva_traj_file.h"
#include "platform/file_names.h"
#include "platform/quoted_record.h"
#include "platform/run_error.h"

namespace accuracy {
namespace {

constexpr double kMatch = 0.01;

void put_double(double v, unsigned char* p) {
  const auto bits = std::bit_cast<std::uint64_t>(v);
  datafiles::write_le_uint32(static_cast<std::uint32_t>(bits), p);
  datafiles::write_le_uint32(static_cast<std::uint32_t>(bits >> 32), p + 4);
}

double get_double(const unsigned char* p) {
  const std::uint64_t bits =
      datafiles::read_le_uint32(p) | (static_cast<std::uint64_t>(datafiles::read_le_uint32(p + 4)) << 32);
  return std::bit_cast<double>(bits);
}

}  // namespace

GridIndexFile::GridIndexFile(platform::FileTable& files, std::string name, int variableCount)
    : files_(files), name_(std::move(name)), n_(variableCount) {}

GridIndexFile::~GridIndexFile() {
  if (number_ != 0 && files_.is_open(number_)) {
    try {
      files_.close(number_);
    } catch (const platform::RunError&) {
    }
  }
}

void GridIndexFile::Create() {
  next_ = 0;
  number_ = files_.open_free_anew(name_, platform::OpenMode::Random, static_cast<int>(RecordLength()));
}

void GridIndexFile::Open() {
  next_ = 0;
  number_ = files_.open_free(name_, platform::OpenMode::Random, static_cast<int>(RecordLength()));
}

void GridIndexFile::Close() {
  next_ = 0;
  if (number_ != 0) files_.close(number_);
  number_ = 0;
}

void GridIndexFile::Write(std::int64_t record, int hole, int rangeIndex, int angleIndex,
                          const std::vector<double>& values) {
  buffer_.assign(static_cast<std::size_t>(RecordLength()), 0);
  unsigned char* p = buffer_.data();
  datafiles::write_le_int32(static_cast<std::int32_t>(record), p);
  datafiles::write_le_int32(hole, p + 4);
  datafiles::write_le_int32(rangeIndex, p + 8);
  datafiles::write_le_int32(angleIndex, p + 12);
  for (int k = 1; k <= n_; ++k) put_double(values[static_cast<std::size_t>(k)], p + 16 + 8 * (k - 1));
  platform::File& f = files_.get(number_);
  if (record != next_) f.seek((record - 1) * RecordLength() + 1);
  next_ = 0;  // until the record is written whole
  f.write(std::string_view(reinterpret_cast<const char*>(p), buffer_.size()));
  next_ = record + 1;
}

GridIndexFile::Head GridIndexFile::Read(std::int64_t record, std::vector<double>& values) {
  next_ = 0;
  try {
    buffer_.resize(static_cast<std::size_t>(RecordLength()));
    platform::File& f = files_.get(number_);
    f.seek((record - 1) * RecordLength() + 1);
    if (f.read_bytes(buffer_.data(), buffer_.size()) != buffer_.size()) {
      throw platform::RunError(platform::err::kInputPastEnd,
                               "Record " + std::to_string(record) + " lies beyond the end of the index file.");
    }
  } catch (const platform::RunError& e) {
    throw SmoothingFailure{std::string(kReadMessage) + "\r" + name_, kReadTitle, e.description()};
  }
  const unsigned char* p = buffer_.data();
  values.resize(static_cast<std::size_t>(n_) + 1);
  for (int k = 1; k <= n_; ++k) values[static_cast<std::size_t>(k)] = get_double(p + 16 + 8 * (k - 1));
  return {datafiles::read_le_int32(p + 4), datafiles::read_le_int32(p + 8), datafiles::read_le_int32(p + 12)};
}

std::int64_t BuildIndexedFile(const SmoothingGrid& grid, datafiles::clsInputTorvaTrajFile& stat, int rangePos,
                              int anglePos, GridIndexFile& index) {
  const int n = index.VariableCount();
  std::vector<double> record(static_cast<std::size_t>(n) + 1, 0.0);
  // A record the reader refused (a value beyond a single, which it would
  // leave as 0), or a file changed meanwhile, fails the statistics file's
  // step: no value of it reaches the grid. The open-time pass knows of a
  // refused record before the first of these reads.
  const auto read_record = [&] {
    RunSmoothingStep(kStatFileMessage, kStatFileTitle, [&] {
      stat.ReadDataRecord(record);
      datafiles::RaiseRecordFault(stat);
    });
  };
  bool have = false;
  RunSmoothingStep(kIndexOpenMessage, kIndexOpenTitle, [&] {
    index.Create();
    stat.Rewind();
    if (!stat.atEnd()) {
      read_record();
      have = true;
    }
  });
  RunSmoothingStep(kIndexWriteMessage, kIndexWriteTitle, [&] {
    // Every point starts as a hole, so that no record is read back unwritten.
    const std::vector<double> zeros(static_cast<std::size_t>(n) + 1, 0.0);
    for (int a = 1; a <= grid.AngleCount(); ++a) {
      for (int r = 1; r <= grid.RangeCount(); ++r) index.Write(grid.RecordNumber(a, r), 1, r, a, zeros);
    }
    double expected = grid.FirstAngle();  // summed step by step, as the rows are counted
    for (int a = 1; a <= grid.AngleCount(); ++a) {
      for (int r = 1; r <= grid.RangeCount(); ++r) {
        const bool matches = have &&
                             std::abs(record[static_cast<std::size_t>(rangePos)] - grid.RangeOf(r)) < kMatch &&
                             std::abs(record[static_cast<std::size_t>(anglePos)] - expected) < kMatch;
        if (!matches) continue;
        index.Write(grid.RecordNumber(a, r), 0, r, a, record);
        have = !stat.atEnd();
        if (have) read_record();
      }
      expected += grid.AngleStep();
    }
    stat.CloseFile();
    index.Close();
  });
  return grid.RecordCount();
}

void WriteHoleList(std::int64_t recordCount, GridIndexFile& index, platform::FileTable& files,
                   const std::string& holeFileName) {
  RunSmoothingStep(kStatFileMessage, kStatFileTitle, [&] {
    index.Open();
    const int list = files.open_free(holeFileName, platform::OpenMode::Scratch);
    std::vector<double> values;
    for (std::int64_t n = 1; n <= recordCount; ++n) {
      const GridIndexFile::Head head = index.Read(n, values);
      if (head.hole > 0) {
        platform::QuotedRecord().integer(n).integer(head.angleIndex).integer(head.rangeIndex).write_to(files.get(list));
      }
    }
    files.close(list);
  });
}

void DumpIndexedFile(const SmoothingGrid& grid, GridIndexFile& index, platform::FileTable& files,
                     const std::string& dumpFileName) {
  // The dump's own writes fail as writes (a full disk), the index's reads as reads.
  const std::string writeMessage = "Error Writing " + dumpFileName;
  const auto writing = [&](auto&& step) { RunSmoothingStep(writeMessage, platform::kWriteFailureTitle, step); };
  RunSmoothingStep(kReadMessage, kReadTitle, [&] {
    int dump = 0;
    writing([&] { dump = files.open_free(dumpFileName, platform::OpenMode::Scratch); });
    std::vector<double> values;
    for (std::int64_t n = 1; n <= grid.RecordCount(); ++n) {
      index.Read(n, values);
      writing([&] {
        for (int twice = 0; twice < 2; ++twice) {
          for (int k = 1; k <= index.VariableCount(); ++k) {
            platform::QuotedRecord().number(values[static_cast<std::size_t>(k)]).write_to(files.get(dump));
          }
        }
      });
    }
    writing([&] { files.close(dump); });
  });
}

}  // namespace accuracy
