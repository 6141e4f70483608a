// Grouping an impact file's records into aim points.
//
// An aim point is a run of consecutive records whose range value and angle
// value both equal those of its first record exactly (doubles as read, no
// tolerance). Every record is compared, the file's last one included: a last
// record with another range or angle forms an aim point of its own.
//
// The scan reads each record once, in file order, from the reader's current
// position to the end of the data, and hands the records to a visitor:
//   begin(aim point, record)  the record starts an aim point (the first one too)
//   add(record)               the record belongs to the aim point (after begin,
//                             its first record as well)
//   finish(aim point)         the aim point is complete with `records` records
// Only the current record is held; a visitor that reads an aim point's
// records again (the mean deviation) seeks to its first_position and must
// leave the file where it found it.
#pragma once

#include <cstdint>
#include <vector>

namespace datafiles {
class clsInputTorvaTrajFile;
}

namespace statistics {

// How a writer reads a record: ReadNextRecord and then value(k), or
// ReadDataRecord into its own array. Both give the same values; they differ
// in how the reader reports a record cut short (datafiles).
enum class RecordRead { NextRecord, DataRecord };

// The current record of the impact file, values at indexes 1..N.
class ImpactRecord {
 public:
  ImpactRecord(datafiles::clsInputTorvaTrajFile& input, RecordRead how);

  // Reads the next record. A read error is reported by the reader's own box;
  // the values it did not read keep the previous record's. A record the
  // reader refused (an item that is no number ...) raises its RunError, so
  // the pass ends.
  void read();
  int count() const { return n_; }
  // Value k for k in 1..N; 0 for any other k (a position of 0 names no variable).
  double operator[](int k) const { return k >= 1 && k <= n_ ? values_[static_cast<std::size_t>(k)] : 0.0; }
  // Values 0..N; value 0 is always 0.
  const std::vector<double>& values() const { return values_; }

 private:
  datafiles::clsInputTorvaTrajFile& input_;
  RecordRead how_;
  int n_;
  std::vector<double> values_;  // 0..N, entry 0 unused
};

struct AimPoint {
  double range = 0, angle = 0;      // as read from its first record
  std::int64_t records = 0;         // n
  std::int64_t number = 0;          // 1 for the file's first aim point
  std::int64_t first_position = 0;  // file position of its first record
};

class AimPointVisitor {
 public:
  virtual ~AimPointVisitor() = default;
  virtual void begin(const AimPoint& aim_point, const ImpactRecord& record) = 0;
  virtual void add(const ImpactRecord& record) = 0;
  virtual void finish(const AimPoint& aim_point) = 0;
};

// Scans from the reader's position to the end of the data. range_pos and
// angle_pos are columns 1..N. Returns the number of aim points. A file that
// changed while it was read raises the reader's RunError at its end, before
// the last aim point is finished.
std::int64_t ScanAimPoints(datafiles::clsInputTorvaTrajFile& input, ImpactRecord& record, int range_pos, int angle_pos,
                           AimPointVisitor& visitor);

}  // namespace statistics
