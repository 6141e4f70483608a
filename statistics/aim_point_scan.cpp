#include "statistics/aim_point_scan.h"

#include "datafiles/torva_traj_file.h"

namespace statistics {

ImpactRecord::ImpactRecord(datafiles::clsInputTorvaTrajFile& input, RecordRead how)
    : input_(input), how_(how), n_(input.NumAcros()), values_(static_cast<std::size_t>(n_) + 1, 0.0) {}

void ImpactRecord::read() {
  if (how_ == RecordRead::DataRecord) {
    input_.ReadDataRecord(values_);
  } else {
    input_.ReadNextRecord();
    for (int k = 1; k <= n_; ++k) values_[static_cast<std::size_t>(k)] = input_.value(k);
  }
  datafiles::RaiseRecordFault(input_);
}

std::int64_t ScanAimPoints(datafiles::clsInputTorvaTrajFile& input, ImpactRecord& record, int range_pos, int angle_pos,
                           AimPointVisitor& visitor) {
  AimPoint current;
  while (!input.atEnd()) {
    const std::int64_t position = input.GetFilePosition();
    record.read();
    // A read that took nothing (a reader that lost its file) ends the data
    // rather than reading the same place for ever.
    if (input.GetFilePosition() == position) break;
    const double range = record[range_pos], angle = record[angle_pos];
    if (current.number == 0 || range != current.range || angle != current.angle) {
      if (current.number > 0) visitor.finish(current);
      current = AimPoint{range, angle, 0, current.number + 1, position};
      visitor.begin(current, record);
    }
    ++current.records;
    visitor.add(record);
  }
  // The end of a file that changed meanwhile is no end of its data.
  datafiles::RaiseRecordFault(input);
  if (current.number > 0) visitor.finish(current);
  return current.number;
}

}  // namespace statistics
