// The plotting program, as sweep and contour drive it: an object made for
// one hand-over, given four texts and then told to draw and to quit. Our
// seam in place of the outside program's automation object.
//
// Order of use: sweep sets filename, DataFileName, workingdir, OLECaption;
// contour sets filename, the four drawing extents, OLECaption; then DoDRAW,
// Quit. The caller relies only on each call returning. A failure (the
// program cannot be reached, a member fails) is a platform::RunError, which
// the caller's stage report turns into its problem message.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/run_error.h"

namespace outside {

class PlottingProgram {
 public:
  virtual ~PlottingProgram() = default;
  // The drawing file, a full path (folder and name).
  virtual void set_filename(const std::string& path) = 0;
  // A range-map data file drawn under the drawing, or empty for none.
  virtual void set_DataFileName(const std::string& path) = 0;
  // The working folder, without a trailing separator.
  virtual void set_workingdir(const std::string& folder) = 0;
  // The caption of the plotting program's window ("SWEEP" ...).
  virtual void set_OLECaption(const std::string& caption) = 0;
  // The drawing's extents in the plotting program's own units (contour
  // hands over -50, 50, -50, 50).
  virtual void set_DrvXmin(std::int16_t value) = 0;
  virtual void set_DrvXmax(std::int16_t value) = 0;
  virtual void set_DrvYmin(std::int16_t value) = 0;
  virtual void set_DrvYmax(std::int16_t value) = 0;
  // Shows the drawing; returns when the plotting program hands back control.
  virtual void DoDRAW() = 0;
  // Ends the plotting program.
  virtual void Quit() = 0;
};

// Makes the object for one hand-over (created by name in the original
// system). Throws platform::RunError when no plotting program is available.
using PlottingProgramFactory = std::function<std::unique_ptr<PlottingProgram>()>;

// The error where no plotting program can be made (no factory, or one that
// makes none), in words a person's box can show.
inline platform::RunError NoPlottingProgram() {
  return platform::RunError(429, "The plotting program cannot be started");
}

// Headless plotting program: writes each call, in order, to a log that
// outlives the object ("filename=C:/Runs/Sweep.PLM", "DoDRAW", "Quit" ...).
class RecordingPlottingProgram : public PlottingProgram {
 public:
  explicit RecordingPlottingProgram(std::vector<std::string>& log) : log_(log) {}
  void set_filename(const std::string& path) override { log_.push_back("filename=" + path); }
  void set_DataFileName(const std::string& path) override { log_.push_back("DataFileName=" + path); }
  void set_workingdir(const std::string& folder) override { log_.push_back("workingdir=" + folder); }
  void set_OLECaption(const std::string& caption) override { log_.push_back("OLECaption=" + caption); }
  void set_DrvXmin(std::int16_t value) override { log_.push_back("DrvXmin=" + std::to_string(value)); }
  void set_DrvXmax(std::int16_t value) override { log_.push_back("DrvXmax=" + std::to_string(value)); }
  void set_DrvYmin(std::int16_t value) override { log_.push_back("DrvYmin=" + std::to_string(value)); }
  void set_DrvYmax(std::int16_t value) override { log_.push_back("DrvYmax=" + std::to_string(value)); }
  void DoDRAW() override { log_.push_back("DoDRAW"); }
  void Quit() override { log_.push_back("Quit"); }

 protected:
  std::vector<std::string>& log_;
};

// A factory of recording objects that all write to `log`.
inline PlottingProgramFactory recording_plotting_program(std::vector<std::string>& log) {
  return [&log] { return std::make_unique<RecordingPlottingProgram>(log); };
}

}  // namespace outside
