#include "statistics/writer_course.h"

#include "accuracy/target_offset_columns.h"
#include "datafiles/torva_traj_file.h"
#include "statistics/statistics_file.h"

namespace statistics {

WriterCourse::WriterCourse(const StatisticPass& p, const std::string& extension, bool shows_counter, int error_icon)
    : pass(p),
      input(p.state.input_file(p.rt)),
      output(p.state.output_file(p.rt)),
      grid_(p.state, p.rt.ui),
      frame_(extension, shows_counter, error_icon, p.settings.SweepFileName, p.progress, p.rt),
      offset_(accuracy::TargetOffsetOf(p.state)) {}

void WriterCourse::run(RecordRead how, AimPointVisitor& writer, const std::function<void()>& prepare) {
  frame_.run([&] {
    frame_.begin();
    grid_.reset();
    prepare();
    frame_.count(1);
    ImpactRecord record(input, how);
    ScanAimPoints(input, record, pass.settings.RangePos, pass.settings.AnglePos, writer);
    output.CloseFile();
    output.RequireWritten();  // the last flush too
    input.CloseFile();
    frame_.end();
  });
}

void WriterCourse::write_header(const std::string& name, const std::vector<std::string>& columns) {
  WriteStatisticsHeader(output, name, input, columns, pass.rt.files);
}

void WriterCourse::begin_aim_point(const AimPoint& ap, const ImpactRecord& record) {
  if (ap.number == 1) {
    grid_.start(ap.range, ap.angle);
    accuracy::ReadTargetOffset(record.values(), offset_);
    accuracy::StoreTargetOffset(offset_, pass.state);
  } else {
    grid_.add(ap.range, ap.angle);
    frame_.count(ap.number);
  }
}

void WriterCourse::find_target_offset_columns() {
  accuracy::FindTargetOffsetColumns(input, offset_);
  accuracy::StoreTargetOffset(offset_, pass.state);
}

}  // namespace statistics
