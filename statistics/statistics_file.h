// The statistics file SWEEP.<ext>: a data file of the simulation's format in
// its ASCII form, written through sweep's OutputTrajFile, one record per aim
// point. Its title and Run are the impact file's (the Run is kept by the
// writer object, not written).
#pragma once

#include <string>
#include <vector>

#include "platform/file_table.h"

namespace datafiles {
class clsInputTorvaTrajFile;
}

namespace statistics {

// Creates `name` (in the current directory) and writes the header with
// `columns` as its acronyms. platform::ResultError, before the file is
// begun, for more columns than a data file holds (the impact file's
// variables and the writer's own); platform::RunError when the file cannot be
// created, before anything is written: the data-file object would
// otherwise report the failure once for every record; the data-file
// object's platform::ReportedError when the header cannot be written.
void WriteStatisticsHeader(datafiles::clsInputTorvaTrajFile& output, const std::string& name,
                           const datafiles::clsInputTorvaTrajFile& input, const std::vector<std::string>& columns,
                           platform::FileTable& files);

// Values 1..values.size()-1 (entry 0 unused) as one record;
// platform::ReportedError when the record could not be written (the
// object's box told it).
void WriteStatisticsRecord(datafiles::clsInputTorvaTrajFile& output, const std::vector<double>& values);

// platform::RunError 9 naming `what` unless 1 <= pos <= n.
void RequireColumn(int pos, int n, const std::string& what);

}  // namespace statistics
