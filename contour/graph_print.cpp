#include "contour/graph_print.h"

#include <algorithm>
#include <cmath>

#include "contour/plot_limits.h"
#include "contour/range_rings.h"
#include "contour/spline_fit.h"
#include "platform/item_reader.h"
#include "platform/numbers.h"
#include "platform/run_error.h"

namespace contour {

namespace {
constexpr std::array<double, 12> kSymbolSize{0.001, 0.001, 0.002, 0.003, 0.004, 0.0045,
                                             0.005, 0.0055, 0.006, 0.0065, 0.007, 0};

PlotWindow plot_of(const ContourState& s) { return {s.PlotXMin, s.PlotXMax, s.PlotYMin, s.PlotYMax}; }

// The limits as Singles, as the item file's positions are.
PlotWindow single_plot_of(const ContourState& s) {
  return {static_cast<float>(s.PlotXMin), static_cast<float>(s.PlotXMax), static_cast<float>(s.PlotYMin),
          static_cast<float>(s.PlotYMax)};
}

// The readout line and the title stand above the plot, as on the screen: the
// readout on top, the title a line lower, both clear of the plot's top edge,
// where the labels of points on that edge hang down from them.
void PrintAxisLabels(const ContourState& s, const GraphPrintView& v, PrintSurface& p) {
  const double span = s.PlotXMax - s.PlotXMin;
  const double line = p.LineHeight();
  const double readout = s.PlotYMax + 2.5 * line, title = s.PlotYMax + 1.25 * line;
  const auto at = [&](double x, double y, const std::string& t) {
    p.Text(static_cast<float>(x), static_cast<float>(y), t);
  };
  if (v.show_position) {
    at(s.PlotXMin, readout, v.lblR1);
    at(s.PlotXMin + 0.1 * span, readout, v.lblXPosition);
    at(s.PlotXMin + 0.3 * span, readout, v.lblT1);
    at(s.PlotXMin + 0.4 * span, readout, v.lblYPosition);
  }
  if (v.show_value) at(s.PlotXMin + 0.6 * span, readout, v.lblResult);
  if (v.show_variable) at(s.PlotXMin + 0.8 * span, readout, v.lblVar);
  if (v.show_title) at(s.PlotXMin, title, v.lblTitle);
}

void PrintAxes(const ContourState& s, PrintSurface& p) {
  if (s.PlotYMin <= 0 && 0 <= s.PlotYMax) p.Line(s.PlotXMin, 0, s.PlotXMax, 0, kBlack);
  if (s.PlotXMin <= 0 && 0 <= s.PlotXMax) p.Line(0, s.PlotYMin, 0, s.PlotYMax, kBlack);
}

void PrintRangeRings(const ContourState& s, PrintSurface& p) {
  const double r = 0.0005 * (s.PlotXMax - s.PlotXMin);
  if (s.CircleFlag) {
    p.SetLineStyle(PrintLineStyle::Dotted);
    if (s.LastRingElem) {
      int e = *s.LastRingElem;
      while (e >= 1 && e < kElementRows) {
        const auto& row = s.SplineTable[static_cast<std::size_t>(e)];
        const int n = std::clamp(static_cast<int>(row[3]), 0, kMaxElementPoints);
        for (int k = 1; k < n; ++k) {
          const double x = row[9 + 2 * k], y = row[10 + 2 * k];
          if (InsidePlot(plot_of(s), x, y)) {
            p.Line(x, y, row[11 + 2 * k], row[12 + 2 * k], kBlack);
          }
        }
        --e;
        if (e < 1 || s.SplineTable[static_cast<std::size_t>(e)][1] != 20) break;
      }
    }
  } else {
    // The points of the tic list, as CONTOUR.PLM holds them: an empty list
    // has none (its first slot is no point of a ring).
    for (int i = 1; i < s.TicCount && i <= kTicSlots; ++i) {
      if (InsidePlot(plot_of(s), s.TicX[i], s.TicY[i])) p.Circle(s.TicX[i], s.TicY[i], r, kBlack);
    }
  }
  p.SetLineStyle(PrintLineStyle::Solid);
}

void PrintTraces(const ContourState& s, PrintSurface& p) {
  const double r = 0.0005 * (s.PlotXMax - s.PlotXMin);
  for (int e = s.TraceFirst + 1; e <= s.TraceLast && e < kElementRows; ++e) {
    const auto& row = s.SplineTable[static_cast<std::size_t>(e)];
    const int n = std::clamp(static_cast<int>(platform::round_half_even(row[3])), 0, kMaxElementPoints);
    for (int k = 1; k <= n; ++k) {
      const double x = row[9 + 2 * k], y = row[10 + 2 * k];
      if (InsidePlot(plot_of(s), x, y)) p.Circle(x, y, r, kBlack);
    }
  }
}

void PrintSymbol(const ContourState& s, float x, float y, ColorValue colour, PrintSurface& p) {
  const double c = PrintSymbolFactor(s.MarkerSize) * (s.PlotXMax - s.PlotXMin);
  p.Box(x - c, y + c, x + c, y - c, colour, true);
}

void PrintTextItems(const ContourState& s, const std::vector<TextItem>& items, PrintSurface& p) {
  const PlotWindow plot = single_plot_of(s);
  for (const TextItem& it : items) {
    const bool inside = InsidePlot(plot, it.x, it.y);
    if (it.text != "cross") {
      if (inside) p.Text(it.x, it.y, it.text);
      continue;
    }
    // Markers of a stopped walk are still on the screen: printed as symbols too.
    p.SetLineWidth(3);
    if (inside) PrintSymbol(s, it.x, it.y, it.colour, p);
  }
  p.SetLineWidth(1);
}

void PrintSplines(const ContourState& s, PrintSurface& p) {
  for (int e = s.SplineFirst; e <= s.SplineLast && e < kElementRows; ++e) {
    const auto& row = s.SplineTable[static_cast<std::size_t>(e)];
    if (row[1] != 16) continue;
    const int n = std::clamp(static_cast<int>(platform::round_half_even(row[3])), 0, kMaxElementPoints);
    std::vector<double> x, y;
    for (int k = 1; k <= n; ++k) {
      x.push_back(row[9 + 2 * k]);
      y.push_back(row[10 + 2 * k]);
    }
    const SplineFitResult fit = FitSpline(x, y);
    if (!fit.ok) continue;
    int index = static_cast<int>(platform::round_half_even(row[2]));
    if (index < 1 || index > 7) index = 1;
    const ColorValue colour = IndexToColor(static_cast<ColorIndex>(index));
    for (std::size_t j = 0; j + 1 < fit.curve_x.size(); ++j) {
      p.Line(fit.curve_x[j], fit.curve_y[j], fit.curve_x[j + 1], fit.curve_y[j + 1], colour);
    }
  }
}

void PrintColorKey(const GraphPrintView& v, PrintSurface& p) {
  const double L = v.key_left, T = v.key_top, W = v.key_width, H = v.key_height;
  p.SetLineStyle(PrintLineStyle::Solid);
  p.Box(L, T, L + W, T - H, kBlack, false);
  double x0 = v.key_label_visible[8] ? L + W / 6 : L + W / 3;
  double d = H / 8;
  double y = T - 0.45 * d;
  for (int i = 0; i < 16; ++i) {
    if (v.key_label_visible[static_cast<std::size_t>(i)]) {
      p.Point(x0, y, v.background);
      p.Text(x0, y, v.key_labels[static_cast<std::size_t>(i)]);
      p.Box(x0 - d / 2, y, x0, y - d / 2, v.key_colours[static_cast<std::size_t>(i)], true);
    }
    y -= d;
    if (i == 7) {
      d = H / 8;
      y = T - 0.45 * d;
      x0 = L + W / 1.5;
    }
  }
}
}  // namespace

double PrintSymbolFactor(int marker_size) {
  return kSymbolSize[static_cast<std::size_t>(std::clamp(marker_size, 0, 11))];
}

std::vector<TextItem> ReadTextItems(platform::File& file) {
  std::vector<TextItem> items;
  while (!platform::only_blanks_remain(file)) {
    TextItem it;
    it.x = static_cast<float>(platform::read_number_item(file));
    it.y = static_cast<float>(platform::read_number_item(file));
    it.text = platform::read_string_item(file);
    it.colour = platform::read_int32_item(file);
    items.push_back(it);
  }
  return items;
}

void PrintGraph(const ContourState& s, const GraphPrintView& v, const std::vector<TextItem>& items,
                PrintSurface& p, const std::function<void()>& on_error) {
  const auto step = [&](const std::function<void()>& f) {
    try {
      f();
    } catch (const std::exception&) {
      on_error();
    }
  };
  step([&] {
    const bool landscape = p.Orientation() == 2;
    const double w = p.PageWidth(), h = p.PageHeight();
    const float q = static_cast<float>(landscape ? w / h : h / w);
    const float dx = static_cast<float>(0.1 * (s.PlotXMax - s.PlotXMin));
    const float dy = static_cast<float>(0.1 * (s.PlotYMax - s.PlotYMin));
    if (landscape) {
      p.Scale((s.PlotXMin - dx) * q, s.PlotYMax + dy, (s.PlotXMax + dx) * q, s.PlotYMin - dy);
    } else {
      p.Scale(s.PlotXMin - dx, (s.PlotYMax + dy) * q, s.PlotXMax + dx, (s.PlotYMin - dy) * q);
    }
  });
  step([&] { PrintAxisLabels(s, v, p); });
  step([&] { PrintAxes(s, p); });
  step([&] { PrintRangeRings(s, p); });
  step([&] { PrintTraces(s, p); });
  step([&] { PrintTextItems(s, items, p); });
  if (s.SplineFirst > 0) step([&] { PrintSplines(s, p); });
  if (v.key_shown) step([&] { PrintColorKey(v, p); });
  step([&] { p.EndDoc(); });
}

}  // namespace contour
