#include "accuracy/vesk_asc_file.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "accuracy/bivar_cep.h"
#include "accuracy/run_state.h"
#include "accuracy/target_offset_columns.h"
#include "datafiles/create_data_file.h"
#include "datafiles/torva_traj_file.h"
#include "platform/file_names.h"
#include "platform/file_table.h"
#include "platform/program_end.h"
#include "platform/run_error.h"
#include "platform/ui_service.h"
#include "platform/write_failure.h"

namespace accuracy {
namespace {

const char* const kPleaseWait = "   Please Wait - Generating VESK.ASC File   ";
constexpr double kDegreesPerRadian = 57.296;  // the factor the angle column has always used
constexpr int kNameWidth = 8;

// A failure of the pass's own, with the line that says what is missing or
// damaged.
struct MissingInput {
  std::string what;
};

// Running sums of X and the negated Y over one aim point.
struct TraceSums {
  double sumX = 0, sumXX = 0, sumY = 0, sumYY = 0, sumXY = 0;
  int count = 0;

  void add(double x, double y) {
    if (count == std::numeric_limits<std::int16_t>::max()) {
      throw platform::RunError(platform::err::kOverflow, "an aim point of more than 32767 records");
    }
    ++count;
    sumX += x;
    sumXX += x * x;
    sumY += y;
    sumYY += y * y;
    sumXY += x * y;
  }
};

class VeskPass {
 public:
  VeskPass(const VeskAscSettings& s, datafiles::clsInputTorvaTrajFile& in, datafiles::clsInputTorvaTrajFile& out,
           TargetOffset& offset, platform::FileTable& files)
      : s_(s), in_(in), out_(out), offset_(offset), files_(files) {}

  void run() {
    if (!platform::names::file_exists(s_.SweepFileName)) throw MissingInput{"The input file does not exist."};
    in_.OpenFile(s_.SweepFileName, true);
    datafiles::RaiseRecordFault(in_);
    n_ = in_.NumAcros();
    require_column(s_.RangePos, "The range (X) variable");
    require_column(s_.AnglePos, "The angle (Y) variable");
    xPos_ = trace_column(s_.XTraceAcronym, "X Trace");
    yPos_ = trace_column(s_.YTraceAcronym, "Y Trace");
    FindTargetOffsetColumns(in_, offset_);
    write_header();

    std::vector<double> record(static_cast<std::size_t>(n_) + 1, 0.0);
    in_.Rewind();
    bool first = true;
    while (!in_.atEnd()) {
      in_.ReadDataRecord(record);
      datafiles::RaiseRecordFault(in_);
      const double range = record[static_cast<std::size_t>(s_.RangePos)];
      const double angle = record[static_cast<std::size_t>(s_.AnglePos)];
      if (first) ReadTargetOffset(record, offset_);
      if (sums_.count > 0 && (range != range_ || angle != angle_)) {
        write_aim_point();
        sums_ = TraceSums{};
      }
      if (sums_.count == 0) {
        range_ = range;
        angle_ = angle;
      }
      sums_.add(record[static_cast<std::size_t>(xPos_)], -record[static_cast<std::size_t>(yPos_)]);
      first = false;
    }
    // The end of a file that changed meanwhile is no end of its records.
    datafiles::RaiseRecordFault(in_);
    if (sums_.count > 0) write_aim_point();
  }

 private:

  void require_column(int pos, const std::string& what) {
    if (pos < 1 || pos > n_) throw MissingInput{what + " is not in the input file."};
  }

  int trace_column(const std::string& acronym, const std::string& what) {
    const int pos = in_.GetAcroPos(acronym);
    if (pos < 1) throw MissingInput{what + " variable \"" + acronym + "\" is not in the input file."};
    return pos;
  }

  void write_header() {
    const std::string x = in_.Acronym(xPos_), y = in_.Acronym(yPos_);
    const std::string names[8] = {in_.Acronym(s_.RangePos), in_.Acronym(s_.AnglePos), x + "M", x + "S", y + "M",
                                  y + "S", "RHOXY", "NPTS"};
    datafiles::CreateDataFile(out_, s_.OutputName, files_);
    out_.NumAcros(8);
    for (int i = 1; i <= 8; ++i) out_.Acronym(i, VeskAscColumnName(names[i - 1]));
    out_.FileTitle(in_.FileTitle());
    out_.WriteHeaderInfo();
    out_.RequireWritten();
  }

  double angle_column() const {
    if (s_.PolarFlag && s_.AngleDegrees == 0) return std::trunc(-angle_ * kDegreesPerRadian);
    return -angle_;
  }

  // Standard deviations and covariance divide by m - 1; one record gives 0
  // for both (the flag these raise is not needed here).
  void write_aim_point() {
    const int m = sums_.count;
    int unused_flag = 0;
    const double meanX = sums_.sumX / m, meanY = sums_.sumY / m;
    double sigmaX = StdDev(meanX, sums_.sumXX, m, unused_flag);
    double sigmaY = StdDev(meanY, sums_.sumYY, m, unused_flag);
    const double cov = Covariance(meanX, meanY, sums_.sumXY, m, unused_flag);
    double rho = Correlation(sigmaX, sigmaY, cov, unused_flag);
    if (s_.TleFlag) {
      sigmaX += s_.TleValues[0];
      rho += s_.TleValues[1];
      sigmaY += s_.TleValues[4];
    }
    const double values[8] = {range_, angle_column(), meanX, sigmaX, meanY, sigmaY, rho, static_cast<double>(m)};
    for (int i = 1; i <= 8; ++i) out_.value(i, values[i - 1]);
    out_.WriteRecord();
    out_.RequireWritten();
  }

  const VeskAscSettings& s_;
  datafiles::clsInputTorvaTrajFile& in_;
  datafiles::clsInputTorvaTrajFile& out_;
  TargetOffset& offset_;
  platform::FileTable& files_;
  int n_ = 0, xPos_ = 0, yPos_ = 0;
  double range_ = 0, angle_ = 0;  // of the aim point being gathered, as read
  TraceSums sums_;
};

}  // namespace

std::string VeskAscColumnName(const std::string& name) {
  std::string fitted = name.substr(0, kNameWidth);
  fitted.resize(kNameWidth, ' ');
  return fitted;
}

void WriteVeskAscFile(const VeskAscSettings& settings, datafiles::clsInputTorvaTrajFile& input,
                      datafiles::clsInputTorvaTrajFile& output, TargetOffset& offset,
                      platform::ProgressSink& progress, platform::Runtime rt) {
  rt.ui.set_busy(true);
  progress.SetPleaseWait(kPleaseWait, true);
  std::string reason;
  bool reported = false;
  std::optional<platform::WriteError> unwritten;
  try {
    VeskPass(settings, input, output, offset, rt.files).run();
    progress.SetPleaseWait(" ", false);
    input.CloseFile();
    output.CloseFile();
    output.RequireWritten();  // the last flush too
    rt.ui.set_busy(false);
    return;
  } catch (const MissingInput& e) {
    reason = "\r" + e.what;
  } catch (const platform::ReportedError&) {
    reported = true;  // the data-file member's box told it
  } catch (const platform::WriteError& e) {
    unwritten = e;  // no reading problem: the file and the cause
  } catch (const platform::RunError& e) {
    reason = "\r" + e.description();
  }
  progress.SetPleaseWait(" ", false);
  rt.files.close_all();  // VESK.ASC never reaches its name: the one there stays
  if (unwritten) {
    platform::show_write_failure(rt.ui, *unwritten);
  } else if (!reported) {
    rt.ui.beep();
    rt.ui.message_box(settings.SweepFileName + reason, platform::mb::kOkOnly | platform::mb::kExclamation,
                      "Error Reading Input File");
  }
  rt.ui.set_busy(false);
  platform::end_program(rt.files, 1);
}

void WriteVeskAscFile(RunState& state, platform::ProgressSink& progress, platform::Runtime rt) {
  VeskAscSettings settings;
  settings.SweepFileName = state.SweepFileName;
  settings.RangePos = state.RangePos;
  settings.AnglePos = state.AnglePos;
  settings.XTraceAcronym = state.XTraceAcronym;
  settings.YTraceAcronym = state.YTraceAcronym;
  settings.TleFlag = state.TleFlag;
  settings.TleValues = state.TleValues;
  settings.AngleDegrees = state.AngleDegrees;
  settings.PolarFlag = state.PolarFlag;

  TargetOffset offset = TargetOffsetOf(state);
  WriteVeskAscFile(settings, state.input_file(rt), state.output_file(rt), offset, progress, rt);
  StoreTargetOffset(offset, state);
}

}  // namespace accuracy
