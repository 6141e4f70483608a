#include "accuracy/smoothing_pass.h"

#include <cmath>

#include "accuracy/smoothing_failure.h"
#include "datafiles/create_data_file.h"
#include "datafiles/torva_traj_file.h"
#include "platform/printed_line.h"

namespace accuracy {
namespace {

constexpr double kMatch = 0.01;

// The nine cells of a trace block, three values a line.
void trace_cells(platform::File& trace, const Neighbourhood& nb) {
  const int n = nb.VariableCount();
  for (int c = 1; c <= 3; ++c) {
    for (int b = 1; b <= 3; ++b) {
      const std::vector<double>& cell = nb.Cell(b, c);
      for (int k = 1; k <= n; k += 3) {
        platform::PrintedLine line;
        for (int j = 0; j < 3 && k + j <= n; ++j) {
          line.tab(1 + 24 * j).number(cell[static_cast<std::size_t>(k + j)], platform::Precision::Double);
        }
        platform::print_line(trace, line);
      }
    }
  }
}

void trace_block(platform::File& trace, int a, int r, const Neighbourhood& nb) {
  platform::print_line(trace, " ------------------------");
  platform::print_line(trace, "");
  platform::print_line(trace, platform::PrintedLine().text("  Data Point:  ").number(a).tab(29).number(r));
  trace_cells(trace, nb);
  platform::print_line(trace, "");
}

// GatherNeighbourhood: false when a cell is a hole (the scan stops there);
// `centreHole` then says whether the centre is one, and the centre cell
// holds the centre's values.
bool gather(int a, int r, const SmoothingGrid& grid, GridIndexFile& index, Neighbourhood& nb, bool& centreHole) {
  centreHole = false;
  const SmoothingGrid::Indices in = grid.NeighbourIndices(a, r);
  for (int c = 1; c <= 3; ++c) {
    for (int b = 1; b <= 3; ++b) {
      const std::int64_t record =
          grid.RecordNumber(in.angles[static_cast<std::size_t>(c - 1)], in.ranges[static_cast<std::size_t>(b - 1)]);
      if (index.Read(record, nb.Cell(b, c)).hole == 0) continue;
      centreHole = b == 2 && c == 2 ? true : index.Read(grid.RecordNumber(a, r), nb.Cell(2, 2)).hole != 0;
      return false;
    }
  }
  return true;
}

}  // namespace

SmoothingKernel UniformKernel() {
  SmoothingKernel k;
  for (auto& row : k) row.fill(1 / 9.0);
  return k;
}

Neighbourhood::Neighbourhood(int variableCount) : n_(variableCount) {
  for (auto& cell : cells_) cell.assign(static_cast<std::size_t>(variableCount) + 1, 0.0);
}

// CopyNeighbourPair and InterpolateNeighbour for each angle cell of the
// rebuilt column: the patch is the 2 x 2 block of that column and the
// centre column on the rows of the cell and its neighbour row.
void RebuildRangeNeighbours(Neighbourhood& nb, const SmoothingGrid& grid, const GridColumns& columns) {
  const auto rangePos = static_cast<std::size_t>(columns.rangePos);
  const auto anglePos = static_cast<std::size_t>(columns.anglePos);
  const double centre = nb.Cell(2, 2)[rangePos];
  for (int s : {1, 3}) {
    const double target = s == 1 ? centre - grid.MinRangeSpacing() : centre + grid.MinRangeSpacing();
    if (!(std::abs(nb.Cell(s, 1)[rangePos] - target) > kMatch)) continue;
    std::array<std::vector<double>, 3> rebuilt;
    for (int c = 1; c <= 3; ++c) {
      const int rangeCells[2] = {s < 3 ? 1 : 2, s < 3 ? 2 : 3};
      const int angleCells[2] = {c == 1 ? 1 : 2, c == 1 ? 2 : 3};
      Patch patch(nb.VariableCount());
      for (int i = 1; i <= 2; ++i) {
        for (int j = 1; j <= 2; ++j) patch.Cell(i, j) = nb.Cell(rangeCells[i - 1], angleCells[j - 1]);
      }
      rebuilt[static_cast<std::size_t>(c - 1)] =
          InterpolateRecord(target, nb.Cell(s, c)[anglePos], patch, columns, grid);
    }
    for (int c = 1; c <= 3; ++c) nb.Cell(s, c) = rebuilt[static_cast<std::size_t>(c - 1)];
  }
}

std::vector<double> ApplyKernel(const SmoothingKernel& kernel, const Neighbourhood& nb, const GridColumns& columns) {
  const int n = nb.VariableCount();
  std::vector<double> values(static_cast<std::size_t>(n) + 1, 0.0);
  for (int k = 1; k <= n; ++k) {
    double sum = 0;
    for (int c = 1; c <= 3; ++c) {
      for (int b = 1; b <= 3; ++b) {
        sum += kernel[static_cast<std::size_t>(b - 1)][static_cast<std::size_t>(c - 1)] *
               nb.Cell(b, c)[static_cast<std::size_t>(k)];
      }
    }
    values[static_cast<std::size_t>(k)] = sum;
  }
  // A smoothed record keeps its aim point.
  values[static_cast<std::size_t>(columns.rangePos)] = nb.Cell(2, 2)[static_cast<std::size_t>(columns.rangePos)];
  values[static_cast<std::size_t>(columns.anglePos)] = nb.Cell(2, 2)[static_cast<std::size_t>(columns.anglePos)];
  return values;
}

void CreateSmoothedFile(datafiles::clsInputTorvaTrajFile& stat, datafiles::clsInputTorvaTrajFile& output,
                        const std::string& name, platform::FileTable& files) {
  datafiles::CreateDataFile(output, name, files);
  output.FileTitle(stat.FileTitle());
  output.NumAcros(stat.NumAcros());
  for (int k = 1; k <= stat.NumAcros(); ++k) output.Acronym(k, stat.Acronym(k));
  output.Run(stat.Run());
  output.WriteHeaderInfo();
  output.RequireWritten();
}

void SmoothGrid(const SmoothingKernel& kernel, const SmoothingGrid& grid, const GridColumns& columns,
                GridIndexFile& index, datafiles::clsInputTorvaTrajFile& output, platform::FileTable& files,
                const std::string& debugFileName) {
  RunSmoothingStep(kSmoothingMessage, kSmoothingTitle, [&] {
    const int n = index.VariableCount();
    Neighbourhood nb(n);
    std::vector<double> values(static_cast<std::size_t>(n) + 1, 0.0);
    const int traceNumber = files.open_free(debugFileName, platform::OpenMode::Scratch);
    platform::File& trace = files.get(traceNumber);
    for (int a = 1; a <= grid.AngleCount(); ++a) {
      for (int r = 1; r <= grid.RangeCount(); ++r) {
        bool dropped = false;
        if (grid.IsBoundaryPoint(a, r)) {
          dropped = index.Read(grid.RecordNumber(a, r), values).hole != 0;
        } else {
          bool centreHole = false;
          if (!gather(a, r, grid, index, nb, centreHole)) {
            dropped = centreHole;
            values = nb.Cell(2, 2);
          } else {
            trace_block(trace, a, r, nb);
            if (!grid.RangesUniform()) {
              RebuildRangeNeighbours(nb, grid, columns);
              platform::print_line(trace, "After Gen_Data: ");
              trace_cells(trace, nb);
              platform::print_line(trace, "");
            }
            values = ApplyKernel(kernel, nb, columns);
          }
        }
        if (dropped) continue;
        for (int k = 1; k <= n; ++k) output.value(k, values[static_cast<std::size_t>(k)]);
        output.WriteRecord();
        output.RequireWritten();
      }
    }
    files.close(traceNumber);
  });
}

}  // namespace accuracy
