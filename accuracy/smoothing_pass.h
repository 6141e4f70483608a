// The last step of the smoothing: SWP_S1.<ext>, one record per grid point
// in grid order (angle rows outer, range columns inner), through the
// data-file writer, with the statistics file's title, variables and run.
//
//   boundary point                 its own record (none when it is a hole)
//   interior point, a hole in its  its own record (none when it is a hole)
//   3 x 3 neighbourhood
//   other interior points          the kernel's weighted sum of the nine
//                                  records, with the centre's range and
//                                  angle kept
// Neighbourhood cell (b, c): range index b and angle index c of the
// NeighbourIndices (smoothing_grid.h); (2, 2) is the centre. Rows a closed
// grid wraps are read with their stored angles.
//
// Uneven ranges (RangesUniform false): before the kernel, Gen_Data rebuilds
// the lower (upper) range column of the neighbourhood at the centre's range
// -(+) MinRangeSpacing when its first cell lies more than 0.01 from that
// range: each cell of the column becomes the interpolation (hole_filling.h)
// along its row between the centre column and the old neighbour column.
//
// SM_DEBUG.DAT traces each averaged neighbourhood:
//   " ------------------------", an empty line,
//   "  Data Point:  " a (print form), blanks to column 28, r from column 29,
//   the nine cells (angle cell outer, range cell inner), each cell's values
//   three a line at columns 1, 25 and 49, then an empty line;
//   after Gen_Data: "After Gen_Data: ", the nine cells again, an empty line.
// Numbers in print form with up to 15 significant digits.
//
// Throws SmoothingFailure: a record that cannot be read ("Error Reading
// Indexed File"), any other failure "Error Smoothing the Statistical File".
#pragma once

#include <array>
#include <string>
#include <vector>

#include "accuracy/grid_index_file.h"
#include "accuracy/hole_filling.h"
#include "accuracy/smoothing_grid.h"
#include "platform/file_table.h"

namespace datafiles {
class clsInputTorvaTrajFile;
}

namespace accuracy {

// Weights of cell (b, c) at kernel[b - 1][c - 1].
using SmoothingKernel = std::array<std::array<double, 3>, 3>;

// All nine weights 1/9.
SmoothingKernel UniformKernel();

// The 3 x 3 records around a point, values at indexes 1..N.
class Neighbourhood {
 public:
  explicit Neighbourhood(int variableCount);
  std::vector<double>& Cell(int b, int c) { return cells_[static_cast<std::size_t>(3 * (c - 1) + (b - 1))]; }
  const std::vector<double>& Cell(int b, int c) const {
    return cells_[static_cast<std::size_t>(3 * (c - 1) + (b - 1))];
  }
  int VariableCount() const { return n_; }

 private:
  int n_;
  std::array<std::vector<double>, 9> cells_;
};

// Gen_Data on the neighbourhood of a point (the grid's smallest spacing).
void RebuildRangeNeighbours(Neighbourhood& nb, const SmoothingGrid& grid, const GridColumns& columns);

// ApplyKernel: values[1..N].
std::vector<double> ApplyKernel(const SmoothingKernel& kernel, const Neighbourhood& nb, const GridColumns& columns);

// CreateSmoothedFile: `output` opened on `name` with the header of the file
// `stat` last held (datafiles/create_data_file.h: RunError when it cannot be
// created; the object's platform::ReportedError when the header cannot be
// written).
void CreateSmoothedFile(datafiles::clsInputTorvaTrajFile& stat, datafiles::clsInputTorvaTrajFile& output,
                        const std::string& name, platform::FileTable& files);

// SmoothGrid: the records of the smoothed file and the trace.
void SmoothGrid(const SmoothingKernel& kernel, const SmoothingGrid& grid, const GridColumns& columns,
                GridIndexFile& index, datafiles::clsInputTorvaTrajFile& output, platform::FileTable& files,
                const std::string& debugFileName);

}  // namespace accuracy
