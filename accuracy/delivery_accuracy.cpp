#include "accuracy/delivery_accuracy.h"

#include <cstdint>
#include <exception>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "accuracy/aim_point_accuracy.h"
#include "accuracy/da_table.h"
#include "accuracy/impact_lists.h"
#include "accuracy/run_state.h"
#include "accuracy/target_offset.h"
#include "accuracy/target_offset_columns.h"
#include "datafiles/create_data_file.h"
#include "datafiles/torva_traj_file.h"
#include "platform/file_names.h"
#include "platform/file_table.h"
#include "platform/numbers.h"
#include "platform/program_end.h"
#include "platform/run_error.h"
#include "platform/ui_service.h"
#include "platform/write_failure.h"

namespace accuracy {
namespace {

const char* const kPleaseWait = " Please Wait - Generating DA.ASC File   ";
const char* const kFailureTitle = "Error Reading Input File";
constexpr int kRowsFileNumber = 60;
constexpr int kVeskColumns = 7;

class DeliveryAccuracyPass {
 public:
  DeliveryAccuracyPass(const DeliveryAccuracySettings& s, const DeliveryAccuracyFiles& files,
                       datafiles::clsInputTorvaTrajFile& in, datafiles::clsInputTorvaTrajFile& out,
                       TargetOffset& offset, const outside::AccuracyRoutine& routine, platform::ProgressSink& progress,
                       platform::Runtime rt)
      : s_(s),
        files_(files),
        in_(in),
        out_(out),
        offset_(offset),
        routine_(routine),
        progress_(progress),
        rt_(rt) {}

  void run() {
    if (!platform::names::file_exists(s_.SweepFileName)) {
      throw PassStopped{"The input file " + s_.SweepFileName + " does not exist."};
    }
    in_.OpenFile(s_.SweepFileName, true);
    datafiles::RaiseRecordFault(in_);
    n_ = in_.NumAcros();
    require_column(s_.RangePos, "The range (X) variable");
    require_column(s_.AnglePos, "The angle (Y) variable");
    xPos_ = variable_column(s_.XTraceAcronym, "X trace");
    yPos_ = variable_column(s_.YTraceAcronym, "Y trace");
    speedPos_ = variable_column(s_.SpeedAcronym, "speed");
    azimuthPos_ = variable_column(s_.AzimuthAcronym, "azimuth");
    divePos_ = variable_column(s_.DiveAcronym, "dive");

    rt_.files.open(kRowsFileNumber, files_.Rows, platform::OpenMode::Output);
    if (s_.DAImpactFlag) {
      lists_.emplace(rt_.files, std::array<std::string, 3>{files_.DirectHits, files_.NearMisses, files_.GrossErrors},
                     in_.FileTitle(), s_.XTraceAcronym, s_.YTraceAcronym);
    }
    write_vesk_header();
    FindTargetOffsetColumns(in_, offset_);

    read_aim_points();
    rt_.files.close(kRowsFileNumber);
    WriteDAFile(aimPointNumber_, kUnivariateColumns, kBivariateColumns,
                {in_.FileTitle(), s_.CircularErrorFraction, s_.MetricUnits}, files_.Rows, files_.Table, rt_.files);
  }

  // The normal end: panels cleared, files closed, unused lists and the row file deleted.
  void finish() {
    progress_.SetPleaseWait(" ", false);
    progress_.SetSettingsCount(" ", false);
    progress_.SetCount(" ", false);
    in_.CloseFile();
    out_.CloseFile();  // VESK.ASC, whole
    out_.RequireWritten();
    rt_.files.close(kRowsFileNumber);
    if (lists_) lists_->Finish();
    platform::names::remove_file(files_.Rows);
  }

 private:
  void require_column(int pos, const std::string& what) {
    if (pos < 1 || pos > n_) throw PassStopped{what + " is not in the input file."};
  }


  int variable_column(const std::string& acronym, const std::string& what) {
    const int pos = in_.GetAcroPos(acronym);
    if (pos < 1) throw PassStopped{"The " + what + " variable \"" + acronym + "\" is not in the input file."};
    return pos;
  }

  // VESK.ASC: the seven names at full length and the input's title; the
  // TCON lines of the aim points follow as its records, in the same file,
  // which reaches its name when the pass is done.
  void write_vesk_header() {
    const std::string x = in_.Acronym(xPos_), y = in_.Acronym(yPos_);
    const std::string names[kVeskColumns] = {in_.Acronym(s_.RangePos), in_.Acronym(s_.AnglePos), x + "M", x + "S",
                                             y + "M", y + "S", "RHOXY"};
    datafiles::CreateDataFile(out_, files_.Vesk, rt_.files);
    out_.NumAcros(kVeskColumns);
    for (int i = 1; i <= kVeskColumns; ++i) out_.Acronym(i, names[i - 1]);
    out_.FileTitle(in_.FileTitle());
    out_.WriteHeaderInfo();
    out_.RequireWritten();
  }

  double at(const std::vector<double>& record, int pos) const { return record[static_cast<std::size_t>(pos)]; }

  // The accuracy routine works on each aim point on a thread of its own
  // while the next aim point is read; the aim point's checks, question,
  // lines and row follow once that one is read, before the next aim point
  // begins. Reading shows nothing on a file whose records are whole, so
  // every box, line and file comes in the order of one aim point after the
  // other.
  void read_aim_points() {
    auto tables = std::make_unique<TrajectoryTables>();
    outside::ResultArray results{};  // lives for the whole pass: a rejected aim point's negated entry goes on
    AimPointAccuracy accuracy(s_, routine_, lists_ ? &*lists_ : nullptr, out_.WritingFile(), progress_, rt_);
    std::vector<double> record(static_cast<std::size_t>(n_) + 1, 0.0);
    int count = 0;
    double range = 0, angle = 0;  // of the aim point being gathered, as read
    bool first = true;
    bool at_work = false;  // the routine works on the aim point before the one being gathered

    const auto finish_previous = [&] {
      if (!at_work) return;
      at_work = false;
      if (accuracy.Finish(aimPointNumber_)) write_row(accuracy.Row());
    };
    const auto begin_aim_point = [&] {
      finish_previous();
      if (aimPointNumber_ == std::numeric_limits<std::int16_t>::max()) {
        throw platform::RunError(platform::err::kOverflow, "The input file holds more than 32767 aim points.");
      }
      ++aimPointNumber_;
      accuracy.Begin(count, *tables, range, -angle, aimPointNumber_, results);
      at_work = true;
    };

    try {
      while (!in_.atEnd()) {
        in_.ReadDataRecord(record);
        datafiles::RaiseRecordFault(in_);
        if (first) {
          ReadTargetOffset(record, offset_);
          progress_.SetCount(" ", true);
          progress_.SetSettingsCount(" ", true);
          first = false;
        }
        const double r = at(record, s_.RangePos), a = at(record, s_.AnglePos);
        if (count > 0 && (r != range || a != angle)) {
          begin_aim_point();
          count = 0;
        }
        if (count == 0) {
          range = r;
          angle = a;
        }
        if (count == kMaxTrajectories) {
          finish_previous();  // its number may still go back
          throw PassStopped{"Aim point number " + std::to_string(aimPointNumber_ + 1) + " (range " +
                            platform::general_number(range, platform::Precision::Double) + ", angle " +
                            platform::general_number(angle, platform::Precision::Double) +
                            ") has more than 1000 trajectories."};
        }
        const auto j = static_cast<std::size_t>(count++);
        tables->conditions[j] = {at(record, speedPos_), at(record, azimuthPos_), at(record, divePos_)};
        tables->impacts[j] = {static_cast<float>(at(record, xPos_)), static_cast<float>(-at(record, yPos_))};
      }
      // The end of a file that changed meanwhile is no end of its records.
      datafiles::RaiseRecordFault(in_);
    } catch (...) {
      // The aim point before comes first, as it would have: what it throws
      // ends the pass instead.
      finish_previous();
      throw;
    }
    if (count == 0) throw PassStopped{"The input file holds no records, so there is no aim point for DA.ASC."};
    begin_aim_point();
    finish_previous();
  }

  // The aim point's row of TEMP_DA.ASC, in the column order of DA.ASC.
  void write_row(const DaRow& row) {
    platform::File& rows = rt_.files.get(kRowsFileNumber);
    WriteDaRow(rows, row);
    rows.flush();  // the rows so far stay on disk should the run stop later
  }

  const DeliveryAccuracySettings& s_;
  const DeliveryAccuracyFiles& files_;
  datafiles::clsInputTorvaTrajFile& in_;
  datafiles::clsInputTorvaTrajFile& out_;
  TargetOffset& offset_;
  const outside::AccuracyRoutine& routine_;
  platform::ProgressSink& progress_;
  platform::Runtime rt_;
  std::optional<ImpactLists> lists_;
  int n_ = 0, xPos_ = 0, yPos_ = 0, speedPos_ = 0, azimuthPos_ = 0, divePos_ = 0;
  int aimPointNumber_ = 0;  // aim points counted; after the pass, the accepted ones
};

}  // namespace

void CollectDeliveryAccuracy(const DeliveryAccuracySettings& settings, const DeliveryAccuracyFiles& files,
                             datafiles::clsInputTorvaTrajFile& input, datafiles::clsInputTorvaTrajFile& output,
                             TargetOffset& offset, const outside::AccuracyRoutine& routine,
                             platform::ProgressSink& progress, platform::Runtime rt) {
  rt.ui.set_busy(true);
  progress.SetPleaseWait(kPleaseWait, true);
  const std::uint64_t begun = rt.files.changes();
  // The files it was writing never reach their names; those it finished
  // stay whole. The rows were the pass's own working file.
  const auto drop_working_files = [&] {
    rt.files.close_all();
    if (rt.files.wrote_since(files.Rows, begun)) platform::names::remove_file(files.Rows);
  };
  std::string reason;
  std::string title = kFailureTitle;
  std::optional<platform::WriteError> unwritten;
  bool reported = false;
  try {
    DeliveryAccuracyPass pass(settings, files, input, output, offset, routine, progress, rt);
    pass.run();
    pass.finish();
    rt.ui.set_busy(false);
    return;
  } catch (const platform::ProgramEnd&) {
    drop_working_files();  // a stop signal, or a failure that ended the program on its way
    throw;
  } catch (const PassStopped& e) {
    reason = e.text;
  } catch (const platform::ReportedError&) {
    reported = true;  // the data-file member's box told it
  } catch (const platform::WriteError& e) {
    unwritten = e;  // no reading problem: the file and the cause
  } catch (const platform::ResultError& e) {
    reason = e.description();  // no reading problem: what overflowed, and where
    title = e.title();
  } catch (const platform::RunError& e) {
    reason = e.description();
  } catch (const std::exception& e) {
    reason = e.what();
  }
  progress.SetPleaseWait(" ", false);
  progress.SetSettingsCount(" ", false);
  drop_working_files();
  if (unwritten) {
    platform::show_write_failure(rt.ui, *unwritten);
  } else if (!reported) {
    rt.ui.beep();
    rt.ui.message_box(reason, platform::mb::kOkOnly | platform::mb::kExclamation, title);
  }
  rt.ui.set_busy(false);
  platform::end_program(rt.files, 1);
}

void CollectDeliveryAccuracy(RunState& state, const outside::AccuracyRoutine& routine,
                             platform::ProgressSink& progress, platform::Runtime rt,
                             const DeliveryAccuracyFiles& files) {
  DeliveryAccuracySettings s;
  s.SweepFileName = state.SweepFileName;
  s.RangePos = state.RangePos;
  s.AnglePos = state.AnglePos;
  s.XTraceAcronym = state.XTraceAcronym;
  s.YTraceAcronym = state.YTraceAcronym;
  s.SpeedAcronym = state.SpeedAcronym;
  s.AzimuthAcronym = state.AzimuthAcronym;
  s.DiveAcronym = state.DiveAcronym;
  s.DAImpactFlag = state.DAImpactFlag;
  s.TargetRadius = state.TargetRadius;
  s.Granularity = state.Granularity;
  s.CircularErrorFraction = state.CircularErrorFraction;
  s.EllipticalErrorFraction = state.EllipticalErrorFraction;
  s.GeSigma = state.GeSigma;
  s.AngleDegrees = state.AngleDegrees;
  s.AzimuthDegrees = state.AzimuthDegrees;
  s.DiveDegrees = state.DiveDegrees;
  s.MetricUnits = state.MetricUnits;
  s.PolarFlag = state.PolarFlag;
  s.TleFlag = state.TleFlag;
  s.TleValues = state.TleValues;

  TargetOffset offset = TargetOffsetOf(state);
  CollectDeliveryAccuracy(s, files, state.input_file(rt), state.output_file(rt), offset, routine, progress, rt);
  StoreTargetOffset(offset, state);
}

}  // namespace accuracy
