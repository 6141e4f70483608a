#include "contour/trace_file.h"

#include "contour/number_text.h"
#include "contour/polar_xy.h"
#include "datafiles/torva_traj_file.h"
#include "platform/file_table.h"
#include "platform/quoted_record.h"

namespace contour {

using platform::Precision;
using platform::QuotedRecord;

void ReadTrajRecord(datafiles::clsInputTorvaTrajFile& traj, const ContourState& state, TrajRecord& out) {
  if (traj.atEnd()) return;
  traj.ReadNextRecord();
  out.range = traj.value(state.AcroPos[0]);
  out.angle = traj.value(state.AcroPos[1]);
  out.value = traj.value(state.AcroPos[2]);
  out.end = traj.value(state.AcroPos[3]);
  out.time = traj.value(traj.GetAcroPos(std::string("Time")));
}

namespace {

// Abandons the trace file when the writing ends before its close.
struct OpenTraceFile {
  platform::FileTable& files;
  int number;
  ~OpenTraceFile() { files.abandon(number); }
};

}  // namespace

void WriteTraceFile(platform::Runtime rt, ContourState& state, datafiles::clsInputTorvaTrajFile& traj,
                    bool degrees) {
  constexpr double kDegreesPerRadian = 57.29578;
  traj.Rewind();
  const int number = rt.files.open_free(kTraceFileName, platform::OpenMode::Output);
  {
    OpenTraceFile guard{rt.files, number};
    platform::File& f = rt.files.get(number);
    const bool polar = state.PolarFlag == 1;
    QuotedRecord().str(traj.FileTitle()).write_to(f);
    QuotedRecord().integer(0).integer(0).integer(polar ? 5 : 7).write_to(f);
    if (polar) {
      QuotedRecord names;
      for (const auto& n : state.AcroName) names.str(n);
      names.str("Time  ").write_to(f);
    } else {
      QuotedRecord()
          .str("Range  ").str("Angle   ").str(state.AcroName[2]).str(state.AcroName[3]).str("Time  ")
          .str(state.AcroName[0]).str(state.AcroName[1])
          .write_to(f);
    }

    state.XRangeMin = state.XMax;  // the two start crossed
    state.XRangeMax = state.XMin;
    TrajRecord r;
    while (!traj.atEnd()) {
      ReadTrajRecord(traj, state, r);
      double x;
      if (polar) {
        if (degrees) r.angle /= kDegreesPerRadian;
        if (r.range == 0 && r.angle == 0 && r.value == 0 && r.end == 0 && r.time == 0) continue;
        QuotedRecord().number(as_printed(r.range)).number(as_printed(-r.angle)).number(as_printed(r.value))
            .number(as_printed(r.end)).number(as_printed(r.time)).write_to(f);
        x = PolarToXY(r.range, r.angle).x;
      } else {
        const float fx = static_cast<float>(r.range), fy = static_cast<float>(r.angle);
        const PolarPoint p = XYToPolar(fx, fy);
        QuotedRecord()
            .number(as_printed(p.range, Precision::Single)).number(as_printed(-p.angle, Precision::Single))
            .number(as_printed(r.value)).number(as_printed(r.end)).number(as_printed(r.time))
            .number(as_printed(r.range)).number(as_printed(r.angle))
            .write_to(f);
        x = r.range;
      }
      if (x < state.XRangeMin) state.XRangeMin = x;
      if (x > state.XRangeMax) state.XRangeMax = x;
    }
    rt.files.close(number);  // a failure to write the last bytes is reported
  }
  state.XRangeMin -= 0.05 * (state.XRangeMax - state.XRangeMin);
  state.XRangeMax += 0.05 * (state.XRangeMax - state.XRangeMin);
}

}  // namespace contour
