#include "sweep/run_plotmar.h"

#include <filesystem>

#include "platform/file_names.h"
#include "platform/read_failure.h"
#include "platform/run_error.h"

namespace sweep {

namespace {

// Whether the drawing `path` is still there: one gone meanwhile is not
// said to be whole.
bool still_there(const std::string& path) {
  try {
    return platform::names::file_exists(path);
  } catch (const platform::RunError&) {
    return false;  // several case variants: none is the drawing
  }
}

// Where the drawing `path` is, as the plotting program looked for it.
std::string drawing_place(const std::string& path) {
  try {
    return std::filesystem::absolute(platform::names::resolve(path)).string();
  } catch (const platform::RunError&) {
    return path;
  }
}

}  // namespace

void RunPlotmarOLE(const outside::PlottingProgramFactory& plotting_program, std::string working_directory,
                   const std::string& drawing, const std::string& data_file) {
  if (!plotting_program) throw outside::NoPlottingProgram();
  std::unique_ptr<outside::PlottingProgram> plotter = plotting_program();
  if (!plotter) throw outside::NoPlottingProgram();
  const std::string path = working_directory + drawing;
  plotter->set_filename(path);
  plotter->set_DataFileName(data_file);
  plotter->set_workingdir(platform::names::without_separator(working_directory));
  plotter->set_OLECaption("SWEEP");
  // The box of a file the plotting program could not open names the file;
  // it says besides that the run's drawing is not lost with it: the plotting
  // program reads only the drawing and writes only its picture.
  try {
    plotter->DoDRAW();
  } catch (platform::ReadError& e) {
    if (still_there(path)) {
      e.set_note("The plotting program could not read the drawing; it is whole in " + drawing_place(path) + ".");
    }
    throw;
  } catch (platform::WriteError& e) {
    e.set_note("The plotting program could not write the drawing's picture; the drawing is whole in " +
               drawing_place(path) + ".");
    throw;
  }
  plotter->Quit();
}

}  // namespace sweep
