#include "ellipse/ellipse_records.h"

#include <cmath>
#include <vector>

#include "drawing/frame.h"
#include "ellipse/ellipse_context.h"
#include "ellipse/ellipse_geometry.h"
#include "ellipse/plot_file.h"
#include "platform/file_table.h"
#include "platform/item_reader.h"
#include "platform/numbers.h"
#include "platform/printed_line.h"

namespace ellipse {

namespace {

using platform::Precision;

void open_tmp(EllipseContext& ctx, platform::OpenMode mode) {
  EllipseState& s = ctx.state;
  if (s.TmpFileNo != 0) {
    ctx.files.close(s.TmpFileNo);
    ctx.files.open(s.TmpFileNo, kTmpFileName, mode);
  } else {
    s.TmpFileNo = ctx.files.open_free(kTmpFileName, mode);
  }
}

void widen(double value, double& lo, double& hi) {
  if (value > hi) hi = value;
  if (value < lo) lo = value;
}

bool is_y(const std::string& text) { return platform::to_upper(text) == "Y"; }

}  // namespace

void PrepareData(EllipseContext& ctx) {
  EllipseState& s = ctx.state;
  BuildTempFile(ctx, s.PlotXMin, s.PlotXMax, s.PlotYMin, s.PlotYMax);
  drawing::FitAspect(s.PlotXMin, s.PlotXMax, s.PlotYMin, s.PlotYMax);
}

void BuildTempFile(EllipseContext& ctx, double& xmin, double& xmax, double& ymin, double& ymax) {
  EllipseState& s = ctx.state;
  datafiles::clsInputTorvaTrajFile& input = ctx.InputTrajFile();
  input.Rewind();
  open_tmp(ctx, platform::OpenMode::Output);
  platform::File& tmp = ctx.files.get(s.TmpFileNo);
  int accepted = 0;
  while (!input.atEnd()) {
    input.ReadNextRecord();
    double c[8];
    for (int k = 1; k <= 7; ++k) c[k] = input.value(s.AcroPos[k]);
    if (c[1] < 0) continue;
    double x = c[1], y = c[2];
    if (s.PolarFlag) {
      const double a = c[2] * kDegToRad;
      x = c[1] * std::cos(a);
      y = c[1] * std::sin(a);
    }
    platform::PrintedLine line;
    const double items[] = {x, y, c[4], c[6], c[7], c[3], c[5], 0};
    for (std::size_t i = 0; i < 8; ++i) {
      if (i > 0) line.zone();
      line.number(items[i], Precision::Double);
    }
    platform::print_line(tmp, line);
    if (++accepted == 1) {
      xmin = xmax = x;
      ymin = ymax = y;
    } else {
      widen(x, xmin, xmax);
      widen(y, ymin, ymax);
    }
  }
}

void OpenTmpForInput(EllipseContext& ctx) { open_tmp(ctx, platform::OpenMode::Input); }

EllipseRecord ReadEllipseRecord(EllipseContext& ctx, bool suppressed, int slot, int& count) {
  EllipseState& s = ctx.state;
  EllipseRecord r;
  const double k2 = ProbabilityScale(s.EllipsePercent);
  platform::File& tmp = ctx.files.get(s.TmpFileNo);
  if (platform::only_blanks_remain(tmp)) {
    r.at_end = true;
    return r;
  }
  double v[8];
  for (double& item : v) item = platform::read_number_item(tmp);
  const double sx = v[2], sy = v[3], rho = v[4], mx = v[5], my = v[6];
  ++count;
  s.CurrentColor = kColorBlack;

  const bool sigma_axes = is_y(ctx.form.Text("txtIcSig1")) || s.IconFlags[slot][1] > 0;
  const EllipseShape shape = sigma_axes ? ErrorEllipse(sx, sy, rho, k2) : EllipseAngle(sx, sy, rho);
  r.angle_rad = shape.angle_rad;
  r.angle_deg = shape.angle_deg;
  r.A = sigma_axes ? shape.A : 1.0;
  r.B = sigma_axes ? shape.B : 1.0;

  r.x = v[0];
  r.y = v[1];
  if (platform::to_upper(ctx.form.Text("txtcen1")) == "MEAN" || s.IconFlags[slot][3] > 0) {
    r.x += s.CurrentMag * mx;
    r.y += s.CurrentMag * my;
  }
  if (!suppressed) r.drawn = DrawEllipse(ctx, r.A, r.B, r.x, r.y, r.angle_deg);
  return r;
}

bool DrawEllipse(EllipseContext& ctx, double A, double B, double cx, double cy, double angle_deg) {
  EllipseState& s = ctx.state;
  drawing::SegmentTable& seg = s.Seg;
  A *= s.CurrentMag;
  B *= s.CurrentMag;
  s.CurrentColor = kColorGreen;
  std::vector<double> X, Y;
  EllipseOutline(A / 2, B / 2, cx, cy, X, Y);
  if (angle_deg != 0) RotatePoints(X, Y, cx, cy, angle_deg);
  // The frame must hold the outline as it is drawn, turned or not.
  for (std::size_t i = 0; i < X.size(); ++i) {
    widen(X[i], s.PlotXMin, s.PlotXMax);
    widen(Y[i], s.PlotYMin, s.PlotYMax);
  }
  seg.SegCount += 1;
  seg.SegLast = seg.SegCount;
  if (seg.SegCount >= drawing::SegmentTable::kLastRow) {
    seg.SegCount = seg.SegLast = drawing::SegmentTable::kLastRow;  // full: this ellipse and later ones are dropped
    return false;
  }
  drawing::AddSegment(seg, 20, static_cast<int>(X.size()), cx, cy, 16, 0, 1, angle_deg, X, Y, 0);
  return true;
}

AimPointTally DrawAllEllipses(EllipseContext& ctx) {
  AimPointTally tally;
  if (ctx.state.IconSel[1]) tally = DrawIconEllipses(ctx, 1);
  tally.legend_drawn = DrawScaleLegend(ctx);
  return tally;
}

AimPointTally DrawIconEllipses(EllipseContext& ctx, int slot) {
  EllipseState& s = ctx.state;
  OpenTmpForInput(ctx);
  int count = 0;
  if (s.IconMag[slot] == 0) s.IconMag[slot] = platform::leading_number(ctx.form.Text("txticmag1"));
  if (s.IconMag[slot] == 0) s.IconMag[slot] = 1;
  s.CurrentMag = static_cast<float>(s.IconMag[slot]);
  AimPointTally tally;
  for (EllipseRecord r = ReadEllipseRecord(ctx, false, slot, count); !r.at_end;
       r = ReadEllipseRecord(ctx, false, slot, count)) {
    tally.drawn += r.drawn ? 1 : 0;
  }
  tally.read = count;
  if (s.Seg.SegLast < s.Seg.SegCount) s.Seg.SegLast = s.Seg.SegCount;
  return tally;
}

}  // namespace ellipse
