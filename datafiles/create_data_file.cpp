#include "datafiles/create_data_file.h"

#include "datafiles/torva_traj_file.h"
#include "platform/run_error.h"

namespace datafiles {

void CreateDataFile(clsInputTorvaTrajFile& output, const std::string& name, platform::FileTable& files) {
  try {
    // Made and abandoned: the file there stays until the object's own file is closed whole.
    files.abandon(files.open_free(name, platform::OpenMode::Output));
  } catch (const platform::WriteError&) {
    throw;  // names the file, its folder and the reason
  } catch (const platform::RunError& e) {
    throw platform::RunError(e.number(), "Cannot create " + name + ": " + e.description());
  }
  output.OpenFile(name, false);
  output.RequireWritten();
}

}  // namespace datafiles
