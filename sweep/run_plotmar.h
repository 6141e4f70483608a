// Handing a finished drawing to the plotting program.
#pragma once

#include <string>

#include "outside/plotting_program.h"

namespace sweep {

// Makes the plotting program's object and gives it: filename = the working
// directory and `drawing`; DataFileName = `data_file`; workingdir = the
// working directory without its trailing separator; OLECaption "SWEEP";
// then DoDRAW and Quit. The caller's working directory keeps its separator:
// a later drawing stage of the same run still names its files with it.
// Failures are not trapped (platform::RunError for the caller); the error of
// a drawing the plotting program could not open (platform::ReadError) or of
// a picture it could not write (platform::WriteError) gets the note that
// the plotting program could not, and where the whole drawing is. No
// plotting program to be made is outside::NoPlottingProgram().
void RunPlotmarOLE(const outside::PlottingProgramFactory& plotting_program, std::string working_directory,
                   const std::string& drawing, const std::string& data_file);

}  // namespace sweep
