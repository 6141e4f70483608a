#include "statistics/statistics_file.h"

#include "datafiles/create_data_file.h"
#include "datafiles/torva_traj_file.h"
#include "platform/run_error.h"

namespace statistics {

void WriteStatisticsHeader(datafiles::clsInputTorvaTrajFile& output, const std::string& name,
                           const datafiles::clsInputTorvaTrajFile& input, const std::vector<std::string>& columns,
                           platform::FileTable& files) {
  if (columns.size() > static_cast<std::size_t>(datafiles::kMaxVariables)) {
    std::string added;
    for (std::size_t k = static_cast<std::size_t>(input.NumAcros()); k < columns.size(); ++k) {
      added += (added.empty() ? "" : ", ") + columns[k];
    }
    throw platform::ResultError(platform::err::kOverflow,
                                name + " would hold " + std::to_string(columns.size()) + " variables, the " +
                                    std::to_string(input.NumAcros()) + " of the impact file and " + added +
                                    ": a data file holds at most " + std::to_string(datafiles::kMaxVariables) + ".",
                                "Overflow in " + name);
  }
  datafiles::CreateDataFile(output, name, files);
  output.FileTitle(input.FileTitle());
  output.NumAcros(static_cast<int>(columns.size()));
  for (std::size_t k = 0; k < columns.size(); ++k) output.Acronym(static_cast<int>(k) + 1, columns[k]);
  output.Run(input.Run());
  output.WriteHeaderInfo();
  output.RequireWritten();
}

void WriteStatisticsRecord(datafiles::clsInputTorvaTrajFile& output, const std::vector<double>& values) {
  for (std::size_t k = 1; k < values.size(); ++k) output.value(static_cast<int>(k), values[k]);
  output.WriteRecord();
  output.RequireWritten();
}

void RequireColumn(int pos, int n, const std::string& what) {
  if (pos < 1 || pos > n) {
    throw platform::RunError(platform::err::kSubscript, what + " is not a variable of the impact file");
  }
}

}  // namespace statistics
