// The folder of one run of sweep's own, apart from the working directory and
// from every other run (platform/private_folder.h: "sweep-run.<process
// id>.<six characters>" under the system's temporary folder, this user's
// alone, held by the run while it lives). It holds only
//   - Ellipse.LOG, ellipse's control file: in the working directory it
//     would take the place of the user's ELLIPSE.LOG (ellipse's saved
//     inputs), and in sweep's own folder two runs at once would share it;
//   - the end marker SWEEP.END of contour and ellipse started by the run:
//     while the folder is there, the programs the run starts find its path
//     in SWEEP_END_MARKER (drawing_programs/end_marker.h), so that only a
//     marker its own child left ends the run, never a SWEEP.END that
//     contour run by itself leaves in the working directory;
// and, while one of them is written, its temporary. The folder goes with
// them when the run ends, however it ends but by a kill; the next run of
// this user removes one a killed run left.
#pragma once

#include <string>

#include "platform/private_folder.h"

namespace sweep {

class PrivateRunFolder {
 public:
  // Throws platform::RunError 75 when the folder cannot be made.
  PrivateRunFolder();
  ~PrivateRunFolder();
  PrivateRunFolder(const PrivateRunFolder&) = delete;
  PrivateRunFolder& operator=(const PrivateRunFolder&) = delete;

  const std::string& path() const { return folder_.path(); }
  // Where the run writes Ellipse.LOG, the path ellipse is started with.
  std::string ellipse_log() const;
  // Where contour and ellipse started by the run leave their end marker.
  std::string end_marker() const;

 private:
  platform::PrivateFolder folder_;
};

}  // namespace sweep
