#include "ellipse/plot_file.h"

#include <cmath>
#include <sstream>
#include <vector>

#include "drawing/axis_scale.h"
#include "drawing/frame.h"
#include "drawing/segment_writer.h"
#include "drawing_programs/colours.h"
#include "ellipse/ellipse_context.h"
#include "ellipse/icons.h"
#include "platform/file_table.h"
#include "platform/item_reader.h"
#include "platform/number_pattern.h"
#include "platform/numbers.h"
#include "platform/printed_line.h"
#include "platform/ui_service.h"

namespace ellipse {

namespace {

using platform::Precision;
using platform::PrintedLine;

constexpr int kTextType = 7;
constexpr int kLegendType = 31;
constexpr int kDaType = 30;

platform::File& plot_file(EllipseContext& ctx) { return ctx.files.get(ctx.state.PlotFileNo); }

// The icon file, icon number and rotation of record `record` (P3 of the row).
PrintedLine icon_line(EllipseContext& ctx, double record) {
  const EllipseState& s = ctx.state;
  const std::string file = ctx.form.Text("lblIcnFName1");
  PrintedLine line;
  if (file == "Optional") return line.text("Null").zone().number(0).zone().number(0);
  const int k = platform::round_to_int16(record);
  const bool held = k >= 0 && k <= kMaxIconRecords;
  line.text(file).zone().number(held ? s.IconNumRec[k] : 0, Precision::Double);
  return line.zone().number(held ? s.IconRotRec[k] : 0, Precision::Double);
}

void write_row(EllipseContext& ctx, int r) {
  drawing::SegmentTable& seg = ctx.state.Seg;
  const int type = static_cast<int>(std::floor(seg.SegTable(r, 1)));
  std::vector<PrintedLine> continuation;
  if (type == kTextType) {
    continuation.emplace_back().text(seg.SegText(r));
  } else if (type == kLegendType) {
    continuation.emplace_back().text(seg.SegText(0));
  } else if (type == kIconRowType) {
    continuation.push_back(icon_line(ctx, seg.SegTable(r, 9)));
    for (const PrintedLine& line : drawing::SegmentRowPointLines(seg, r)) continuation.push_back(line);
  } else {
    continuation = drawing::SegmentRowPointLines(seg, r);
  }
  platform::File& f = plot_file(ctx);
  platform::print_line(f, drawing::SegmentRowLine(seg, r));
  for (const PrintedLine& line : continuation) platform::print_line(f, line);
}

void WriteDASegment(EllipseContext& ctx, int s, int colour, int count, const std::string& text1,
                    const std::string& text2) {
  PrintedLine line;
  line.spc(2).number(s).spc(2).number(kDaType).spc(2).number(colour).spc(2).number(count);
  line.spc(2).text("0").spc(2).text("0").spc(2).text("0");
  line.tab(66).text("0").spc(5).text("0").spc(5).text("0").spc(5).text("0");
  platform::File& f = plot_file(ctx);
  platform::print_line(f, line);
  platform::print_line(f, text1);
  platform::print_line(f, text2);
}

}  // namespace

bool DrawScaleLegend(EllipseContext& ctx) {
  EllipseState& s = ctx.state;
  drawing::SegmentTable& seg = s.Seg;
  s.CurrentMag = static_cast<float>(s.IconMag[1]);
  if (s.CurrentMag == 0) s.CurrentMag = static_cast<float>(platform::leading_number(ctx.form.Text("txticmag1")));
  if (s.CurrentMag == 0) s.CurrentMag = 1;
  seg.SegCount += 1;
  seg.SegLast = seg.SegCount;
  const double dx = s.PlotXMax - s.PlotXMin, dy = s.PlotYMax - s.PlotYMin;
  const double px = platform::to_single(s.PlotXMax - 0.21 * dx);
  const double py = platform::to_single(s.PlotYMax - 0.11 * dy);
  float lo = 0;
  float hx = static_cast<float>(dx * 0.1 / s.CurrentMag);
  float hy = static_cast<float>(dy * 0.1 / s.CurrentMag);
  float rlo = 0, step = 0;
  std::int16_t n = 0;
  drawing::AxisScale(lo, hx, rlo, hy, step, n);
  const bool stored = seg.SegCount < drawing::SegmentTable::kLastRow;
  if (stored) {
    const int r = seg.SegCount;
    // P1 is a single-precision product: 1.1 times 30 is written as 33.
    const double row[] = {kLegendType, static_cast<double>(drawing_programs::ColorToIndex(static_cast<drawing_programs::ColorValue>(s.CurrentColor))),
                          static_cast<double>(n), 0, px, py, static_cast<double>(s.CurrentMag * step), 0, 0, 0};
    for (int c = 1; c <= 10; ++c) seg.SegTable(r, c) = row[c - 1];
  } else {
    seg.SegCount = seg.SegLast = drawing::SegmentTable::kLastRow;
  }
  const std::string units =
      ctx.ui.input_box("Please select simulation units.", "Units", "feet").value_or(std::string());
  seg.SegText(0) = "1 tic = " + platform::format_pattern(step, "0") + " " + units;
  return stored;
}

void WritePlotFile(EllipseContext& ctx) {
  EllipseState& s = ctx.state;
  double m = 1;
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    if (s.IconSel[slot] && m < s.IconMag[slot]) m = platform::round_half_even(s.IconMag[slot]);
  }
  const auto count = static_cast<std::int16_t>(platform::round_to_int16(m));
  drawing::WidenRange(s.PlotXMin, s.PlotXMax, count);
  drawing::WidenRange(s.PlotYMin, s.PlotYMax, count);
  drawing::FitAspect(s.PlotXMin, s.PlotXMax, s.PlotYMin, s.PlotYMax);
  WritePlotHeader(ctx);
  drawing::SegmentTable& seg = s.Seg;
  const int last = seg.SegLast;
  for (int r = 1; r <= last; ++r) {
    if (r == drawing::SegmentTable::kLastRow) {
      seg.SegLast = drawing::SegmentTable::kLastRow;
      break;
    }
    if (seg.SegTable(r, 1) == 0) continue;
    if (seg.SegTable(r, 2) == 5) seg.SegTable(r, 2) = 16;
    write_row(ctx, r);
  }
}

void WritePlotHeader(EllipseContext& ctx) {
  EllipseState& s = ctx.state;
  if (s.PlotFileNo != 0) {
    ctx.files.close(s.PlotFileNo);
    ctx.files.open(s.PlotFileNo, kPlotFileName, platform::OpenMode::Output);
  } else {
    s.PlotFileNo = ctx.files.open_free(kPlotFileName, platform::OpenMode::Output);
  }
  platform::File& f = plot_file(ctx);
  const std::string title = ctx.form.Text("lblTitleBox");
  platform::print_line(f, title.empty() ? std::string("ELLIPSE output") : title);
  PrintedLine extents;
  extents.number(s.PlotXMax, Precision::Double).spc(2).number(s.PlotXMin, Precision::Double).spc(2);
  extents.number(s.PlotYMax, Precision::Double).spc(2).number(s.PlotYMin, Precision::Double).spc(2);
  extents.number(0).spc(2).number(0).spc(2).number(1).zone().spc(2).number(0);
  platform::print_line(f, extents);
  platform::print_line(f, kPlotHeading1);
  platform::print_line(f, kPlotHeading2);
}

DaCounts ParseDaCounts(const std::string& line) {
  std::istringstream in(line);
  double v[3] = {0, 0, 0};
  std::string item;
  for (double& value : v) {
    if (!(in >> item)) break;
    value = platform::leading_number(item);
  }
  return {platform::round_to_int16(v[0]), platform::round_to_int16(v[1]), platform::round_to_int16(v[2])};
}

void AppendDASegments(EllipseContext& ctx) {
  EllipseState& s = ctx.state;
  int seg_no = s.Seg.SegLast + 1;
  if (s.DapFlag == 0) return;
  const int da = ctx.files.open_free(kDaFileName, platform::OpenMode::Input);
  struct CloseDa {
    platform::FileTable& files;
    int number;
    ~CloseDa() { files.close(number); }
  } closer{ctx.files, da};
  platform::File& f = ctx.files.get(da);
  std::string lines[7];
  for (int i = 1; i <= 6; ++i) lines[i] = platform::read_line(f);
  const DaCounts counts = ParseDaCounts(lines[2]);
  WriteDASegment(ctx, seg_no++, 0, counts.univariate, lines[3], lines[5]);
  WriteDASegment(ctx, seg_no++, 0, counts.bivariate, lines[4], lines[6]);
  // The trajectory and impact flags add nothing to the drawing.
}

}  // namespace ellipse
