// The course that every statistics writer follows (modes 1 to 8):
//   the hourglass and the please-wait text; the grid reset; the writer's own
//   preparation (impact file, columns, questions, header); the counter at 1;
//   the scan of the aim points (aim_point_scan.h) with the writer as its
//   visitor; the clean-up; both data files closed.
// At the start of each aim point: the grid (aim_point_grid.h), the target
// offset from the file's first record (accuracy/target_offset_columns.h,
// kept in sweep's state), the counter.
// Any run-time error on the way, a failed write of the statistics file
// included, takes the writer's error path (writer_frame.h).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "accuracy/target_offset.h"
#include "statistics/aim_point_grid.h"
#include "statistics/aim_point_scan.h"
#include "statistics/statistics_writers.h"
#include "statistics/writer_frame.h"

namespace statistics {

class WriterCourse {
 public:
  // extension "MEA" ... "BIV"; error_icon platform::mb::kInformation or kExclamation.
  WriterCourse(const StatisticPass& pass, const std::string& extension, bool shows_counter, int error_icon);

  void run(RecordRead how, AimPointVisitor& writer, const std::function<void()>& prepare);
  // The statistics file `name` with `columns`, begun (statistics_file.h).
  void write_header(const std::string& name, const std::vector<std::string>& columns);
  // The target-offset columns of the impact file, for the preparation.
  void find_target_offset_columns();
  void begin_aim_point(const AimPoint& aim_point, const ImpactRecord& record);

  const StatisticPass& pass;
  datafiles::clsInputTorvaTrajFile& input;
  datafiles::clsInputTorvaTrajFile& output;

 private:
  AimPointGridBuilder grid_;
  WriterFrame frame_;
  accuracy::TargetOffset offset_;
};

}  // namespace statistics
