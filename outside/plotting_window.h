// Our plotting program: shows a drawing file in a window of its own (the
// painting: drawing_scene.h; the view, its zoom and pan: drawing_view.h).
// DoDRAW reads the whole drawing first (a drawing that cannot be read is a
// platform::RunError, before any window opens; one that cannot be opened a
// platform::ReadError that names it) and then shows it modally
// until the user closes the window; Quit has nothing left to end.
// DataFileName is not drawn.
//
// Where no one is there to close a window (no display, or a script still
// playing), it records its calls as RecordingPlottingProgram does and paints
// what its window would show into a picture beside the drawing file
// (<drawing>.png).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "outside/plotting_program.h"

namespace outside {

class PlottingWindowProgram : public PlottingProgram {
 public:
  void set_filename(const std::string& path) override { filename_ = path; }
  void set_DataFileName(const std::string& path) override { data_file_ = path; }
  void set_workingdir(const std::string& folder) override { working_dir_ = folder; }
  void set_OLECaption(const std::string& caption) override { caption_ = caption; }
  // Our window always fits the whole drawing, so the extents are not needed.
  void set_DrvXmin(std::int16_t) override {}
  void set_DrvXmax(std::int16_t) override {}
  void set_DrvYmin(std::int16_t) override {}
  void set_DrvYmax(std::int16_t) override {}
  void DoDRAW() override;
  void Quit() override {}

 private:
  std::string filename_, data_file_, working_dir_, caption_;
};

// A factory of PlottingWindowProgram objects.
PlottingProgramFactory plotting_window_program();

// The picture file of a drawing: its path with ".png" appended.
std::string DrawingPicturePath(const std::string& drawing_path);

// Records its calls in `log` and, on DoDRAW, writes the drawing's picture
// (logged as "picture=<path>"). A drawing that cannot be read or a picture
// that cannot be written is a platform::RunError; no partial picture is left.
// A drawing that cannot be opened is a platform::ReadError and a picture the
// file layer refuses its platform::WriteError, each naming the file, and
// where it could not be opened its folder and the system's reason.
class PicturePlottingProgram : public RecordingPlottingProgram {
 public:
  using RecordingPlottingProgram::RecordingPlottingProgram;
  void set_filename(const std::string& path) override;
  void DoDRAW() override;

 private:
  std::string filename_;
};

// A factory of PicturePlottingProgram objects that all write to `log`.
PlottingProgramFactory picture_plotting_program(std::vector<std::string>& log);

// The plotting program of a program's entry, chosen at each hand-over: the
// window while `person_has_it` says a person is there to close it (no
// script, or one used up with a display), else the picture, its calls in `log`.
PlottingProgramFactory person_or_picture_plotting_program(std::function<bool()> person_has_it,
                                                         std::vector<std::string>& log);

}  // namespace outside
