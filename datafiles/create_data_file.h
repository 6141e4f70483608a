// Creating a data file to be written, so that a file that cannot be made is
// one clear error before anything is written: the data-file object would
// otherwise show a box for its OpenFile, its header and every record.
#pragma once

#include <string>

#include "platform/file_table.h"

namespace datafiles {

class clsInputTorvaTrajFile;

// Makes sure `name` can be written and opens it for writing through
// `output`; the file there before stays until `output` closes the new one
// whole (platform::OpenMode).
// platform::WriteError from the file table (write_failure.h) when the file
// can be written neither whole nor in place, platform::RunError "Cannot
// create <name>: <description>" with the file table's number (76 ...) when
// it cannot be created for another reason; nothing is shown then. A failure
// of the object's own OpenFile after that is its box and its
// platform::ReportedError.
void CreateDataFile(clsInputTorvaTrajFile& output, const std::string& name, platform::FileTable& files);

}  // namespace datafiles
