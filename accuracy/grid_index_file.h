// INDEX41.DAT, the smoothing's grid store: one fixed-size record per grid
// point, addressed by its record number (smoothing_grid.h), so that the hole
// filling and the smoothing pass can read and rewrite any point; the hole
// list HOLE.LIS; the dump SM_INTRM.DAT.
//
// Record n starts at byte (n - 1) L, L = 16 + 8 N (N the statistics file's
// variable count), all little-endian:
//   offset 0   int32   record number n
//          4   int32   hole flag: 0 the point has values, 1 a hole
//          8   int32   range index r
//         12   int32   angle index a
//         16   N doubles (IEEE 754), variable k of the statistics file
//
// BuildIndexedFile first writes every grid record as a hole (values 0),
// then walks the grid, angle rows from FirstAngle upwards by AngleStep and
// within a row the ranges ascending, against the statistics records in
// file order: a record matches the grid point when its range and its angle
// each lie within 0.01 of the point's (0.01 itself does not match); a
// matching record fills the point and the next record is read, any other
// leaves the point a hole and is compared with the next point. Records
// after the walk (other orders) are not used.
//
// HOLE.LIS: one line "n,a,r" per hole record, in record order.
// SM_INTRM.DAT: for every grid point in record order, its N values one a
// line, then the same N values once more.
//
// Failures throw SmoothingFailure (smoothing_failure.h) with the texts of
// the step; reading record n reports "Error Reading Indexed File", a
// carriage return and the index file's name. A statistics record the
// reader refuses fails with "Error Opening the Statistical File" and the
// reader's description.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "accuracy/smoothing_grid.h"
#include "platform/file_table.h"

namespace datafiles {
class clsInputTorvaTrajFile;
}

namespace accuracy {

class GridIndexFile {
 public:
  // values of a record: indexes 1..N (entry 0 unused).
  GridIndexFile(platform::FileTable& files, std::string name, int variableCount);
  ~GridIndexFile();
  GridIndexFile(const GridIndexFile&) = delete;
  GridIndexFile& operator=(const GridIndexFile&) = delete;

  // Creates the file empty, in place of an earlier run's (a plain file of
  // this user; anything else there is refused, FileTable::open_anew) /
  // opens the existing file.
  void Create();
  void Open();
  void Close();

  void Write(std::int64_t record, int hole, int rangeIndex, int angleIndex, const std::vector<double>& values);
  // ReadIndexedRecord: the record's values into values[1..N]; returns its
  // hole flag and indexes.
  struct Head {
    int hole = 0, rangeIndex = 0, angleIndex = 0;
  };
  Head Read(std::int64_t record, std::vector<double>& values);

  const std::string& Name() const { return name_; }
  int VariableCount() const { return n_; }

 private:
  std::int64_t RecordLength() const { return 16 + 8 * static_cast<std::int64_t>(n_); }
  platform::FileTable& files_;
  std::string name_;
  int n_;
  int number_ = 0;  // file number while open
  // The record the file stands at after the last Write; 0 when that is not
  // known (after a read, an open, a write that failed). The next record in
  // order is written on without a seek, which would hand every record to
  // the system on its own.
  std::int64_t next_ = 0;
  std::vector<unsigned char> buffer_;
};

// The walk over the statistics file open in `stat` (left closed); rangePos
// and anglePos are its range and angle columns. Returns IndexRecordCount.
std::int64_t BuildIndexedFile(const SmoothingGrid& grid, datafiles::clsInputTorvaTrajFile& stat, int rangePos,
                              int anglePos, GridIndexFile& index);

// Opens the index file for the rest of the run and writes the hole list.
void WriteHoleList(std::int64_t recordCount, GridIndexFile& index, platform::FileTable& files,
                   const std::string& holeFileName);

void DumpIndexedFile(const SmoothingGrid& grid, GridIndexFile& index, platform::FileTable& files,
                     const std::string& dumpFileName);

}  // namespace accuracy
